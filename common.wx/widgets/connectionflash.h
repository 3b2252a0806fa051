// The states behind the status bar's connection picture: the state its owner
// asked for, the state shown, and the brief activity flash (200 ms lit as
// "active", then at least 200 ms quiet) that the owner's traffic starts.
#pragma once

namespace kqx
{
class ConnectionFlash
{
public:
    enum State
    {
        NoDevice = 0,
        Disconnected = 1,
        Connected = 2,
        Active = 3
    };
    static constexpr int FlashMs = 200;

    // A new requested state is shown at once; the same one changes nothing.
    // True when it was new.
    bool SetConnectionState(int state);
    // Shows a state; one outside 0 to 3 is stored but leaves the picture.
    void ShowConnectionState(int state);
    // True when a flash starts: the timer is then to run once for FlashMs.
    bool SignalActivity();
    // The timer ran out; true when it is to run once more for FlashMs.
    bool OnTimer();

    int GetRequested() const { return m_requested; }
    int GetShown() const { return m_shown; }
    // The state whose picture and tool tip are shown (0 to 3).
    int GetPictured() const { return m_pictured; }
    bool IsQuiet() const { return m_quiet; }

private:
    int m_requested = 0;
    int m_shown = 0;
    int m_pictured = 0;
    bool m_quiet = false;
};
}
