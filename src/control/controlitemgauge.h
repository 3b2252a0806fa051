// A round pointer instrument for one drive value: its scale comes from the
// parameter's scale limits (or the item's own), its pointer moves smoothly to
// each new value, and it shows in colour only while the link to the drive is up.
#pragma once
#include "control/controlitem.h"

namespace kqx
{
class CircularMeter;
}

class ControlItemGauge : public ControlItem
{
public:
    ControlItemGauge(const kq::PropertyMap& attributes, InverterDocument* document, wxWindow* parent, wxWindowID id,
                     const wxPoint& position, const wxSize& size, long style, const wxString& name);

    bool AcceptsFocus() const override { return false; }
    void Place(double scale, int originX, int originY) override;
    void UpdateValue();
    // The meter's settings from the parameter, the item's attributes and the link state.
    kq::PropertyMap BuildMeterSettings();
    kqx::CircularMeter* GetMeter() const { return m_meter; }

private:
    void OnValueNotified(wxCommandEvent& event);
    void OnSettingsNotified(wxCommandEvent& event);
    void ApplySettings(uint32_t notifiedId);
    // Places the label and the value text, at the largest font from the given
    // one down, where no scale number, pointer position or the centre can
    // cross them.
    void FitTextsOnDial(int largestPointSize);

    kqx::CircularMeter* m_meter = nullptr;
    int m_baseFontSize = 0;
    double m_scaleLow = 0.0;
    double m_scaleHigh = 0.0;
    // Where FitTextsOnDial put the value text's bottom and the label's first
    // line; no label offset before the first fit.
    int m_valueBottomOffset = 15;
    int m_labelOffset = -1;

    wxDECLARE_ABSTRACT_CLASS(ControlItemGauge);
};
