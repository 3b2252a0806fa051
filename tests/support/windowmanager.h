// A window manager for the window tests: under a bare Xvfb no window is ever
// activated or deactivated, so focus and activation would not behave as on a
// desktop. The test mains start openbox on the display when it is installed and
// no window manager runs yet, and stop it at the end.
#pragma once
#include <sys/types.h>

#include <string>

namespace kqtest
{
class ScopedWindowManager
{
public:
    // Starts openbox and waits until it has taken the display; does nothing
    // without a display, without openbox or when a window manager runs.
    ScopedWindowManager();
    ~ScopedWindowManager();
    ScopedWindowManager(const ScopedWindowManager&) = delete;
    ScopedWindowManager& operator=(const ScopedWindowManager&) = delete;

    // True when this object started the window manager.
    bool Started() const { return m_pid > 0; }

private:
    pid_t m_pid = -1;
    std::string m_configPath;
};

// True when a window manager has announced itself on the display's root window
// (_NET_SUPPORTING_WM_CHECK naming an existing window).
bool IsWindowManagerRunning();
}
