// The main window's "LUT" centre pane: the lookup-table editor on the raised
// card of a gradient panel, under the title "Lookup Table".
#pragma once
#include "frames/mainpanelwithgradient.h"

class LookupTablePanel;

class LookupTableMainPanel : public MainPanelWithGradient
{
public:
    // Id, position, size and style are not used.
    LookupTableMainPanel(InverterDocument* document, wxWindow* parent, wxWindowID id = wxID_ANY,
                         const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         long style = 0, const wxString& name = "panel");

    // The editor follows the document itself: nothing to request.
    void UpdateItems() override {}
    // The editor follows the panel to the new document (null allowed).
    void SetDocument(InverterDocument* document) override;

    LookupTablePanel* GetPanel() const { return m_panel; }

private:
    LookupTablePanel* m_panel = nullptr;
};
