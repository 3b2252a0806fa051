// The pair of "start" and "stop" toggles of the on/off and setpoint items,
// without windows: exactly one is pressed, and the pressed one is disabled so
// that only the other can be clicked. After a write that failed both stay
// enabled until a write succeeds: a stop that the drive refused can be sent
// again without pressing start first.
#pragma once

class StartStopToggles
{
public:
    struct Buttons
    {
        bool startPressed = false;
        bool startEnabled = true;
        bool stopPressed = false;
        bool stopEnabled = true;
        bool operator==(const Buttons& other) const
        {
            return startPressed == other.startPressed && startEnabled == other.startEnabled &&
                   stopPressed == other.stopPressed && stopEnabled == other.stopEnabled;
        }
    };

    // The on state of the document (or of a click, before the write).
    void Show(bool on);
    void WriteFailed();
    void WriteSucceeded();

    const Buttons& GetButtons() const { return m_buttons; }
    // Bit 0 while start is pressed, bit 1 while stop is.
    int GetValue() const;

private:
    void Apply();

    bool m_on = false;
    bool m_shown = false;
    bool m_failed = false;
    Buttons m_buttons;
};
