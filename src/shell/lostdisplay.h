// The display server that shows the program's windows may go: it ends, or it
// cuts the program's connection (a window manager that kills the client).
// The toolkit then ends the process at once, from inside the display
// library, and nothing of the program would run. While an object of this
// class lives, the action given here runs first, on the GUI thread, in place
// of the event that found the connection gone; the toolkit's own ending
// follows it. The action must not touch the display (it is gone) nor wait
// for events: it may use the drives' links and the error stream. One object
// at a time.
#pragma once

#include <functional>

class LostDisplay
{
public:
    using Action = std::function<void()>;

    explicit LostDisplay(Action action);
    ~LostDisplay();
    LostDisplay(const LostDisplay&) = delete;
    LostDisplay& operator=(const LostDisplay&) = delete;

    // Whether the action is installed (no other object holds the display's end).
    bool IsInstalled() const { return m_installed; }

private:
    bool m_installed = false;
};
