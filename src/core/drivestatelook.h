// How a drive's state shows in a window (the main frame's status field, a
// frame's state label): its text, colours and tool tip.
#pragma once
#include <wx/colour.h>
#include <wx/string.h>

class wxWindow;

struct DriveStateLook
{
    wxString text;
    wxColour background;
    wxColour foreground;
    wxString toolTip;
    bool known = true;
};

// Shows the look on the window; nothing without one.
void ShowDriveStateLook(wxWindow* window, const DriveStateLook& look);
