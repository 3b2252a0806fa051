// The main frame's side of the command texts, the tools and the batch job:
// the frame runs what the dispatcher chooses, reads its tools and says when
// one cannot start, and a batch run ends the program whatever its frames hold.
#include <gtest/gtest.h>

#include "applicationtestsupport.h"
#include "common.wx/ui/kqxcommandevent.h"
#include "common.wx/ui/kqxdocmanager.h"
#include "core/inverterdocument.h"
#include "shell/mainframe.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <sys/stat.h>

namespace
{
using namespace MainFrameId;

// Shared ground for tests that each start their own application, since the command line and the
// files on disk must be settled before Start. The fixture's folders outlive the application, which
// is a local of the test body. The helpers keep no frame pointers; they search the global frame
// list anew on each call.
class MainFrameSide : public testing::Test
{
protected:
    // Needs at least one open frame, as it takes the front of the list unchecked. The cast gives
    // null if that frame is not a MainFrame.
    MainFrame* FirstFrame() { return wxDynamicCast(kqx::DocFrame::GetFrameList().front(), MainFrame); }

    // A first-family device file opened in a frame of its own; events are
    // left for the caller to process.
    InverterDocument* OpenDeviceFile(shelltest::ScopedApplication& application, const wxString& name)
    {
        const wxString file = dir.File(name);
        // Works on a copy, so a test may modify or save the document without touching the program
        // folder. A failed copy is reported but does not stop the helper, so callers check the
        // returned pointer.
        EXPECT_TRUE(wxCopyFile(folder.File("files", "@SIMULATOR@.mxp"), file));
        return wxDynamicCast(application.App().GetDocManager()->CreateDocument(file, wxDOC_SILENT), InverterDocument);
    }

    static MainFrame* FrameOf(wxDocument* document)
    {
        // A frame that is closing itself may still hold the document, so it is passed over. Null
        // means that no remaining frame shows the document.
        for (kqx::DocFrame* frame : kqx::DocFrame::GetFrameList())
            if (frame->GetDocument() == document && !frame->IsClosingItself())
                return wxDynamicCast(frame, MainFrame);
        return nullptr;
    }

    static size_t OpenFrames()
    {
        size_t count = 0;
        // wxWidgets deletes top-level windows late, so a closed frame can stay listed for a while.
        // Leaving those out makes zero mean that every frame has been closed or is on its way out.
        for (kqx::DocFrame* frame : kqx::DocFrame::GetFrameList())
            if (!frame->IsBeingDeleted())
                ++count;
        return count;
    }

    static void Post(MainFrame* frame, const wxString& text)
    {
        kqxCommandEvent command(text);
        // wxPostEvent queues a copy, so the local event may go out of scope. Flushing here means
        // the command has been handled when Post returns, and callers can check its effect at
        // once.
        wxPostEvent(frame, command);
        kqtest::FlushEvents();
    }

    kqtest::ScopedProgramFolder folder{true};
    kqtest::TempDir dir;
};
}

TEST_F(MainFrameSide, CommandTextsReachTheFrameOnlyWithADocument)
{
    shelltest::ScopedApplication application;
    ASSERT_TRUE(application.Start());
    kqtest::FlushEvents();
    MainFrame* free = FirstFrame();
    Post(free, "emptypanel");
    EXPECT_TRUE(free->GetLastPaneCommand().empty()) << "the welcome frame ignores every command";

    InverterDocument* document = OpenDeviceFile(application, "drive.mxp");
    ASSERT_NE(nullptr, document);
    kqtest::FlushEvents();
    MainFrame* frame = FrameOf(document);
    ASSERT_NE(nullptr, frame);
    Post(frame, "emptypanel");
    EXPECT_EQ("emptypanel", frame->GetLastPaneCommand());
    EXPECT_EQ("Schematic", frame->GetCentrePaneName());
    // Kept to compare by identity: the next command changes the remembered text but must leave
    // this very panel in place.
    const MainPanel* empty = frame->GetCentrePanel();
    Post(frame, "cockpit(1)");
    EXPECT_EQ("cockpit(1)", frame->GetLastPaneCommand()) << "remembered although nothing is shown";
    EXPECT_EQ(empty, frame->GetCentrePanel());
    Post(frame, "Scopepanel");
    EXPECT_EQ("cockpit(1)", frame->GetLastPaneCommand()) << "words are compared exactly";

    // Unchecked first, so that the check mark found afterwards can only come from the command.
    frame->GetMenuBar()->Check(SideBar, false);
    Post(frame, "setsidebarname(AmortisationSidebar)");
    EXPECT_EQ("AmortisationSidebar", frame->GetSideBarName());
    EXPECT_TRUE(frame->GetMenuBar()->IsChecked(SideBar));
    // The name set just before is not empty, so the empty result shows that this command was
    // carried out and not ignored.
    Post(frame, "setsidebarname(,)");
    EXPECT_EQ("", frame->GetSideBarName()) << "one empty argument names the side bar so";
}

TEST_F(MainFrameSide, ToolsAreReadAtTheDeveloperLevelAndATaskThatCannotStartSaysSo)
{
    const std::string marker = dir.File("ran").ToStdString();
    const wxString script = folder.Write("developer", "touch.sh", "#!/bin/sh\ntouch '" + marker + "'\n");
    ASSERT_EQ(0, chmod(script.mb_str(), 0755));
    // Below the heading, the Flash line is rejected, the blank line is skipped and the surplus
    // fourth field of Touch does no harm. Missing counts as valid although its script does not
    // exist, because that only shows when the tool is started. Two tools remain.
    folder.Write("developer", "tools.csv",
                 "Name;Type;Command\nFlash;Wait;flash.exe\n\nTouch;wait;developer/touch.sh;ignored\n"
                 "Missing;nowait;developer/missing.sh\n");
    shelltest::ScopedApplication application;
    ASSERT_TRUE(application.Start());
    kqtest::FlushEvents();
    MainFrame* frame = FirstFrame();
    application.App().SetAccessLevel(5);
    {
        // Each block has its own recorder, so its box count starts at zero.
        kqtest::ExpectMessageBoxes boxes;
        const wxArrayString tools = frame->LoadTools();
        ASSERT_EQ(2u, tools.size());
        EXPECT_TRUE(tools[0].StartsWith("Touch;"));
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_EQ("E1011 Error in line 2 in developer/tools.csv:\nname = 'Flash'\ntype = 'Wait'\ncommand = "
                  "'flash.exe'",
                  boxes.Boxes()[0].message);
    }
    {
        // The menu built at the developer level lists the valid tools.
        kqtest::ExpectMessageBoxes boxes;
        // The access level was raised after the first frame had built its menu, so a new frame is
        // needed to show the tools. The old pointer must not be used after this; the frame is
        // fetched again once the events have run.
        frame->RecreateFrame(false);
        kqtest::FlushEvents();
        frame = FirstFrame();
        ASSERT_NE(nullptr, frame);
        // The submenu's own item carries the first tool's id, as a submenu sends no command.
        wxMenuItem* tools = frame->GetMenuBar()->FindItem(8178);
        ASSERT_NE(nullptr, tools);
        ASSERT_NE(nullptr, tools->GetSubMenu());
        EXPECT_EQ("&Tools", tools->GetItemLabel());
        const wxMenuItemList& items = tools->GetSubMenu()->GetMenuItems();
        ASSERT_EQ(2u, items.size());
        // Ids run on from 8178 in list order and the rejected line uses none up: Touch gets 8178
        // and Missing 8179.
        EXPECT_EQ(8178, items[0]->GetId());
        EXPECT_EQ("Touch", items[0]->GetItemLabel());
        EXPECT_EQ(8179, items[1]->GetId());
        EXPECT_EQ("Missing", items[1]->GetItemLabel());
        EXPECT_EQ(1u, boxes.Boxes().size()) << "the invalid line is reported again";
    }
    const wxString before = wxGetCwd();
    {
        kqtest::ExpectMessageBoxes boxes;
        // With true the call returns only after the script has ended, so the marker can be checked
        // on the next line without waiting for events.
        EXPECT_TRUE(frame->StartTool("developer/touch.sh", true));
        EXPECT_TRUE(wxFileExists(marker)) << "the waiting tool ran to its end";
        EXPECT_EQ(before, wxGetCwd()) << "the program's working folder stays";
        EXPECT_FALSE(frame->StartTool("developer/missing.sh", false));
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_TRUE(boxes.Boxes()[0].message.StartsWith("E1012 ")) << boxes.Boxes()[0].message;
        EXPECT_NE(wxNOT_FOUND, boxes.Boxes()[0].message.Find("missing.sh"));
    }
}

TEST_F(MainFrameSide, AFailedBatchEndsEveryFrameWithoutASaveQuestion)
{
    // Not quiet: every box reaches the test's responder, and a save question would be seen.
    shelltest::ScopedApplication application({"-b", "-i", "COM98", "-x", "::" + dir.File("out.xml").ToStdString()});
    kqtest::ExpectMessageBoxes boxes;
    ASSERT_TRUE(application.Start());
    InverterDocument* document = OpenDeviceFile(application, "drive.mxp");
    ASSERT_NE(nullptr, document);
    // An unsaved change is what would normally bring up the save question on closing. It is made
    // before the event loop runs, while the batch still has its frames open.
    document->Modify(true);
    const wxDateTime saved = wxFileName(dir.File("drive.mxp")).GetModificationTime();
    ASSERT_TRUE(kqtest::RunEventsUntil([] { return OpenFrames() == 0; }, 20000)) << OpenFrames() << " frames open";
    EXPECT_EQ(1, application.App().ExitCode());
    EXPECT_FALSE(wxFileExists(dir.File("out.xml")));
    // Reports have one button; the save question would have three.
    for (const kqx::MessageBoxRequest& box : boxes.Boxes())
    {
        EXPECT_EQ(1u, box.buttons.size()) << "a question was asked: " << box.message;
        EXPECT_FALSE(box.message.Contains("communication thread")) << "the step fails at the port: " << box.message;
    }
    EXPECT_EQ(saved, wxFileName(dir.File("drive.mxp")).GetModificationTime()) << "the batch saves nothing unasked";
}

TEST_F(MainFrameSide, BatchModeWithoutAnInterfaceOrATaskEndsWithItsError)
{
    // The first case names a task but no interface, the second an interface but no task. The blank
    // after each number keeps a longer code, such as E1301, from matching.
    const struct
    {
        std::vector<std::string> arguments;
        const char* error;
    } cases[] = {{{"-b", "-r"}, "E130 "}, {{"-b", "-i", "COM98"}, "E131 "}};
    for (const auto& c : cases)
    {
        // Built anew on each pass and destroyed at its end, so the second case starts without
        // frames or an exit code from the first.
        shelltest::ScopedApplication application(c.arguments);
        kqtest::ExpectMessageBoxes boxes;
        ASSERT_TRUE(application.Start());
        ASSERT_TRUE(kqtest::RunEventsUntil([] { return OpenFrames() == 0; }, 20000)) << c.error;
        EXPECT_EQ(1, application.App().ExitCode()) << c.error;
        ASSERT_EQ(1u, boxes.Boxes().size()) << c.error;
        EXPECT_TRUE(boxes.Boxes()[0].message.StartsWith(c.error)) << boxes.Boxes()[0].message;
    }
}

TEST_F(MainFrameSide, WithoutTheBatchSwitchTheStepsRunOnAndTheFrameStays)
{
    // Written before the application exists, because its path goes into the command line.
    const wxString notFirmware = folder.Write("files", "broken.rec", "not an S-record file\n");
    shelltest::ScopedApplication application(
        {"-i", "COM98", "-u", notFirmware.ToStdString(), "-d", dir.File("notes.txt").ToStdString()});
    kqtest::ExpectMessageBoxes boxes;
    ASSERT_TRUE(application.Start());
    MainFrame* frame = FirstFrame();
    // The frame outlives the job here, so the wait is for the job to vanish and not for the
    // frames, as in the batch tests. The captured pointer stays usable for the checks below.
    ASSERT_TRUE(kqtest::RunEventsUntil([frame] { return frame->GetBatchJob() == nullptr; }, 20000));
    kqtest::FlushEvents();
    // Two reports in this order show that the failure of the first step did not keep the second
    // from running.
    ASSERT_EQ(2u, boxes.Boxes().size());
    EXPECT_TRUE(boxes.Boxes()[0].message.StartsWith("E121 ")) << boxes.Boxes()[0].message;
    EXPECT_TRUE(boxes.Boxes()[1].message.StartsWith("E132 ")) << boxes.Boxes()[1].message;
    EXPECT_EQ(1u, OpenFrames());
    // The failed steps leave the exit code at 0, whereas the failing runs with -b above end with
    // 1.
    EXPECT_EQ(0, application.App().ExitCode());
    EXPECT_EQ("Schematic", frame->GetCentrePaneName()) << "the log pane gave way to the welcome pane";
}
