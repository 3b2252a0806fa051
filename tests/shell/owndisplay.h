// An X server of a test's own, which the test can end, or on which it can cut
// a client's connection as a window manager does, and what a process shows on
// it. Ended with the object.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

// Last: the display library's macros (None, Status) would reach the headers after it.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

extern char** environ;

namespace shelltest
{
class OwnDisplay
{
public:
    // A top-level window of a client, as the server has it on the screen.
    struct ShownWindow
    {
        unsigned long id = 0;
        std::string title;
        // A dialog or a box over another window (WM_TRANSIENT_FOR).
        bool transient = false;
    };

    OwnDisplay()
    {
        int numberPipe[2] = {-1, -1};
        if (pipe(numberPipe) != 0)
            return;
        // The server writes its number into descriptor 3 once it listens.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, numberPipe[1], 3);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::string arguments[] = {"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        if (posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, argv.data(), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(numberPipe[1]);
        std::string number;
        pollfd entry{numberPipe[0], POLLIN, 0};
        char c = 0;
        while (m_pid > 0 && poll(&entry, 1, 20000) == 1 && read(numberPipe[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(numberPipe[0]);
        if (!number.empty())
            m_name = ":" + number;
    }
    ~OwnDisplay() { End(); }
    OwnDisplay(const OwnDisplay&) = delete;
    OwnDisplay& operator=(const OwnDisplay&) = delete;

    // ":<number>", empty when the server did not start.
    const std::string& Name() const { return m_name; }

    // The server ends, as a session's X server does at a logout or a crash.
    void End()
    {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

    // Cuts the connection of the client that shows a top-level window for
    // the process, as a window manager's kill of a window does; false when
    // the process shows none.
    bool CutConnectionOf(pid_t pid) const
    {
        bool cut = false;
        Visit(pid, [&](Display* display, Window window) {
            if (!cut)
                XKillClient(display, window);
            cut = true;
        });
        return cut;
    }

    // The windows that the process shows (viewable, with its process id),
    // at any depth below the root: a window manager puts them in frames.
    std::vector<ShownWindow> WindowsOf(pid_t pid) const
    {
        std::vector<ShownWindow> shown;
        Visit(pid, [&](Display* display, Window window) {
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
                return;
            ShownWindow each;
            each.id = window;
            char* name = nullptr;
            if (XFetchName(display, window, &name) && name)
            {
                each.title = name;
                XFree(name);
            }
            Window over = 0;
            each.transient = XGetTransientForHint(display, window, &over) && over != 0;
            shown.push_back(each);
        });
        return shown;
    }

    // The dialogs and boxes that the process shows.
    std::vector<ShownWindow> DialogsOf(pid_t pid) const
    {
        std::vector<ShownWindow> dialogs;
        for (const ShownWindow& window : WindowsOf(pid))
            if (window.transient)
                dialogs.push_back(window);
        return dialogs;
    }

private:
    // Calls the action for each window below the root that carries the
    // process id, on a connection of the test's own.
    void Visit(pid_t pid, const std::function<void(Display*, Window)>& action) const
    {
        Display* display = XOpenDisplay(m_name.c_str());
        if (!display)
            return;
        const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
        std::function<void(Window, int)> visit = [&](Window window, int depth) {
            Atom type = 0;
            int format = 0;
            unsigned long items = 0;
            unsigned long after = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                                   &after, &data) == Success &&
                data && items == 1 && format == 32 &&
                *reinterpret_cast<unsigned long*>(data) == static_cast<unsigned long>(pid))
            {
                XFree(data);
                action(display, window);
                return;
            }
            if (data)
                XFree(data);
            if (depth >= 3)
                return;
            Window root = 0;
            Window parent = 0;
            Window* children = nullptr;
            unsigned count = 0;
            if (!XQueryTree(display, window, &root, &parent, &children, &count))
                return;
            for (unsigned i = 0; i < count; ++i)
                visit(children[i], depth + 1);
            if (children)
                XFree(children);
        };
        visit(DefaultRootWindow(display), 0);
        XSync(display, False);
        XCloseDisplay(display);
    }

    pid_t m_pid = -1;
    std::string m_name;
};
}
