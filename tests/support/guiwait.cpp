#include "support/guiwait.h"

#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <optional>

namespace kqtest
{
namespace
{
void DispatchOnce(wxEventLoopBase& loop, int timeoutMs)
{
    loop.DispatchTimeout(timeoutMs);
    while (loop.Pending())
        loop.Dispatch();
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
}

// Reads the screen area from the X server on a connection of its own. The
// toolkit's screen DC cannot serve: under GTK 3 its root surface keeps the
// picture of its first read, so every later screenshot of the process would
// show the screen as it was at the first one.
bool GrabScreen(const wxRect& wanted, wxImage& image)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const wxRect screen(0, 0, DisplayWidth(display, DefaultScreen(display)),
                        DisplayHeight(display, DefaultScreen(display)));
    const wxRect rect = wanted.Intersect(screen);
    XImage* shot = rect.IsEmpty() ? nullptr
                                  : XGetImage(display, DefaultRootWindow(display), rect.x, rect.y,
                                              static_cast<unsigned>(rect.width), static_cast<unsigned>(rect.height),
                                              AllPlanes, ZPixmap);
    if (shot)
    {
        // Outside the screen stays black, as the toolkit's capture left it.
        image.Create(wanted.width, wanted.height);
        const int dx = rect.x - wanted.x;
        const int dy = rect.y - wanted.y;
        for (int row = 0; row < rect.height; ++row)
            for (int column = 0; column < rect.width; ++column)
            {
                const unsigned long pixel = XGetPixel(shot, column, row);
                image.SetRGB(column + dx, row + dy, (pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
            }
        XDestroyImage(shot);
    }
    XCloseDisplay(display);
    return shot != nullptr;
}

// The X window of a top-level window, through the GDK functions that the
// toolkit has loaded already (the tests do not build against GTK itself).
Window XWindowOf(wxWindow* window)
{
    using WidgetWindow = void* (*)(void*);
    using WindowId = unsigned long (*)(void*);
    static const auto widgetWindow = reinterpret_cast<WidgetWindow>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
    static const auto windowId = reinterpret_cast<WindowId>(dlsym(RTLD_DEFAULT, "gdk_x11_window_get_xid"));
    if (!widgetWindow || !windowId || !window->GetHandle())
        return 0;
    void* gdkWindow = widgetWindow(window->GetHandle());
    return gdkWindow ? windowId(gdkWindow) : 0;
}

// The window manager's frame around a top-level window: the window's ancestor
// that is a child of the root window; 0 when there is none.
Window OutermostWindow(Display* display, Window current)
{
    while (current)
    {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, current, &root, &parent, &children, &count))
            return 0;
        if (children)
            XFree(children);
        if (parent == root)
            return current;
        current = parent;
    }
    return 0;
}

template <class F>
bool WithLoop(F run)
{
    if (wxEventLoopBase* active = wxEventLoopBase::GetActive())
        return run(*active);
    wxGUIEventLoop loop;
    wxEventLoopActivator activator(&loop);
    return run(loop);
}
}

// The toolkit's screen rectangle of a frame starts below the title bar, and
// before the window manager has placed a new window it is not where the window
// is at all.
bool ShownFrameRect(wxWindow* window, wxRect& rect)
{
    const Window own = XWindowOf(window);
    if (!own)
        return false;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    bool found = false;
    XWindowAttributes attributes;
    if (const Window outer = OutermostWindow(display, own);
        outer && XGetWindowAttributes(display, outer, &attributes) && attributes.map_state == IsViewable)
    {
        const int border = attributes.border_width;
        rect = wxRect(attributes.x, attributes.y, attributes.width + 2 * border, attributes.height + 2 * border);
        found = true;
    }
    XCloseDisplay(display);
    return found;
}

bool RunEventsUntil(const std::function<bool()>& condition, int timeoutMs)
{
    return WithLoop([&](wxEventLoopBase& loop) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;)
        {
            DispatchOnce(loop, 0);
            if (condition())
                return true;
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            // Blocks until the next event arrives (or a short slice passes, for
            // conditions that no event announces).
            DispatchOnce(loop, 20);
        }
    });
}

void FlushEvents()
{
    WithLoop([](wxEventLoopBase& loop) {
        for (int i = 0; i < 3; ++i)
            DispatchOnce(loop, 0);
        return true;
    });
}

bool ActivateAndWait(wxWindow* window)
{
    auto* topLevel = wxDynamicCast(window, wxTopLevelWindow);
    if (topLevel == nullptr)
        return false;
    topLevel->Show();
    topLevel->Raise();
    if (RunEventsUntil([topLevel] { return topLevel->IsActive(); }, 2000))
        return true;
    // A window manager that prevents focus stealing may refuse a program's
    // request (another window appeared later and no user input came yet); a
    // user's click on the title bar always activates.
    ClickAt(topLevel->ClientToScreen(wxPoint(40, 0)) - wxPoint(0, 8));
    return RunEventsUntil([topLevel] { return topLevel->IsActive(); });
}

bool ShowAndWait(wxWindow* topLevel)
{
    topLevel->Show();
    wxRect rect;
    const bool placed = RunEventsUntil([&] { return ShownFrameRect(topLevel, rect); }, 3000);
    FlushEvents();
    return placed;
}

void ClickAt(const wxPoint& screenPosition)
{
    wxUIActionSimulator simulator;
    simulator.MouseMove(screenPosition);
    FlushEvents();
    simulator.MouseClick();
    FlushEvents();
}

void PressKey(int keyCode, int modifiers)
{
    wxUIActionSimulator simulator;
    simulator.Char(keyCode, modifiers);
    FlushEvents();
}

void TypeText(const wxString& text)
{
    wxUIActionSimulator simulator;
    simulator.Text(text.utf8_str());
    FlushEvents();
}

void TypeAhead(const wxString& text)
{
    // The X server's test extension, as the toolkit itself loads it; the
    // toolkit's own simulator runs the program's events after every key.
    using FakeKey = int (*)(Display*, unsigned int, int, unsigned long);
    static const auto fakeKey = reinterpret_cast<FakeKey>(dlsym(RTLD_DEFAULT, "XTestFakeKeyEvent"));
    Display* display = XOpenDisplay(nullptr);
    if (!fakeKey || !display)
    {
        ADD_FAILURE() << "no X test extension to type with";
        if (display)
            XCloseDisplay(display);
        return;
    }
    const auto press = [&](KeySym symbol, bool down) {
        fakeKey(display, XKeysymToKeycode(display, symbol), down, CurrentTime);
    };
    for (const wxUniChar c : text)
    {
        const KeySym symbol = c == '\n'   ? XK_Return
                              : c == '\b' ? XK_BackSpace
                                          : static_cast<KeySym>(c.GetValue());
        const KeyCode code = XKeysymToKeycode(display, symbol);
        if (code == 0)
        {
            ADD_FAILURE() << "no key for '" << wxString(c) << "'";
            continue;
        }
        // A character on the key's second level needs Shift.
        int perCode = 0;
        KeySym* symbols = XGetKeyboardMapping(display, code, 1, &perCode);
        const bool shifted = symbols && perCode > 0 && symbols[0] != symbol;
        if (symbols)
            XFree(symbols);
        if (shifted)
            press(XK_Shift_L, true);
        press(symbol, true);
        press(symbol, false);
        if (shifted)
            press(XK_Shift_L, false);
    }
    XSync(display, False);
    XCloseDisplay(display);
}

void ClickTwiceAhead(const wxPoint& screenPosition, int gapMs)
{
    // Busy for the whole gap: nothing the program would do meanwhile runs.
    ClickTwiceWithAGap(screenPosition, gapMs, gapMs);
}

namespace
{
// The X server's test pointer: its clicks reach the program as a hand's do,
// through the window manager.
class TestPointer
{
public:
    TestPointer()
    {
        if (!m_motion || !m_button || !m_display)
            ADD_FAILURE() << "no X test extension to click with";
    }
    ~TestPointer()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    TestPointer(const TestPointer&) = delete;
    TestPointer& operator=(const TestPointer&) = delete;

    bool IsUsable() const { return m_motion && m_button && m_display; }
    void MoveTo(const wxPoint& screenPosition) { m_motion(m_display, -1, screenPosition.x, screenPosition.y, CurrentTime); }
    void Click()
    {
        m_button(m_display, 1, True, CurrentTime);
        m_button(m_display, 1, False, CurrentTime);
        XSync(m_display, False);
    }

private:
    using FakeMotion = int (*)(Display*, int, int, int, unsigned long);
    using FakeButton = int (*)(Display*, unsigned int, int, unsigned long);
    FakeMotion m_motion = reinterpret_cast<FakeMotion>(dlsym(RTLD_DEFAULT, "XTestFakeMotionEvent"));
    FakeButton m_button = reinterpret_cast<FakeButton>(dlsym(RTLD_DEFAULT, "XTestFakeButtonEvent"));
    Display* m_display = XOpenDisplay(nullptr);
};
}

void ClickTwiceWithAGap(const wxPoint& screenPosition, int gapMs, int busyMs)
{
    TestPointer pointer;
    if (!pointer.IsUsable())
        return;
    pointer.MoveTo(screenPosition);
    pointer.Click();
    const auto start = std::chrono::steady_clock::now();
    wxMilliSleep(std::min(busyMs, gapMs));
    const int left = gapMs - static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                  std::chrono::steady_clock::now() - start)
                                                  .count());
    if (left > 0)
        RunEventsUntil([] { return false; }, left);
    pointer.Click();
}

namespace
{
// Notes when a window named by the test is shown.
class NoteWhenShown : public wxEventFilter
{
public:
    explicit NoteWhenShown(const std::function<bool(wxWindow*)>& appearing) : m_appearing(appearing)
    {
        wxEvtHandler::AddFilter(this);
    }
    ~NoteWhenShown() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        if (!shown && event.GetEventType() == wxEVT_SHOW && static_cast<wxShowEvent&>(event).IsShown())
            if (auto* window = dynamic_cast<wxWindow*>(event.GetEventObject()); window && m_appearing(window))
                shown = std::chrono::steady_clock::now();
        return Event_Skip;
    }

    std::optional<std::chrono::steady_clock::time_point> shown;

private:
    const std::function<bool(wxWindow*)>& m_appearing;
};
}

bool ClickTwiceAsAWindowAppears(const wxPoint& screenPosition, int gapMs,
                                const std::function<bool(wxWindow*)>& appearing, int afterShownMs)
{
    TestPointer pointer;
    if (!pointer.IsUsable())
        return false;
    pointer.MoveTo(screenPosition);
    pointer.Click();
    wxMilliSleep(gapMs);
    NoteWhenShown filter(appearing);
    const bool appeared = RunEventsUntil([&] {
        return filter.shown && std::chrono::steady_clock::now() - *filter.shown >= std::chrono::milliseconds(afterShownMs);
    });
    pointer.Click();
    return appeared;
}

wxString SaveScreenshot(wxWindow* window, const wxString& name)
{
    if (window == nullptr)
        return {};
    // A window shown moments ago may not have painted yet: the capture would
    // show an empty (black) area instead of what a user sees.
    window->Refresh();
    window->Update();
    if (!window->IsTopLevel())
        return SaveScreenshot(window->GetScreenRect(), name);
    // A window shown moments ago: wait until the window manager has mapped
    // and placed it, and let it paint there.
    wxRect rect;
    if (!RunEventsUntil([&] { return ShownFrameRect(window, rect); }, 3000))
        return SaveScreenshot(window->GetScreenRect(), name);
    window->Update();
    FlushEvents();
    ShownFrameRect(window, rect);
    return SaveScreenshot(rect, name);
}

wxString SaveScreenshot(const wxRect& rect, const wxString& name)
{
    if (rect.IsEmpty())
        return {};
    FlushEvents();
    wxImage image;
    if (!GrabScreen(rect, image))
        return {};
    wxFileName folder(BuiltProgramDir(), "");
    folder.RemoveLastDir();
    folder.AppendDir("screenshots");
    if (!folder.Mkdir(wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL) && !folder.DirExists())
        return {};
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    const wxString path = wxFileName(folder.GetPath(), name + ".png").GetFullPath();
    return image.SaveFile(path, wxBITMAP_TYPE_PNG) ? path : wxString();
}

int StackingPlace(wxWindow* window)
{
    wxWindow* topLevel = window ? wxGetTopLevelParent(window) : nullptr;
    const Window own = topLevel ? XWindowOf(topLevel) : 0;
    if (!own)
        return -1;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return -1;
    int place = -1;
    XWindowAttributes attributes;
    if (const Window outer = OutermostWindow(display, own);
        outer && XGetWindowAttributes(display, outer, &attributes) && attributes.map_state == IsViewable)
    {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        {
            // The root's children come bottom first.
            for (unsigned i = 0; i < count; ++i)
                if (children[i] == outer)
                    place = static_cast<int>(i);
            if (children)
                XFree(children);
        }
    }
    XCloseDisplay(display);
    return place;
}

wxSize ButtonPictureSize(wxWindow* button)
{
    // The toolkit's own functions, found in the toolkit the test runs on.
    using ChildOf = void* (*)(void*);
    using Extent = int (*)(void*);
    const auto child = reinterpret_cast<ChildOf>(dlsym(RTLD_DEFAULT, "gtk_bin_get_child"));
    const auto width = reinterpret_cast<Extent>(dlsym(RTLD_DEFAULT, "gtk_widget_get_allocated_width"));
    const auto height = reinterpret_cast<Extent>(dlsym(RTLD_DEFAULT, "gtk_widget_get_allocated_height"));
    void* picture = button && child ? child(button->GetHandle()) : nullptr;
    if (picture == nullptr || !width || !height)
        return wxSize(0, 0);
    return wxSize(width(picture), height(picture));
}

bool WheelOver(wxWindow* window, bool down)
{
    // The toolkit's scroll event as its headers lay it out (GTK 3 on 64 bits).
    struct ScrollEvent
    {
        int type;
        void* window;
        signed char sendEvent;
        unsigned int time;
        double x;
        double y;
        unsigned int state;
        int direction;
        void* device;
        double xRoot;
        double yRoot;
        double deltaX;
        double deltaY;
        unsigned int isStop;
    };
    constexpr int Scroll = 31;
    constexpr int ScrollUp = 0;
    constexpr int ScrollDown = 1;
    using NewEvent = void* (*)(int);
    using FreeEvent = void (*)(void*);
    using Object = void* (*)(void*);
    using NoArgument = void* (*)();
    using SetDevice = void (*)(void*, void*);
    using SendEvent = int (*)(void*, void*);
    const auto newEvent = reinterpret_cast<NewEvent>(dlsym(RTLD_DEFAULT, "gdk_event_new"));
    const auto freeEvent = reinterpret_cast<FreeEvent>(dlsym(RTLD_DEFAULT, "gdk_event_free"));
    const auto widgetWindow = reinterpret_cast<Object>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
    const auto ref = reinterpret_cast<Object>(dlsym(RTLD_DEFAULT, "g_object_ref"));
    const auto display = reinterpret_cast<NoArgument>(dlsym(RTLD_DEFAULT, "gdk_display_get_default"));
    const auto seat = reinterpret_cast<Object>(dlsym(RTLD_DEFAULT, "gdk_display_get_default_seat"));
    const auto pointer = reinterpret_cast<Object>(dlsym(RTLD_DEFAULT, "gdk_seat_get_pointer"));
    const auto setDevice = reinterpret_cast<SetDevice>(dlsym(RTLD_DEFAULT, "gdk_event_set_device"));
    const auto send = reinterpret_cast<SendEvent>(dlsym(RTLD_DEFAULT, "gtk_widget_event"));
    if (!window || !window->GetHandle() || !newEvent || !freeEvent || !widgetWindow || !ref || !display || !seat ||
        !pointer || !setDevice || !send)
        return false;
    void* gdkWindow = widgetWindow(window->GetHandle());
    if (!gdkWindow)
        return false;
    void* event = newEvent(Scroll);
    auto* scroll = static_cast<ScrollEvent*>(event);
    // The event lets go of its window when freed.
    scroll->window = ref(gdkWindow);
    scroll->sendEvent = 1;
    scroll->time = 0;
    const wxSize size = window->GetSize();
    scroll->x = size.x / 2.0;
    scroll->y = size.y / 2.0;
    const wxPoint centre = window->ClientToScreen(wxPoint(size.x / 2, size.y / 2));
    scroll->xRoot = centre.x;
    scroll->yRoot = centre.y;
    scroll->direction = down ? ScrollDown : ScrollUp;
    setDevice(event, pointer(seat(display())));
    send(window->GetHandle(), event);
    freeEvent(event);
    FlushEvents();
    return true;
}
}
