// A window manager for the window tests: under a bare Xvfb no window is ever
// activated or deactivated, so focus and activation would not behave as on a
// desktop. The test mains start openbox on the display when it is installed and
// no window manager runs yet.
//
// The window manager is left running for the display's life (it ends with the
// X server): test programs run side by side on one display, and one that
// stopped "its" window manager at its end would take it from a window test
// still typing into its windows.
#pragma once

namespace kqtest
{
// Starts openbox in a session of its own and waits until it has taken the
// display; does nothing without a display, without openbox or when a window
// manager runs. True when a window manager runs afterwards.
bool EnsureWindowManager();

// True when a window manager has announced itself on the display's root window
// (_NET_SUPPORTING_WM_CHECK naming an existing window).
bool IsWindowManagerRunning();
}
