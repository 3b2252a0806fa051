/*
 * Paints a gauge in two stages: a cached layer with background, scale and labels, and on top of it
 * the value text, the pointer and the hub. DrawLayer first runs UpdateLayout, which fills m_layout
 * and m_valueTop; DrawDynamic reads both, so it must not run before a layer has been drawn. Render
 * rebuilds the layer only when m_layerValid is false or the client size differs, and keeps a copy
 * as m_layerImage for blending the pointer's edges. New settings or a new size invalidate the
 * layer, while a new value only asks for a repaint.
 */
#include "common.wx/widgets/circulargaugecontrol.h"

#include "common.wx/text/texthelpers.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <cmath>

namespace kqx
{
namespace
{
// A fraction setting times the radius, as a length.
double GaugeLength(const kq::PropertyMap& settings, const wxString& key, double def, int r)
{
    // The absolute value makes a negative fraction act like a positive one: -0.85 at radius 100
    // gives 85.
    return std::fabs(settings.GetDouble(key, def) * r);
}

void GaugeDisc(wxDC& dc, int cx, int cy, int radius)
{
    dc.DrawEllipse(cx - radius, cy - radius, 2 * radius, 2 * radius);
}

// The blend of an old and a new colour with the new one's coverage alpha.
wxColour GaugeBlend(const wxColour& old, const wxColour& colour, double alpha)
{
    // Alpha must lie in 0 to 1. The new colour's share is cut to a whole number before the sum is
    // cut again, so a blend of equal colours can come out one darker: 255 and 255 at 0.5 give
    // 127.5 + 127, stored as 254.
    auto channel = [alpha](unsigned char o, unsigned char n) {
        return static_cast<unsigned char>(o * (1 - alpha) + static_cast<int>(n * alpha));
    };
    return wxColour(channel(old.Red(), colour.Red()), channel(old.Green(), colour.Green()),
                    channel(old.Blue(), colour.Blue()));
}

// The plot of one anti-aliased line, with x and y exchanged back for a steep
// line. Pixels are drawn as 1 x 1 rectangles with the brush (the pen is off).
struct GaugeLinePlotter
{
    // The context and the colour are held by reference, so a plotter must not outlive either.
    wxDC& dc;
    const wxColour& colour;
    const wxImage* under;
    bool steep;

    // The old colour comes from the image where it covers the pixel, otherwise from the context;
    // if that cannot be read either, the pixel is left alone. The image must share the context's
    // origin, and whatever was drawn on the context after the image was taken does not enter the
    // blend.
    void Blend(int x, int y, double alpha) const
    {
        if (steep)
            std::swap(x, y);
        wxColour old;
        if (under != nullptr && x >= 0 && y >= 0 && x < under->GetWidth() && y < under->GetHeight())
            old.Set(under->GetRed(x, y), under->GetGreen(x, y), under->GetBlue(x, y));
        else if (!dc.GetPixel(x, y, &old))
            return;
        dc.SetBrush(wxBrush(GaugeBlend(old, colour, alpha), wxBRUSHSTYLE_SOLID));
        dc.DrawRectangle(x, y, 1, 1);
    }
    // The pixels (x, y) to (x, y + count - 1).
    void Run(int x, int y, int count, const wxBrush& solid) const
    {
        // A line one pixel thick has no solid part, only its two blended edge pixels.
        if (count <= 0)
            return;
        dc.SetBrush(solid);
        if (steep)
            dc.DrawRectangle(y, x, count, 1);
        else
            dc.DrawRectangle(x, y, 1, count);
    }
};
}

// Leaves its own pen selected in the context, so a caller that draws on must set its pen again.
void BlendPixel(wxDC& dc, int x, int y, const wxColour& colour, double alpha)
{
    wxColour old;
    if (!dc.GetPixel(x, y, &old))
        return;
    dc.SetPen(wxPen(GaugeBlend(old, colour, alpha), 1, wxPENSTYLE_SOLID));
    dc.DrawPoint(x, y);
}

// Walks along the longer axis and draws one column per step: a blended pixel, a solid run and
// another blended pixel. The columns of both end points are left out. From (100,100) to (200,100)
// with width 2, columns 101 to 199 are drawn, covering rows 99 and 100.
void DrawThickAntialiasedLine(wxDC& dc, const wxColour& colour, double x0, double y0, double x1, double y1, int width,
                              const wxImage* under)
{
    // Infinite or NaN coordinates would make the conversions to int below undefined.
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
        return;
    // Exchanging the axes keeps the slope within -1 to 1, so that stepping one column at a time
    // leaves no gaps; the plotter exchanges them back when it draws.
    const bool steep = std::fabs(y1 - y0) > std::fabs(x1 - x0);
    if (steep)
    {
        std::swap(x0, y0);
        std::swap(x1, y1);
    }
    if (x0 > x1)
    {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    if (x1 == x0)
        return;  // A point: only end columns, which are not drawn.
    const double g = (y1 - y0) / (x1 - x0);
    // The thickness is measured along the column, not across the line, so it grows with the slope:
    // width 5 at 45 degrees gives 1.414 * 5 = 7.07, hence 7 pixels.
    const int n = RoundHalfAwayFromZero(std::sqrt(1 + g * g) * width);
    const int xs = RoundHalfAwayFromZero(x0);
    const int xe = RoundHalfAwayFromZero(x1);
    // The upper edge at column xs, corrected for the rounding of x0 and raised by half the
    // thickness. The extra step after it moves on to xs + 1, the first column drawn.
    double y = y0 + g * (xs - x0) - n / 2.0;
    y += g;
    const wxPen oldPen = dc.GetPen();
    const wxBrush oldBrush = dc.GetBrush();
    const wxBrush solid(colour, wxBRUSHSTYLE_SOLID);
    dc.SetPen(*wxTRANSPARENT_PEN);
    GaugeLinePlotter plot{dc, colour, under, steep};
    for (int x = xs + 1; x < xe; ++x)
    {
        double whole = 0;
        // The edge pixels share one whole pixel of coverage: (1 - frac) + (n - 1) + frac is n in
        // each column, which keeps the line evenly thick as y drifts.
        const double frac = std::modf(y, &whole);
        const int top = static_cast<int>(whole);
        plot.Blend(x, top, 1 - frac);
        plot.Run(x, top + 1, n - 1, solid);
        plot.Blend(x, static_cast<int>(y + n), frac);
        y += g;
    }
    dc.SetPen(oldPen);
    dc.SetBrush(oldBrush);
}

wxIMPLEMENT_DYNAMIC_CLASS(CircularGaugeControl, wxControl);

wxBEGIN_EVENT_TABLE(CircularGaugeControl, wxControl)
    EVT_PAINT(CircularGaugeControl::OnPaint)
    EVT_ERASE_BACKGROUND(CircularGaugeControl::OnEraseBackground)
    EVT_SIZE(CircularGaugeControl::OnSize)
wxEND_EVENT_TABLE()

CircularGaugeControl::CircularGaugeControl() = default;

CircularGaugeControl::CircularGaugeControl(const kq::PropertyMap& settings, wxWindow* parent, wxWindowID id,
                                           const wxPoint& pos, const wxSize& size, long style, const wxString& name)
{
    Create(settings, parent, id, pos, size, style, name);
}

bool CircularGaugeControl::Create(const kq::PropertyMap& settings, wxWindow* parent, wxWindowID id,
                                  const wxPoint& pos, const wxSize& size, long style, const wxString& name)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    const bool created =
        wxControl::Create(parent, id, pos, size, style | wxBORDER_NONE | wxTRANSPARENT_WINDOW, wxDefaultValidator, name);
    // Stored even when the creation failed. Anything painted before this point used the earlier
    // settings, hence the stale mark on the layer.
    m_settings = settings;
    m_layerValid = false;
    return created;
}

// Replaces the whole map, including "value" and "display value", so numbers set earlier are lost
// unless the new map carries them.
void CircularGaugeControl::SetSettings(const kq::PropertyMap& settings)
{
    m_settings = settings;
    m_layerValid = false;
    Refresh(true);
}

// Moves the pointer. The text follows only as long as no "display value" is set, and the layer
// stays valid because both are drawn on top of it.
void CircularGaugeControl::SetValue(double value)
{
    m_settings.SetValue("value", kq::TypedValue(value), kq::CreateOrSet);
    Refresh(true);
}

void CircularGaugeControl::SetDisplayValue(double value)
{
    m_settings.SetValue("display value", kq::TypedValue(value), kq::CreateOrSet);
    Refresh(true);
}

// Left empty and without Skip so that the background is not erased first; OnPaint copies a full
// frame over the client area, and erasing would only flicker.
void CircularGaugeControl::OnEraseBackground(wxEraseEvent&)
{
}

void CircularGaugeControl::OnSize(wxSizeEvent& event)
{
    m_layerValid = false;
    Refresh(true);
    event.Skip();
}

void CircularGaugeControl::UpdateLayout(wxDC& dc)
{
    const kq::PropertyMap& s = m_settings;
    Layout& l = m_layout;
    l.r = GetRadius();
    const int r = l.r;
    l.rectangular = s.GetLong("gauge style", 0) == 1;
    l.sv = s.GetDouble("start value", 0);
    l.ev = s.GetDouble("end value", 0);
    l.sa = GaugeDegreesToRadians(s.GetDouble("start angle", -135));
    l.ea = GaugeDegreesToRadians(s.GetDouble("end angle", 135));
    // An invalid scale suppresses ticks, pointer and hub; background, labels and value text are
    // still drawn.
    l.scaleValid = IsGaugeScaleValid(l.sv, l.ev);
    // The value text carries its unit after one blank, whatever the settings say.
    kq::PropertyMap valueSettings = s;
    valueSettings.SetValue("display unit prefix", kq::TypedValue(wxString(" ")), kq::CreateOrSet);
    l.valueFormat = kq::DisplayFormat(valueSettings);
    wxString start = l.valueFormat.FormatDouble(l.sv);
    wxString end = l.valueFormat.FormatDouble(l.ev);
    // The value text gets a fixed place from the longer of the two end texts, counted in
    // characters rather than pixels, so that it does not shift with the current value.
    wxString widest = start.length() > end.length() ? start : end;
    kq::ReplaceDigitsWithEight(widest);
    dc.SetFont(GetFont());
    l.templateWidth = dc.GetTextExtent(widest).GetWidth();
    // Measured upwards from the bottom of the disc: radius 100, offset 15 and a text height of 16
    // give 200 - 15 - 16 = 169.
    m_valueTop = 2 * r - s.GetLong("value bottom offset", 15) - dc.GetTextExtent(widest + "8").GetHeight();
    l.valueColour = s.GetColour("color value", wxColour(192, 192, 192));
    l.pointerColour = s.GetColour("color pointer", *wxBLACK);
    l.centreColour = s.GetColour("color center circle", *wxBLACK);
    l.background = s.GetColour("color gauge background", *wxWHITE);
    l.pointerLength = GaugeLength(s, "pointer length", 0.85, r);
    // Cutting to whole pixels makes the default ring vanish on small gauges: at radius 40 the
    // width is 0.8, thus 0, and DrawCenter then leaves the ring out.
    l.ringDistance = static_cast<int>(GaugeLength(s, "pointer ring distance", 0.05, r));
    l.ringWidth = static_cast<int>(GaugeLength(s, "pointer ring width", 0.02, r));
    l.centreRadius = std::max(static_cast<int>(GaugeLength(s, "center circle radius", 0.04, r)), 5);
}

void CircularGaugeControl::DrawLayer(wxDC& dc)
{
    UpdateLayout(dc);
    const Layout& l = m_layout;
    const wxSize client = GetClientSize();
    if (!l.rectangular)
    {
        // Outside the disc the parent's background shows, as on a transparent control.
        const wxWindow* parent = GetParent();
        const wxColour around = parent != nullptr ? parent->GetBackgroundColour() : GetBackgroundColour();
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(around));
        dc.DrawRectangle(0, 0, client.x, client.y);
    }
    dc.SetBrush(wxBrush(l.background, wxBRUSHSTYLE_SOLID));
    dc.SetPen(wxPen(m_settings.GetColour("color gauge border", *wxBLACK), m_settings.GetLong("border width", 1),
                    wxPENSTYLE_SOLID));
    if (l.rectangular)
        dc.DrawRectangle(0, 0, client.x, client.y);
    else
        dc.DrawEllipse(0, 0, 2 * l.r, 2 * l.r);
    dc.SetFont(GetFont());
    // Each redraw collects the texts anew; without this they would pile up as duplicates.
    m_layerTexts.clear();
    if (l.scaleValid)
    {
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        DrawScale(dc);
    }
    // The limit is just above the value text, so UpdateLayout must have set m_valueTop by now.
    DrawLabels(dc, m_valueTop - 1);
}

void CircularGaugeControl::DrawScale(wxDC& dc)
{
    const kq::PropertyMap& s = m_settings;
    const Layout& l = m_layout;
    const int r = l.r;
    const double rs = GaugeLength(s, "scale radius", 0.9, r);
    const double rt = GaugeLength(s, "scale text radius", 0.8, r);
    const double inc = std::fabs(s.GetDouble("marker increment", 0));
    GaugeScaleRules rules;
    rules.thickFactor = s.GetULong("thick marker factor", 10);
    rules.mediumFactor = s.GetULong("medium marker factor", 5);
    rules.thinFactor = s.GetULong("thin marker factor", 1);
    rules.textFactor = s.GetULong("scale text factor", 10);
    rules.thickLength = GaugeLength(s, "thick marker length", 0.06, r);
    rules.mediumLength = GaugeLength(s, "medium marker length", 0.04, r);
    rules.thinLength = GaugeLength(s, "thin marker length", 0.03, r);
    PlanGaugeScale(l.sv, l.ev, inc, r, rs, rules, m_marks);
    // An empty plan with a usable step does not return here, so the unit text can still appear.
    if (m_marks.empty() && !(inc > 0 && std::isfinite(inc)))
        return;  // No step: no ticks, numbers or unit text.

    // The scale numbers are formatted without the unit, which is drawn once further down if the
    // settings ask for it.
    kq::PropertyMap scaleSettings = s;
    scaleSettings.SetValue("unit", kq::TypedValue(wxString()), kq::CreateOrSet);
    if (s.Has("scale text precision"))
        scaleSettings.SetValue("prec", kq::TypedValue(static_cast<int32_t>(s.GetLong("scale text precision", -1))),
                               kq::CreateOrSet);
    if (s.Has("scale text width"))
        scaleSettings.SetValue("display double width",
                               kq::TypedValue(static_cast<int32_t>(s.GetLong("scale text width", -1))), kq::CreateOrSet);
    const kq::DisplayFormat format(scaleSettings);
    dc.SetTextForeground(s.GetColour("color scale text", wxColour(128, 128, 128)));
    const bool wide = r >= 200;
    const wxPen thick(s.GetColour("color marker thick", *wxBLACK), wide ? 5 : 3, wxPENSTYLE_SOLID);
    const wxPen medium(s.GetColour("color marker medium", *wxBLACK), wide ? 3 : 2, wxPENSTYLE_SOLID);
    const wxPen thin(s.GetColour("color marker thin", wxColour(128, 128, 128)), wide ? 2 : 1, wxPENSTYLE_SOLID);
    for (const GaugeMark& mark : m_marks)
    {
        const double theta = GaugeAngle(mark.value, l.sv, l.ev, l.sa, l.ea);
        double length = 0;
        switch (mark.kind)
        {
        case GaugeTick::Thick:
            dc.SetPen(thick);
            length = rules.thickLength;
            break;
        case GaugeTick::Medium:
            dc.SetPen(medium);
            length = rules.mediumLength;
            break;
        default:
            dc.SetPen(thin);
            length = rules.thinLength;
            break;
        }
        double ox = 0;
        double oy = 0;
        const wxPoint p1 = GaugePoint(r, r, rs, theta, &ox, &oy);
        // Starts from the centre shifted by the ox and oy of the call before, so the two calls
        // must keep their order.
        const wxPoint p2 = GaugePoint(r + ox, r + oy, rs - length, theta);
        dc.DrawLine(p1, p2);
        if (mark.number)
        {
            // Zero is written as a bare 0, whatever precision is set for the scale text.
            const wxString text = IsGaugeZero(mark.value, inc) ? wxString("0") : format.FormatDouble(mark.value);
            const wxSize extent = dc.GetTextExtent(text);
            const wxPoint p = GaugePoint(r, r, rt, theta);
            // Shifts the number by its own size so that it lies on the inner side of its point. At
            // angle 0 the point is the middle of the text's top edge, at 90 degrees that of its
            // right edge, at 180 that of its bottom edge. A 20 x 10 text at 90 degrees moves by
            // -20 and -5.
            const int x = p.x + static_cast<int>(-extent.x / 2.0 * (1 + std::sin(theta)));
            const int y = p.y + static_cast<int>(extent.y / 2.0 * (std::cos(theta) - 1));
            dc.DrawText(text, x, y);
            m_layerTexts.push_back({GaugeText::ScaleNumber, text, wxRect(wxPoint(x, y), extent)});
        }
    }
    const wxString unit = s.GetText("unit", wxString());
    if (s.GetBool("show extra unit", false) && !unit.empty())
    {
        dc.SetTextForeground(s.GetColour("color extra unit", *wxBLACK));
        const wxSize extent = dc.GetTextExtent(unit);
        const wxPoint at(r - extent.GetWidth() / 2, r - static_cast<int>(rs) / 2);
        dc.DrawText(unit, at);
        m_layerTexts.push_back({GaugeText::Unit, unit, wxRect(at, extent)});
    }
}

void CircularGaugeControl::DrawLabels(wxDC& dc, int limit)
{
    const kq::PropertyMap& s = m_settings;
    const int r = m_layout.r;
    wxString first;
    wxString second;
    kq::SplitAtMiddleSpace(s.GetText("label", wxString()), first, second);
    if (first.empty() && second.empty())
        return;
    dc.SetTextForeground(s.GetColour("color label", wxColour(192, 192, 192)));
    const wxSize e1 = dc.GetTextExtent(first);
    const int y1 = r + s.GetLong("label 1 vertical offset", static_cast<int32_t>(0.15 * r));
    dc.DrawText(first, r - e1.x / 2, y1);
    m_layerTexts.push_back({GaugeText::Label, first, wxRect(wxPoint(r - e1.x / 2, y1), e1)});
    if (second.empty())
        return;
    const wxSize e2 = dc.GetTextExtent(second);
    // The second line follows directly below the first. An explicit offset is added and then not
    // limited; without one, a line that would pass the limit is raised to end on it. With y2 131,
    // height 16 and limit 140, it moves to 124.
    int y2 = y1 + e1.y;
    if (s.Has("label 2 vertical offset"))
        y2 += s.GetLong("label 2 vertical offset", 0);
    else if (y2 + e2.y > limit)
        y2 = limit - e2.y;
    dc.DrawText(second, r - e2.x / 2, y2);
    m_layerTexts.push_back({GaugeText::Label, second, wxRect(wxPoint(r - e2.x / 2, y2), e2)});
}

void CircularGaugeControl::DrawDynamic(wxDC& dc)
{
    const Layout& l = m_layout;
    const int r = l.r;
    const double value = m_settings.GetDouble("value", 0);
    const double shown = m_settings.GetDouble("display value", value);
    const wxString text = l.valueFormat.FormatDouble(shown);
    dc.SetFont(GetFont());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(l.valueColour);
    const wxSize extent = dc.GetTextExtent(text);
    // The right edge is fixed and shorter texts leave room on the left: radius 100, template width
    // 40 and text width 30 give x = 90 and a right edge at 120.
    const wxPoint at(r + l.templateWidth / 2 - extent.GetWidth(), m_valueTop);
    dc.DrawText(text, at);
    m_valueText = {GaugeText::Value, text, wxRect(at, extent)};
    if (!l.scaleValid)
        return;
    if (IsGaugePointerShown(value))
    {
        // Only the pointer uses the clamped value; the text above shows the number as set.
        const double theta = GaugeAngle(ClampGaugePointer(value, l.sv, l.ev), l.sv, l.ev, l.sa, l.ea);
        const wxPoint tip = GaugePoint(r, r, l.pointerLength, theta);
        // The pixels under the pointer come from the layer's copy in memory:
        // reading them back from the drawing context one by one would cost
        // milliseconds per paint.
        DrawThickAntialiasedLine(dc, l.pointerColour, r, r, tip.x, tip.y, r < 200 ? 2 : 5, &m_layerImage);
    }
    // Comes after the pointer, since the hub has to cover the pointer's inner end.
    DrawCenter(dc);
}

void CircularGaugeControl::DrawCenter(wxDC& dc)
{
    const Layout& l = m_layout;
    dc.SetPen(*wxTRANSPARENT_PEN);
    const wxBrush centre(l.centreColour, wxBRUSHSTYLE_SOLID);
    dc.SetBrush(centre);
    if (l.ringWidth > 0 && l.ringDistance > 1)
    {
        // The ring is what remains of a larger disc once a background disc is laid on it, so the
        // order matters. Radius 100 with the defaults gives discs of 12, 10 and 5. The background
        // disc also hides the pointer between ring and hub.
        GaugeDisc(dc, l.r, l.r, l.centreRadius + l.ringDistance + l.ringWidth);
        dc.SetBrush(wxBrush(l.background, wxBRUSHSTYLE_SOLID));
        GaugeDisc(dc, l.r, l.r, l.centreRadius + l.ringDistance);
        dc.SetBrush(centre);
    }
    GaugeDisc(dc, l.r, l.r, l.centreRadius);
}

// Works from the settings rather than m_layout, so it needs no earlier paint. Its keys, defaults,
// pointer widths and ring condition must be kept equal to those in UpdateLayout, DrawDynamic and
// DrawCenter.
GaugePointerSweep CircularGaugeControl::GetPointerSweep() const
{
    const kq::PropertyMap& s = m_settings;
    GaugePointerSweep sweep;
    sweep.r = GetRadius();
    const int r = sweep.r;
    sweep.length = GaugeLength(s, "pointer length", 0.85, r);
    sweep.width = r < 200 ? 2 : 5;
    const int ringDistance = static_cast<int>(GaugeLength(s, "pointer ring distance", 0.05, r));
    const int ringWidth = static_cast<int>(GaugeLength(s, "pointer ring width", 0.02, r));
    sweep.hub = std::max(static_cast<int>(GaugeLength(s, "center circle radius", 0.04, r)), 5);
    if (ringWidth > 0 && ringDistance > 1)
        sweep.hub += ringDistance + ringWidth;
    sweep.sa = GaugeDegreesToRadians(s.GetDouble("start angle", -135));
    sweep.ea = GaugeDegreesToRadians(s.GetDouble("end angle", 135));
    return sweep;
}

std::vector<GaugeText> CircularGaugeControl::GetDrawnTexts() const
{
    std::vector<GaugeText> texts = m_layerTexts;
    texts.push_back(m_valueText);
    return texts;
}

// Draws the layer into a scratch bitmap just to collect the text rectangles. This overwrites
// m_layout, m_valueTop, m_marks and m_layerTexts, so the cached layer is marked stale afterwards.
// The value's entry has no text and spans the full template width.
std::vector<GaugeText> CircularGaugeControl::MeasureTexts()
{
    const wxSize size = GetSize();
    // A bitmap needs at least one pixel each way, even while the control has no size yet.
    wxBitmap bitmap(std::max(size.x, 1), std::max(size.y, 1));
    wxMemoryDC dc(bitmap);
    DrawLayer(dc);
    m_layerValid = false;
    std::vector<GaugeText> texts = m_layerTexts;
    const Layout& l = m_layout;
    const int height = dc.GetTextExtent("8").GetHeight();
    texts.push_back({GaugeText::Value, wxString(),
                     wxRect(l.r + l.templateWidth / 2 - l.templateWidth, m_valueTop, l.templateWidth, height)});
    return texts;
}

void CircularGaugeControl::Render(wxMemoryDC& dc)
{
    const wxSize client = GetClientSize();
    if (client.x <= 0 || client.y <= 0)
        return;
    const bool sized = m_layer.IsOk() && m_layer.GetSize() == client;
    if (!m_layerValid || !sized)
    {
        if (!sized)
            m_layer.Create(client);
        {
            // The inner block ends the context's hold on the bitmap before it is converted and
            // drawn; a bitmap still selected into a memory context must not be used elsewhere.
            wxMemoryDC layerDc(m_layer);
            DrawLayer(layerDc);
        }
        m_layerImage = m_layer.ConvertToImage();
        m_layerValid = true;
    }
    dc.DrawBitmap(m_layer, 0, 0);
    DrawDynamic(dc);
}

void CircularGaugeControl::OnPaint(wxPaintEvent&)
{
    // Created before the early return, because a paint handler must always construct a paint
    // context; on Windows the area would otherwise stay invalid and paint events keep coming.
    wxPaintDC paint(this);
    const wxSize client = GetClientSize();
    if (client.x <= 0 || client.y <= 0)
        return;
    if (!m_frame.IsOk() || m_frame.GetSize() != client)
        m_frame.Create(client);
    // Everything is composed in this off-screen frame and copied in one go, so half-drawn states
    // do not reach the screen.
    wxMemoryDC frame(m_frame);
    Render(frame);
    paint.Blit(0, 0, client.x, client.y, &frame, 0, 0);
}
}
