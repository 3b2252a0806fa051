// The main frame's task pane: shown for a ready document, shown and hidden
// through "&Taskbar" and through its own close button, its place kept while it
// is hidden and across a re-creation of the frame, and a click on one of its
// groups reaching the frame's command path.
#include <gtest/gtest.h>

#include "applicationtestsupport.h"
#include "common.wx/ui/kqxcommandevent.h"
#include "common.wx/ui/kqxwindowconfig.h"
#include "common.wx/widgets/gradientbutton.h"
#include "common.wx/widgets/taskbar.h"
#include "common.wx/widgets/taskbaritemgroup.h"
#include "core/inverterdocument.h"
#include "frames/brandtexts.h"
#include "shell/mainframe.h"
#include "frames/mainpanel.h"
#include "shell/taskbargroups.h"
#include "shell/taskbarpanel.h"
#include "support/threadsupport.h"
#include "support/userinput.h"

#include <wx/anybutton.h>
#include <wx/aui/dockart.h>
#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/filefn.h>

namespace
{
using namespace MainFrameId;

// Each test gets a fresh program folder, temporary directory and started application. The tests
// open a device file through OpenDeviceFile and then reach the frame by way of the remembered
// document, because a re-creation of the frame replaces the frame but not the document.
class MainFrameTaskBarTest : public testing::Test
{
protected:
    // A fatal failure here makes gtest skip the test body, so the tests can rely on a running
    // application.
    void SetUp() override { ASSERT_TRUE(application.Start()); }

    // Works on a copy in the temporary directory, so the program folder's own file is not touched.
    // The document has to be stored before Frame() is asked, since Frame() searches by it; the
    // result is null when no frame shows the document.
    MainFrame* OpenDeviceFile(const wxString& name)
    {
        const wxString file = dir.File(name);
        EXPECT_TRUE(wxCopyFile(folder.File("files", "@SIMULATOR@.mxp"), file));
        document = wxDynamicCast(application.App().GetDocManager()->CreateDocument(file, wxDOC_SILENT),
                                 InverterDocument);
        kqtest::FlushEvents();
        return Frame();
    }
    MainFrame* Frame() const
    {
        // While a frame is being re-created, the old and the new one can both hold the document;
        // the one that is closing itself is passed over. As long as no document was opened, the
        // null pointer matches a frame without a document.
        for (kqx::DocFrame* frame : kqx::DocFrame::GetFrameList())
            if (frame->GetDocument() == document && !frame->IsClosingItself())
                return wxDynamicCast(frame, MainFrame);
        return nullptr;
    }
    // The user picks "&Taskbar" in the Window menu: the check item turns over
    // and sends its command.
    static void ToggleMenuItem(MainFrame* frame)
    {
        wxMenuItem* item = frame->GetMenuBar()->FindItem(TaskBar);
        ASSERT_TRUE(item->IsEnabled());
        // Check() changes the mark without sending an event, so the command is sent by hand
        // afterwards. The order matters: SetInt has to carry the new state, as it does after a
        // real click.
        item->Check(!item->IsChecked());
        wxCommandEvent command(wxEVT_MENU, TaskBar);
        command.SetInt(item->IsChecked());
        frame->ProcessWindowEvent(command);
        kqtest::FlushEvents();
    }
    // For an unknown name the manager hands back its null pane, whose IsOk() is false. The
    // reference points into the manager's own list, so fetch it again after the pane was hidden or
    // shown instead of keeping it.
    static wxAuiPaneInfo& Pane(MainFrame* frame) { return frame->GetPaneManager().GetPane("TaskBar"); }
    // The tests for null and IsOk() come first, so the later calls are not made on a missing
    // panel. Both the manager's record and the window itself must say that the pane is shown.
    static bool PaneShown(MainFrame* frame)
    {
        return frame->GetTaskBar() && Pane(frame).IsOk() && Pane(frame).IsShown() && frame->GetTaskBar()->IsShown();
    }

    kqtest::ScopedProgramFolder folder{true};
    kqtest::TempDir dir;
    // Declared after the folder and the directory, hence destroyed before them: the application is
    // gone when its files are removed.
    shelltest::ScopedApplication application;
    InverterDocument* document = nullptr;
};

TEST_F(MainFrameTaskBarTest, AReadyDocumentShowsTheTaskPaneOnTheLeft)
{
    // No document is open yet, so Frame() compares with null and finds the frame of the welcome
    // page.
    MainFrame* frame = Frame();
    ASSERT_NE(nullptr, frame);
    kqtest::FlushEvents();
    EXPECT_EQ(nullptr, frame->GetTaskBar()) << "the welcome page has no task pane";

    frame = OpenDeviceFile("drive.mxp");
    ASSERT_NE(nullptr, frame);
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    ASSERT_TRUE(PaneShown(frame));
    const wxAuiPaneInfo& pane = Pane(frame);
    EXPECT_EQ("Tasks", pane.caption);
    EXPECT_EQ(wxAUI_DOCK_LEFT, pane.dock_direction);
    EXPECT_TRUE(pane.HasCaption());
    EXPECT_TRUE(pane.HasCloseButton());
    EXPECT_FALSE(pane.IsTopDockable());
    EXPECT_FALSE(pane.IsBottomDockable());
    EXPECT_TRUE(pane.IsRightDockable());
    EXPECT_EQ("Taskbar", frame->GetTaskBar()->GetPaneKey());
    EXPECT_GT(frame->GetTaskBar()->GetTaskBar()->GetItemCount(), 0u);
    // Screen coordinates are used because client positions of two windows with different parents
    // cannot be compared.
    EXPECT_LT(frame->GetTaskBar()->GetScreenRect().GetRight(), frame->GetCentrePanel()->GetPaneWindow()->GetScreenRect().x)
        << "left of the centre pane";
    EXPECT_GE(frame->GetTaskBar()->GetSize().x, frame->GetTaskBar()->GetTaskBar()->GetBestSize().x)
        << "as wide as its groups, although the frame was not yet at its size when the pane came";

    // What the user sees: the groups with the parameter groups opened.
    auto* parameter = wxDynamicCast(frame->GetTaskBar()->GetTaskBar()->FindItem(
                                        frame->GetTaskBar()->GetGroupItem(TaskBarId::Parameter)),
                                    kqx::TaskBarItemGroup);
    ASSERT_NE(nullptr, parameter);
    kqtest::ClickSettled(parameter->GetHeader());
    ASSERT_TRUE(kqtest::RunEventsUntil([parameter] { return parameter->IsExpanded(); }));
    // The condition is never true, so this simply handles events for the full 500 ms and lets the
    // opened group be painted before the picture is taken.
    kqtest::RunEventsUntil([] { return false; }, 500);
    EXPECT_FALSE(kqtest::SaveScreenshot(frame, "mainframe_taskbar").empty());

    // Closing the document takes the pane with it.
    application.App().GetDocManager()->CloseDocument(document, true);
    kqtest::FlushEvents();
    // The frame outlives its document here, so the same pointer can still be asked. The pane must
    // be gone from the manager as well, not merely hidden.
    EXPECT_EQ(nullptr, frame->GetTaskBar());
    EXPECT_FALSE(frame->GetPaneManager().GetPane("TaskBar").IsOk());
}

TEST_F(MainFrameTaskBarTest, TheMenuItemAndTheCloseButtonShowAndHideThePane)
{
    MainFrame* frame = OpenDeviceFile("drive.mxp");
    ASSERT_NE(nullptr, frame);
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    ASSERT_TRUE(PaneShown(frame));
    EXPECT_TRUE(frame->GetMenuBar()->IsChecked(TaskBar));

    // Hiding drops the panel and its pane record altogether, which is why both are looked up again
    // after the second toggle.
    ToggleMenuItem(frame);
    EXPECT_EQ(nullptr, frame->GetTaskBar());
    EXPECT_FALSE(Pane(frame).IsOk());
    ToggleMenuItem(frame);
    ASSERT_TRUE(PaneShown(frame));

    // The close button at the right end of the pane's caption.
    const wxRect pane = kqtest::SettledScreenRect(frame->GetTaskBar());
    const int caption = frame->GetPaneManager().GetArtProvider()->GetMetric(wxAUI_DOCKART_CAPTION_SIZE);
    // The panel's rectangle starts below the caption, so half a caption height above its top is
    // the caption's middle, and the same distance in from the right edge meets the button. With a
    // caption of 17, a right edge at 200 and a top at 100, the click goes to (192, 92).
    kqtest::ClickAt(wxPoint(pane.GetRight() - caption / 2, pane.y - caption / 2));
    ASSERT_TRUE(kqtest::RunEventsUntil([frame] { return frame->GetTaskBar() == nullptr; }));
    // Closing by the button has to clear the menu's mark too; otherwise the next pick of the item
    // would ask to hide a pane that is already gone.
    EXPECT_FALSE(frame->GetMenuBar()->IsChecked(TaskBar));
    EXPECT_FALSE(Pane(frame).IsOk());
}

TEST_F(MainFrameTaskBarTest, ThePaneKeepsItsPlaceWhileHiddenAndAcrossARecreation)
{
    MainFrame* frame = OpenDeviceFile("drive.mxp");
    ASSERT_NE(nullptr, frame);
    ASSERT_TRUE(PaneShown(frame));
    // The user docks the pane on the right.
    Pane(frame).Right();
    // Right() changes just the pane's record; Update() makes the manager lay the window out
    // accordingly.
    frame->GetPaneManager().Update();

    ToggleMenuItem(frame);
    wxString layout;
    // The layout is read while the pane is hidden: with the pane record gone, the stored string is
    // what can bring the docking side back. The key is the one that GetPaneKey() returns.
    EXPECT_TRUE(kqx::ReadWindowConfigString(frame, "Taskbar", layout));
    EXPECT_FALSE(layout.empty());
    ToggleMenuItem(frame);
    ASSERT_TRUE(PaneShown(frame));
    EXPECT_EQ(wxAUI_DOCK_RIGHT, Pane(frame).dock_direction) << layout;
    EXPECT_EQ("Tasks", Pane(frame).caption);

    // A new access level builds the frame anew: the pane comes back in its place.
    application.App().SetAccessLevel(3);
    frame->RecreateFrame(true);
    ASSERT_TRUE(kqtest::RunEventsUntil([] { return kqx::DocFrame::GetFrameList().size() == 1; }));
    MainFrame* recreated = Frame();
    ASSERT_NE(nullptr, recreated);
    // The old pointer serves for comparison alone from here on; its frame has left the list and
    // must not be used.
    ASSERT_NE(frame, recreated);
    ASSERT_TRUE(PaneShown(recreated));
    EXPECT_EQ(wxAUI_DOCK_RIGHT, Pane(recreated).dock_direction);
    EXPECT_TRUE(recreated->GetMenuBar()->IsChecked(TaskBar));

    // Hidden, it stays hidden in the next frame.
    ToggleMenuItem(recreated);
    application.App().SetAccessLevel(2);
    recreated->RecreateFrame(true);
    // A list of one frame could still be the old one, so the wait also asks for a different
    // pointer.
    ASSERT_TRUE(kqtest::RunEventsUntil([recreated] {
        return kqx::DocFrame::GetFrameList().size() == 1 && kqx::DocFrame::GetFrameList().front() != recreated;
    }));
    MainFrame* third = Frame();
    ASSERT_NE(nullptr, third);
    EXPECT_FALSE(third->GetMenuBar()->IsChecked(TaskBar));
    EXPECT_EQ(nullptr, third->GetTaskBar());
}

TEST_F(MainFrameTaskBarTest, AGroupClickReachesTheFramesCommandPath)
{
    MainFrame* frame = OpenDeviceFile("drive.mxp");
    ASSERT_NE(nullptr, frame);
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    ASSERT_TRUE(PaneShown(frame));
    std::vector<wxString> commands;
    // Skip() passes the event on to the frame's own handlers; without it this listener would
    // swallow the command and the frame would not act on it.
    frame->Bind(kqxEVT_COMMAND, [&commands](wxCommandEvent& event) {
        commands.push_back(event.GetString());
        event.Skip();
    });
    auto* values = wxDynamicCast(frame->GetTaskBar()->GetTaskBar()->FindItem(
                                     frame->GetTaskBar()->GetGroupItem(TaskBarId::ActualValues)),
                                 kqx::TaskBarItemGroup);
    ASSERT_NE(nullptr, values) << "the simulator's file has actual values";
    kqtest::ClickSettled(values->GetHeader());
    ASSERT_TRUE(kqtest::RunEventsUntil([&commands] { return !commands.empty(); }));
    // Comparing the whole list also catches a click that sends its command twice.
    EXPECT_EQ(std::vector<wxString>{"actualvaluespanel()"}, commands);
}
}

namespace
{
// The group headers of the frame's task pane, from top to bottom.
wxString TaskHeaders(MainFrame* frame)
{
    wxString text;
    kqx::TaskBar* bar = frame->GetTaskBar()->GetTaskBar();
    // The cookie holds the position of the walk between the calls, and an item number of 0 ends
    // it.
    int cookie = 0;
    for (int item = bar->GetFirstItem(cookie); item; item = bar->GetNextItem(cookie))
    {
        auto* group = wxDynamicCast(bar->FindItem(item), kqx::TaskBarItemGroup);
        text += (text.empty() ? "" : ", ") + group->GetHeader()->GetLabel();
    }
    return text;
}

TEST(MainFrameTaskBarSimulator, TheSimulatedDriveOffersTheTasksThatTheLevelAndTheEditionAllow)
{
    kqtest::ScopedProgramFolder folder{true};
    shelltest::ScopedApplication application({folder.File("files", "@SIMULATOR@.mxp").ToStdString()});
    ASSERT_TRUE(application.Start());
    // Gives null unless exactly one frame exists, so a wait built on it goes on while the old and
    // the new frame are both in the list.
    auto frameOnly = [] {
        const std::vector<kqx::DocFrame*> frames = kqx::DocFrame::GetFrameList();
        return frames.size() == 1 ? wxDynamicCast(frames.front(), MainFrame) : nullptr;
    };
    MainFrame* frame = frameOnly();
    ASSERT_NE(nullptr, frame);
    ASSERT_TRUE(kqtest::RunEventsUntil([frame] { return frame->GetTaskBar() != nullptr; }, kqtest::GenerousTimeoutMs));
    EXPECT_EQ("Cockpit, Parameter, Actual Values, Control, Oscilloscope", TaskHeaders(frame));

    // The edition that keeps the control entries for level 3 and up.
    BrandText::Vendor.SetTranslation("TIRNEL");
    struct Case
    {
        // The two cases lie on either side of the limit: level 2 loses "Control" from the headers,
        // level 3 has it.
        int level;
        const char* headers;
    };
    for (const Case c : {Case{2, "Cockpit, Parameter, Actual Values, Oscilloscope"},
                         Case{3, "Cockpit, Parameter, Actual Values, Control, Oscilloscope"}})
    {
        SCOPED_TRACE(c.level);
        application.App().SetAccessLevel(c.level);
        frame->RecreateFrame(true);
        // Kept for comparison, because the lambda below overwrites the frame on every try, with
        // null as well. The wait ends when a different frame has its task pane.
        MainFrame* old = frame;
        ASSERT_TRUE(kqtest::RunEventsUntil([&] {
            frame = frameOnly();
            return frame && frame != old && frame->GetTaskBar();
        }));
        EXPECT_EQ(c.headers, TaskHeaders(frame));
        EXPECT_EQ(c.level >= 3, frame->GetMenuBar()->FindItem(Control) != nullptr)
            << "the menu offers the control task exactly where the task pane does";
    }
    // The text is shared by the whole test program, so it is set back for the tests that run after
    // this one.
    BrandText::Vendor.SetTranslation(wxString());
}
}

namespace
{
// The simulator's main frame at the frame size, once its task pane is there.
MainFrame* SimulatorFrame(const wxSize& size)
{
    // Null means that there was not exactly one main frame or that its task pane did not come in
    // time; callers must check for it.
    const std::vector<kqx::DocFrame*> frames = kqx::DocFrame::GetFrameList();
    MainFrame* frame = frames.size() == 1 ? wxDynamicCast(frames.front(), MainFrame) : nullptr;
    if (!frame)
        return nullptr;
    if (!kqtest::RunEventsUntil([frame] { return frame->GetTaskBar() != nullptr; }, kqtest::GenerousTimeoutMs))
        return nullptr;
    // The display's client area leaves out desktop panels, so the frame's corner does not start
    // beneath one. The window system may move and size the frame later, hence the wait that
    // follows.
    frame->SetSize(wxRect(wxDisplay(frame).GetClientArea().GetPosition(), size));
    kqtest::WaitUntilPlaced(frame);
    kqtest::FlushEvents();
    return frame;
}

void ShowPane(MainFrame* frame, const wxString& command)
{
    kqxCommandEvent event(command);
    // The handler runs before this call returns, unlike with a posted event; the 800 ms afterwards
    // leave time for the layout that follows from it.
    frame->ProcessWindowEvent(event);
    kqtest::RunEventsUntil([] { return false; }, 800);
    kqtest::FlushEvents();
}

// Goes through the window and its descendants, parents before children. IsShown() tells a window's
// own state, so children of a hidden parent are collected too; the caller has to filter them with
// IsShownOnScreen().
template <class Kind>
void CollectWindows(wxWindow* window, std::vector<Kind*>& found)
{
    if (auto* kind = dynamic_cast<Kind*>(window); kind && window->IsShown())
        found.push_back(kind);
    for (wxWindow* child : window->GetChildren())
        CollectWindows(child, found);
}

wxString RectText(const wxRect& rect)
{
    return wxString::Format("%d,%d %dx%d", rect.x, rect.y, rect.width, rect.height);
}

// A scroll bar that takes room beside the view is at least this wide.
constexpr int MinimumScrollBarWidth = 6;
}

// The oscilloscope's settings widen the task pane; the next pane gives it
// back its own width.
TEST(MainFrameTaskBarSimulator, ThePaneReturnsToItsOwnWidthAfterTheScopePane)
{
    kqtest::ScopedProgramFolder folder{true};
    shelltest::ScopedApplication application({folder.File("files", "@SIMULATOR@.mxp").ToStdString()});
    ASSERT_TRUE(application.Start());
    MainFrame* frame = SimulatorFrame(wxSize(1200, 820));
    ASSERT_NE(nullptr, frame);
    ShowPane(frame, "cockpit()");
    // Measured before the Scope pane is first shown, as this is the width that the later panes are
    // compared with.
    const int own = frame->GetTaskBar()->GetSize().x;
    ShowPane(frame, "scopepanel()");
    EXPECT_GT(frame->GetTaskBar()->GetSize().x, own) << "the settings need more room than the groups";
    kqtest::SaveScreenshot(frame, "taskbar_width_scope");
    for (const wxString pane : {"cockpit()", "actualvaluespanel()", "parameterpanel(1)"})
    {
        SCOPED_TRACE(pane.ToStdString());
        ShowPane(frame, pane);
        // Two pixels either way are allowed: for an own width of 200, 198 to 202 pass.
        EXPECT_NEAR(own, frame->GetTaskBar()->GetSize().x, 2);
        kqtest::SaveScreenshot(frame, "taskbar_width_after_scope_" + pane.BeforeFirst('('));
    }
}

// At the frame's first size the Scope pane's settings reach below the task
// pane: its scroll bar shows beside them (not only under the pointer, as the
// toolkit's overlay bar does), and each button and check box, Start and
// "Auto scaling" at the foot too, comes into view when the keyboard reaches it.
TEST(MainFrameTaskBarSimulator, EveryButtonOfTheScopeSettingsIsReachableAtTheFirstSize)
{
    kqtest::ScopedProgramFolder folder{true};
    shelltest::ScopedApplication application({folder.File("files", "@SIMULATOR@.mxp").ToStdString()});
    ASSERT_TRUE(application.Start());
    MainFrame* frame = SimulatorFrame(wxSize(1200, 820));
    ASSERT_NE(nullptr, frame);
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    ShowPane(frame, "scopepanel()");
    TaskBarPanel* pane = frame->GetTaskBar();
    ASSERT_NE(nullptr, pane);
    ASSERT_NE(nullptr, pane->GetExtraWindow());
    kqtest::SaveScreenshot(frame, "taskbar_scope_settings_1200");
    // Without settings taller than the view there would be nothing to scroll, and the checks below
    // would prove nothing.
    ASSERT_GT(pane->GetVirtualSize().y, pane->GetClientSize().y) << "the settings fit at this size";
    // The difference between the outer and the client width is the room that the scroll bar and
    // borders take. A pane 260 wide with a client width of 245 gives 15 and passes; an overlay bar
    // adds nothing to it.
    EXPECT_GE(pane->GetSize().x - pane->GetClientSize().x, MinimumScrollBarWidth)
        << "the scroll bar takes no room of its own: it shows only under the pointer";

    std::vector<wxAnyButton*> buttons;
    std::vector<wxCheckBox*> boxes;
    CollectWindows(pane->GetExtraWindow(), buttons);
    CollectWindows(pane->GetExtraWindow(), boxes);
    std::vector<wxControl*> all(buttons.begin(), buttons.end());
    all.insert(all.end(), boxes.begin(), boxes.end());
    bool start = false;
    for (wxControl* control : all)
    {
        // Hidden and disabled controls cannot take the keyboard focus, and one without a label
        // could not be named in a failure.
        if (!control->IsShownOnScreen() || !control->IsEnabled() || control->GetLabelText().Strip().empty())
            continue;
        const wxString label = control->GetLabelText().Strip(wxString::both);
        SCOPED_TRACE(label.ToStdString());
        start = start || label == "Start";
        control->SetFocus();
        // Both rectangles are worked out anew on each try, since scrolling moves the control on
        // the screen. The control must lie wholly inside the view; a part of it is not enough.
        const auto inView = [&] {
            const wxRect view(pane->ClientToScreen(wxPoint()), pane->GetClientSize());
            return view.Contains(control->GetScreenRect());
        };
        EXPECT_TRUE(kqtest::RunEventsUntil(inView, 3000))
            << "at " << RectText(control->GetScreenRect()) << " outside the pane's view at "
            << RectText(wxRect(pane->ClientToScreen(wxPoint()), pane->GetClientSize()));
    }
    // Guards against a loop that passes because it skipped the controls: Start must have been
    // among those tried.
    EXPECT_TRUE(start) << "the settings hold the Start button";
    kqtest::SaveScreenshot(frame, "taskbar_scope_settings_1200_scrolled");
}
