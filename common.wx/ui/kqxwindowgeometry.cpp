#include "common.wx/ui/kqxwindowgeometry.h"

#include "common.wx/ui/kqxwindowconfig.h"
#include "common.wx/system/resourcefolder.h"

#include <wx/config.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/icon.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/app.h>
#include <wx/time.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <map>
#include <memory>

#include <dlfcn.h>

namespace kqx
{
namespace
{
// How long a box waits for the window it belongs to.
const int OnScreenWaitMs = 3000;

// The client area of the display that shows the window; false when none does.
bool GetDisplayArea(const wxWindow* window, wxRect& area)
{
    const int display = wxDisplay::GetFromWindow(window);
    if (display == wxNOT_FOUND)
        return false;
    area = wxDisplay(static_cast<unsigned>(display)).GetClientArea();
    return true;
}

// A top-level window opening without a stored place: the window manager
// would put it where it finds room, also partly off the screen.
void PlaceOnWorkArea(wxWindow* window)
{
    const wxWindow* reference = window->GetParent() ? window->GetParent() : wxTheApp->GetTopWindow();
    int display = reference && reference != window ? wxDisplay::GetFromWindow(reference) : wxNOT_FOUND;
    if (display == wxNOT_FOUND)
        display = 0;
    if (static_cast<unsigned>(display) >= wxDisplay::GetCount())
        return;
    const wxRect area = wxDisplay(static_cast<unsigned>(display)).GetClientArea();
    int opened = 0;
    for (const wxWindow* other : wxTopLevelWindows)
        if (other != window && other->IsShown() && other->GetClassInfo() == window->GetClassInfo())
            ++opened;
    window->SetSize(geometry::OpeningRect(window->GetSize(), area, opened), wxSIZE_ALLOW_MINUS_ONE);
}

std::vector<wxRect> DisplayAreas()
{
    std::vector<wxRect> areas;
    for (unsigned i = 0; i < wxDisplay::GetCount(); ++i)
        areas.push_back(wxDisplay(i).GetClientArea());
    return areas;
}

bool AreaHolds(const wxRect& area, const wxRect& rect)
{
    return area.Contains(rect.GetTopLeft()) && area.Contains(rect.GetBottomRight());
}

// The window manager's frame around a top-level window, as the toolkit keeps it.
wxSize FrameBorders(const wxTopLevelWindow* top)
{
    return wxSize(top->m_decorSize.left + top->m_decorSize.right, top->m_decorSize.top + top->m_decorSize.bottom);
}

bool IsRealized(const wxTopLevelWindow* top)
{
    using Realized = int (*)(void*);
    // Found at run time: the program builds without the toolkit's headers.
    const auto realized = reinterpret_cast<Realized>(dlsym(RTLD_DEFAULT, "gtk_widget_get_realized"));
    return realized && top->GetHandle() && realized(top->GetHandle());
}

using DecorSize = wxTopLevelWindow::DecorSize;

const long Decoration = wxCAPTION | wxRESIZE_BORDER | wxFRAME_TOOL_WINDOW | wxBORDER_MASK;

// Whether the window manager's frame around the window, as the toolkit knows
// it, is the one of every window framed as it is. A maximised or full-screen
// window has lost its borders to the screen's edges.
bool IsFramedAsUsual(const wxTopLevelWindow* top)
{
    return top->IsShown() && !top->IsMaximized() && !top->IsFullScreen() && FrameBorders(top) != wxSize();
}

// The frames last seen around windows, by their title bar and borders: the
// windows that showed them may all be hidden or maximised now.
std::map<long, DecorSize>& SeenFrames()
{
    static std::map<long, DecorSize> seen;
    return seen;
}

void RememberFrame(const wxTopLevelWindow* top)
{
    if (IsFramedAsUsual(top))
        SeenFrames()[top->GetWindowStyleFlag() & Decoration] = top->m_decorSize;
}

// The window manager's frame that a window gets: that of a shown window
// framed as it is (the same title bar and borders; its parent first), else
// the one last seen around such a window; false when none is known.
bool KnownFrame(const wxTopLevelWindow* top, DecorSize& frame)
{
    const long decoration = top->GetWindowStyleFlag() & Decoration;
    const auto framedLikeIt = [&](const wxWindow* other) -> const wxTopLevelWindow* {
        const auto* kin = wxDynamicCast(other, wxTopLevelWindow);
        if (!kin || kin == top || !IsFramedAsUsual(kin) || (kin->GetWindowStyleFlag() & Decoration) != decoration)
            return nullptr;
        return kin;
    };
    const wxTopLevelWindow* kin = framedLikeIt(wxGetTopLevelParent(top->GetParent()));
    for (auto it = wxTopLevelWindows.begin(); !kin && it != wxTopLevelWindows.end(); ++it)
        kin = framedLikeIt(*it);
    if (kin)
        RememberFrame(kin);
    const auto seen = SeenFrames().find(decoration);
    if (seen == SeenFrames().end())
        return false;
    frame = seen->second;
    return true;
}

// The window's rectangle with the frame it had on the screen: a window that
// was shown and is hidden now may have lost its frame in the toolkit, but not
// what lies inside it.
wxRect ShownRect(wxWindow* window)
{
    wxRect rect = window->GetRect();
    const auto* top = wxDynamicCast(window, wxTopLevelWindow);
    if (!top)
        return rect;
    RememberFrame(top);
    DecorSize frame;
    if (top->IsShown() || !IsRealized(top) || FrameBorders(top) != wxSize() || !KnownFrame(top, frame))
        return rect;
    // Inside the frame, the menu and tool bars included.
    wxSize inside;
    top->GTKDoGetSize(&inside.x, &inside.y);
    rect.SetSize(inside + wxSize(frame.left + frame.right, frame.top + frame.bottom));
    return rect;
}

void ApplyMaximizedState(wxWindow* window, wxConfigBase* config)
{
    wxTopLevelWindow* top = wxDynamicCast(window, wxTopLevelWindow);
    wxString state;
    if (top && config->Read("State", &state) && state == "maximized")
        top->Maximize();
}
}

namespace geometry
{
wxRect DisplayTestRect(const wxRect& rect)
{
    const int side = rect.width / 5;
    return wxRect(rect.x + side, rect.y, rect.width - 2 * side, 4 * rect.height / 5);
}

wxPoint PositionNearParent(const wxRect& parent, const wxRect& area)
{
    const int x = std::max(parent.x + parent.width / 2 - 100, parent.x + 20);
    const int y = std::max(parent.y + parent.height / 2 - 100, parent.y + 20);
    if (area.width < 100 || area.height < 100)
        return wxDefaultPosition;
    return wxPoint(std::min(area.x + area.width - 101, std::max(area.x, x)),
                   std::min(area.y + area.height - 101, std::max(area.y, y)));
}

wxPoint KeepDialogInsideArea(wxPoint position, const wxSize& size, const wxRect& area)
{
    if (position.x + size.x > area.x + area.width - 51)
        position.x = area.x + area.width - 51 - size.x;
    if (position.y + size.y > area.y + area.height - 51)
        position.y = area.y + area.height - 51 - size.y;
    return position;
}

wxRect PullIntoArea(wxRect rect, const wxRect& area)
{
    if (rect.GetRight() > area.GetRight())
        rect.x -= rect.GetRight() - area.GetRight();
    if (rect.GetBottom() > area.GetBottom())
        rect.y -= rect.GetBottom() - area.GetBottom();
    if (rect.x < area.x)
        rect.x = area.x;
    if (rect.y < area.y)
        rect.y = area.y;
    return rect;
}

wxRect OpeningRect(const wxSize& size, const wxRect& area, int opened)
{
    const int step = 28;
    wxRect rect(wxPoint(), wxSize(std::min(size.x, area.width), std::min(size.y, area.height)));
    rect = rect.CentreIn(area);
    // The cascade starts again at the top left of the room it has.
    const int roomX = area.GetRight() - rect.GetRight();
    const int roomY = area.GetBottom() - rect.GetBottom();
    const int steps = std::max(1, std::min(roomX, roomY) / step + 1);
    rect.Offset(step * (opened % steps), step * (opened % steps));
    return PullIntoArea(rect, area);
}

wxRect KeepOnAreas(const wxRect& window, const wxRect* reference, const std::vector<wxRect>& areas)
{
    int preferred = -1;
    if (reference)
        for (size_t i = 0; i < areas.size(); ++i)
            if (AreaHolds(areas[i], *reference))
                preferred = static_cast<int>(i);
    for (size_t i = 0; i < areas.size(); ++i)
    {
        if (AreaHolds(areas[i], window))
            return window;
        if (preferred >= 0 ? preferred == static_cast<int>(i) : areas[i].Intersects(window))
            return PullIntoArea(window, areas[i]);
    }
    if (areas.empty())
        return window;
    return wxRect(areas[0].GetTopLeft() + wxPoint(10, 10), window.GetSize());
}

wxRect FitIntoArea(const wxRect& rect, const wxRect& area)
{
    return PullIntoArea(
        wxRect(rect.GetPosition(), wxSize(std::min(rect.width, area.width), std::min(rect.height, area.height))),
        area);
}

wxRect FitOntoAreas(const wxRect& rect, const std::vector<wxRect>& areas)
{
    const wxRect test = DisplayTestRect(rect);
    for (const wxRect& area : areas)
        if (AreaHolds(area, test))
            return FitIntoArea(rect, area);
    return rect;
}

wxSize AdjustedDialogSize(const wxSize& size)
{
    const int target = 3 * size.y / 2;
    if (size.x >= target)
        return size;
    return wxSize(std::max((size.x + target) / 2, 0), std::max(size.y, 0));
}
}

wxWindow* GetTopLevelParent(wxWindow* window)
{
    while (window && !window->IsTopLevel())
        window = window->GetParent();
    return window;
}

wxWindow* GetRootTopLevelWindow(wxWindow* window)
{
    while (window && window->GetParent())
        window = GetTopLevelParent(window->GetParent());
    return window;
}

wxPoint GetDialogPositionNearParent(wxWindow* parent)
{
    wxRect area;
    if (!parent || !GetDisplayArea(parent, area))
        return wxDefaultPosition;
    return geometry::PositionNearParent(parent->GetRect(), area);
}

void PlaceDialogNearParent(wxDialog* dialog)
{
    if (!dialog)
        return;
    const wxPoint position = GetDialogPositionNearParent(dialog->GetParent());
    wxRect area;
    if (position != wxDefaultPosition && GetDisplayArea(dialog->GetParent(), area))
        dialog->Move(geometry::KeepDialogInsideArea(position, dialog->GetSize(), area));
    // Placed last, laid out already: the dialog's size is final.
    SizeBeforeFirstShow(dialog);
    // The window manager's frame, learned just before the first show, is taken
    // from the client area; the sizer would then squeeze the controls below
    // their least height. The dialog grows back to hold them instead.
    dialog->Bind(wxEVT_SIZE, [dialog](wxSizeEvent& event) {
        event.Skip();
        wxSizer* sizer = dialog->GetSizer();
        if (!sizer)
            return;
        const wxSize client = dialog->GetClientSize();
        const wxSize least = sizer->GetMinSize();
        if (client.x < least.x || client.y < least.y)
            dialog->SetClientSize(std::max(client.x, least.x), std::max(client.y, least.y));
    });
}

void KeepOnDisplay(wxTopLevelWindow* window, const wxWindow* reference)
{
    if (!window)
        return;
    const wxRect rect(window->GetScreenPosition(), window->GetSize());
    wxRect referenceRect;
    if (reference)
        referenceRect = wxRect(reference->GetScreenPosition(), reference->GetSize());
    const wxRect moved = geometry::KeepOnAreas(rect, reference ? &referenceRect : nullptr, DisplayAreas());
    if (moved.GetTopLeft() != rect.GetTopLeft())
        window->Move(moved.GetTopLeft());
}

void FitWidthToTitle(wxTopLevelWindow* window)
{
    if (!window)
        return;
    const int width = GetTextExtent(window, window->GetTitle()).x + 150;
    const wxSize size = window->GetSize();
    if (size.x < width)
        window->SetSize(width, size.y);
}

void AdjustDialogWidth(wxDialog* dialog)
{
    if (!dialog)
        return;
    const wxSize size = dialog->GetSize();
    const wxSize adjusted = geometry::AdjustedDialogSize(size);
    if (adjusted != size)
        dialog->SetSize(adjusted);
}

bool HandleNavigationKey(wxWindow* window, const wxKeyEvent& event)
{
    if (!window)
        return false;
    bool forward = true;
    switch (event.GetKeyCode())
    {
    case WXK_UP:
        forward = false;
        break;
    case WXK_DOWN:
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        break;
    case WXK_TAB:
        forward = !event.ShiftDown();
        break;
    default:
        return false;
    }
    if (wxWindow* parent = window->GetParent())
    {
        wxNavigationKeyEvent navigation;
        navigation.SetDirection(forward);
        navigation.SetFromTab(true);
        navigation.SetEventObject(window);
        navigation.SetCurrentFocus(window);
        wxPostEvent(parent, navigation);
    }
    return true;
}

void SizeBeforeFirstShow(wxTopLevelWindow* window)
{
    struct Allocation
    {
        int x, y, width, height;
    };
    using SetAllocation = void (*)(void*, const Allocation*);
    using IsRealized = int (*)(void*);
    // Found at run time: the program builds without the toolkit's headers.
    const auto setAllocation = reinterpret_cast<SetAllocation>(dlsym(RTLD_DEFAULT, "gtk_widget_set_allocation"));
    const auto isRealized = reinterpret_cast<IsRealized>(dlsym(RTLD_DEFAULT, "gtk_widget_get_realized"));
    if (!window || window->IsShown() || !setAllocation || !isRealized)
        return;
    void* widget = window->GetHandle();
    const wxSize size = window->GetSize();
    if (!widget || isRealized(widget) || size.x < 1 || size.y < 1)
        return;
    // An allocation of its own also keeps the toolkit from laying the window
    // out while it is created: it is laid out once, in this size, when shown.
    const Allocation allocation{0, 0, size.x, size.y};
    setAllocation(widget, &allocation);
}

void TakeKnownFrame(wxWindow* window)
{
    auto* top = wxDynamicCast(window, wxTopLevelWindow);
    if (!top || !top->GetParent() || top->IsShown() || IsRealized(top) || FrameBorders(top) != wxSize())
        return;
    DecorSize frame;
    if (KnownFrame(top, frame))
        top->m_decorSize = frame;
}

void FitOntoWorkArea(wxTopLevelWindow* window)
{
    if (!window || window->IsMaximized() || window->IsFullScreen())
        return;
    const std::vector<wxRect> areas = DisplayAreas();
    if (areas.empty())
        return;
    const int display = wxDisplay::GetFromWindow(window);
    const wxRect& area = display == wxNOT_FOUND || static_cast<size_t>(display) >= areas.size()
                             ? areas[0]
                             : areas[static_cast<size_t>(display)];
    const wxRect rect = window->GetRect();
    const wxRect fitted = geometry::FitIntoArea(rect, area);
    if (fitted != rect)
        window->SetSize(fitted);
}

void PrepareShow(wxTopLevelWindow* window)
{
    if (!window || window->IsShown())
        return;
    FitOntoWorkArea(window);
    SizeBeforeFirstShow(window);
}

void WaitUntilOnScreen(wxWindow* window)
{
    using IsMapped = int (*)(void*);
    const auto isMapped = reinterpret_cast<IsMapped>(dlsym(RTLD_DEFAULT, "gtk_widget_get_mapped"));
    wxWindow* topLevel = window ? wxGetTopLevelParent(window) : nullptr;
    if (!isMapped || !topLevel || !topLevel->IsShown() || !topLevel->GetHandle() || isMapped(topLevel->GetHandle()))
        return;
    // A shown window that is not mapped yet waits for the window manager's
    // frame sizes; the toolkit maps it when they come, or after its own time-out.
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    std::unique_ptr<wxGUIEventLoop> own;
    std::unique_ptr<wxEventLoopActivator> activator;
    if (!loop)
    {
        own = std::make_unique<wxGUIEventLoop>();
        activator = std::make_unique<wxEventLoopActivator>(own.get());
        loop = own.get();
    }
    const wxLongLong end = wxGetLocalTimeMillis() + OnScreenWaitMs;
    while (!isMapped(topLevel->GetHandle()) && wxGetLocalTimeMillis() < end)
        loop->DispatchTimeout(50);
}

wxRect GetShownFrameRect(wxTopLevelWindow* window)
{
    if (!window)
        return wxRect();
    struct Rectangle
    {
        int x, y, width, height;
    };
    using WindowOf = void* (*)(void*);
    using IsMapped = int (*)(void*);
    using FrameExtents = void (*)(void*, Rectangle*);
    // Found at run time: the program builds without the toolkit's headers.
    const auto windowOf = reinterpret_cast<WindowOf>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
    const auto isMapped = reinterpret_cast<IsMapped>(dlsym(RTLD_DEFAULT, "gtk_widget_get_mapped"));
    const auto extents = reinterpret_cast<FrameExtents>(dlsym(RTLD_DEFAULT, "gdk_window_get_frame_extents"));
    void* widget = window->GetHandle();
    void* gdkWindow = widget && windowOf && isMapped && isMapped(widget) ? windowOf(widget) : nullptr;
    if (!gdkWindow || !extents)
        return window->GetRect();
    Rectangle shown{0, 0, 0, 0};
    extents(gdkWindow, &shown);
    if (shown.width < 1 || shown.height < 1)
        return window->GetRect();
    return wxRect(shown.x, shown.y, shown.width, shown.height);
}

void SetFrameIcon(wxTopLevelWindow* window)
{
    const wxString path = kq::GetResourceFilePath("app.ico");
    if (!window || !wxFileName::FileExists(path))
        return;
    // An unreadable file leaves the window as it is, without a word.
    wxLogNull quiet;
    wxIcon icon;
    if (icon.LoadFile(path, wxBITMAP_TYPE_ICO))
        window->SetIcon(icon);
}

wxSize GetTextExtent(const wxWindow* window, const wxString& text)
{
    return window->GetTextExtent(text);
}

bool IsRectOnDisplay(const wxRect& rect)
{
    const wxRect test = geometry::DisplayTestRect(rect);
    for (const wxRect& area : DisplayAreas())
        if (AreaHolds(area, test))
            return true;
    return false;
}

void SaveWindowGeometry(wxWindow* window)
{
    if (!window)
        return;
    wxConfigBase* config = GetWindowConfig(window);
    if (!config)
        return;
    const wxRect rect = ShownRect(window);
    if (IsRectOnDisplay(rect))
    {
        config->Write("XPosition", rect.x);
        config->Write("YPosition", rect.y);
        config->Write("Width", rect.width);
        config->Write("Height", rect.height);
    }
    const wxTopLevelWindow* top = wxDynamicCast(window, wxTopLevelWindow);
    if (!top)
        return;
    const char* state = top->IsMaximized() ? "maximized"
                        : top->IsIconized() ? "iconized"
                        : top->IsFullScreen() ? "fullscreen"
                                              : "normal";
    config->Write("State", wxString(state));
}

void RestoreWindowGeometry(wxWindow* window)
{
    if (!window)
        return;
    wxConfigBase* config = GetWindowConfig(window);
    if (!config)
        return;
    TakeKnownFrame(window);
    wxRect rect;
    if (config->Read("XPosition", &rect.x) && config->Read("YPosition", &rect.y) &&
        config->Read("Width", &rect.width) && config->Read("Height", &rect.height) && IsRectOnDisplay(rect))
        // A position saved on another arrangement of displays may leave part of the window off the screen.
        window->SetSize(window->IsTopLevel() ? geometry::FitOntoAreas(rect, DisplayAreas()) : rect, wxSIZE_AUTO);
    else if (window->IsTopLevel())
        PlaceOnWorkArea(window);
    ApplyMaximizedState(window, config);
}

void RestoreWindowPosition(wxWindow* window)
{
    if (!window)
        return;
    wxConfigBase* config = GetWindowConfig(window);
    if (!config)
        return;
    TakeKnownFrame(window);
    wxPoint position;
    if (config->Read("XPosition", &position.x) && config->Read("YPosition", &position.y) &&
        IsRectOnDisplay(wxRect(position, window->GetSize())))
        window->Move(window->IsTopLevel()
                         ? geometry::FitOntoAreas(wxRect(position, window->GetSize()), DisplayAreas()).GetPosition()
                         : position);
    ApplyMaximizedState(window, config);
}
}
