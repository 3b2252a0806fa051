// The timer that toggles a blinking LED's phase and redraws it.
#pragma once
#include <wx/timer.h>

class awxLed;

class BlinkTimer : public wxTimer
{
public:
    explicit BlinkTimer(awxLed* led) : m_led(led) {}
    void Notify() override;

private:
    awxLed* m_led;
};
