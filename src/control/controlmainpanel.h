// The control layout as the main frame's "Control" pane, under a title.
#pragma once
#include "control/mainpanelwithcontrolitems.h"

class ControlMainPanel : public MainPanelWithControlItems
{
public:
    ControlMainPanel() = default;
    ControlMainPanel(InverterDocument* document, wxWindow* parent, wxWindowID id = wxID_ANY,
                     const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = 0, const wxString& name = "panel");

private:
    wxDECLARE_DYNAMIC_CLASS_NO_COPY(ControlMainPanel);
};
