/*
 * Derives the dial's scale from two limits and the window's height, and moves the pointer stepwise
 * toward a target. Settings pass through AutoScale on creation, on a settings change and on a
 * resize, before the base class takes them. SetValue stores the target and starts the timer if it
 * rests; the ticks then feed intermediate positions to the base class's SetValue until the
 * animation settles and stops the timer.
 */
#include "common.wx/widgets/circularmeter.h"

#include <wx/dcclient.h>

namespace kqx
{
namespace
{
constexpr int MeterTimerId = 6001;
constexpr int MeterPeriodMs = 50;
}

wxIMPLEMENT_DYNAMIC_CLASS(CircularMeter, CircularGaugeControl);

wxBEGIN_EVENT_TABLE(CircularMeter, CircularGaugeControl)
    EVT_SIZE(CircularMeter::OnSize)
    EVT_TIMER(MeterTimerId, CircularMeter::OnTimer)
wxEND_EVENT_TABLE()

CircularMeter::CircularMeter() : m_timer(this, MeterTimerId)
{
}

CircularMeter::CircularMeter(const kq::PropertyMap& settings, wxWindow* parent, wxWindowID, const wxPoint& pos,
                             const wxSize& size, long, const wxString&)
    : m_timer(this, MeterTimerId)
{
    Create(settings, parent, wxID_ANY, pos, size, 0, "CircularMeter");
}

bool CircularMeter::Create(const kq::PropertyMap& settings, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                           const wxSize& size, long style, const wxString& name)
{
    // The window has to exist before the scaling, which measures text in its font and reads its
    // height.
    const bool created = CircularGaugeControl::Create(settings, parent, id, pos, size, style, name);
    kq::PropertyMap scaled = GetSettings();
    AutoScale(scaled);
    CircularGaugeControl::SetSettings(scaled);
    return created;
}

void CircularMeter::SetSettings(const kq::PropertyMap& settings)
{
    kq::PropertyMap copy = settings;
    // The value and the display value come over from the settings in force, so a map that
    // describes only the scale does not lose them.
    copy.SetFromOtherSameKey("value", GetSettings(), kq::CreateOrKeep);
    copy.SetFromOtherSameKey("display value", GetSettings(), kq::CreateOrKeep);
    AutoScale(copy);
    CircularGaugeControl::SetSettings(copy);
}

void CircularMeter::AutoScale(kq::PropertyMap& settings) const
{
    // Before the native window exists no text can be measured, and the width stays 0.
    int zeroDot = 0;
    if (GetHandle() != nullptr)
    {
        wxClientDC dc(const_cast<CircularMeter*>(this));
        dc.SetFont(GetFont());
        zeroDot = dc.GetTextExtent("0.").GetWidth();
    }
    const MeterScale scale = ComputeMeterScale(settings.GetDouble("limit_lo", 0), settings.GetDouble("limit_hi", 0),
                                               GetSize().GetHeight(), zeroDot);
    settings.SetValue("start value", kq::TypedValue(scale.start), kq::CreateOrSet);
    settings.SetValue("end value", kq::TypedValue(scale.end), kq::CreateOrSet);
    // With a zero increment only the start and end are written; the marker entries stay as the
    // settings had them.
    if (scale.increment == 0)
        return;
    settings.SetValue("marker increment", kq::TypedValue(scale.increment), kq::CreateOrSet);
    settings.SetValue("thin marker factor", kq::TypedValue(scale.thinFactor), kq::CreateOrSet);
    settings.SetValue("medium marker factor", kq::TypedValue(scale.mediumFactor), kq::CreateOrSet);
    settings.SetValue("scale text precision", kq::TypedValue(scale.precision), kq::CreateOrSet);
    settings.SetValue("thick marker factor", kq::TypedValue(scale.thickFactor), kq::CreateOrSet);
    settings.SetValue("scale text factor", kq::TypedValue(scale.textFactor), kq::CreateOrSet);
}

void CircularMeter::AnimationStep()
{
    m_animation.Step();
    CircularGaugeControl::SetValue(m_animation.position);
}

void CircularMeter::SetValue(double value)
{
    m_animation.target = value;
    SetDisplayValue(value);
    // A running timer picks up the new target at its next tick. Stepping here as well would speed
    // the pointer up whenever values arrive faster than the timer period.
    if (!m_timer.IsRunning())
    {
        AnimationStep();
        m_timer.Start(MeterPeriodMs, wxTIMER_CONTINUOUS);
    }
}

void CircularMeter::AnimationTick()
{
    AnimationStep();
    if (m_animation.Settle())
    {
        m_timer.Stop();
        // The last position handed on is the target itself, not the result of a step.
        CircularGaugeControl::SetValue(m_animation.target);
        SetDisplayValue(m_animation.target);
    }
}

void CircularMeter::OnTimer(wxTimerEvent&)
{
    AnimationTick();
}

void CircularMeter::OnSize(wxSizeEvent& event)
{
    // The height enters the scale, so a new size needs a new one.
    kq::PropertyMap scaled = GetSettings();
    AutoScale(scaled);
    CircularGaugeControl::SetSettings(scaled);
    event.Skip();
}
}
