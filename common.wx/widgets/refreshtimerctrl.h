// A check box and a period field in seconds with which the user switches a
// window's periodic refresh on and off; while ticked, the control posts a
// refresh event to its parent once per period. Every refresh control shares
// one stored state under the window name "control".
#pragma once
#include <wx/control.h>
#include <wx/timer.h>

class wxCheckBox;

wxDECLARE_EVENT(EVT_REFRESHTIMER, wxCommandEvent);

namespace kqx
{
class TextWithUnitCtrl;

// The period actually applied: below the minimum, or not a number, gives the minimum.
double ClampRefreshInterval(double interval, double minimum);
// The timer's period in milliseconds: the interval times 1000, truncated, and
// never beyond the timer's int range.
int RefreshPeriodMs(double interval);

class RefreshTimerCtrl : public wxControl
{
public:
    RefreshTimerCtrl() = default;
    // Position, size, style and name are not used: the window name is always "control".
    RefreshTimerCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "control");
    ~RefreshTimerCtrl() override;

    void SetMinimumInterval(double seconds);
    // Applies the field's period (clamped) and runs the timer exactly while
    // the box is ticked and enabled.
    void Restart();
    bool Enable(bool enable = true) override;

    double GetInterval() const { return m_interval; }
    double GetMinimumInterval() const { return m_minimum; }
    bool IsRunning() const { return m_timer.IsRunning(); }
    int GetPeriodMs() const { return m_timer.IsRunning() ? m_timer.GetInterval() : 0; }
    wxCheckBox* GetCheckBox() const { return m_check; }
    TextWithUnitCtrl* GetIntervalField() const { return m_field; }
    // Sets the field's value as a user's accepted edit would, and restarts.
    void SetFieldValue(double seconds);

private:
    void CreateControls();
    void OnChanged(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);

    wxWindow* m_target = nullptr;
    TextWithUnitCtrl* m_field = nullptr;
    wxCheckBox* m_check = nullptr;
    double m_minimum = 0.001;
    double m_interval = 0.5;
    wxTimer m_timer;

    wxDECLARE_DYNAMIC_CLASS(RefreshTimerCtrl);
    wxDECLARE_EVENT_TABLE();
};
}
