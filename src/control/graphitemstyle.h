// What the graph items configure alike on their plot window: background,
// curve colours and pen widths from "color1".."color4" and "width1".."width4",
// the frame colour from "bordercolor", and the plot filling the item.
#pragma once

namespace kqx
{
class XYGraphControl;
}
class ControlItem;

// The plot's style from the item's attributes and background.
void StyleGraphFromItem(kqx::XYGraphControl& graph, ControlItem& item);
// The plot over the item's whole window, repainted.
void FitGraphToItem(kqx::XYGraphControl* graph, const ControlItem& item);
// The plot window's style bits for the item's background.
long GraphWindowStyle(const ControlItem& item);
