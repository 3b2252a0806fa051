// The circular gauge as the control panels use it: the scale follows from two
// value limits and the window's height, and the pointer moves toward each new
// value in steps of a 50 ms timer while the value text shows the new value at once.
#pragma once
#include "common.wx/widgets/circulargaugecontrol.h"

#include <wx/timer.h>

namespace kqx
{
class CircularMeter : public CircularGaugeControl
{
public:
    CircularMeter();
    // The window id, style and name passed in are not used.
    CircularMeter(const kq::PropertyMap& settings, wxWindow* parent, wxWindowID id = wxID_ANY,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                  const wxString& name = "CircularMeter");

    bool Create(const kq::PropertyMap& settings, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                const wxSize& size, long style, const wxString& name) override;
    void SetSettings(const kq::PropertyMap& settings) override;
    void SetValue(double value) override;

    // Writes the scale derived from "limit_lo", "limit_hi" and the window's height into the settings.
    void AutoScale(kq::PropertyMap& settings) const;

    bool IsAnimating() const { return m_timer.IsRunning(); }
    double GetPointerPosition() const { return m_animation.position; }
    double GetTarget() const { return m_animation.target; }
    // One tick of the animation timer.
    void AnimationTick();

private:
    void AnimationStep();
    void OnSize(wxSizeEvent& event);
    void OnTimer(wxTimerEvent& event);

    wxTimer m_timer;
    MeterAnimation m_animation;

    wxDECLARE_DYNAMIC_CLASS(CircularMeter);
    wxDECLARE_EVENT_TABLE();
};
}
