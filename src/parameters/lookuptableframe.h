// The lookup table's own document window (view kind 5): the editor filling
// the frame, with one menu that closes the window.
#pragma once
#include "frames/inverterdocviewframe.h"

class LookupTablePanel;
class wxPanel;

class LookupTableFrame : public InverterDocViewFrame
{
public:
    static constexpr int ExitId = 5006;

    // The style is the frame's own.
    LookupTableFrame(wxDocument* document, wxView* view, wxWindow* parent, wxWindowID id, const wxString& title,
                     const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxDEFAULT_FRAME_STYLE, const wxString& name = "frame");
    ~LookupTableFrame() override;

    // The editor follows the frame to the new document.
    void SetDocument(wxDocument* document) override;

    LookupTablePanel* GetPanel() const { return m_panel; }

private:
    void OnExit(wxCommandEvent& event);

    wxPanel* m_framePanel = nullptr;
    LookupTablePanel* m_panel = nullptr;

    // Its class name names the group of its settings.
    wxDECLARE_CLASS(LookupTableFrame);
};
