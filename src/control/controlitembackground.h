// What lies behind a control item: a window that draws a picture under its
// items (a schematic) offers the part of it behind any rectangle, so that
// items and their labels paint that part themselves and look as designed
// without a compositor.
#pragma once
#include <wx/gdicmn.h>

class wxColour;
class wxDC;
class wxWindow;

class ControlItemBackground
{
public:
    virtual ~ControlItemBackground() = default;
    // Draws what the window shows behind the screen rectangle into the
    // context, the rectangle's top-left corner at the context's (0, 0); false
    // when it has nothing to draw there.
    virtual bool DrawBackgroundBehind(wxDC& dc, const wxRect& screenRect) = 0;
};

// Paints what lies behind the window into its context: the picture of the
// nearest ancestor that offers one, else the given colour, by default the
// parent's background colour.
void PaintBehindWindow(wxWindow* window, wxDC& dc, const wxColour& colour = wxNullColour);
