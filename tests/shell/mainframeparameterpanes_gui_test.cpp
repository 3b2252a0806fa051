// The main frame's parameter windows on the simulator: the "Parameter" centre
// pane with its "&Parameter" menu from the command text, the parameter dialog
// of the command "parameter", and the device information window of the
// Selection menu, opened once and raised after.
#include <gtest/gtest.h>

#include "applicationtestsupport.h"
#include "common.wx/ui/kqxcommandevent.h"
#include "common.wx/ui/kqxdocframe.h"
#include "core/inverterdocument.h"
#include "parameters/deviceinfoframe.h"
#include "parameters/parameterdialog.h"
#include "parameters/parametergrid.h"
#include "parameters/parametermainpanel.h"
#include "shell/mainframe.h"
#include "support/threadsupport.h"

#include <wx/menu.h>
#include <wx/stattext.h>

namespace
{
// Starts the program on the simulator, waits for its document to become ready, then drives the
// main frame with text commands and menu events. The events are handled before the call returns,
// so a test can look at the centre pane, the menu bar and the document's list of views right after
// sending one. The tests share the frame and document pointers that SetUp fills. Windows that open
// beside the frame are found through the document's views, and modal dialogs through the list of
// top-level windows.
class MainFrameParameterPanesTest : public testing::Test
{
protected:
    // A fatal failure in here makes GoogleTest skip the test body, so the tests use frame and
    // document without checking them again.
    void SetUp() override
    {
        // A fatal assertion inside a helper only leaves the helper; the wrapper makes it end SetUp
        // as well.
        ASSERT_NO_FATAL_FAILURE(shelltest::StartWithOneMainFrame(application, frame));
        document = wxDynamicCast(frame->GetDocument(), InverterDocument);
        ASSERT_NE(nullptr, document);
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return document->GetState() == InverterDocument::StateReady; },
                                           kqtest::GenerousTimeoutMs));
        kqtest::FlushEvents();
    }
    // ProcessEvent runs the handler before it returns. A command that shows a modal dialog
    // therefore holds this call until the dialog has ended.
    void Command(const wxString& text)
    {
        kqxCommandEvent event(text);
        frame->GetEventHandler()->ProcessEvent(event);
    }
    int MenuIndex(const wxString& title) const { return frame->GetMenuBar()->FindMenu(title); }
    // Counts the document's views rather than windows on the screen, so a window opened twice
    // gives 2 and a closed one gives 0.
    size_t ViewsNamed(const wxString& name) const
    {
        size_t count = 0;
        for (wxObject* object : document->GetViews())
            if (auto* view = wxDynamicCast(object, wxView); view && view->GetViewName() == name)
                ++count;
        return count;
    }

    // The folder stands before the application, whose initializer takes the simulator's path from
    // it; members are destroyed in reverse order, so the application goes first.
    kqtest::ScopedProgramFolder folder{true};
    shelltest::ScopedApplication application{{folder.File("files", "@SIMULATOR@.mxp").ToStdString()}};
    MainFrame* frame = nullptr;
    InverterDocument* document = nullptr;
};
}

TEST_F(MainFrameParameterPanesTest, TheParameterPanelCommandShowsTheGroupsPaneWithTheParameterMenu)
{
    std::vector<int32_t> groups;
    document->CollectParameterGroups(groups, false);
    // Two groups are needed: the pane starts with the second and is later switched to the first.
    ASSERT_GE(groups.size(), 2u);
    const int group = groups[1];
    Command(wxString::Format("parameterpanel(%d)", group));
    EXPECT_EQ("Parameter", frame->GetCentrePaneName());
    EXPECT_EQ(wxString::Format("parameterpanel(%d)", group), frame->GetLastPaneCommand());
    auto* panel = wxDynamicCast(frame->GetCentrePanel(), ParameterMainPanel);
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(group, panel->GetGroup());
    EXPECT_EQ(document->GetGroupName(group), panel->GetTitleText()->GetLabel());
    EXPECT_GT(panel->GetGrid()->GetNumberRows(), 0);

    // The "&Parameter" menu stands before "&Extra" while the pane is shown.
    const int parameterMenu = MenuIndex("Parameter");
    // Fatal, because the position is cast to size_t below and wxNOT_FOUND, -1, would become a huge
    // index.
    ASSERT_NE(wxNOT_FOUND, parameterMenu);
    EXPECT_EQ(parameterMenu + 1, MenuIndex("Extra"));
    EXPECT_EQ(frame->GetParameterMenu(), frame->GetMenuBar()->GetMenu(static_cast<size_t>(parameterMenu)));
    EXPECT_NE(nullptr, frame->GetParameterMenu()->FindItem(ParameterGrid::IdExport));

    frame->Show();
    kqtest::ActivateAndWait(frame);
    // The condition is never true, so the events run for the whole 500 ms and the pane is drawn
    // before the screenshot.
    kqtest::RunEventsUntil([] { return false; }, 500);
    kqtest::SaveScreenshot(frame, "parameter_pane");

    // Another group replaces the pane; another pane takes the menu away.
    Command(wxString::Format("parameterpanel(%d)", groups[0]));
    EXPECT_EQ(groups[0], wxDynamicCast(frame->GetCentrePanel(), ParameterMainPanel)->GetGroup());
    EXPECT_NE(wxNOT_FOUND, MenuIndex("Parameter"));
    Command("cockpit()");
    EXPECT_EQ("Schematic", frame->GetCentrePaneName());
    EXPECT_EQ(wxNOT_FOUND, MenuIndex("Parameter"));
    EXPECT_EQ(nullptr, frame->GetParameterMenu());
}

TEST_F(MainFrameParameterPanesTest, TheParameterCommandShowsTheGroupsDialogModallyOverTheFrame)
{
    std::vector<int32_t> groups;
    document->CollectParameterGroups(groups, false);
    ASSERT_FALSE(groups.empty());
    int shownGroup = 0;
    size_t shownItems = 0;
    wxWindow* shownParent = nullptr;
    // Queued before the command, since Command blocks while the dialog is modal. The dialog's own
    // event loop runs this function, which waits for the dialog, notes what it shows and ends it;
    // only then does Command return and the checks below run.
    frame->CallAfter([&] {
        kqtest::RunEventsUntil([] {
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* dialog = wxDynamicCast(window, ParameterDialog); dialog && dialog->IsModal())
                    return true;
            return false;
        });
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = wxDynamicCast(window, ParameterDialog); dialog && dialog->IsModal())
            {
                shownGroup = dialog->GetGroup();
                shownItems = dialog->GetItems().size();
                shownParent = dialog->GetParent();
                // Ends the modal loop that the Command call below is waiting in.
                dialog->EndModal(wxID_CANCEL);
            }
    });
    Command(wxString::Format("parameter(%d)", groups[0]));
    EXPECT_EQ(groups[0], shownGroup);
    EXPECT_GT(shownItems, 0u);
    EXPECT_EQ(frame, shownParent);
}

TEST_F(MainFrameParameterPanesTest, TheDeviceInfoItemOpensTheWindowOnceAndRaisesItAfter)
{
    ASSERT_TRUE(document->HasDeviceInfo());
    wxCommandEvent show(wxEVT_MENU, MainFrameId::DeviceInfo);
    frame->GetEventHandler()->ProcessEvent(show);
    ASSERT_EQ(1u, ViewsNamed("deviceInfo"));
    DeviceInfoFrame* info = nullptr;
    for (wxObject* object : document->GetViews())
        if (auto* view = wxDynamicCast(object, wxView); view && view->GetViewName() == "deviceInfo")
            info = wxDynamicCast(view->GetFrame(), DeviceInfoFrame);
    ASSERT_NE(nullptr, info);
    EXPECT_EQ(frame, info->GetParent());
    EXPECT_FALSE(info->GetItems().empty());
    kqtest::ActivateAndWait(info);
    kqtest::RunEventsUntil([] { return false; }, 500);
    kqtest::SaveScreenshot(info, "device_info_simulator");

    // Minimized first, so that the second command has to restore the window as well as find it.
    info->Iconize(true);
    frame->GetEventHandler()->ProcessEvent(show);
    EXPECT_EQ(1u, ViewsNamed("deviceInfo")) << "the open window is raised";
    EXPECT_FALSE(info->IsIconized());
    info->Close();
    // wxWidgets deletes a closed top-level window later, from the event loop, so the events run
    // before the views are counted.
    kqtest::FlushEvents();
    EXPECT_EQ(0u, ViewsNamed("deviceInfo"));
}
