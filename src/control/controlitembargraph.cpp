/*
 * Shows one value as a bar with a label, both recomputed when the document announces a change of
 * the value or of its full-scale value. The constructor either leaves an error text and no bar, or
 * builds the bar, fills it once, registers with the document and marks the item valid; UpdateValue
 * and Place therefore test for the bar first. On a transparent background the item takes over the
 * bar's painting, so that the picture behind shows through.
 */
#include "control/controlitembargraph.h"

#include "common.wx/values/numbertext.h"
#include "common.wx/widgets/bargraphcontrol.h"
#include "control/controlitemfactory.h"
#include "control/controltexts.h"
#include "core/inverterdocument.h"

#include <wx/dcbuffer.h>

#include <cmath>

wxIMPLEMENT_ABSTRACT_CLASS(ControlItemBarGraph, ControlItem);

namespace
{
// Both notifications arrive as wxEVT_COMMAND_ENTER, so the id alone tells their handlers apart.
const int BarValueNotifyId = 6001;
const int BarWriteNotifyId = 6002;
const int BarFullScale = 10000;
const long BarTransparentStyle = 0x100000;

// Runs before the base class is constructed, as an argument of its constructor, so it may use only
// what is passed in.
wxPoint BarPosition(const kq::PropertyMap& attributes, const wxPoint& position)
{
    const auto xy = attributes.GetIntPair({position.x, position.y}, "x", "y");
    return wxPoint(xy.first, xy.second);
}

wxSize BarSize(const kq::PropertyMap& attributes, const wxSize& size)
{
    const auto wh = attributes.GetIntPair({size.GetWidth(), size.GetHeight()}, "width", "height");
    return wxSize(wh.first, wh.second);
}
}

int ControlItemBarGraph::ComputeFill(double value, double maximum)
{
    // A maximum of 0 or below has no share to show: the bar stays empty
    // instead of dividing by zero or wrapping round to a full bar.
    if (!(maximum > 0.0) || !std::isfinite(maximum) || !std::isfinite(value) || value <= 0.0)
        return 0;
    // A value of 50 against a maximum of 200 gives 2500, a quarter of the bar.
    const double fill = value * BarFullScale / maximum;
    // The limit is tested before the cast, because converting a double beyond the range of int is
    // undefined. A value of 250 against 200 gives 12500 and is cut to 10000.
    return fill >= BarFullScale ? BarFullScale : static_cast<int>(fill);
}

wxString ControlItemBarGraph::FormatLabel(double value, int decimals, int width, const wxString& unit)
{
    if (std::isnan(value))
        return wxString();
    if (decimals < 0)
        return kq::FormatDoubleWithUnit(unit, -1, width, wxString(), " ", wxString(), value);
    return kq::FormatDoubleFixed(decimals, width, unit, " ", wxString(), value);
}

ControlItemBarGraph::ControlItemBarGraph(const kq::PropertyMap& attributes, InverterDocument* document,
                                         wxWindow* parent, wxWindowID id, const wxPoint& position,
                                         const wxSize& size, long style, const wxString& name)
    : ControlItem(attributes, document, parent, id, BarPosition(attributes, position), BarSize(attributes, size),
                  style, name)
{
    m_baseFontSize = GetFont().GetPointSize();
    if (!document)
    {
        SetErrorText(ControlText::ErrorNoDocument.GetText());
        return;
    }
    if (!document->HasParameter(GetParamObjId()))
    {
        SetErrorText(ControlText::ErrorUnknownParameter.Format1(attributes.GetText("paramobjid", "-")));
        return;
    }
    m_maxValueId = attributes.GetULong("maxValueID", 0);
    const bool transparent = IsTransparentBackground();
    m_bar = new kqx::BarGraphControl(this, wxID_ANY, wxString(), wxPoint(0, 0), GetSize(),
                                     transparent ? BarTransparentStyle : 0, "BarGraphControl");
    m_bar->SetBarBorderWidth(attributes.GetLong("barBorderWidth", 15), false);
    m_bar->SetBarColour(attributes.GetColour("colorBarGraph", wxColour(0, 0, 255)), false);
    m_bar->SetBorderHeight(attributes.GetLong("borderHeight", 15), false);
    m_bar->SetCenterGapHeight(attributes.GetLong("centerGapHeight", 15), false);
    m_bar->SetTextBorderWidth(attributes.GetLong("textBorderWidth", 15), false);
    m_bar->SetTextColour(attributes.GetColour("colorText", wxColour(0, 0, 0)), false);
    m_bar->SetTextAlign(0x100, false);
    m_bar->SetMaxValue(BarFullScale, false);
    m_bar->SetValue(0, false);
    if (transparent)
    {
        // A transparent bar shows the picture behind it, painted here.
        m_bar->SetBackgroundStyle(wxBG_STYLE_PAINT);
        m_bar->Bind(wxEVT_PAINT, &ControlItemBarGraph::OnBarPaint, this);
    }
    else
        m_bar->SetBackgroundColour(GetBackgroundColour());
    WatchForDrag(m_bar);
    UpdateValue();
    // The handlers are bound before the registration, so that a notification finds them in place.
    // Both value ids share one notify id because a change of either alters the fill. The base
    // destructor removes the registrations.
    Bind(wxEVT_COMMAND_ENTER, &ControlItemBarGraph::OnValueNotified, this, BarValueNotifyId);
    Bind(wxEVT_COMMAND_ENTER, &ControlItemBarGraph::OnWriteNotified, this, BarWriteNotifyId);
    document->AddListener(this, BarValueNotifyId, m_maxValueId);
    document->AddListener(this, BarValueNotifyId, GetParamObjId());
    SetValid();
}

void ControlItemBarGraph::UpdateValue()
{
    InverterDocument* document = GetDocument();
    if (!document || !m_bar)
        return;
    const uint32_t id = GetParamObjId();
    const double maximum = document->GetParameterDouble(m_maxValueId, "value", 100.0);
    const double value = document->GetParameterDouble(id, "value", 50.0);
    const int decimals = document->GetParameterLong(id, "prec", -1);
    const int width = document->GetParameterLong(id, "display double width", -1);
    const wxString unit = document->GetDisplayUnit(id, "value");
    m_bar->SetValue(ComputeFill(value, maximum), false);
    m_bar->SetText(FormatLabel(value, decimals, width, unit), true);
}

void ControlItemBarGraph::OnValueNotified(wxCommandEvent&)
{
    UpdateValue();
}

void ControlItemBarGraph::OnWriteNotified(wxCommandEvent& event)
{
    InverterDocument* document = GetDocument();
    // While the value named by the event is still marked as modified, the bar keeps what it shows.
    if (document && document->IsParameterPropertyModified(static_cast<uint32_t>(event.GetInt()), "value"))
        return;
    UpdateValue();
}

void ControlItemBarGraph::OnBarPaint(wxPaintEvent&)
{
    // The event is not skipped, so this replaces the bar's own painting: background first, then
    // the bar over it. The buffered context needs the paint background style set in the
    // constructor.
    wxAutoBufferedPaintDC dc(m_bar);
    PaintBehindWindow(m_bar, dc);
    m_bar->Draw(dc);
}

void ControlItemBarGraph::Place(double scale, int originX, int originY)
{
    ControlItem::Place(scale, originX, originY);
    if (!m_bar)
        return;
    wxFont font = m_bar->GetFont();
    // Scaling starts from the size noted at construction, not from the current font, so repeated
    // calls do not add up: with 10 points, scale 2 gives 20 and a following scale 1 gives 10
    // again.
    font.SetPointSize(ScaledPointSize(m_baseFontSize, scale, m_baseFontSize));
    m_bar->SetFont(font);
    // The bar fills the item, whose new size is known only after the base class has placed it.
    m_bar->SetSize(wxRect(wxPoint(0, 0), GetSize()));
}

namespace
{
ControlItemFactoryOf<ControlItemBarGraph> BarGraphFactory("BarGraph");
}
