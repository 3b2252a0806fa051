#include "control/controlitemgauge.h"

#include "common.wx/text/texthelpers.h"
#include "common.wx/widgets/circularmeter.h"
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

// The meter's distance from the bottom of the dial to the value text's bottom.
const int ValueBottomOffset = 15;

// The first label line's offset below the centre that keeps the label where
// the pointer never points: the dial's ends lie 45 degrees below the
// horizontal, so a line narrower on either side than its depth under the
// centre stays clear of the pointer and of the scale's end numbers. On a dial
// too small for that, the label goes as low as the value text below it lets.
int LabelOffsetClearOfPointer(const wxWindow& meter, const wxString& label)
{
    const int r = kqx::GaugeRadius(meter.GetSize().GetWidth());
    const int standard = static_cast<int>(0.15 * r);
    wxString first;
    wxString second;
    kq::SplitAtMiddleSpace(label, first, second);
    const wxSize e1 = meter.GetTextExtent(first);
    const wxSize e2 = second.empty() ? wxSize() : meter.GetTextExtent(second);
    // A margin of two pixels: the pointer may travel 2 % beyond the scale's ends.
    const int clear = std::max(e1.GetWidth(), e2.GetWidth()) / 2 + 2;
    // Two pixels between the label and the value text.
    const int lowest = r - ValueBottomOffset - 2 * e1.GetHeight() - e2.GetHeight() - 2;
    return std::max(standard, std::min(clear, lowest));
}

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
    const bool linkUp = document->IsComThreadBusy();
    const wxColour valueColour = attributes.GetColour("color", wxColour(0, 0, 128));
    settings.SetValue("color pointer", kq::TypedValue(ColourNumber(linkUp ? wxColour(255, 0, 0) : GaugeLightGrey)),
                      kq::CreateOrSet);
    settings.SetValue("color label", kq::TypedValue(ColourNumber(wxColour(96, 96, 96))), kq::CreateOrSet);
    settings.SetValue("color value", kq::TypedValue(ColourNumber(linkUp ? valueColour : GaugeLightGrey)),
                      kq::CreateOrSet);
    const kq::TypedValue& low = settings.GetValue("limit_lo");
    if (low.GetType() == kq::TvDouble && low.ToDouble(1.0) == 0.0)
        settings.SetValue("end angle", kq::TypedValue(90.0), kq::CreateOrSet);
    settings.SetValue("show extra unit", kq::TypedValue(true), kq::CreateOrSet);
    if (m_meter)
        settings.SetValue("label 1 vertical offset",
                          kq::TypedValue(static_cast<int32_t>(LabelOffsetClearOfPointer(*m_meter, document->GetLabel(id)))),
                          kq::CreateOrSet);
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
    // The label's place depends on the dial's size and font.
    m_meter->SetSettings(BuildMeterSettings());
    UpdateValue();
}

namespace
{
ControlItemFactoryOf<ControlItemGauge> GaugeFactory("Gauge");
}
