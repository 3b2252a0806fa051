// The states of the timer item, without windows: stopped, started open-ended
// and counting down once a second. Each button and tick says what the item
// must do with its field, its clock and its listener.
#pragma once

class TimerCountdown
{
public:
    enum class State
    {
        Stopped,
        Started,
        Counting
    };
    enum class Button
    {
        Start,
        StartTimer,
        Stop
    };
    struct Buttons
    {
        bool startPressed, startTimerPressed, stopPressed;
        bool fieldEnabled, startEnabled, startTimerEnabled, stopEnabled;
    };
    // What a button or a tick asks of the item.
    struct Action
    {
        bool startClock = false;
        bool stopClock = false;
        bool reloadValue = false;
        // -1: leave the listener; else the value to write (0 or 1).
        int listener = -1;
        // The focus goes to "stop" (true) or "start" (false).
        bool focusStop = false;
    };

    explicit TimerCountdown(bool startOnInit = false);

    Action Press(Button button);
    // One second has passed while the field shows that many seconds: the
    // field's next value, or the stop's action when the count is done. A
    // duration that is not a positive number is done at once.
    Action Tick(double shown, double& next);

    State GetState() const { return m_state; }
    Buttons GetButtons() const;

private:
    State m_state;
};
