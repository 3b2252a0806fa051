// A tool tip that the toolkit shows over a button takes no click: the
// pointer rests on a check box until its tool tip covers the button under
// it, and a click there, given before the program has seen the pointer
// move, presses the button.
#include <gtest/gtest.h>

#include "common.wx/widgets/tooltipclicks.h"
#include "support/guiwait.h"

#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/tglbtn.h>
#include <wx/uiaction.h>

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <cstring>

namespace
{
template <typename Function>
Function Find(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

// The toolkit's tool tip on the screen, as the toolkit lists its windows; false while none is shown.
bool ShownToolTip(wxRect& rect)
{
    struct List
    {
        void* data;
        List* next;
        List* previous;
    };
    using GType = unsigned long;
    static const auto toplevels = Find<List* (*)()>("gtk_window_list_toplevels");
    static const auto freeList = Find<void (*)(List*)>("g_list_free");
    static const auto typeName = Find<const char* (*)(GType)>("g_type_name");
    static const auto mapped = Find<int (*)(void*)>("gtk_widget_get_mapped");
    static const auto window = Find<void* (*)(void*)>("gtk_widget_get_window");
    static const auto origin = Find<int (*)(void*, int*, int*)>("gdk_window_get_origin");
    static const auto width = Find<int (*)(void*)>("gdk_window_get_width");
    static const auto height = Find<int (*)(void*)>("gdk_window_get_height");
    if (!toplevels || !freeList || !typeName || !mapped || !window || !origin || !width || !height)
        return false;
    List* windows = toplevels();
    bool found = false;
    for (List* each = windows; each && !found; each = each->next)
    {
        void* widget = each->data;
        const char* name = typeName(**static_cast<GType**>(widget));
        if (!name || std::strcmp(name, "GtkTooltipWindow") != 0 || !mapped(widget) || !window(widget))
            continue;
        int x = 0;
        int y = 0;
        origin(window(widget), &x, &y);
        rect = wxRect(x, y, width(window(widget)), height(window(widget)));
        found = true;
    }
    freeList(windows);
    return found;
}

// A left click at the place through the X server's test extension, sent
// whole before the program handles any event of the pointer's move.
bool ClickBeforeTheMoveIsSeen(const wxPoint& at)
{
    using FakeMotion = int (*)(Display*, int, int, int, unsigned long);
    using FakeButton = int (*)(Display*, unsigned int, int, unsigned long);
    static const auto motion = Find<FakeMotion>("XTestFakeMotionEvent");
    static const auto button = Find<FakeButton>("XTestFakeButtonEvent");
    Display* display = XOpenDisplay(nullptr);
    if (!motion || !button || !display)
    {
        if (display)
            XCloseDisplay(display);
        return false;
    }
    motion(display, -1, at.x, at.y, CurrentTime);
    button(display, 1, True, CurrentTime);
    button(display, 1, False, CurrentTime);
    XSync(display, False);
    XCloseDisplay(display);
    return true;
}
}

TEST(ToolTipClicks, AClickOnAButtonUnderAToolTipPressesTheButton)
{
    ASSERT_TRUE(kqx::LetClicksPassToolTips());
    auto* frame = new wxFrame(nullptr, wxID_ANY, "tool tips", wxPoint(50, 50), wxSize(500, 300));
    auto* panel = new wxPanel(frame);
    auto* box = new wxCheckBox(panel, wxID_ANY, wxString());
    box->SetToolTip("Set this value from the PC, and a few words more so that it is wide");
    auto* start = new wxToggleButton(panel, wxID_ANY, "start", wxDefaultPosition, wxSize(400, 80));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(box, 0, wxALL, 4);
    sizer->Add(start, 0, wxLEFT, 4);
    panel->SetSizer(sizer);
    bool pressed = false;
    start->Bind(wxEVT_TOGGLEBUTTON, [&](wxCommandEvent&) { pressed = true; });
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    kqtest::FlushEvents();

    wxUIActionSimulator pointer;
    pointer.MouseMove(box->GetScreenRect().GetPosition() + box->GetSize() / 2);
    wxRect tip;
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return ShownToolTip(tip); }, 10000)) << "the tool tip shows";
    const wxRect over = tip.Intersect(start->GetScreenRect());
    ASSERT_FALSE(over.IsEmpty()) << "the tool tip covers the button";
    ASSERT_TRUE(ClickBeforeTheMoveIsSeen(over.GetPosition() + over.GetSize() / 2)) << "no X test extension";
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return pressed; }, 5000)) << "the click was lost on the tool tip";
    frame->Destroy();
    kqtest::FlushEvents();
}
