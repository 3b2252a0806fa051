#include "control/controlitemgauge.h"

#include "common.wx/widgets/circularmeter.h"
#include "common.wx/widgets/gaugegeometry.h"
#include "control/controlitemfactory.h"
#include "control/controltexts.h"
#include "core/inverterdocument.h"

#include <algorithm>

wxIMPLEMENT_ABSTRACT_CLASS(ControlItemGauge, ControlItem);

namespace
{
const int GaugeValueNotifyId = 6001;
const int GaugeSettingsNotifyId = 6002;
const uint32_t LinkStateKey = 0x10007;
const wxColour GaugeLightGrey(192, 192, 192);

// The value text's distance from the bottom of the dial that the dial takes
// where it has the room.
const int StandardValueBottomOffset = 15;
// The smallest font the fit shrinks the dial's texts to.
const int SmallestPointSize = 5;
// Pixels between the label's second line and the value text.
const int LabelValueGap = 2;

// Colours as the meter's settings hold them: 0x00BBGGRR.
uint32_t ColourNumber(const wxColour& colour)
{
    return static_cast<uint32_t>(colour.Red()) | static_cast<uint32_t>(colour.Green()) << 8 |
           static_cast<uint32_t>(colour.Blue()) << 16;
}
}

ControlItemGauge::ControlItemGauge(const kq::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                                   wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                                   const wxString& name)
    : ControlItem(attributes, document, parent, id, kq::ReadScaledPosition(attributes, position),
                  kq::ReadScaledSize(attributes, size), style | wxTRANSPARENT_WINDOW, name)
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
    const kq::PropertyMap settings = BuildMeterSettings();
    m_meter = new kqx::CircularMeter(settings, this, wxID_ANY, wxPoint(0, 0), GetSize());
    WatchForDrag(m_meter);
    UpdateValue();
    Bind(wxEVT_COMMAND_ENTER, &ControlItemGauge::OnValueNotified, this, GaugeValueNotifyId);
    Bind(wxEVT_COMMAND_ENTER, &ControlItemGauge::OnSettingsNotified, this, GaugeSettingsNotifyId);
    document->AddListener(this, GaugeValueNotifyId, GetParamObjId());
    document->AddListener(this, GaugeSettingsNotifyId, LinkStateKey);
    SetValid();
}

kq::PropertyMap ControlItemGauge::BuildMeterSettings()
{
    kq::PropertyMap settings;
    InverterDocument* document = GetDocument();
    if (!document)
        return settings;
    const uint32_t id = GetParamObjId();
    const kq::PropertyMap& attributes = GetPropertyMap();
    settings.SetValue("label", kq::TypedValue(document->GetLabel(id)), kq::CreateOrSet);
    settings.SetValue("unit", kq::TypedValue(document->GetDisplayUnit(id, "value")), kq::CreateOrSet);
    settings.SetValue("prec", document->GetParameterValue(id, "prec", kq::TypedValue()), kq::CreateOrSet);
    m_scaleLow = document->GetParameterDouble(id, "scale_lo", 0.0);
    m_scaleHigh = document->GetParameterDouble(id, "scale_hi", 0.0);
    settings.SetValue("limit_lo", kq::TypedValue(m_scaleLow), kq::CreateOrSet);
    settings.SetValue("limit_hi", kq::TypedValue(m_scaleHigh), kq::CreateOrSet);
    // The item's own limits replace the parameter's with their own type.
    for (const char* key : {"limit_lo", "limit_hi"})
    {
        if (attributes.Has(key))
        {
            settings.Remove(key);
            settings.Add(key, attributes.GetValue(key));
        }
    }
    const bool linkUp = document->IsLinkOnline();
    const wxColour valueColour = attributes.GetColour("color", wxColour(0, 0, 128));
    settings.SetValue("color pointer", kq::TypedValue(ColourNumber(linkUp ? wxColour(255, 0, 0) : GaugeLightGrey)),
                      kq::CreateOrSet);
    settings.SetValue("color label", kq::TypedValue(ColourNumber(wxColour(96, 96, 96))), kq::CreateOrSet);
    settings.SetValue("color value", kq::TypedValue(ColourNumber(linkUp ? valueColour : GaugeLightGrey)),
                      kq::CreateOrSet);
    const kq::TypedValue& low = settings.GetValue("limit_lo");
    if (low.GetType() == kq::TvDouble && low.ToDouble(1.0) == 0.0)
        settings.SetValue("end angle", kq::TypedValue(90.0), kq::CreateOrSet);
    // The value text below the centre carries the unit; a second one above the
    // centre would lie where the pointer passes.
    settings.SetValue("show extra unit", kq::TypedValue(false), kq::CreateOrSet);
    settings.SetValue("value bottom offset", kq::TypedValue(static_cast<int32_t>(m_valueBottomOffset)),
                      kq::CreateOrSet);
    if (m_labelOffset >= 0)
    {
        settings.SetValue("label 1 vertical offset", kq::TypedValue(static_cast<int32_t>(m_labelOffset)),
                          kq::CreateOrSet);
        settings.SetValue("label 2 vertical offset", kq::TypedValue(static_cast<int32_t>(0)), kq::CreateOrSet);
    }
    return settings;
}

void ControlItemGauge::UpdateValue()
{
    InverterDocument* document = GetDocument();
    if (!document || !m_meter)
        return;
    m_meter->SetValue(document->GetParameterDouble(GetParamObjId(), "value", 0.0));
}

void ControlItemGauge::OnValueNotified(wxCommandEvent& event)
{
    InverterDocument* document = GetDocument();
    if (!document || !m_meter)
        return;
    const uint32_t id = GetParamObjId();
    if (document->GetParameterDouble(id, "scale_lo", 0.0) == m_scaleLow &&
        document->GetParameterDouble(id, "scale_hi", 0.0) == m_scaleHigh)
    {
        UpdateValue();
        return;
    }
    ApplySettings(static_cast<uint32_t>(event.GetInt()));
}

void ControlItemGauge::OnSettingsNotified(wxCommandEvent& event)
{
    ApplySettings(static_cast<uint32_t>(event.GetInt()));
}

void ControlItemGauge::ApplySettings(uint32_t notifiedId)
{
    InverterDocument* document = GetDocument();
    if (!document || !m_meter)
        return;
    if (document->IsParameterPropertyModified(notifiedId, "value"))
        return;
    m_meter->SetSettings(BuildMeterSettings());
    UpdateValue();
}

void ControlItemGauge::Place(double scale, int originX, int originY)
{
    ControlItem::Place(scale, originX, originY);
    if (!m_meter)
        return;
    const int fontSize = GetPropertyMap().GetLong("fontsize", m_baseFontSize);
    wxFont font = m_meter->GetFont();
    font.SetPointSize(ScaledPointSize(fontSize * 1.2, scale, m_baseFontSize));
    font.SetWeight(wxFONTWEIGHT_BOLD);
    m_meter->SetFont(font);
    m_meter->SetSize(wxRect(wxPoint(0, 0), GetSize()));
    FitTextsOnDial(font.GetPointSize());
    UpdateValue();
}

void ControlItemGauge::FitTextsOnDial(int largestPointSize)
{
    // The pointer sweeps the dial down to 45 degrees below the horizontal on
    // either side: the label and the value stack in the wedge below the
    // centre that it leaves free, the value as low as the disc lets it, the
    // label right above it. Where the wedge is too narrow for them the font
    // shrinks, with it the scale's numbers.
    wxFont font = m_meter->GetFont();
    const int r = m_meter->GetRadius();
    for (int points = largestPointSize;; --points)
    {
        font.SetPointSize(points);
        m_meter->SetFont(font);
        m_valueBottomOffset = StandardValueBottomOffset;
        m_labelOffset = -1;
        m_meter->SetSettings(BuildMeterSettings());
        const std::vector<kqx::GaugeText> texts = m_meter->MeasureTexts();
        const kqx::GaugePointerSweep sweep = m_meter->GetPointerSweep();
        std::vector<wxRect> numbers;
        std::vector<wxSize> lines;
        wxRect value;
        for (const kqx::GaugeText& text : texts)
        {
            if (text.kind == kqx::GaugeText::ScaleNumber)
                numbers.push_back(text.rect);
            else if (text.kind == kqx::GaugeText::Label)
                lines.push_back(text.rect.GetSize());
            else if (text.kind == kqx::GaugeText::Value)
                value = text.rect;
        }
        auto clear = [&](const wxRect& rect) {
            if (!kqx::IsGaugeTextClear(rect, sweep))
                return false;
            for (const wxRect& number : numbers)
                if (number.Intersects(rect))
                    return false;
            return true;
        };
        // The top of the label's first line with the value's bottom at the
        // offset; -1 - that top when a text would be crossed there.
        auto labelTop = [&](int bottom) {
            value.y = 2 * r - bottom - value.height;
            bool fits = clear(value);
            int top = value.y - LabelValueGap;
            for (auto line = lines.rbegin(); line != lines.rend(); ++line)
            {
                top -= line->GetHeight();
                fits = fits && clear(wxRect(wxPoint(r - line->GetWidth() / 2, top), *line));
            }
            return fits ? top : -1 - top;
        };
        for (int bottom = StandardValueBottomOffset; bottom >= 0; --bottom)
        {
            const int top = labelTop(bottom);
            const bool last = bottom == 0 && points <= SmallestPointSize;
            if (top >= 0 || last)
            {
                // On a dial too small for any of it, the texts keep their usual place.
                m_valueBottomOffset = top >= 0 ? bottom : StandardValueBottomOffset;
                m_labelOffset = std::max((top >= 0 ? top : -1 - labelTop(m_valueBottomOffset)) - r, 0);
                m_meter->SetSettings(BuildMeterSettings());
                return;
            }
        }
    }
}

namespace
{
ControlItemFactoryOf<ControlItemGauge> GaugeFactory("Gauge");
}
