#include "support/guiwait.h"

#include "support/testsupport.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <chrono>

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

// The X window of a top-level window: GTK gives it through two functions of
// the GTK and GDK libraries that the toolkit has loaded already.
unsigned long XWindowOf(wxWindow* topLevel)
{
    using GetWindow = void* (*)(void*);
    using GetXid = unsigned long (*)(void*);
    static const auto getWindow = reinterpret_cast<GetWindow>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
    static const auto getXid = reinterpret_cast<GetXid>(dlsym(RTLD_DEFAULT, "gdk_x11_window_get_xid"));
    if (!getWindow || !getXid || !topLevel->GetHandle())
        return 0;
    void* gdkWindow = getWindow(topLevel->GetHandle());
    return gdkWindow ? getXid(gdkWindow) : 0;
}

// Whether the X server shows the top-level window where the toolkit has put
// it: mapped, and its window-manager frame (the window itself when it has
// none) covering exactly the window's screen rectangle. Until then a capture
// shows the window at an earlier size (black where it has not grown to yet)
// or not at all.
bool IsPlacedOnScreen(wxWindow* topLevel)
{
    static Display* display = XOpenDisplay(nullptr);
    const unsigned long xid = XWindowOf(topLevel);
    if (!display || !xid)
        return true; // nothing to ask: capture as it is
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, xid, &attributes) || attributes.map_state != IsViewable)
        return false;
    // Up to the child of the root: the window manager's frame.
    Window window = xid;
    for (;;)
    {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count))
            return false;
        if (children)
            XFree(children);
        if (parent == root || parent == 0)
            break;
        window = parent;
    }
    Window root = 0;
    int x = 0;
    int y = 0;
    unsigned int width = 0;
    unsigned int height = 0;
    unsigned int border = 0;
    unsigned int depth = 0;
    if (!XGetGeometry(display, window, &root, &x, &y, &width, &height, &border, &depth))
        return false;
    const wxRect shown(x, y, static_cast<int>(width + 2 * border), static_cast<int>(height + 2 * border));
    return shown == topLevel->GetScreenRect();
}

// Waits (bounded) until the window's top-level window is placed at its final
// size and has painted once since, so that the capture shows what a user sees.
void WaitUntilShownAndPainted(wxWindow* window)
{
    wxWindow* topLevel = wxGetTopLevelParent(window);
    if (!topLevel)
        return;
    RunEventsUntil([topLevel] { return topLevel->IsShownOnScreen() && IsPlacedOnScreen(topLevel); }, 3000);
    bool painted = false;
    const auto onPaint = [&painted](wxPaintEvent& event) {
        painted = true;
        event.Skip();
    };
    topLevel->Bind(wxEVT_PAINT, onPaint);
    topLevel->Refresh();
    RunEventsUntil([&painted] { return painted; }, 1000);
    topLevel->Unbind(wxEVT_PAINT, onPaint);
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

wxString SaveScreenshot(wxWindow* window, const wxString& name)
{
    if (window == nullptr)
        return {};
    // A window shown moments ago may not be mapped, at its final size or
    // painted yet: the capture would show what lay there before, or black.
    WaitUntilShownAndPainted(window);
    window->Refresh();
    window->Update();
    return SaveScreenshot(window->GetScreenRect(), name);
}

wxString SaveScreenshot(const wxRect& rect, const wxString& name)
{
    if (rect.IsEmpty())
        return {};
    FlushEvents();
    wxBitmap bitmap(rect.GetSize());
    {
        wxScreenDC screen;
        wxMemoryDC memory(bitmap);
        memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    }
    wxFileName folder(BuiltProgramDir(), "");
    folder.RemoveLastDir();
    folder.AppendDir("screenshots");
    if (!folder.Mkdir(wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL) && !folder.DirExists())
        return {};
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    const wxString path = wxFileName(folder.GetPath(), name + ".png").GetFullPath();
    return bitmap.ConvertToImage().SaveFile(path, wxBITMAP_TYPE_PNG) ? path : wxString();
}
}
