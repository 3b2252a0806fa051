// xshot: waits until a top-level window whose title contains a text is shown
// on the display, optionally until its title also contains a second text and
// until what it shows changes, prints the milliseconds since a given start for
// each step (what changes is the content below the window's upper quarter)
// and the resident memory of a process, and saves the window with
// its frame as a PNG file, after a further settling time when asked (a
// picture for people, of a drive that has had time to run).
//
//   xshot --title MOVRIXpc [--document @SIMULATOR@] [--changed] [--pid N]
//         [--start-ns N] [--timeout S] [--settle S] [--out file.png]
//
// Exit code 0 when every step was reached, 1 on a time-out, 2 on bad use.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <wx/image.h>
#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
struct Options
{
    std::string title;
    std::string document;
    bool changed = false;
    long pid = 0;
    long long startNs = 0;
    double timeoutS = 30;
    double settleS = 0;
    std::string out;
};

long long NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string WindowTitle(Display* display, Window window)
{
    static const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    static const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data)
    {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
        return title;
    }
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name)
    {
        title = name;
        XFree(name);
    }
    return title;
}

// The viewable window (at most two levels under the root, the window
// manager's frame in between) whose title contains the text; its top-level
// ancestor (the frame) goes to frame.
Window FindWindow(Display* display, const std::string& text, Window& frame)
{
    const Window root = DefaultRootWindow(display);
    Window rootReturn = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, root, &rootReturn, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i)
    {
        std::vector<Window> candidates{children[i]};
        Window* inner = nullptr;
        unsigned innerCount = 0;
        if (XQueryTree(display, children[i], &rootReturn, &parent, &inner, &innerCount))
        {
            candidates.insert(candidates.end(), inner, inner + innerCount);
            if (inner)
                XFree(inner);
        }
        for (Window window : candidates)
        {
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
                continue;
            if (WindowTitle(display, window).find(text) != std::string::npos)
            {
                found = window;
                frame = children[i];
                break;
            }
        }
    }
    if (children)
        XFree(children);
    return found;
}

bool Grab(Display* display, Window window, wxImage& image)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return false;
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    const int screenWidth = DisplayWidth(display, DefaultScreen(display));
    const int screenHeight = DisplayHeight(display, DefaultScreen(display));
    const int left = std::max(0, x);
    const int top = std::max(0, y);
    const int width = std::min(attributes.width, screenWidth - left);
    const int height = std::min(attributes.height, screenHeight - top);
    if (width <= 0 || height <= 0)
        return false;
    XImage* shot = XGetImage(display, DefaultRootWindow(display), left, top, width, height, AllPlanes, ZPixmap);
    if (!shot)
        return false;
    image.Create(width, height);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
        {
            const unsigned long pixel = XGetPixel(shot, column, row);
            image.SetRGB(column, row, (pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
        }
    XDestroyImage(shot);
    return true;
}

// Compares the window's content below its upper quarter, where a window shows
// its data; the upper part (titles, names) may change on its own.
bool SameContent(const wxImage& a, const wxImage& b)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight())
        return false;
    const size_t row = static_cast<size_t>(a.GetWidth()) * 3;
    const size_t skip = row * (a.GetHeight() / 4);
    return std::memcmp(a.GetData() + skip, b.GetData() + skip, row * a.GetHeight() - skip) == 0;
}

long ResidentKb(long pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (arg == "--changed")
            options.changed = true;
        else if (arg == "--title" && (v = value()))
            options.title = v;
        else if (arg == "--document" && (v = value()))
            options.document = v;
        else if (arg == "--pid" && (v = value()))
            options.pid = std::atol(v);
        else if (arg == "--start-ns" && (v = value()))
            options.startNs = std::atoll(v);
        else if (arg == "--timeout" && (v = value()))
            options.timeoutS = std::atof(v);
        else if (arg == "--settle" && (v = value()))
            options.settleS = std::atof(v);
        else if (arg == "--out" && (v = value()))
            options.out = v;
        else
            return false;
    }
    return !options.title.empty();
}
}

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options))
    {
        std::fprintf(stderr, "usage: xshot --title TEXT [--document TEXT] [--changed] [--pid N] [--start-ns N] "
                             "[--timeout S] [--settle S] [--out FILE.png]\n");
        return 2;
    }
    const long long start = options.startNs ? options.startNs : NowNs();
    const long long deadline = NowNs() + static_cast<long long>(options.timeoutS * 1e9);
    auto elapsedMs = [start] { return (NowNs() - start) / 1000000.0; };
    auto alive = [&] { return options.pid <= 0 || ResidentKb(options.pid) >= 0; };
    auto pause = [] { std::this_thread::sleep_for(std::chrono::milliseconds(10)); };

    Display* display = nullptr;
    while (!(display = XOpenDisplay(nullptr)))
    {
        if (NowNs() > deadline)
            return 1;
        pause();
    }
    Window frame = 0;
    Window window = 0;
    while (!(window = FindWindow(display, options.title, frame)))
    {
        if (NowNs() > deadline || !alive())
            return 1;
        pause();
    }
    std::printf("shown_ms %.1f\n", elapsedMs());
    if (!options.document.empty())
    {
        while (WindowTitle(display, window).find(options.document) == std::string::npos)
        {
            if (NowNs() > deadline || !alive())
                return 1;
            pause();
        }
        std::printf("document_ms %.1f\n", elapsedMs());
    }
    wxInitializer toolkit;
    wxImage::AddHandler(new wxPNGHandler);
    wxImage image;
    if (options.changed)
    {
        wxImage first;
        Grab(display, window, first);
        for (;;)
        {
            if (NowNs() > deadline || !alive())
                return 1;
            pause();
            if (Grab(display, window, image) && !SameContent(first, image))
                break;
        }
        std::printf("changed_ms %.1f\n", elapsedMs());
    }
    if (options.settleS > 0)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<long long>(options.settleS * 1000)));
        if (!alive())
            return 1;
    }
    if (options.pid > 0)
        std::printf("rss_kb %ld\n", ResidentKb(options.pid));
    std::fflush(stdout);
    if (!options.out.empty())
    {
        if (!Grab(display, frame, image) || !image.SaveFile(options.out, wxBITMAP_TYPE_PNG))
            return 1;
    }
    XCloseDisplay(display);
    return 0;
}
