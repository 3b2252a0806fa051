#include "shell/lostdisplay.h"

#include <cerrno>
#include <cstdlib>
#include <utility>

#include <unistd.h>

// Last: the display library's macros (None, Status, Bool) would reach any
// header after it.
#include <X11/Xlib.h>

namespace
{
using EndHandler = int (*)(Display*);

LostDisplay::Action* g_action = nullptr;
EndHandler g_previous = nullptr;
bool g_running = false;

int OnDisplayLost(Display* display)
{
    // The display library calls this again should the action reach the
    // display after all: the action runs once, and the end follows.
    const int savedErrno = errno;
    if (!g_running && g_action && *g_action)
    {
        g_running = true;
        (*g_action)();
    }
    errno = savedErrno;
    // The toolkit's handler says which display was lost and ends the process;
    // a process without one ends as the display library would end it.
    if (g_previous)
        g_previous(display);
    _exit(1);
}
}

LostDisplay::LostDisplay(Action action)
{
    if (g_action)
        return;
    g_action = new Action(std::move(action));
    g_previous = XSetIOErrorHandler(OnDisplayLost);
    m_installed = true;
}

LostDisplay::~LostDisplay()
{
    if (!m_installed)
        return;
    XSetIOErrorHandler(g_previous);
    g_previous = nullptr;
    delete g_action;
    g_action = nullptr;
}
