// The centre pane with the drive's error state: the error-state panel under
// a title, refreshed by the main frame's refresh control.
#pragma once
#include "frames/mainpanelwithgradient.h"

class ErrorStatePanel;
class wxBoxSizer;

class ErrorStateMainPanel : public MainPanelWithGradient
{
public:
    ErrorStateMainPanel() = default;
    ErrorStateMainPanel(InverterDocument* document, wxWindow* parent, wxWindowID id = wxID_ANY,
                        const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                        long style = 0, const wxString& name = "panel");

    void UpdateItems() override;
    void SetDocument(InverterDocument* document) override;
    // The errors are the point of the pane: without this the main frame
    // would disable its refresh control while the side bar is closed, and
    // the pane would never refresh.
    bool HasActiveItems() override { return true; }

    ErrorStatePanel* GetErrorPanel() const { return m_errorPanel; }

private:
    void CreateLayout();

    wxBoxSizer* m_row = nullptr;
    ErrorStatePanel* m_errorPanel = nullptr;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(ErrorStateMainPanel);
};
