/*
 * Runs a three-state machine that touches no window: Press changes the state and returns what the
 * item must do, and Tick ends a countdown through the same path as the stop button.
 */
#include "control/timercountdown.h"

#include <cmath>

// No Action comes from here, so a timer that begins as started asks for no listener write.
TimerCountdown::TimerCountdown(bool startOnInit) : m_state(startOnInit ? State::Started : State::Stopped)
{
}

TimerCountdown::Action TimerCountdown::Press(Button button)
{
    Action action;
    switch (button)
    {
    case Button::Start:
        m_state = State::Started;
        // Start can be pressed during a countdown, whose clock would otherwise go on ticking.
        action.stopClock = true;
        action.reloadValue = true;
        action.listener = 1;
        action.focusStop = true;
        break;
    case Button::StartTimer:
        m_state = State::Counting;
        action.startClock = true;
        action.listener = 1;
        action.focusStop = true;
        break;
    case Button::Stop:
        m_state = State::Stopped;
        action.stopClock = true;
        action.reloadValue = true;
        action.listener = 0;
        action.focusStop = false;
        break;
    }
    return action;
}

TimerCountdown::Action TimerCountdown::Tick(double shown, double& next)
{
    next = shown;
    if (m_state != State::Counting)
        return Action();
    // Whole seconds; NaN, zero and negative durations have none left.
    const double whole = std::isfinite(shown) ? std::trunc(shown) : 0.0;
    if (whole >= 1.0)
    {
        // 3.7 counts as 3 and leaves 2. From 1 the next value is 0, and the stop follows in the
        // same tick.
        next = whole - 1.0;
        if (next >= 1.0)
            return Action();
    }
    return Press(Button::Stop);
}

TimerCountdown::Buttons TimerCountdown::GetButtons() const
{
    switch (m_state)
    {
    case State::Started:
        return {true, false, false, true, false, true, true};
    case State::Counting:
        // The field is locked only while counting, because each tick takes the remaining seconds
        // from it.
        return {false, true, false, false, true, false, true};
    case State::Stopped:
        break;
    }
    return {false, false, true, true, true, true, false};
}
