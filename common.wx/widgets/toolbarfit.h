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
// The width the realized bar's items want side by side, in pixels; 0 when the
// toolkit does not tell.
int ToolBarNaturalWidth(wxToolBar* toolBar);
// Shows the tools' labels when the bar, labelled, is at most the width given
// (labelledWidth: its natural width with labels), else only their pictures,
// so that no tool goes to the overflow menu; true when this changed the bar.
bool FitToolLabelsToWidth(wxToolBar* toolBar, int labelledWidth, int width);
}
