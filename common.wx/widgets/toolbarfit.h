// Tool bars whose buttons are as wide as their own label: GTK gives every
// button of a tool bar the width of the widest one, and a bar of long and
// short labels then runs past the window's edge, hiding its last entries in
// the overflow menu.
#pragma once

class wxToolBar;

namespace kqx
{
// Lets each button of the realized tool bar take its own width.
void FitToolsToTheirLabels(wxToolBar* toolBar);
}
