/*
 * Plots stored curves whenever the window is painted. The setters just store values and request no
 * repaint; a paint event runs Draw, which paints background, axis labels, grid and curves in that
 * order. Draw takes the plot rectangle from LayoutScales, and each curve hands its pairs to a
 * PolygonEvaluator, which turns them into pixels with MapXYGraphPoint. One evaluator serves the
 * curves in turn, so its pixels must be drawn before it is reset for the next.
 */
#include "common.wx/widgets/xygraphcontrol.h"

#include <wx/dcclient.h>

#include <cmath>

namespace kqx
{
namespace
{
// Beyond this many pixels from the plot a position is held: the drawing
// context works in fixed point and would wrap around.
constexpr double XYGraphReach = 1.0e6;

// Converting NaN, infinity or a value beyond the int range to int is undefined, so the first two
// are refused and the rest is clamped: an offset of 3.7e9 becomes 1000000. On false the pixel is
// left untouched.
bool XYGraphPixel(double origin, double offset, int& pixel)
{
    if (!std::isfinite(offset))
        return false;
    const double held = std::max(-XYGraphReach, std::min(XYGraphReach, offset));
    pixel = static_cast<int>(origin) + static_cast<int>(held);
    return true;
}

void XYGraphGridLines(wxDC& dc, const wxRect& r, int n)
{
    for (int i = 0; i <= n; ++i)
    {
        const int y = r.y + i * (r.height - 1) / n;
        dc.DrawLine(r.x, y, r.x + r.width - 1, y);
        const int x = r.x + i * (r.width - 1) / n;
        dc.DrawLine(x, r.y, x, r.y + r.height - 1);
    }
}

void XYGraphCross(wxDC& dc, const wxPoint& p)
{
    // DrawLine leaves out its end point, so + 6 gives an arm of five pixels, as on the other side.
    dc.DrawLine(p.x - 5, p.y, p.x + 6, p.y);
    dc.DrawLine(p.x, p.y - 5, p.x, p.y + 6);
}

// The length of the tick under the plot that an x label marks.
constexpr int XYGraphTick = 3;
}

bool MapXYGraphPoint(const wxRect& t, const XYGraphCurve& c, double x, double y, wxPoint& pixel)
{
    const double spanX = c.xMax - c.xMin;
    const double spanY = c.yMax - c.yMin;
    // With a width of 100 and a range of -1 to 1, x = 0 gives 100 * 1 / 2 = 50. An empty range
    // would divide by zero, so there 0.5 itself is scaled to 50.
    const double dx = spanX == 0 ? t.width * x : t.width * (x - c.xMin) / spanX;
    const double dy = spanY == 0 ? t.height * y : t.height * (y - c.yMin) / spanY;
    int px = 0;
    int py = 0;
    // The column and row are truncated toward zero, as the conversion to int does.
    if (!XYGraphPixel(t.x, std::trunc(dx), px) || !XYGraphPixel(t.y + t.height - 1, -std::trunc(dy), py))
        return false;
    // Set when both coordinates succeeded, so a caller never sees half a point. Rows grow
    // downward, hence the negated y offset: in a target at row 0 with height 100, y min lands on
    // row 99.
    pixel = wxPoint(px, py);
    return true;
}

// Maps the pairs of one curve to pixels; pairs without a finite position are left out.
class XYGraphControl::PolygonEvaluator : public XYPairArrayVisitor
{
public:
    // The buffer gets its full size at once; m_count tells how many of its points are valid.
    explicit PolygonEvaluator(unsigned capacity) : m_points(capacity) {}

    void SetTarget(const wxRect& target) { m_target = target; }
    void Reset(const XYGraphCurve* curve)
    {
        m_curve = curve;
        m_count = 0;
    }
    bool Visit(uint32_t index, uint32_t, const XYPair& pair) override
    {
        // Draw skips a curve for which ForEach returns false.
        if (m_curve == nullptr || m_points.empty())
            return false;
        // Pairs beyond the buffer are passed over. As long as an index comes once per pass,
        // m_count therefore stays within the buffer.
        if (index >= m_points.size())
            return true;
        // A pair that cannot be mapped does not advance the count, so the next one takes its slot
        // and the polyline joins its neighbours directly.
        if (MapXYGraphPoint(m_target, *m_curve, pair.x, pair.y, m_points[m_count]))
            ++m_count;
        return true;
    }
    unsigned GetCount() const { return m_count; }
    const wxPoint* GetPoints() const { return m_points.data(); }
    wxPoint GetLastPoint() const { return m_count == 0 ? wxPoint(0, 0) : m_points[m_count - 1]; }
    size_t GetCapacity() const { return m_points.size(); }

private:
    const XYGraphCurve* m_curve = nullptr;
    unsigned m_count = 0;
    std::vector<wxPoint> m_points;
    wxRect m_target;
};

wxIMPLEMENT_DYNAMIC_CLASS(XYGraphControl, wxWindow);

wxBEGIN_EVENT_TABLE(XYGraphControl, wxWindow)
    EVT_PAINT(XYGraphControl::OnPaint)
    EVT_ERASE_BACKGROUND(XYGraphControl::OnEraseBackground)
    EVT_SIZE(XYGraphControl::OnSize)
wxEND_EVENT_TABLE()

XYGraphControl::XYGraphControl() = default;

// Defined here because deleting through the unique_ptr needs the complete PolygonEvaluator, which
// the header merely declares.
XYGraphControl::~XYGraphControl() = default;

XYGraphControl::XYGraphControl(wxWindow* parent, wxWindowID, const wxString& label, const wxPoint& pos,
                               const wxSize& size, long style, const wxString& name)
{
    m_transparent = (style & wxTRANSPARENT_WINDOW) != 0;
    if (parent == nullptr)
        return;
    // Tells wxWidgets that the paint handler covers the whole window; set before Create so that it
    // holds from the start. With a null parent the window stays uncreated, as after the default
    // constructor.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, wxWindow::NewControlId(), pos, size, style, name);
    SetLabel(label);
}

void XYGraphControl::SetEndMarker(int on)
{
    m_endMarker = on;
}

void XYGraphControl::ClearCurves()
{
    for (XYGraphCurve& curve : m_curves)
        curve.Clear();
}

void XYGraphControl::SetCapacity(unsigned capacity)
{
    // The curves get the same capacity, which Draw relies on when it sizes the shared evaluator by
    // the first curve. Their points are lost.
    for (XYGraphCurve& curve : m_curves)
    {
        curve.Clear();
        curve.SetCapacity(capacity);
    }
}

void XYGraphControl::SetFrameColour(const wxColour& colour)
{
    m_frameColour = colour;
}

void XYGraphControl::SetGridColour(const wxColour& colour)
{
    m_gridColour = colour;
}

void XYGraphControl::SetGridDivisions(int divisions)
{
    m_gridDivisions = divisions;
}

void XYGraphControl::SetRange(unsigned curve, double xMin, double yMin, double xMax, double yMax)
{
    // An index of four or more is ignored, here and in the other setters that take a curve.
    if (curve >= CurveCount)
        return;
    m_curves[curve].xMin = xMin;
    m_curves[curve].yMin = yMin;
    m_curves[curve].xMax = xMax;
    m_curves[curve].yMax = yMax;
}

void XYGraphControl::SetXRange(unsigned curve, double xMin, double xMax)
{
    if (curve >= CurveCount)
        return;
    m_curves[curve].xMin = xMin;
    m_curves[curve].xMax = xMax;
}

void XYGraphControl::SetYRange(unsigned curve, double yMin, double yMax)
{
    if (curve >= CurveCount)
        return;
    m_curves[curve].yMin = yMin;
    m_curves[curve].yMax = yMax;
}

void XYGraphControl::SetCurveColour(unsigned curve, const wxColour& colour)
{
    if (curve < CurveCount && m_curves[curve].colour != colour)
        m_curves[curve].colour = colour;
}

void XYGraphControl::SetPenWidth(unsigned curve, int width)
{
    if (curve < CurveCount)
        m_curves[curve].penWidth = width;
}

void XYGraphControl::AddPoint(unsigned curve, double x, double y)
{
    if (curve < CurveCount)
        m_curves[curve].Push(x, y);
}

void XYGraphControl::SetXScale(double factor, const wxString& unit)
{
    m_xScaleFactor = factor;
    m_xScaleUnit = unit;
}

void XYGraphControl::SetYScale(unsigned curve, bool shown, const wxString& unit)
{
    if (curve >= CurveCount)
        return;
    m_yScaleShown[curve] = shown;
    m_yScaleUnit[curve] = unit;
}

GraphAxisLayout XYGraphControl::LayoutScales() const
{
    const wxSize client = GetClientSize();
    if (!m_scalesShown)
    {
        GraphAxisLayout plain;
        plain.plot = GraphAxisLayout::PlainPlot(client);
        return plain;
    }
    GraphAxes axes;
    // Axis labels need divisions even when the grid is switched off with zero.
    axes.gridDivisions = m_gridDivisions > 0 ? m_gridDivisions : 10;
    // The curves share their x range; the first with a scale gives it.
    unsigned xCurve = 0;
    // When no curve shows a scale, curve 0 gives the range.
    for (unsigned k = 0; k < CurveCount; ++k)
    {
        if (m_yScaleShown[k])
        {
            xCurve = k;
            break;
        }
    }
    axes.xShown = true;
    // The factor affects the labels, not the mapping of points: with 0.001, a range of 0 to 5000
    // is labelled 0 to 5.
    axes.xMin = m_curves[xCurve].xMin * m_xScaleFactor;
    axes.xMax = m_curves[xCurve].xMax * m_xScaleFactor;
    axes.xUnit = m_xScaleUnit;
    for (unsigned k = 0; k < CurveCount; ++k)
    {
        axes.curves[k].shown = m_yScaleShown[k];
        axes.curves[k].min = m_curves[k].yMin;
        axes.curves[k].max = m_curves[k].yMax;
        axes.curves[k].unit = m_yScaleUnit[k];
    }
    // The window's font: the one the drawing selects.
    return GraphAxisLayout::Compute(client, axes, [this](const wxString& text) {
        // An empty text has no extent to lay out with, so a digit is measured in its place.
        return GetTextExtent(text.empty() ? wxString("0") : text);
    });
}

wxRect XYGraphControl::Draw(wxDC& dc)
{
    const wxSize client = GetClientSize();
    dc.SetFont(GetFont());
    dc.SetPen(wxPen(m_frameColour, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(GetBackgroundColour(), wxBRUSHSTYLE_SOLID));
    // Fills the whole client area at each paint, since nothing else erases the old picture.
    dc.DrawRectangle(0, 0, client.x, client.y);
    const GraphAxisLayout scales = LayoutScales();
    const wxRect plot = scales.plot;
    for (const GraphAxisLabel& label : scales.labels)
    {
        // The curve field holds either the x axis marker or a curve index, so the marker must be
        // ruled out before m_curves is indexed.
        const bool x = label.curve == GraphAxisLabel::XAxis;
        dc.SetTextForeground(x ? m_frameColour : m_curves[label.curve].colour);
        dc.DrawText(label.text, label.rect.GetTopLeft());
        if (x)
        {
            dc.SetPen(wxPen(m_frameColour, 1, wxPENSTYLE_SOLID));
            dc.DrawLine(label.mark, plot.GetBottom() + 1, label.mark, plot.GetBottom() + 1 + XYGraphTick);
        }
    }
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    if (m_gridDivisions > 0 && plot.width > 0 && plot.height > 0)
    {
        dc.SetPen(wxPen(m_gridColour, 1, wxPENSTYLE_SOLID));
        XYGraphGridLines(dc, plot, m_gridDivisions);
    }
    // One pixel smaller than the plot, so that the maximum stays on the last column: a plot 201
    // wide maps onto 200, and x max falls at offset 200.
    const wxRect mapping(plot.x, plot.y, std::max(plot.width - 1, 0), std::max(plot.height - 1, 0));
    if (plot.IsEmpty())
        return mapping;
    // Points outside the value range are mapped too, and clipping keeps their lines off the
    // labels. It has to follow the labels and ticks, which lie outside the plot.
    dc.SetClippingRegion(plot);
    const unsigned capacity = m_curves[0].GetCapacity();
    if (!m_evaluator || m_evaluator->GetCapacity() != capacity)
        m_evaluator = std::make_unique<PolygonEvaluator>(capacity);
    m_evaluator->SetTarget(mapping);
    for (const XYGraphCurve& curve : m_curves)
    {
        m_evaluator->Reset(&curve);
        if (!curve.ForEach(*m_evaluator) || m_evaluator->GetCount() == 0)
            continue;
        dc.SetPen(wxPen(curve.colour, curve.penWidth, wxPENSTYLE_SOLID));
        // A polyline needs at least two points, so a single one is drawn by itself.
        if (m_evaluator->GetCount() == 1)
            dc.DrawPoint(m_evaluator->GetPoints()[0]);
        else
            dc.DrawLines(static_cast<int>(m_evaluator->GetCount()), m_evaluator->GetPoints());
        if (m_endMarker != 0)
            XYGraphCross(dc, m_evaluator->GetLastPoint());
    }
    dc.DestroyClippingRegion();
    return mapping;
}

void XYGraphControl::OnPaint(wxPaintEvent&)
{
    // A paint handler must create this context even if it draws nothing, or the window remains
    // marked as needing a repaint on some platforms.
    wxPaintDC dc(this);
    Draw(dc);
}

// Handling the event without Skip suppresses the default erase, which would flicker before Draw
// fills the area.
void XYGraphControl::OnEraseBackground(wxEraseEvent&)
{
}

void XYGraphControl::OnSize(wxSizeEvent& event)
{
    // The layout depends on the client size, so the whole window is repainted and not just the
    // newly exposed strip. Skip lets the default size handling run as well.
    Refresh(true);
    event.Skip();
}
}
