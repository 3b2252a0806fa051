// What the graph items configure alike on their plot window: background,
// curve colours and pen widths from "color1".."color4" and "width1".."width4",
// the frame colour from "bordercolor", and the plot filling the item.
#pragma once
#include <wx/string.h>

namespace kq
{
class PropertyMap;
}
namespace kqx
{
class XYGraphControl;
}
class ControlItem;

// The plot's style from the item's attributes and background.
void StyleGraphFromItem(kqx::XYGraphControl& graph, ControlItem& item);
// Scales under and beside the plot when the schematic gives the units of
// the axes ("xunit", "yunit"): the x values as they are, the first curve's
// y range.
void ShowScalesFromAttributes(kqx::XYGraphControl& graph, const kq::PropertyMap& attributes);
// The plot over the item's whole window, repainted.
void FitGraphToItem(kqx::XYGraphControl* graph, const ControlItem& item);
// The plot window's style bits for the item's background.
long GraphWindowStyle(const ControlItem& item);
// A number attribute as the control files write it, with "." as the decimal
// point whatever the user's locale; the default when it is absent or no number.
double GraphAttributeDouble(const kq::PropertyMap& attributes, const wxString& key, double def);
