/*
 * Carries an item's attributes over to its plot window: colours, pen widths, scales, size and
 * background style. The functions keep no state, so each graph item calls those it needs.
 */
#include "control/graphitemstyle.h"

#include "common.wx/parameters/propertymap.h"
#include "common.wx/values/numberparse.h"
#include "common.wx/widgets/xygraphcontrol.h"
#include "control/controlitem.h"

namespace
{
const wxColour GraphDefaultColours[kqx::XYGraphControl::CurveCount] = {wxColour(255, 0, 0), wxColour(0, 0, 255),
                                                                  wxColour(0, 255, 0), *wxBLACK};
}

void StyleGraphFromItem(kqx::XYGraphControl& graph, ControlItem& item)
{
    const kq::PropertyMap& attributes = item.GetPropertyMap();
    // Without a background of its own the item leaves the plot's colour untouched.
    if (item.UseBgCol())
        graph.SetBackgroundColour(item.GetBackgroundColour());
    for (unsigned k = 0; k < kqx::XYGraphControl::CurveCount; ++k)
    {
        // Curves count from 0 but attributes from 1: curve 0 reads "color1" and "width1".
        graph.SetCurveColour(k, attributes.GetColour(wxString::Format("color%u", k + 1), GraphDefaultColours[k]));
        graph.SetPenWidth(k, attributes.GetLong(wxString::Format("width%u", k + 1), 1));
    }
    graph.SetFrameColour(attributes.GetColour("bordercolor", *wxBLACK));
}

void ShowScalesFromAttributes(kqx::XYGraphControl& graph, const kq::PropertyMap& attributes)
{
    // One unit is enough to show both scales; the other axis then gets an empty unit.
    if (!attributes.Has("xunit") && !attributes.Has("yunit"))
        return;
    graph.ShowScales(true);
    graph.SetXScale(1.0, attributes.GetText("xunit", wxString()));
    graph.SetYScale(0, true, attributes.GetText("yunit", wxString()));
}

void FitGraphToItem(kqx::XYGraphControl* graph, const ControlItem& item)
{
    if (!graph)
        return;
    // The plot is a child of the item, so its position is relative to it and stays (0, 0).
    graph->SetSize(wxRect(wxPoint(0, 0), item.GetSize()));
    graph->Refresh();
}

long GraphWindowStyle(const ControlItem& item)
{
    return item.IsTransparentBackground() ? wxTRANSPARENT_WINDOW : 0;
}

double GraphAttributeDouble(const kq::PropertyMap& attributes, const wxString& key, double def)
{
    // Only text needs parsing; a value of another type goes through the map's own conversion.
    const kq::TypedValue& value = attributes.GetValue(key);
    if (value.GetType() != kq::TvString)
        return attributes.GetDouble(key, def);
    const kq::DoubleParse parsed = kq::ParseDoubleValue(
        value.ToString(wxString()), def, kq::ParseInCLocale | kq::ParseSpecialWords | kq::ParseHashWords);
    // A number followed by other text is not complete and gives the default, not the part that was
    // read.
    return !parsed.error && parsed.complete ? parsed.value : def;
}
