// Helpers of the window tests: running the event loop until something has
// happened, synthesized input, and screenshots of what a window shows.
#pragma once
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>

class wxWindow;

namespace kqtest
{
// Dispatches the toolkit's events (and the posted ones, and idle processing
// with its delayed deletions) until the condition holds; false when it did not
// within the time limit.
bool RunEventsUntil(const std::function<bool()>& condition, int timeoutMs = 5000);
// Dispatches whatever is pending now, and the posted events it causes.
void FlushEvents();
// Shows the top-level window and waits until the window manager has activated it.
bool ActivateAndWait(wxWindow* topLevel);
// Shows the top-level window and waits until the window manager has mapped and
// placed it: before that its screen position is not where it will be.
bool ShowAndWait(wxWindow* topLevel);
// The place of a shown top-level window as the user sees it: the window
// manager's frame around it, title bar and borders included; false while the
// window is not on the screen.
bool ShownFrameRect(wxWindow* topLevel, wxRect& rect);
// A left click at a screen position through the X server (XTest), as a user's.
void ClickAt(const wxPoint& screenPosition);
// Typed keys through the X server; modifiers as wxMOD_* bits.
void PressKey(int keyCode, int modifiers = 0);
void TypeText(const wxString& text);
// Keys typed ahead of a busy program: every key of the text ('\n' for Enter,
// '\b' for Backspace)
// goes to the X server at once, and the program handles none of them before
// the last has arrived, as when a user types on while the program is still
// opening what the first key asked for.
void TypeAhead(const wxString& text);
// Two left clicks at a screen position, the second the given milliseconds
// after the first, sent through the X server at once: the program handles
// them, and whatever is sent after them, only afterwards.
void ClickTwiceAhead(const wxPoint& screenPosition, int gapMs);
// Two left clicks at a screen position through the X server, the second the
// given milliseconds after the first, as a hand makes them: the program is
// busy for the first busyMs of the gap and handles its events for the rest.
// What the second click causes is left to the program.
void ClickTwiceWithAGap(const wxPoint& screenPosition, int gapMs, int busyMs);
// Two left clicks at a screen position through the X server, the second
// while a busy program is still bringing up the window the first one opens:
// the program is busy for the gap after the first click and handles it then;
// the second click follows afterShownMs after the program has shown the
// window that `appearing` names, while the window manager is putting it on
// the screen. False (with the second click sent all the same) when no such
// window was shown within the time limit.
bool ClickTwiceAsAWindowAppears(const wxPoint& screenPosition, int gapMs,
                                const std::function<bool(wxWindow*)>& appearing, int afterShownMs);
// Saves the screen area of the window (with what lies over it) as
// build/screenshots/<name>.png; returns the path, empty when it failed.
wxString SaveScreenshot(wxWindow* window, const wxString& name);
// The same for a screen rectangle, such as a window with the popup over it.
wxString SaveScreenshot(const wxRect& screenRect, const wxString& name);
// Where the window manager stacks the window's top-level window among the
// windows on the screen: a higher number lies above a lower one; -1 while it
// is not shown.
int StackingPlace(wxWindow* window);
// One notch of the mouse wheel over the window, as the toolkit hands it to
// the window's own widget (down: towards the user); false when the toolkit's
// functions are missing. The toolkit's own handling of the widget runs as for
// a real wheel; the widget's parents see the notch only when it is passed on.
bool WheelOver(wxWindow* window, bool down);
// The size GTK gives the picture inside a button, (0, 0) when it has none: a
// button's padding can leave a picture less room than it needs.
wxSize ButtonPictureSize(wxWindow* button);
}
