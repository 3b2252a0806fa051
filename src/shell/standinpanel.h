// A centre pane that only shows a title on the panels' gradient: it stands in
// for the welcome and the empty schematic until the schematic panel shows
// them, so that the frame's centre is never bare.
#pragma once
#include "shell/mainpanelwithgradient.h"

class StandInPanel : public MainPanelWithGradient
{
public:
    // An empty title shows the gradient alone.
    StandInPanel(wxWindow* parent, const wxString& title);

    void UpdateItems() override {}
};
