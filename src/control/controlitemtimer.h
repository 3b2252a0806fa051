// Switches a value on (1.0) and off (0.0), open-ended or for a set time: a
// label, a time field in seconds (the item's own parameter) and the toggles
// "start", "start timer" and "stop". Counting down, the field goes down once
// a second and the item stops by itself at zero.
#pragma once
#include "control/controlitem.h"
#include "control/timercountdown.h"

#include <wx/timer.h>

#include <array>

class wxToggleButton;

namespace kqx
{
class DoubleWithUnitCtrl;
class TransparentStaticText;
}

class ControlItemTimer : public ControlItem
{
public:
    static constexpr int ValueNotifyId = 6047;
    static constexpr int WriteResultId = 6048;
    static constexpr int TimeFieldId = 6049;
    static constexpr int StartId = 6050;
    static constexpr int StartTimerId = 6051;
    static constexpr int StopId = 6052;
    static constexpr int ClockId = 6053;
    static constexpr int ListenerNotifyId = 6054;

    ControlItemTimer(const kq::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                     wxWindowID id, const wxPoint& position, const wxSize& size, long style, const wxString& name);
    ~ControlItemTimer() override;
    // A countdown that loses its document (its pane, window or side bar
    // closes) stops; its listener is left as the drive holds it.
    void SetDocument(InverterDocument* document) override;

    kq::TypedValue GetValue() override;
    void SetValue(const kq::TypedValue& value) override;
    void RequestValue() override;
    void Place(double scale, int originX, int originY) override;

    // A button, as its click does; one second of the countdown.
    void Press(TimerCountdown::Button button);
    void Tick();
    void UpdateFromDocument();

    TimerCountdown::State GetState() const { return m_countdown.GetState(); }
    kqx::DoubleWithUnitCtrl* GetTimeField() const { return m_timeField; }
    wxToggleButton* GetButton(TimerCountdown::Button button) const;
    wxTimer& GetClock() { return m_clock; }

protected:
    wxSize DoGetBestSize() const override;

private:
    void Apply(const TimerCountdown::Action& action);
    // Ends a countdown; the listener is not written.
    void StopCounting();
    void ShowButtons();
    void ReloadValue();
    // The document's key for the time of a timer without a parameter of its own.
    wxString KeptTimeKey() const;
    void WriteListener(bool on);
    void OnNotified(wxCommandEvent& event);
    void OnListenerNotified(wxCommandEvent& event);
    void OnTick(wxTimerEvent& event);
    void OnTimeEntered(wxCommandEvent& event);
    void OnButton(wxCommandEvent& event);

    wxString m_labelText;
    kqx::TransparentStaticText* m_label = nullptr;
    kqx::DoubleWithUnitCtrl* m_timeField = nullptr;
    std::array<wxToggleButton*, 3> m_buttons{};
    uint32_t m_listener = 0;
    wxTimer m_clock;
    double m_seconds = 30.0;
    int m_baseFontSize = 0;
    // The sizes after the first layout: label, field and the three buttons.
    std::array<wxSize, 5> m_savedSizes;
    TimerCountdown m_countdown;

    wxDECLARE_ABSTRACT_CLASS(ControlItemTimer);
};
