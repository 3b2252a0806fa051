/*
 * Adds dashed mean lines to the base class's graph. Each curve has an inclusive index range, by
 * default the whole curve, and a mark whether its line is shown. Draw computes the means afresh
 * through GetMean on each call, so new points count without further notice.
 */
#include "control/xygraphwithmeanvalue.h"

#include <wx/dc.h>

#include <cmath>
#include <limits>

XYGraphWithMeanValue::XYGraphWithMeanValue(wxWindow* parent, wxWindowID id, const wxString& label,
                                           const wxPoint& position, const wxSize& size, long style,
                                           const wxString& name)
    : kqx::XYGraphControl(parent, id, label, position, size, style, name)
{
}

XYGraphWithMeanValue::~XYGraphWithMeanValue() = default;

void XYGraphWithMeanValue::EnableMean(unsigned curve)
{
    if (curve < CurveCount)
        m_means[curve].shown = true;
}

void XYGraphWithMeanValue::SetMeanRange(unsigned curve, uint32_t first, uint32_t last)
{
    if (curve >= CurveCount)
        return;
    m_means[curve].first = first;
    m_means[curve].last = last;
}

double XYGraphWithMeanValue::GetMean(unsigned curve, double def) const
{
    if (curve >= CurveCount)
        return std::numeric_limits<double>::quiet_NaN();
    const kqx::XYGraphCurve& points = GetCurve(curve);
    const uint32_t count = points.GetCount();
    // An empty curve has to leave here: count - 1 is unsigned and would wrap round to the largest
    // index.
    if (count == 0)
        return def;
    // With 10 points NewestPoint becomes 9; a range that starts at 12 then holds no point and
    // gives the default.
    const uint32_t last = std::min(m_means[curve].last, count - 1);
    if (last < m_means[curve].first)
        return def;
    return points.MeanY(m_means[curve].first, last, def);
}

double XYGraphWithMeanValue::GetFirstCurveX(uint32_t index, double def) const
{
    return GetCurve(0).GetX(index, def);
}

wxRect XYGraphWithMeanValue::Draw(wxDC& dc)
{
    // The base class draws first, so the mean lines lie over the curves, and it returns the plot
    // area that they are placed in.
    const wxRect plot = kqx::XYGraphControl::Draw(dc);
    for (unsigned k = 0; k < CurveCount; ++k)
    {
        if (!m_means[k].shown)
            continue;
        // NaN as the default marks a curve without a mean; a number such as 0 would draw a false
        // line.
        const double mean = GetMean(k, std::numeric_limits<double>::quiet_NaN());
        if (std::isnan(mean))
            continue;
        const kqx::XYGraphCurve& curve = GetCurve(k);
        // The shared mapping keeps a range of zero width (a parameter without
        // scale limits) from dividing by zero.
        wxPoint end;
        // Maps the curve's largest x and the mean to the line's right end, whose height serves for
        // both ends.
        if (!MapXYGraphPoint(plot, curve, curve.MaxX(0.0), mean, end))
            continue;
        dc.SetPen(wxPen(curve.colour, curve.penWidth, wxPENSTYLE_SHORT_DASH));
        dc.DrawLine(plot.GetLeft(), end.y, end.x, end.y);
    }
    return plot;
}
