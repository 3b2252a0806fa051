#include "support/windowmanager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace kqtest
{
namespace
{
// A check window that the root names and that exists.
bool HasSupportingWmCheck(Display* display)
{
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &after, &data);
    if (status != Success || data == nullptr)
        return false;
    const Window window = count == 1 && format == 32 ? *reinterpret_cast<Window*>(data) : None;
    XFree(data);
    if (window == None)
        return false;
    // The window may be a stale one of a window manager that ended.
    auto* previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    XWindowAttributes attributes;
    const bool exists = XGetWindowAttributes(display, window, &attributes) != 0;
    XSync(display, False);
    XSetErrorHandler(previous);
    return exists;
}

std::string FindInPath(const char* program)
{
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= folders.size())
    {
        const size_t end = folders.find(':', start);
        const std::string folder = folders.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const std::string candidate = (folder.empty() ? "." : folder) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return {};
}
}

bool IsWindowManagerRunning()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    const bool running = HasSupportingWmCheck(display);
    XCloseDisplay(display);
    return running;
}

bool EnsureWindowManager()
{
    const std::string openbox = FindInPath("openbox");
    if (openbox.empty())
        return IsWindowManagerRunning();
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    // Watch the root before asking, so that the announcement cannot slip by.
    XSelectInput(display, DefaultRootWindow(display), PropertyChangeMask);
    XSync(display, False);
    if (HasSupportingWmCheck(display))
    {
        XCloseDisplay(display);
        return true;
    }

    std::string configPath;
    // Openbox keeps a one-pixel border around undecorated windows; desktops
    // draw none, and a popup must lie exactly where it was placed. The system's
    // configuration with that one setting changed is given to it.
    if (std::FILE* in = std::fopen("/etc/xdg/openbox/rc.xml", "r"))
    {
        std::string config;
        char buffer[4096];
        size_t count = 0;
        while ((count = std::fread(buffer, 1, sizeof buffer, in)) > 0)
            config.append(buffer, count);
        std::fclose(in);
        const std::string keep = "<keepBorder>yes</keepBorder>";
        const size_t at = config.find(keep);
        if (at != std::string::npos)
        {
            config.replace(at, keep.size(), "<keepBorder>no</keepBorder>");
            configPath = "/tmp/kqtest-openbox-" + std::to_string(getpid()) + ".xml";
            if (std::FILE* out = std::fopen(configPath.c_str(), "w"))
            {
                std::fwrite(config.data(), 1, config.size(), out);
                std::fclose(out);
            }
            else
                configPath.clear();
        }
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv = {const_cast<char*>(openbox.c_str()), const_cast<char*>("--sm-disable")};
    if (!configPath.empty())
    {
        argv.push_back(const_cast<char*>("--config-file"));
        argv.push_back(const_cast<char*>(configPath.c_str()));
    }
    argv.push_back(nullptr);
    // A session of its own: a test runner that ends this program's process
    // group on a timeout leaves the display's window manager alone.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, openbox.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
    {
        XCloseDisplay(display);
        if (!configPath.empty())
            std::remove(configPath.c_str());
        return false;
    }

    // Wait for the root's property changes until the window manager has
    // announced itself, it has ended, or a generous time has passed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool ready = HasSupportingWmCheck(display);
    bool ended = false;
    while (!ready)
    {
        int status = 0;
        // Another test program's openbox may have taken the display first:
        // this one then ends, and the other one's announcement still counts.
        if (!ended && waitpid(pid, &status, WNOHANG) == pid)
            ended = true;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        if (XPending(display) == 0)
        {
            // The process' end is noticed at the latest after this slice.
            pollfd fd{ConnectionNumber(display), POLLIN, 0};
            poll(&fd, 1, static_cast<int>(std::min<long long>(left.count(), 200)));
        }
        while (XPending(display) > 0)
        {
            XEvent event;
            XNextEvent(display, &event);
        }
        ready = HasSupportingWmCheck(display);
    }
    XCloseDisplay(display);
    // Openbox has read its configuration once it announced itself.
    if (!configPath.empty())
        std::remove(configPath.c_str());
    if (!ready)
        std::fprintf(stderr, "openbox did not take the display; window tests run without a window manager\n");
    return ready;
}
}
