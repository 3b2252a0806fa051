// The main frame with a document: it follows the document's states and acts
// once per state, builds menus and tool bar as the rules say, is re-created
// when the access level changes, closes with or without the save question,
// and lets a second frame go when it loses its document; a file document shows
// the page of its parameter set.
#include <gtest/gtest.h>

#include "applicationtestsupport.h"
#include "support/capturedstandarderror.h"
#include "support/serialsupport.h"
#include "support/userinput.h"
#include "common.wx/ui/kqxdocmanager.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/ui/kqxmessagedialog.h"
#include "common.wx/widgets/statusbar.h"
#include "control/controlitemtool.h"
#include "core/inverterdocument.h"
#include "shell/mainframe.h"
#include "frames/mainpanel.h"
#include "monitoring/actualvaluesframe.h"
#include "shell/schematicmainpanel.h"
#include "frames/tooldescriptor.h"
#include "shell/selectcomportdialog.h"
#include "shell/accessleveldialog.h"
#include "shell/schematicdialog.h"
#include "shell/inverterview.h"
#include "common.wx/ui/kqxcommandevent.h"
#include "common.wx/widgets/toolkitfunction.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>

#include <wx/display.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/toolbar.h>
#include <wx/arrstr.h>

namespace
{
using namespace MainFrameId;

// One damaged input for the tests that feed unreadable files. The name is used both as the file
// name to write and as the text the error box must contain, so it has to differ between rows.
struct DamagedFile
{
    // Points at a string literal in DamagedCopiesOf, so it outlives the vector that holds the row.
    const char* name;
    // Held as std::string with its length, since the content is binary and may contain zero bytes
    // that would end a C string early.
    std::string bytes;
};

// Damaged copies of a good parameter file: random bytes, empty, cut in half,
// only its head, and a text; none when the good file cannot be read.
std::vector<DamagedFile> DamagedCopiesOf(const wxString& goodFile)
{
    wxFile good(goodFile);
    // A file that did not open gives length 0 and so an empty buffer. The next test then returns
    // no rows, which the callers assert against; otherwise their loops would run zero times and
    // pass without checking anything.
    std::string bytes(static_cast<size_t>(good.IsOpened() ? good.Length() : 0), '\0');
    if (bytes.empty() || good.Read(bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        return {};
    // 4096 bytes that look random but are the same on every run, so a failure can be repeated. The
    // first three are 13, 151 and 38: for i = 2, 15838 + 13 = 15851, and 15851 % 251 = 38. The
    // sequence repeats after 251 bytes and stays within 0 to 250.
    std::string noise(4096, '\0');
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 7919 + 13) % 251);
    // The rows fail at different depths: wrong content from the first byte, no content, a valid
    // start that breaks off, a bare start, and readable text. substr(0, 16) takes at most 16
    // bytes, so a shorter good file would be taken whole instead of raising an error.
    return {{"random.mxp", noise},
            {"empty.mxp", ""},
            {"truncated.mxp", bytes.substr(0, bytes.size() / 2)},
            {"header.mxp", bytes.substr(0, 16)},
            {"text.mxp", "Motor 4 kW, 400 V\n"}};
}

using shelltest::ChangeLevelAsAUser;
using shelltest::WaitForReadyFrame;

// Fixture that gives each test its own program folder, temporary folder and started application.
// The helpers find frames, menus and tools afresh from the live windows, because frames are
// replaced or destroyed while a test runs and a pointer kept from earlier may be stale.
class MainFrameTest : public testing::Test
{
protected:
    // A fatal failure here makes the framework skip the test body, so the tests can rely on a
    // running application.
    void SetUp() override { ASSERT_TRUE(application.Start()); }

    // The list must not be empty, since front() on an empty list is undefined; tests that close
    // the last frame check the list itself instead. The cast gives null when the first frame is of
    // another type, which callers assert.
    MainFrame* FirstFrame() { return wxDynamicCast(kqx::DocFrame::GetFrameList().front(), MainFrame); }

    // A first-family device file: a document of the drive kind without a port.
    InverterDocument* OpenDeviceFile(const wxString& name)
    {
        // Works on a copy under the given name, so several documents can be open at once with
        // different paths, and nothing a test does to a document reaches the file in the program
        // folder.
        const wxString file = dir.File(name);
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns one. After a failed copy the caller still stops at its own null
        // check.
        EXPECT_TRUE(wxCopyFile(folder.File("files", "@SIMULATOR@.mxp"), file));
        wxDocument* document = application.App().GetDocManager()->CreateDocument(file, wxDOC_SILENT);
        // Lets the frame catch up with its new document before the caller looks for it with
        // FrameOf.
        kqtest::FlushEvents();
        return wxDynamicCast(document, InverterDocument);
    }

    // Finds the living frame of a document. After RecreateFrame the old frame can still be in the
    // list for a while; skipping the frames that are closing themselves makes the result the
    // successor. Null means that no such frame exists, and the tests check for it before use.
    static MainFrame* FrameOf(wxDocument* document)
    {
        for (kqx::DocFrame* frame : kqx::DocFrame::GetFrameList())
            if (frame->GetDocument() == document && !frame->IsClosingItself())
                return wxDynamicCast(frame, MainFrame);
        return nullptr;
    }

    // The ids of a menu's items, separators as MainFrameId::Separator.
    static std::vector<int> MenuIds(wxMenu* menu)
    {
        // Keeps the menu's order, so comparing with a rule's list checks order and separators as
        // well as which items are there.
        std::vector<int> ids;
        for (wxMenuItem* item : menu->GetMenuItems())
            ids.push_back(item->IsSeparator() ? Separator : item->GetId());
        return ids;
    }

    // Null means that the menu bar has no such menu, which some tests expect. The not-found value
    // is negative and has to be caught before the cast to size_t, where it would become a huge
    // index.
    static wxMenu* MenuTitled(MainFrame* frame, const wxString& title)
    {
        const int index = frame->GetMenuBar()->FindMenu(title);
        return index == wxNOT_FOUND ? nullptr : frame->GetMenuBar()->GetMenu(static_cast<size_t>(index));
    }

    // The tool bar's entries as the rules name them.
    static std::vector<int> ToolIds(MainFrame* frame)
    {
        std::vector<int> ids;
        wxToolBar* toolBar = frame->GetToolBar();
        // A frame without a tool bar gives an empty list, because the null check is part of the
        // loop condition.
        for (size_t i = 0; toolBar && i < toolBar->GetToolsCount(); ++i)
        {
            const wxToolBarToolBase* tool = toolBar->GetToolByPos(static_cast<int>(i));
            ids.push_back(tool->IsSeparator() ? Separator : tool->GetId());
        }
        return ids;
    }

    // Turns the rule's textual entries into ids that can be compared with ToolIds. For instance
    // the entries "|", "refresh", "autowrite" become Separator, RefreshControl, AutoWriteCheckBox.
    // Any other entry is taken as a tool name and gets its id from ToolDescriptor, so the test
    // holds no second table of ids.
    static std::vector<int> ExpectedToolIds(const MainFrameFacts& facts)
    {
        std::vector<int> ids;
        for (const wxString& entry : ToolBarEntries(facts))
        {
            if (entry == "|")
                ids.push_back(Separator);
            else if (entry == "refresh")
                ids.push_back(RefreshControl);
            else if (entry == "autowrite")
                ids.push_back(AutoWriteCheckBox);
            else
                ids.push_back(ToolDescriptor(entry).GetId());
        }
        return ids;
    }

    // GTK keeps an entry that went to the tool bar's overflow where it would
    // stand, but marks it and its tool item as not to be drawn.
    static bool IsDrawnInTheBar(wxWindow* control)
    {
        using ChildVisible = int (*)(void*);
        using ParentOf = void* (*)(void*);
        // Looked up in the GTK library that is already loaded into the process, so the test needs
        // no GTK headers. If a function is missing the answer is false, and the caller's
        // expectation fails instead of passing unchecked.
        const auto childVisible = reinterpret_cast<ChildVisible>(dlsym(RTLD_DEFAULT, "gtk_widget_get_child_visible"));
        const auto parentOf = reinterpret_cast<ParentOf>(dlsym(RTLD_DEFAULT, "gtk_widget_get_parent"));
        if (!childVisible || !parentOf)
            return false;
        void* bar = control->GetParent()->GetHandle();
        // The flag belongs to one widget and is not passed down to its children. A control can
        // carry it while the tool item around it does not, so the walk checks each widget from the
        // control up to, but not including, the bar.
        for (void* widget = control->GetHandle(); widget && widget != bar; widget = parentOf(widget))
            if (!childVisible(widget))
                return false;
        return true;
    }

    // The order of these three members matters: they are built from top to bottom and destroyed in
    // reverse. The application therefore starts after its folders exist and is gone before they
    // are removed.
    kqtest::ScopedProgramFolder folder{true};
    kqtest::TempDir dir;
    shelltest::ScopedApplication application;
};

TEST_F(MainFrameTest, WithoutADocumentTheFrameShowsTheWelcomePaneAndItsStaticMenus)
{
    MainFrame* frame = FirstFrame();
    ASSERT_NE(nullptr, frame);
    // The welcome pane is put up during idle processing, not in the frame's constructor, so events
    // have to run before its name can be checked.
    kqtest::FlushEvents();
    EXPECT_EQ("Schematic", frame->GetCentrePaneName()) << "the first idle cycle shows the welcome pane";
    // The window manager maps the frame in steps; it ends at its full size.
    EXPECT_TRUE(kqtest::RunEventsUntil([frame] { return frame->GetSize() == frame->FromDIP(wxSize(1200, 820)); }))
        << frame->GetSize().x << " x " << frame->GetSize().y;
    // Sizes go through FromDIP on both sides of the comparison, so the test also holds on a
    // display with a scale other than 100 %.
    EXPECT_EQ(frame->FromDIP(wxSize(700, 500)), frame->GetMinSize());
    EXPECT_TRUE(frame->GetMenuBar()->IsChecked(SideBar)) << "checked without saved settings";
    EXPECT_TRUE(frame->GetMenuBar()->IsChecked(TaskBar));
    EXPECT_EQ(nullptr, frame->GetMenuBar()->FindItem(DisconnectToggle)) << "level 2 has no Disconnect";
    EXPECT_EQ(nullptr, frame->GetToolBar());
    EXPECT_EQ(5u, frame->GetMenuBar()->GetMenuCount()) << "File, Device, Extra, Window and Help";
    kqtest::SaveScreenshot(frame, "mainframe_welcome");
}

TEST_F(MainFrameTest, TheFrameFollowsItsDocumentThroughTheStatesAndActsOncePerState)
{
    InverterDocument* document = OpenDeviceFile("drive.mxp");
    ASSERT_NE(nullptr, document);
    MainFrame* frame = FrameOf(document);
    ASSERT_NE(nullptr, frame);
    // The list of acted states starts with 10 because opening the file has already taken the frame
    // to ready. The steps below append to this list, which is why the later comparison begins with
    // it.
    EXPECT_EQ(std::vector<int>{10}, frame->GetActedStates()) << "a file is ready at once";
    EXPECT_NE(nullptr, frame->GetToolBar());

    struct Step
    {
        int state;
        const char* pane;
    };
    // Takes the document back to connecting, on through 7, and to ready again, with the pane the
    // frame must show in each state.
    for (const Step step : {Step{5, "Connect"}, Step{7, "Schematic"}, Step{10, "Schematic"}})
    {
        document->SetState(step.state);
        // Called twice on purpose. The second call finds an unchanged state and must do nothing;
        // if it acted again, the list checked after the loop would hold 5, 5, 7, 7 and so on
        // instead of one entry per change.
        frame->UpdateFromDocument();
        frame->UpdateFromDocument();
        EXPECT_EQ(step.pane, frame->GetCentrePaneName()) << step.state;
        if (step.state == 5)
            kqtest::SaveScreenshot(frame, "mainframe_connecting");
    }
    EXPECT_EQ((std::vector<int>{10, 5, 7, 10}), frame->GetActedStates());
    // Compares the panel's address before and after one more update in state 10. A rebuilt layout
    // would put another panel in the centre, and the user would lose what the old one showed.
    const MainPanel* cockpit = frame->GetCentrePanel();
    frame->UpdateFromDocument();
    EXPECT_EQ(cockpit, frame->GetCentrePanel()) << "ready twice in a row builds the layout once";

    // A failed connection reports E122 once and closes the document.
    kqtest::ExpectMessageBoxes boxes;
    // The box collector has to exist before this point, since the message is raised inside the
    // next UpdateFromDocument. That call is again made twice, and the count of one box shows that
    // the error is not repeated.
    document->SetState(1);
    frame->UpdateFromDocument();
    frame->UpdateFromDocument();
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_TRUE(boxes.Boxes().front().message.StartsWith("E122")) << boxes.Boxes().front().message;
    // The document is not required to be gone when UpdateFromDocument returns. It may close during
    // later event handling, so the test waits for the manager's list to become empty.
    ASSERT_TRUE(kqtest::RunEventsUntil(
        [this] { return application.App().GetDocManager()->GetDocuments().empty(); }));
    // Losing the document must not close the last frame. It drops its tool bar and goes back to
    // the welcome pane, the same condition as after a start without a file.
    EXPECT_EQ(frame, FirstFrame()) << "the only frame stays, free";
    EXPECT_EQ("Schematic", frame->GetCentrePaneName());
    EXPECT_EQ(nullptr, frame->GetToolBar());
}

TEST_F(MainFrameTest, AFileDocumentShowsThePageOfItsParameterSetInTheCentre)
{
    // Created before the file is opened, so a box raised while the document loads or the page is
    // built is recorded as well.
    kqtest::ExpectMessageBoxes boxes;
    InverterDocument* document = OpenDeviceFile("drive.mxp");
    ASSERT_NE(nullptr, document);
    MainFrame* frame = FrameOf(document);
    ASSERT_NE(nullptr, frame);
    // The path is asked for in Unix form, so the comparison does not depend on the platform's
    // separator.
    EXPECT_EQ("schematics/standard.xml", document->GetSchematicFile().GetFullPath(wxPATH_UNIX));
    EXPECT_EQ("Schematic", frame->GetCentrePaneName());
    // The pane name alone would not do here: the welcome pane is called "Schematic" too. The cast
    // and the checks below tell the parameter set's page from it.
    auto* page = dynamic_cast<SchematicMainPanel*>(frame->GetCentrePanel());
    ASSERT_NE(nullptr, page);
    // The page itself, not an empty pane: its picture and the set's rows.
    EXPECT_EQ("Parameter set", page->GetName());
    EXPECT_TRUE(page->GetImage().IsOk());
    // At least four items are required, which a page that failed to load its rows would not reach.
    EXPECT_LT(3u, page->GetItems().size());
    // The message after << is evaluated only when the check fails, that is, when there is at least
    // one box, so the index 0 is valid there.
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes()[0].message;
    kqtest::SaveScreenshot(frame, "mainframe_file_document");
}

TEST_F(MainFrameTest, MenusAndToolBarFollowTheRulesForTheDocumentAndTheLevel)
{
    // 2 lies below the limit of 3 at which the Administration menu and Disconnect appear, 3 lies
    // on it and 5 above it.
    for (const int level : {2, 3, 5})
    {
        SCOPED_TRACE(level);
        application.App().SetAccessLevel(level);
        InverterDocument* document = OpenDeviceFile(wxString::Format("drive%d.mxp", level));
        ASSERT_NE(nullptr, document);
        MainFrame* frame = FrameOf(document);
        ASSERT_NE(nullptr, frame);
        // The document opened in a frame that may have been built for an earlier level. Menus are
        // chosen when a frame is built, so it is built anew for the level just set.
        frame->RecreateFrame(true);
        kqtest::FlushEvents();
        // The old pointer must not be used after RecreateFrame, because that frame is going away.
        // The document is the fixed point from which the new frame is found.
        frame = FrameOf(document);
        ASSERT_NE(nullptr, frame);
        // The expected lists below are computed from these facts. The level in them is therefore
        // first compared with the one that was set; otherwise wrong facts would produce wrong
        // lists on both sides that still agree.
        const MainFrameFacts facts = frame->GatherFacts();
        EXPECT_EQ(level, facts.accessLevel);
        EXPECT_EQ(ExpectedToolIds(facts), ToolIds(frame));
        wxMenu* selection = MenuTitled(frame, "Selection");
        ASSERT_NE(nullptr, selection);
        EXPECT_EQ(SelectionMenuItems(facts), MenuIds(selection));
        wxMenu* administration = MenuTitled(frame, "Administration");
        EXPECT_EQ(level >= 3, administration != nullptr);
        if (administration)
            EXPECT_EQ(AdministrationMenuItems(facts), MenuIds(administration));
        EXPECT_EQ(level >= 3, frame->GetMenuBar()->FindItem(DisconnectToggle) != nullptr);
        // Every command the frame offers does something.
        for (const auto& [id, enabled] : CommandEnables(facts))
            if (wxMenuItem* item = frame->GetMenuBar()->FindItem(id))
                EXPECT_EQ(enabled, item->IsEnabled()) << id;
        kqtest::SaveScreenshot(frame, wxString::Format("mainframe_file_level%d", level));
        // Closed by force, so no save question can interrupt the loop. The events are then run so
        // that the next level starts without this document.
        application.App().GetDocManager()->CloseDocument(document, true);
        kqtest::FlushEvents();
    }
}

TEST_F(MainFrameTest, ALevelChangeRecreatesTheFrameWithItsDocumentPaneAndSideBarName)
{
    InverterDocument* document = OpenDeviceFile("drive.mxp");
    ASSERT_NE(nullptr, document);
    MainFrame* old = FrameOf(document);
    ASSERT_NE(nullptr, old);
    // Two settings are moved away from their first values, a name for the side bar and an
    // unchecked task bar. Had they been left alone, a frame built with defaults would look the
    // same as one that took them over.
    old->SetSideBarName("Pumps");
    old->GetMenuBar()->Check(TaskBar, false);
    application.App().SetAccessLevel(3);
    old->RecreateFrame(true);
    // For a moment the old and the new frame can exist together. Once the list holds one frame,
    // FirstFrame can be used, and the check that it is not the old one shows that the right one
    // survived.
    ASSERT_TRUE(kqtest::RunEventsUntil([] { return kqx::DocFrame::GetFrameList().size() == 1; }));
    MainFrame* frame = FirstFrame();
    ASSERT_NE(old, frame);
    EXPECT_EQ(document, frame->GetDocument());
    // The document must know its new frame too. If its first view still pointed at the old frame,
    // later work through the view would reach a destroyed window.
    EXPECT_EQ(frame, document->GetFirstView()->GetFrame()) << "the main view moved";
    EXPECT_EQ("Pumps", frame->GetSideBarName());
    EXPECT_EQ("Schematic", frame->GetCentrePaneName()) << "the cockpit is back";
    EXPECT_FALSE(frame->GetMenuBar()->IsChecked(TaskBar));
    EXPECT_NE(nullptr, frame->GetMenuBar()->FindItem(DisconnectToggle)) << "built for level 3";
    auto* statusBar = wxDynamicCast(frame->GetStatusBar(), kqx::StatusBar);
    ASSERT_NE(nullptr, statusBar);
    ASSERT_NE(nullptr, statusBar->FindTextField(AccessLevelField));
    // The status bar text is built for the level as well: level 3 is shown as "OEM".
    EXPECT_EQ("OEM", statusBar->FindTextField(AccessLevelField)->GetValue());
}

TEST_F(MainFrameTest, ClosingAsksToSaveAModifiedDocumentAndStaysWhenTheUserCancels)
{
    InverterDocument* document = OpenDeviceFile("drive.mxp");
    ASSERT_NE(nullptr, document);
    MainFrame* frame = FrameOf(document);
    ASSERT_NE(nullptr, frame);
    // Marking the document modified is what brings up the save question; the next test closes the
    // same kind of document without it and expects no box.
    document->Modify(true);
    {
        kqtest::ExpectMessageBoxes boxes;
        // wxID_ABORT is the answer that keeps the document open. The close is then vetoed, which
        // Close(false) reports by returning false.
        boxes.Answer(wxID_ABORT);
        EXPECT_FALSE(frame->Close(false));
        EXPECT_EQ(1u, boxes.Boxes().size()) << "the save question";
    }
    // A close that had been postponed instead of vetoed would take effect here, so the document
    // and the frame count are checked after the events have run.
    kqtest::FlushEvents();
    EXPECT_EQ(document, frame->GetDocument()) << "the user kept the document";
    ASSERT_EQ(1u, kqx::DocFrame::GetFrameList().size());
    {
        // A new collector for the second attempt, so its count starts from zero and shows that the
        // question is asked again after a cancelled close.
        kqtest::ExpectMessageBoxes boxes;
        boxes.Answer(wxID_CLOSE);
        frame->Close(false);
        EXPECT_EQ(1u, boxes.Boxes().size());
    }
    // Top-level windows are destroyed later in the event loop, not inside Close, so the frame list
    // is polled until it is empty.
    ASSERT_TRUE(kqtest::RunEventsUntil([] { return kqx::DocFrame::GetFrameList().empty(); }));
    EXPECT_TRUE(application.App().GetDocManager()->GetDocuments().empty());
}

TEST_F(MainFrameTest, AnUnmodifiedDocumentClosesWithoutAQuestion)
{
    InverterDocument* document = OpenDeviceFile("drive.mxp");
    ASSERT_NE(nullptr, document);
    MainFrame* frame = FrameOf(document);
    ASSERT_NE(nullptr, frame);
    // Without an answer set up, since no box may come. The count is read after the frame has gone,
    // so a question asked late in the closing would be caught too.
    kqtest::ExpectMessageBoxes boxes;
    frame->Close(false);
    ASSERT_TRUE(kqtest::RunEventsUntil([] { return kqx::DocFrame::GetFrameList().empty(); }));
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(MainFrameTest, ASecondFrameClosesWhenItLosesItsDocumentAndTheLastOneTurnsFree)
{
    // The first file goes into the free frame from the start, and the second needs a frame of its
    // own, which the comparison of the two pointers confirms.
    InverterDocument* one = OpenDeviceFile("one.mxp");
    InverterDocument* two = OpenDeviceFile("two.mxp");
    ASSERT_NE(nullptr, one);
    ASSERT_NE(nullptr, two);
    MainFrame* first = FrameOf(one);
    MainFrame* second = FrameOf(two);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    ASSERT_NE(first, second);
    kqtest::SaveScreenshot(second, "mainframe_second_frame");

    // The order matters: with two frames open, the one that loses its document is surplus and
    // goes. The same call for the other document below meets the last frame, which has to stay.
    application.App().GetDocManager()->CloseDocument(two, true);
    ASSERT_TRUE(kqtest::RunEventsUntil([] { return kqx::DocFrame::GetFrameList().size() == 1; }));
    EXPECT_EQ(first, FirstFrame());

    application.App().GetDocManager()->CloseDocument(one, true);
    // Nothing disappears from the frame list this time, so there is no change to wait for. Running
    // the events gives a wrong close the chance to happen before the count is checked.
    kqtest::FlushEvents();
    ASSERT_EQ(1u, kqx::DocFrame::GetFrameList().size());
    EXPECT_EQ(first, FirstFrame());
    EXPECT_FALSE(first->HasDocument());
    EXPECT_EQ("Schematic", first->GetCentrePaneName()) << "the welcome pane";
    EXPECT_EQ(nullptr, first->GetToolBar());
    EXPECT_EQ(wxNOT_FOUND, first->GetMenuBar()->FindMenu("Selection"));
    auto* statusBar = wxDynamicCast(first->GetStatusBar(), kqx::StatusBar);
    ASSERT_NE(nullptr, statusBar);
    EXPECT_EQ(0, statusBar->GetConnectionState()) << "no device";

    // Repeats the loss of the document on a frame that already has none. Being the last frame has
    // to protect it in this case too, or the program would end by itself.
    first->SetDocument(nullptr);
    EXPECT_FALSE(first->IsClosingItself()) << "the last frame stays";
}
TEST_F(MainFrameTest, ExitClosesEveryFrameUntilTheUserKeepsADocument)
{
    InverterDocument* one = OpenDeviceFile("one.mxp");
    InverterDocument* two = OpenDeviceFile("two.mxp");
    InverterDocument* three = OpenDeviceFile("three.mxp");
    ASSERT_TRUE(one && two && three);
    MainFrame* kept = FrameOf(two);
    MainFrame* current = FrameOf(three);
    ASSERT_TRUE(kept && current && FrameOf(one));
    // The one modified document sits neither in the first frame nor in the one that receives Exit,
    // so the command has to reach frames other than its own to pass.
    two->Modify(true);
    wxCommandEvent exit(wxEVT_MENU, Exit);
    {
        kqtest::ExpectMessageBoxes boxes;
        boxes.Answer(wxID_ABORT);
        // Sends the menu command straight to the frame, so no menu has to be opened. The
        // unmodified documents close without a box, which leaves exactly one question.
        current->GetEventHandler()->ProcessEvent(exit);
        EXPECT_EQ(1u, boxes.Boxes().size()) << "the save question of the modified document";
    }
    // The frames of one and three go, while the answer keeps the frame of two. The program must go
    // on running with that frame and its document intact.
    ASSERT_TRUE(kqtest::RunEventsUntil([] { return kqx::DocFrame::GetFrameList().size() == 1; }));
    EXPECT_EQ(kept, FirstFrame()) << "the document the user kept";
    EXPECT_EQ(two, kept->GetDocument());
    {
        kqtest::ExpectMessageBoxes boxes;
        boxes.Answer(wxID_CLOSE);
        // The same event is sent again, now to the frame that was kept. With wxID_CLOSE as the
        // answer the last document goes as well, and no frame is left.
        kept->GetEventHandler()->ProcessEvent(exit);
        EXPECT_EQ(1u, boxes.Boxes().size());
    }
    ASSERT_TRUE(kqtest::RunEventsUntil([] { return kqx::DocFrame::GetFrameList().empty(); }));
    EXPECT_TRUE(application.App().GetDocManager()->GetDocuments().empty());
}
TEST_F(MainFrameTest, AFailedConnectClosesItsOwnDocumentWhileAnotherWindowIsCurrent)
{
    InverterDocument* other = OpenDeviceFile("other.mxp");
    InverterDocument* failing = OpenDeviceFile("failing.mxp");
    ASSERT_TRUE(other && failing);
    MainFrame* frame = FrameOf(failing);
    ASSERT_NE(nullptr, frame);
    // State 5 is the one that shows the Connect pane, so the document is in the middle of
    // connecting when the other window becomes current.
    failing->SetState(5);
    frame->UpdateFromDocument();
    // The user went back to the other window while the connect was trying.
    application.App().GetDocManager()->ActivateView(FrameOf(other)->GetMainView());
    // Confirms the setup: if the failing document were still current, closing the current document
    // would happen to be right, and the test would prove nothing.
    ASSERT_EQ(other, application.App().GetDocManager()->GetCurrentDocument());
    kqtest::ExpectMessageBoxes boxes;
    failing->SetState(1);
    frame->UpdateFromDocument();
    // Exactly one error is expected although the frame that reports it is not the active one.
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_TRUE(boxes.Boxes().front().message.StartsWith("E122")) << boxes.Boxes().front().message;
    ASSERT_TRUE(kqtest::RunEventsUntil([] { return kqx::DocFrame::GetFrameList().size() == 1; }));
    const wxList& documents = application.App().GetDocManager()->GetDocuments();
    // One document being left is not enough; it has to be the other one, still attached to its
    // frame. Closing by way of the current document would leave the failing one here.
    ASSERT_EQ(1u, documents.size());
    EXPECT_EQ(other, documents.front()) << "the other window keeps its document";
    EXPECT_EQ(other, FirstFrame()->GetDocument());
}

TEST_F(MainFrameTest, AFileThatCannotBeReadShowsItsErrorWithNoNewWindowAndLeavesNone)
{
    InverterDocument* open = OpenDeviceFile("open.mxp");
    ASSERT_NE(nullptr, open);
    MainFrame* current = FrameOf(open);
    ASSERT_NE(nullptr, current);
    // Uses the copy that has just opened without trouble, so the damage done here is the reason
    // why the rows cannot be read.
    const std::vector<DamagedFile> rows = DamagedCopiesOf(dir.File("open.mxp"));
    ASSERT_FALSE(rows.empty());
    for (const DamagedFile& row : rows)
    {
        const wxString path = dir.Write(row.name, row.bytes);
        // Collects the titles of the shown frames at the moment the box is requested. With one
        // frame and one box the list holds one title. A second visible frame adds another, and so
        // does a second box, so the single comparison below rules out both.
        std::vector<wxString> shownAtTheBox;
        // Answers the request without showing a dialog. The lambda refers to locals of this loop
        // round, so the previous responder has to be put back before the round ends.
        kqx::MessageBoxResponder previous = kqx::SetMessageBoxResponder([&](const kqx::MessageBoxRequest& box) {
            for (kqx::DocFrame* frame : kqx::DocFrame::GetFrameList())
                if (frame->IsShown())
                    shownAtTheBox.push_back(frame->GetTitle());
            EXPECT_TRUE(box.message.Contains(row.name)) << "the box names the file: " << box.message;
            return wxID_CLOSE;
        });
        EXPECT_EQ(nullptr, application.App().GetDocManager()->CreateDocument(path, wxDOC_SILENT)) << row.name;
        kqx::SetMessageBoxResponder(previous);
        EXPECT_EQ(std::vector<wxString>{current->GetTitle()}, shownAtTheBox)
            << row.name << ": the box stands over the window the user works in, no empty one";
        // A frame may have been created hidden for the document that failed. It must be gone in
        // the end as well, which leaves the frame the user started with.
        EXPECT_TRUE(kqtest::RunEventsUntil([] { return kqx::DocFrame::GetFrameList().size() == 1; })) << row.name;
        EXPECT_EQ(current, FirstFrame());
    }
}

// The tools of the bar whose rectangle does not lie wholly inside the bar, or
// that GTK moved to its overflow menu, named by their label or control.
std::vector<std::string> ToolsOutsideTheBar(wxToolBar* toolBar)
{
    // GTK writes the rectangle through a pointer, so the order and type of these four ints must
    // match its own allocation structure. Changing them would give wrong values or write outside
    // the variable.
    struct Allocation
    {
        int x, y, width, height;
    };
    using TypeOf = unsigned long (*)();
    using IsA = int (*)(void*, unsigned long);
    using ChildOf = void* (*)(void*);
    using CountOf = int (*)(void*);
    using NthOf = void* (*)(void*, int);
    using AllocationOf = void (*)(void*, Allocation*);
    using FlagOf = int (*)(void*);
    const auto toolbarType = kqx::ToolkitFunction<TypeOf>("gtk_toolbar_get_type");
    const auto binType = kqx::ToolkitFunction<TypeOf>("gtk_bin_get_type");
    const auto isA = kqx::ToolkitFunction<IsA>("g_type_check_instance_is_a");
    const auto binChild = kqx::ToolkitFunction<ChildOf>("gtk_bin_get_child");
    const auto count = kqx::ToolkitFunction<CountOf>("gtk_toolbar_get_n_items");
    const auto nth = kqx::ToolkitFunction<NthOf>("gtk_toolbar_get_nth_item");
    const auto allocationOf = kqx::ToolkitFunction<AllocationOf>("gtk_widget_get_allocation");
    const auto childVisible = kqx::ToolkitFunction<FlagOf>("gtk_widget_get_child_visible");
    const auto visible = kqx::ToolkitFunction<FlagOf>("gtk_widget_get_visible");
    std::vector<std::string> outside;
    // Reports a text instead of an empty list. The caller takes an empty list as success, so a
    // missing function would otherwise look like a bar in which all tools fit.
    if (!toolbarType || !binType || !isA || !binChild || !count || !nth || !allocationOf || !childVisible || !visible)
    {
        outside.push_back("(the toolkit's functions are missing)");
        return outside;
    }
    void* bar = toolBar->GetHandle();
    // The window's handle can be a container with the actual tool bar as its single child. In that
    // case the search goes one level down.
    if (bar && isA(bar, binType()))
        bar = binChild(bar);
    // The loop below uses one index for both the GTK items and the wxWidgets tools. With different
    // counts a tool would be judged by another tool's rectangle, so the function stops here with a
    // message.
    if (!bar || !isA(bar, toolbarType()) || count(bar) != static_cast<int>(toolBar->GetToolsCount()))
    {
        outside.push_back("(the bar's items do not match its tools)");
        return outside;
    }
    Allocation barRect{};
    allocationOf(bar, &barRect);
    for (int i = 0; i < count(bar); ++i)
    {
        const wxToolBarToolBase* tool = toolBar->GetToolByPos(i);
        // Separators take up positions and must be counted in the index, but a hidden one takes
        // nothing from the user.
        if (tool->IsSeparator())
            continue;
        void* item = nth(bar, i);
        Allocation rect{};
        allocationOf(item, &rect);
        // The position is tested horizontally, and an edge that just touches counts as inside.
        // With a bar from 0 to 1024, an item at 984 with width 40 ends at 1024 and fits; at 985 it
        // ends at 1025 and is reported. The two flags catch items in the overflow, which can keep
        // a rectangle that looks right.
        const bool inside = visible(item) && childVisible(item) && rect.width > 0 && rect.x >= barRect.x &&
                            rect.x + rect.width <= barRect.x + barRect.width;
        // An embedded control is named by its window name, since a tool that holds a control need
        // not have a label.
        if (!inside)
            outside.push_back((tool->IsControl() ? tool->GetControl()->GetName() : tool->GetLabel()).utf8_string());
    }
    return outside;
}

TEST_F(MainFrameTest, EveryToolLiesInsideTheBarAtEveryLevelFrom1024PixelsWide)
{
    // A document bound to a drive (the simulator's) has the longest bar; the
    // overflow menu would hide the refresh control and the AutoWrite box.
    for (const int level : {2, 3, 4, 5})
    {
        application.App().SetAccessLevel(level);
        auto* document = wxDynamicCast(
            application.App().GetDocManager()->CreateDocument(folder.File("files", "@SIMULATOR@.mxp"), wxDOC_SILENT),
            InverterDocument);
        ASSERT_NE(nullptr, document);
        MainFrame* frame = nullptr;
        // The frame is looked up again in each poll, because it can change while the drive
        // connects. Readiness alone is not enough: the tool bar is what this test measures, so it
        // has to exist too.
        ASSERT_TRUE(kqtest::RunEventsUntil([&] {
            frame = FrameOf(document);
            return frame && document->GetState() == InverterDocument::StateReady && frame->GetToolBar();
        }));
        kqtest::WaitUntilPlaced(frame);
        for (const int width : {1024, 1280})
        {
            SCOPED_TRACE(wxString::Format("level %d, %d px", level, width).ToStdString());
            // Moved to the upper left corner along with the resize, to leave as much room as
            // possible to the right for the width asked for.
            frame->SetSize(0, 0, width, 768);
            // The window manager applies the size later. Measuring before that would judge the
            // tools by the previous width.
            ASSERT_TRUE(kqtest::RunEventsUntil([&] { return frame->GetSize().GetWidth() == width; }));
            kqtest::WaitUntilPlaced(frame);
            kqtest::FlushEvents();
            wxToolBar* toolBar = frame->GetToolBar();
            ASSERT_NE(nullptr, toolBar);
            // Gives the bar up to two seconds to lay itself out. The comparison after it repeats
            // the measurement so that a failure prints the names of the tools that do not fit.
            EXPECT_TRUE(kqtest::RunEventsUntil([&] { return ToolsOutsideTheBar(frame->GetToolBar()).empty(); }, 2000));
            EXPECT_EQ(std::vector<std::string>(), ToolsOutsideTheBar(frame->GetToolBar()));
            kqtest::SaveScreenshot(frame, wxString::Format("mainframe_toolbar_level%d_%d", level, width));
        }
        application.App().GetDocManager()->CloseDocument(document, true);
        kqtest::FlushEvents();
    }
}

TEST_F(MainFrameTest, EveryFrameOpensWhollyOnTheWorkArea)
{
    // Without a stored place: the first frame, a second one beside it for a
    // drive, and a third, each with its title bar and status bar on the screen.
    std::vector<InverterDocument*> documents;
    // The first document takes the frame that was there from the start and the next two open their
    // own, which gives the three frames asserted after the loop.
    for (int i = 0; i < 3; ++i)
    {
        documents.push_back(OpenDeviceFile(wxString::Format("drive%d.mxp", i)));
        ASSERT_NE(nullptr, documents.back());
    }
    ASSERT_EQ(3u, kqx::DocFrame::GetFrameList().size());
    for (kqx::DocFrame* frame : kqx::DocFrame::GetFrameList())
    {
        kqtest::WaitUntilPlaced(frame);
        kqtest::FlushEvents();
        // The area is that of the display the frame is on, without the space the desktop keeps for
        // panels, so a frame hidden partly behind a panel fails as well.
        const wxRect area = wxDisplay(frame).GetClientArea();
        const wxRect rect = frame->GetScreenRect();
        EXPECT_TRUE(area.Contains(rect)) << frame->GetTitle() << " at " << rect.x << "," << rect.y << " " << rect.width
                                         << "x" << rect.height;
        ASSERT_NE(nullptr, frame->GetStatusBar());
        // The status bar is checked by its own rectangle on the screen. It lies at the lower edge,
        // the first part to be lost when a frame opens too low or too high for the area.
        const wxRect status = frame->GetStatusBar()->GetScreenRect();
        EXPECT_TRUE(area.Contains(status)) << frame->GetTitle();
    }
}

TEST_F(MainFrameTest, AtItsFirstWidthTheToolBarShowsItsAutoWriteBoxAtEveryLevel)
{
    // A document bound to a drive (the simulator's) has the longest bar: the
    // refresh control and the AutoWrite box at its end, at the higher levels
    // also Disconnect. The tool overflow is no place for the AutoWrite box.
    for (const int level : {2, 5})
    {
        // Unlike the test with fixed widths, this one leaves the size alone: what counts is the
        // width the frame chooses by itself when it opens.
        SCOPED_TRACE(level);
        application.App().SetAccessLevel(level);
        auto* document = wxDynamicCast(
            application.App().GetDocManager()->CreateDocument(folder.File("files", "@SIMULATOR@.mxp"), wxDOC_SILENT),
            InverterDocument);
        ASSERT_NE(nullptr, document);
        MainFrame* frame = nullptr;
        ASSERT_TRUE(kqtest::RunEventsUntil([&] {
            frame = FrameOf(document);
            return frame && document->GetState() == InverterDocument::StateReady && frame->GetToolBar();
        }));
        kqtest::WaitUntilPlaced(frame);
        kqtest::FlushEvents();
        wxToolBar* toolBar = frame->GetToolBar();
        // Searched by id among the bar's child windows. It is found even when GTK has moved it to
        // the overflow, so being found is no proof that the user can see it, and the drawn check
        // follows.
        wxWindow* box = toolBar->FindWindow(AutoWriteCheckBox);
        ASSERT_NE(nullptr, box);
        EXPECT_TRUE(IsDrawnInTheBar(box)) << "the AutoWrite box went to the overflow";
        kqtest::SaveScreenshot(frame, wxString::Format("mainframe_simulator_toolbar_level%d", level));
        application.App().GetDocManager()->CloseDocument(document, true);
        kqtest::FlushEvents();
    }
}
}

// The welcome page's help tool opens the manual in the desktop's viewer, as
// the Help menu's entry does. The viewer here is a stand-in on the search path
// that notes which file it was asked to open.
TEST(MainFrameWelcomePage, ItsHelpToolOpensTheManualInTheDesktopsViewer)
{
    kqtest::ScopedProgramFolder folder{true};
    // The content is a bare PDF header and end mark. The script below records the path it is given
    // and does not open the file.
    const wxString manual = folder.Write("manuals", "User Manual.pdf", "%PDF-1.4\n%%EOF\n");
    kqtest::TempDir bin;
    const wxString opened = bin.File("opened.txt");
    // The script writes to a second name and then renames it. The test waits for opened.txt to
    // exist, and a rename within one folder puts it there complete, so a half-written path cannot
    // be read.
    const wxString viewer = bin.Write("xdg-open", ("#!/bin/sh\nprintf '%s' \"$1\" > '" + opened + ".part' && mv '" +
                                                   opened + ".part' '" + opened + "'\n").ToStdString());
    // Without the execute permission the search path would pass over the script and might find the
    // desktop's own opener.
    ASSERT_EQ(0, chmod(viewer.fn_str(), 0755));
    wxString searchPath;
    wxGetEnv("PATH", &searchPath);
    // The folder with the script comes first, so its xdg-open wins. The rest of the path is kept
    // because the script itself needs mv. It is set before the application is created, and
    // restored after the application is gone.
    kqtest::ScopedEnv path("PATH", (bin.Path() + ":" + searchPath).ToStdString().c_str());
    shelltest::ScopedApplication application;
    ASSERT_TRUE(application.Start());
    auto* frame = wxDynamicCast(kqx::DocFrame::GetFrameList().front(), MainFrame);
    ASSERT_NE(nullptr, frame);
    kqtest::FlushEvents();
    auto* welcome = wxDynamicCast(frame->GetCentrePanel(), SchematicMainPanel);
    ASSERT_NE(nullptr, welcome) << frame->GetCentrePaneName();
    ControlItemTool* help = nullptr;
    // Goes through the items by type and command id, not by label or position, so a rearranged
    // page does not break the test.
    for (ControlItem* item : welcome->GetItems())
        if (auto* tool = dynamic_cast<ControlItemTool*>(item); tool && tool->GetCommandId() == Help)
            help = tool;
    ASSERT_NE(nullptr, help) << "the welcome page has a help tool";
    kqtest::ClickSettled(help);
    // The viewer is a separate process, so its result is awaited, for up to ten seconds.
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return wxFileExists(opened); }, 10000)) << "no viewer was started";
    wxString asked;
    ASSERT_TRUE(wxFile(opened).ReadAll(&asked));
    // Compared exactly: printf '%s' adds no line break, and a path split at the space in the
    // manual's name would arrive as its first part.
    EXPECT_EQ(manual, asked);
}

// The welcome page's Connect shows its picture and label and opens the port
// selection, as Device > Connect does.
TEST(MainFrameWelcomePage, ItsConnectToolShowsAndOpensThePortSelection)
{
    kqtest::ScopedProgramFolder folder{true};
    shelltest::ScopedApplication application;
    MainFrame* frame = nullptr;
    // The helper contains fatal assertions, which on their own would leave just the helper. The
    // wrapper makes them end this test as well, before frame is used.
    ASSERT_NO_FATAL_FAILURE(shelltest::StartWithOneMainFrame(application, frame));
    kqtest::WaitUntilPlaced(frame);
    kqtest::FlushEvents();
    auto* welcome = wxDynamicCast(frame->GetCentrePanel(), SchematicMainPanel);
    ASSERT_NE(nullptr, welcome) << frame->GetCentrePaneName();
    ControlItemTool* connect = nullptr;
    for (ControlItem* item : welcome->GetItems())
        if (auto* tool = dynamic_cast<ControlItemTool*>(item); tool && tool->GetCommandId() == Connect)
            connect = tool;
    ASSERT_NE(nullptr, connect) << "the welcome page has a connect tool";
    // An item the page took for the tool's parent would hide it outside its own bounds.
    EXPECT_EQ(dynamic_cast<wxWindow*>(welcome), connect->GetParent()) << "the tool lies inside another item";
    EXPECT_TRUE(connect->IsShown());
    // IsShown is true even for a tool squeezed to nothing, so a size larger than 16 by 16 is asked
    // for in addition.
    EXPECT_GT(connect->GetSize().GetWidth(), 16);
    EXPECT_GT(connect->GetSize().GetHeight(), 16);
    kqtest::SaveScreenshot(frame, "mainframe_welcome");
    bool opened = false;
    // The driver has to be in place before the click, since the dialog is modal and holds the flow
    // until it is closed. Returning true marks the step as done, and wxID_CANCEL leaves without
    // choosing a port.
    kqtest::DialogDriver<SelectComPortDialog> driver({[&opened](SelectComPortDialog& dialog) {
        opened = true;
        kqtest::SaveScreenshot(&dialog, "mainframe_welcome_connect");
        dialog.EndModal(wxID_CANCEL);
        return true;
    }});
    kqtest::ClickSettled(connect);
    // Ends on success as well as on the driver's own timeout, so a dialog that does not appear
    // leads to the failure message below and not to a hang.
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return driver.Finished() || driver.timedOut; }, 10000));
    EXPECT_TRUE(opened) << "no port selection opened";
}

// Without a program for PDF files the desktop's opener fails (as xdg-open does,
// with its code 3), or there is no opener at all: a box says so and names the
// manual's file.
TEST(MainFrameWelcomePage, WithoutAViewerTheHelpToolSaysSoAndWhereTheManualIs)
{
    kqtest::ScopedProgramFolder folder{true};
    const wxString manual = folder.Write("manuals", "User Manual.pdf", "%PDF-1.4\n%%EOF\n");
    // Two ways to fail with one expected message: an opener that starts and returns an error, and
    // a search path without any opener.
    for (const bool opener : {true, false})
    {
        SCOPED_TRACE(opener ? "the opener finds no viewer" : "no opener");
        kqtest::TempDir bin;
        if (opener)
            ASSERT_EQ(0, chmod(bin.Write("xdg-open", "#!/bin/sh\nexit 3\n").fn_str(), 0755));
        // The search path is replaced, not extended. The desktop's own xdg-open is then out of
        // reach, which gives the second round its empty folder; the script of the first round
        // names its shell by a full path and still runs.
        kqtest::ScopedEnv path("PATH", bin.Path().ToStdString().c_str());
        kqtest::ExpectMessageBoxes boxes;
        shelltest::ScopedApplication application;
        ASSERT_TRUE(application.Start());
        auto* frame = wxDynamicCast(kqx::DocFrame::GetFrameList().front(), MainFrame);
        ASSERT_NE(nullptr, frame);
        // The Help command is sent directly. The welcome page's tool carries the same command id,
        // as the test of that tool looks it up by it.
        wxCommandEvent help(wxEVT_MENU, MainFrameId::Help);
        frame->GetEventHandler()->ProcessEvent(help);
        // With an opener present, its exit code is known only after the process has ended, so the
        // box is awaited and not expected at once.
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return !boxes.Boxes().empty(); }, 10000)) << "nothing was said";
        EXPECT_TRUE(boxes.Boxes()[0].message.Contains("No program to show the manual"))
            << boxes.Boxes()[0].message;
        EXPECT_TRUE(boxes.Boxes()[0].message.Contains(manual)) << boxes.Boxes()[0].message;
    }
}

// The program starts, opens the simulated drive and each of its windows and
// panes once, and the toolkit reports no critical on standard error (the first
// show once laid the menu bar out 2 px wide: "extra_space >= 0").
TEST(MainFrameStart, OpeningEveryWindowOnceWritesNoToolkitCritical)
{
    kqtest::ScopedProgramFolder folder{true};
    kqtest::TempDir dir;
    kqtest::ExpectMessageBoxes boxes;
    // Collects standard error from before the start of the application until after its end. The
    // block below destroys the application before the result is read, so criticals written while
    // windows are torn down count too.
    kqtest::CapturedStandardError standardError;
    {
        shelltest::ScopedApplication application;
        MainFrame* frame = nullptr;
        ASSERT_NO_FATAL_FAILURE(shelltest::StartWithOneMainFrame(application, frame));
        application.App().SetAccessLevel(5);
        kqtest::WaitUntilPlaced(frame);
        // The condition stays false, so this runs the event loop for the full 300 ms. It is used
        // where there is no state to wait for, just drawing and layout that could write a
        // critical.
        kqtest::RunEventsUntil([] { return false; }, 300);
        const wxString file = dir.File("drive.mxp");
        ASSERT_TRUE(wxCopyFile(folder.File("files", "@SIMULATOR@.mxp"), file));
        auto* document = wxDynamicCast(application.App().GetDocManager()->CreateDocument(file, wxDOC_SILENT),
                                       InverterDocument);
        ASSERT_NE(nullptr, document);
        ASSERT_TRUE(kqtest::RunEventsUntil([&] {
            return document->GetState() == InverterDocument::StateReady &&
                   !kqx::DocFrame::GetFrameList().empty();
        }));
        frame = wxDynamicCast(kqx::DocFrame::GetFrameList().front(), MainFrame);
        ASSERT_NE(nullptr, frame);
        using namespace MainFrameId;
        // The two bars stand twice in the list: the first pass switches them over and the second
        // switches them back, so both showing and hiding are covered.
        for (const int id : {ActualValues, Parameters, DeviceInfo, ErrorState, Oscilloscope, LookupTable, SideBar,
                             TaskBar, SideBar, TaskBar})
        {
            wxMenuItem* item = frame->GetMenuBar()->FindItem(id);
            // A command that is missing or disabled cannot be chosen by a user, so sending it
            // would test something that does not occur.
            if (!item || !item->IsEnabled())
                continue;
            // Check changes the mark without sending an event, so both halves of a click are done
            // by hand, the mark first. For a checked side bar it becomes unchecked and the command
            // carries 0; on its second turn it is checked again and the command carries 1.
            if (item->IsCheckable())
                item->Check(!item->IsChecked());
            wxCommandEvent command(wxEVT_MENU, id);
            command.SetInt(item->IsCheckable() && item->IsChecked());
            frame->GetEventHandler()->ProcessEvent(command);
            kqtest::RunEventsUntil([] { return false; }, 400);
        }
        frame->SetSize(1024, 768);
        kqtest::RunEventsUntil([] { return false; }, 300);
        application.App().GetDocManager()->CloseDocument(document, true);
        kqtest::FlushEvents();
    }
    EXPECT_EQ(std::vector<std::string>(), standardError.Criticals());
}

// The level changed as a user does, to Developer and back to User: the frame
// is built anew each time. The Access Level dialog and the trends then open
// over their main frame, and neither they, nor any window opened afterwards,
// nor the frame narrowed to 800 pixels write a toolkit critical.
TEST(MainFrameStart, AfterALevelChangeAndAt800PixelsOpeningEveryWindowWritesNoToolkitCritical)
{
    kqtest::ScopedProgramFolder folder{true};
    kqtest::ExpectMessageBoxes boxes;
    kqtest::CapturedStandardError standardError;
    // Findings about positions are gathered as text and compared at the end, so one misplaced
    // window does not stop the remaining ones from being opened.
    std::vector<std::string> placement;
    {
        shelltest::ScopedApplication application({folder.File("files", "@SIMULATOR@.mxp").ToStdString()});
        ASSERT_TRUE(application.Start());
        MainFrame* frame = nullptr;
        // The file was named on the command line, so the frame has to be waited for until its
        // drive is ready.
        ASSERT_TRUE(WaitForReadyFrame(frame, nullptr));
        // The frame 800 pixels wide, each pane in it, then its first size again.
        const auto narrowed = [](MainFrame* main, const wxString& shot) {
            const wxSize size = main->GetSize();
            main->SetSize(800, size.y);
            kqtest::WaitUntilPlaced(main);
            // The oscilloscope's settings first: they widen the task bar.
            for (const char* pane : {"scopepanel()", "cockpit()", "parameterpanel(1)", "actualvaluespanel()",
                                     "errorpanel()", "controlpanel()"})
            {
                // Panes are switched by the textual command that carries an optional argument. For
                // the picture's name the part before the bracket is used, so "parameterpanel(1)"
                // ends in "_parameterpanel".
                kqxCommandEvent command(pane);
                main->ProcessWindowEvent(command);
                kqtest::RunEventsUntil([] { return false; }, 400);
                kqtest::SaveScreenshot(main, shot + "_" + wxString(pane).BeforeFirst('('));
            }
            main->SetSize(size);
            kqtest::WaitUntilPlaced(main);
        };
        // A window that opens over its main frame has its middle on it.
        const auto expectOverFrame = [&](wxWindow* window, const char* name) {
            kqtest::WaitUntilPlaced(window);
            wxRect shown;
            wxRect main;
            if (!kqtest::ShownFrameRect(window, shown) || !kqtest::ShownFrameRect(frame, main))
                return;
            // The middle has to lie on the frame, not the whole window. A dialog at 300,200 of 400
            // x 300 has its middle at 500,350, and it may stick out at the sides as long as that
            // point is inside.
            if (!main.Contains(shown.GetPosition() + shown.GetSize() / 2))
                placement.push_back(wxString::Format("%s at %d,%d beside the frame at %d,%d %dx%d", name, shown.x,
                                                     shown.y, main.x, main.y, main.width, main.height)
                                        .utf8_string());
        };
        for (const int level : {5, 2})
        {
            SCOPED_TRACE(level);
            // The dialog is measured from inside the change, while it is open. Afterwards both the
            // dialog and the frame it belonged to are gone.
            ASSERT_NO_FATAL_FAILURE(ChangeLevelAsAUser(
                frame, level, [&](AccessLevelDialog& dialog) { expectOverFrame(&dialog, "the access level dialog"); }));
            narrowed(frame, wxString::Format("mainframe_800_at_level_%d", level));
        }
        ASSERT_EQ(2, application.App().GetAccessLevel());
        // The trends, opened from the cockpit.
        kqtest::DialogDriver<SchematicDialog> trends({[&](SchematicDialog& dialog) {
            expectOverFrame(&dialog, "the trends");
            dialog.EndModal(wxID_CANCEL);
            return true;
        }});
        ASSERT_TRUE(kqtest::ActivateAndWait(frame));
        frame->ShowSchematicDialog("trends.xml");
        EXPECT_TRUE(trends.Finished());
        using namespace MainFrameId;
        for (const int id : {ActualValues, Parameters, DeviceInfo, ErrorState, Oscilloscope, LookupTable})
        {
            wxMenuItem* item = frame->GetMenuBar()->FindItem(id);
            if (!item || !item->IsEnabled())
                continue;
            wxCommandEvent command(wxEVT_MENU, id);
            frame->GetEventHandler()->ProcessEvent(command);
            kqtest::RunEventsUntil([] { return false; }, 400);
        }
        // Repeats the narrow width now that the other windows are open, a combination the two
        // passes inside the level loop did not have.
        narrowed(frame, "mainframe_800_after_level_change");
        application.App().GetDocManager()->CloseDocument(frame->GetDocument(), true);
        kqtest::FlushEvents();
    }
    // Read after the block, when the application has shut down, so its last messages are included.
    EXPECT_EQ(std::vector<std::string>(), standardError.Criticals());
    EXPECT_EQ(std::vector<std::string>(), placement);
}

// A level change builds the frame anew where the old one stood: a user who
// changes the level again and again finds the frame at the same place and of
// the same size each time.
TEST(MainFrameStart, EachLevelChangeKeepsTheFramesPlaceAndSize)
{
    kqtest::ScopedProgramFolder folder{true};
    kqtest::ExpectMessageBoxes boxes;
    shelltest::ScopedApplication application({folder.File("files", "@SIMULATOR@.mxp").ToStdString()});
    ASSERT_TRUE(application.Start());
    MainFrame* frame = nullptr;
    ASSERT_TRUE(WaitForReadyFrame(frame, nullptr));
    kqtest::WaitUntilPlaced(frame);
    // The place of the frame on the screen before the first change; all later positions are
    // compared with this one.
    wxRect first;
    ASSERT_TRUE(kqtest::ShownFrameRect(frame, first));
    std::vector<std::string> moved;
    // Compares with the first place and not with the previous one, so a small shift adds up in the
    // report: 5 pixels per change would read as 5, 10, 15. The findings are stored as text, which
    // lets all six changes run and shows the whole course at once.
    const auto expectUnmoved = [&](const char* when, int level) {
        wxRect shown;
        if (!kqtest::ShownFrameRect(frame, shown))
            moved.push_back(wxString::Format("%s %d: not shown", when, level).utf8_string());
        else if (shown != first)
            moved.push_back(wxString::Format("%s %d: at %d,%d %dx%d, first at %d,%d %dx%d", when, level, shown.x,
                                             shown.y, shown.width, shown.height, first.x, first.y, first.width,
                                             first.height)
                                .utf8_string());
    };
    for (const int level : {5, 2, 5, 2, 5, 2})
    {
        ASSERT_NO_FATAL_FAILURE(ChangeLevelAsAUser(frame, level));
        // The window manager may still move a new window after it has appeared. The pause lets
        // such a late move happen before the measurement.
        kqtest::RunEventsUntil([] { return false; }, 300);
        expectUnmoved("after the change to level", level);
    }
    kqtest::SaveScreenshot(frame, "mainframe_after_six_level_changes");
    EXPECT_EQ(std::vector<std::string>(), moved);
    application.App().GetDocManager()->CloseDocument(frame->GetDocument(), true);
    kqtest::FlushEvents();
}

// The oscilloscope window opened from the tool bar takes the diagram out of
// the frame's centre (the two share the recording); once the window is closed,
// the centre shows the drive's cockpit again instead of staying blank.
TEST(MainFrameStart, ClosingTheOscilloscopeWindowLeavesNoBlankCentre)
{
    kqtest::ScopedProgramFolder folder{true};
    kqtest::ExpectMessageBoxes boxes;
    shelltest::ScopedApplication application({folder.File("files", "@SIMULATOR@.mxp").ToStdString()});
    ASSERT_TRUE(application.Start());
    MainFrame* frame = nullptr;
    ASSERT_TRUE(WaitForReadyFrame(frame, nullptr));
    // Finds the oscilloscope window through the document's views, by the name of the view kind.
    // Null means that no such window is open, so the same function serves to wait for its opening
    // and for its end.
    const auto scopeWindow = [&]() -> wxWindow* {
        const wxList views = frame->GetDocument()->GetViews();
        for (wxList::compatibility_iterator node = views.GetFirst(); node; node = node->GetNext())
            if (auto* view = static_cast<wxView*>(node->GetData());
                view->GetViewName() == InverterView::GetKindViewName(InverterView::OscilloscopeFrameType))
                return view->GetFrame();
        return nullptr;
    };
    // Three different starts: with the diagram itself in the centre, which the window then takes
    // away, and with two panes that do not share the recording.
    for (const char* before : {"scopepanel()", "cockpit()", "parameterpanel(1)"})
    {
        SCOPED_TRACE(before);
        kqxCommandEvent pane(before);
        frame->ProcessWindowEvent(pane);
        kqtest::RunEventsUntil([] { return false; }, 300);
        wxCommandEvent command(wxEVT_MENU, Oscilloscope);
        frame->GetEventHandler()->ProcessEvent(command);
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return scopeWindow() != nullptr; }));
        kqtest::WaitUntilPlaced(scopeWindow());
        // Closed the way a user does it, with the right to refuse. True means that nothing vetoed
        // it.
        ASSERT_TRUE(scopeWindow()->Close(false));
        // Waits until the view is gone from the document and not merely until the window is
        // hidden, since the frame can fill its centre again after that.
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return scopeWindow() == nullptr; }));
        kqtest::RunEventsUntil([] { return false; }, 300);
        kqtest::SaveScreenshot(frame, wxString("mainframe_after_scope_window_from_") + wxString(before).BeforeFirst('('));
        // A pane of another kind gives null here and passes. A schematic pane counts as blank when
        // it has no items and no file was resolved for it, so a page without items but with a file
        // is not taken for the blank one.
        auto* schematic = dynamic_cast<SchematicMainPanel*>(frame->GetCentrePanel());
        EXPECT_FALSE(schematic && schematic->GetItems().empty() && !schematic->GetResolvedFile().IsOk())
            << "the centre is the empty schematic pane";
    }
    application.App().GetDocManager()->CloseDocument(frame->GetDocument(), true);
    kqtest::FlushEvents();
}

// A frame narrowed to 800 pixels keeps each pane in its centre usable, at
// every level: the task bar, its oscilloscope settings and "My Controls" give
// way before the centre becomes a strip.
TEST(MainFrameStart, At800PixelsEachPaneKeepsAUsableCentre)
{
    // Room for a gauge beside another, or for a table's first columns.
    const int usableWidth = 380;
    kqtest::ScopedProgramFolder folder{true};
    kqtest::ExpectMessageBoxes boxes;
    // Stands outside the loop, while the application is created inside it, so both runs with their
    // start and shutdown are covered by the one check at the end.
    kqtest::CapturedStandardError standardError;
    for (const int level : {2, 5})
    {
        SCOPED_TRACE(level);
        shelltest::ScopedApplication application;
        MainFrame* frame = nullptr;
        ASSERT_NO_FATAL_FAILURE(shelltest::StartWithOneMainFrame(application, frame));
        application.App().SetAccessLevel(level);
        // The simulated drive, connected: its panes show values.
        auto* document = wxDynamicCast(application.App().GetDocManager()->CreateDocument(
                                           folder.File("files", "@SIMULATOR@.mxp"), wxDOC_SILENT),
                                       InverterDocument);
        ASSERT_NE(nullptr, document);
        // Allows 20 seconds for the connect. The frame is fetched again afterwards, since the one
        // from the start need not be the one that shows the document.
        ASSERT_TRUE(kqtest::RunEventsUntil([&] {
            return document->GetState() == InverterDocument::StateReady && !kqx::DocFrame::GetFrameList().empty();
        }, 20000));
        frame = wxDynamicCast(kqx::DocFrame::GetFrameList().front(), MainFrame);
        ASSERT_NE(nullptr, frame);
        kqtest::WaitUntilPlaced(frame);
        frame->SetSize(800, frame->GetSize().y);
        kqtest::WaitUntilPlaced(frame);
        // The oscilloscope's settings first: they widen the task bar.
        for (const char* pane : {"scopepanel()", "cockpit()", "parameterpanel(1)", "actualvaluespanel()",
                                 "errorpanel()", "controlpanel()"})
        {
            SCOPED_TRACE(pane);
            kqxCommandEvent command(pane);
            frame->ProcessWindowEvent(command);
            kqtest::RunEventsUntil([] { return false; }, 400);
            ASSERT_NE(nullptr, frame->GetCentrePanel());
            kqtest::SaveScreenshot(frame, wxString::Format("mainframe_800_centre_at_level_%d_", level) +
                                              wxString(pane).BeforeFirst('('));
            // Measures the pane's window, which is what the user can work with, and not the frame.
            EXPECT_GE(frame->GetCentrePanel()->GetPaneWindow()->GetSize().x, usableWidth)
                << "the centre of a frame " << frame->GetClientSize().x << " pixels wide";
            // Widened, then narrowed with the pane shown to the frame's least
            // width (the error state's notebook once gave criticals there).
            frame->SetSize(1200, frame->GetSize().y);
            kqtest::WaitUntilPlaced(frame);
            frame->SetSize(700, frame->GetSize().y);
            kqtest::WaitUntilPlaced(frame);
            kqtest::RunEventsUntil([] { return false; }, 250);
            EXPECT_GE(frame->GetCentrePanel()->GetPaneWindow()->GetSize().x, usableWidth)
                << "the centre of a frame narrowed to " << frame->GetClientSize().x << " pixels";
            // Back to 800, so the next pane is again opened in a frame of the width that the first
            // check is about.
            frame->SetSize(800, frame->GetSize().y);
            kqtest::WaitUntilPlaced(frame);
        }
        application.App().GetDocManager()->CloseDocument(document, true);
        kqtest::FlushEvents();
    }
    EXPECT_EQ(std::vector<std::string>(), standardError.Criticals());
}

// A damaged file named on the command line: its error box lies over the main
// window that opened with the program, not below it, where the user would see
// a blank window that does not answer.
TEST(MainFrameStart, ADamagedFileOnTheCommandLineShowsItsErrorOverTheMainWindow)
{
    kqtest::ScopedProgramFolder folder{true};
    kqtest::TempDir dir;
    const std::vector<DamagedFile> rows = DamagedCopiesOf(folder.File("files", "@SIMULATOR@.mxp"));
    ASSERT_FALSE(rows.empty());
    for (const DamagedFile& row : rows)
    {
        SCOPED_TRACE(row.name);
        const wxString path = dir.Write(row.name, row.bytes);
        shelltest::ScopedApplication application({std::string(path.utf8_str())});
        std::vector<wxString> messages;
        // -1 stands for not on the screen. If the dialog does not appear, both places stay at -1
        // and the comparison at the end fails, as neither is greater.
        int boxPlace = -1;
        int framePlace = -1;
        int bothShown = 0;
        // The window manager maps the main window and the box in steps: their
        // order counts once both have been on the screen for a while.
        kqtest::DialogDriver<kqx::MessageDialog> driver({[&](kqx::MessageDialog& dialog) {
            const auto& frames = kqx::DocFrame::GetFrameList();
            boxPlace = kqtest::StackingPlace(&dialog);
            framePlace = frames.empty() ? -1 : kqtest::StackingPlace(frames.front());
            // The counter rises only when both windows have a place, because the tests before it
            // end the condition early. Seven such calls return false and the eighth goes on to
            // close the box; they need not follow one another directly.
            if (boxPlace < 0 || framePlace < 0 || ++bothShown < 8)
                return false;
            kqtest::SaveScreenshot(frames.front(), wxString("commandline-damaged-") + row.name);
            dialog.EndModal(wxID_CLOSE);
            return true;
        }});
        // Notes the message and then shows the dialog itself instead of answering at once. A
        // window has to appear here, since its place above the main window is what is tested.
        kqx::MessageBoxResponder previous = kqx::SetMessageBoxResponder([&](const kqx::MessageBoxRequest& box) {
            messages.push_back(box.message);
            return kqx::ShowMessageDialog(box);
        });
        // The box is shown during the start, so the driver and the responder are installed before
        // this call, and the responder is put back right after it.
        EXPECT_TRUE(application.Start());
        kqx::SetMessageBoxResponder(previous);
        // One damaged file, one message: an error reported by two layers would give two.
        ASSERT_EQ(1u, messages.size());
        EXPECT_TRUE(messages.front().Contains(row.name)) << messages.front();
        EXPECT_FALSE(driver.timedOut) << "the box and the main window were both on the screen";
        // A higher place means nearer to the user.
        EXPECT_GT(boxPlace, framePlace) << "the box lies over the main window";
    }
}


// The menu that holds Close All.
static wxMenu* WindowMenu(MainFrame* frame)
{
    // FindItem hands back the menu that contains the item through its second argument. Searching
    // by command finds the menu without relying on its title.
    wxMenu* menu = nullptr;
    frame->GetMenuBar()->FindItem(MainFrameId::CloseAll, &menu);
    return menu;
}

// Documents named on the command line open one after another in frames that
// sit offset from each other, wholly on the work area, with and without a
// stored place of the main frame; the Window menu of each frame lists every
// open document, and choosing one brings its frame to the front.
TEST(MainFrameStart, FramesOpenedOneAfterAnotherSitOffsetAndTheWindowMenuListsThem)
{
    // The settings text is written to the settings file as it stands, so a row describes one
    // condition from which the program starts.
    struct Row
    {
        const char* name;
        const char* settings;
    };
    const Row rows[] = {
        {"no stored place", ""},
        {"a stored place", "[LastRun/WndMainFrame]\nXPosition=60\nYPosition=50\nWidth=1000\nHeight=760\n"},
    };
    kqtest::ScopedProgramFolder folder{true};
    kqtest::TempDir dir;
    const wxString first = dir.File("first.mxp");
    const wxString second = dir.File("second.mxp");
    ASSERT_TRUE(wxCopyFile(folder.File("files", "@SIMULATOR@.mxp"), first));
    ASSERT_TRUE(wxCopyFile(folder.File("files", "@SIMULATOR@.mxp"), second));
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        kqtest::ExpectMessageBoxes boxes;
        shelltest::ScopedApplication application({std::string(first.utf8_str()), std::string(second.utf8_str())});
        // Written before Start, because the stored place is needed when the first frame is
        // created.
        ASSERT_TRUE(wxFile(application.SettingsFile(), wxFile::write).Write(wxString(row.settings)));
        ASSERT_TRUE(application.Start());
        std::vector<MainFrame*> frames;
        // The list is built anew in each poll; without the clear, frames found earlier would be
        // counted again and two entries could be the same frame. Frames without a document and
        // hidden ones are left out.
        ASSERT_TRUE(kqtest::RunEventsUntil([&] {
            frames.clear();
            for (kqx::DocFrame* frame : kqx::DocFrame::GetFrameList())
                if (auto* main = wxDynamicCast(frame, MainFrame); main && main->HasDocument() && main->IsShown())
                    frames.push_back(main);
            return frames.size() == 2;
        }));
        std::vector<wxRect> rects;
        for (MainFrame* frame : frames)
        {
            kqtest::WaitUntilPlaced(frame);
            // Takes the rectangle once it has settled, since the window manager moves a new frame
            // in steps and an offset measured too early would mean nothing.
            rects.push_back(kqtest::SettledScreenRect(frame));
        }
        const wxRect area = wxDisplay(0u).GetClientArea();
        kqtest::SaveScreenshot(area, wxString("two-frames-") + (row.settings[0] ? "stored" : "new"));
        // The order of the frames in the list is not fixed by this test, so the absolute distance
        // is used. 20 pixels let the title bar and the edge of the rear frame be seen.
        EXPECT_GE(std::abs(rects[1].x - rects[0].x), 20) << "offset to the right";
        EXPECT_GE(std::abs(rects[1].y - rects[0].y), 20) << "offset downwards";
        for (const wxRect& rect : rects)
            EXPECT_TRUE(area.Contains(rect)) << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height;

        // Each frame's Window menu lists both documents, its own one checked.
        const wxString names[] = {frames[0]->GetDocument()->GetUserReadableName(),
                                  frames[1]->GetDocument()->GetUserReadableName()};
        for (MainFrame* frame : frames)
        {
            std::vector<wxString> listed;
            // The documents' entries are recognized by ids above that of Close All. The list is
            // filled again in each poll, as the menu may still lack the second document when this
            // frame is first looked at.
            EXPECT_TRUE(kqtest::RunEventsUntil([&] {
                listed.clear();
                for (wxMenuItem* item : WindowMenu(frame)->GetMenuItems())
                    if (!item->IsSeparator() && item->GetId() > MainFrameId::CloseAll)
                    {
                        listed.push_back(item->GetItemLabelText());
                        // Compares two truth values: the entry names this frame's document exactly
                        // when it is checked. That catches a missing mark as well as a mark on the
                        // other document.
                        EXPECT_EQ(item->GetItemLabelText().Contains(frame->GetDocument()->GetUserReadableName()),
                                  item->IsChecked())
                            << item->GetItemLabelText();
                    }
                return listed.size() == 2;
            })) << listed.size();
            ASSERT_EQ(2u, listed.size());
            // Both names have to occur, in either order.
            EXPECT_TRUE(listed[0].Contains(names[0]) || listed[1].Contains(names[0]));
            EXPECT_TRUE(listed[0].Contains(names[1]) || listed[1].Contains(names[1]));
        }
        // Choosing the other document in the Window menu brings its frame over this one.
        MainFrame* back = kqtest::StackingPlace(frames[0]) < kqtest::StackingPlace(frames[1]) ? frames[0] : frames[1];
        MainFrame* front = back == frames[0] ? frames[1] : frames[0];
        // The entry is taken from the menu as it is shown, because ChooseMenu goes by visible
        // texts and a document's entry may hold more than its name.
        wxString entry;
        for (wxMenuItem* item : WindowMenu(front)->GetMenuItems())
            if (item->GetId() > MainFrameId::CloseAll && item->GetItemLabelText().Contains(back->GetDocument()->GetUserReadableName()))
                entry = item->GetItemLabelText();
        ASSERT_FALSE(entry.empty());
        ASSERT_TRUE(kqtest::ActivateAndWait(front));
        wxString title;
        // Finds the title by comparing menu pointers, for the same reason: the menu is known by
        // its command, and its text is read off the menu bar.
        for (size_t i = 0; i < front->GetMenuBar()->GetMenuCount(); ++i)
            if (front->GetMenuBar()->GetMenu(i) == WindowMenu(front))
                title = front->GetMenuBar()->GetMenuLabelText(i);
        ASSERT_TRUE(kqtest::ChooseMenu(front, {title, entry}));
        // Both places are read again in each poll, as raising a window is up to the window manager
        // and takes a moment.
        EXPECT_TRUE(kqtest::RunEventsUntil(
            [&] { return kqtest::StackingPlace(back) > kqtest::StackingPlace(front); }))
            << "the chosen document's frame comes to the front";
        EXPECT_TRUE(boxes.Boxes().empty());
    }
}

// A port named on the command line that cannot be opened: one box says why,
// whether another program holds the port or there is no such device.
TEST(MainFrameStart, APortThatCannotBeOpenedSaysWhy)
{
    kqtest::ScopedProgramFolder folder{true};
    kqtest::ScopedPortsFolder ports;
    kqtest::PtyPair held;
    ASSERT_TRUE(held.IsOk());
    // Another program holds the device as every link does: with an exclusive lock.
    const int holder = open(held.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_LE(0, holder);
    // Such a lock belongs to the opened descriptor, not to the process. The program's own attempt
    // opens the device a second time and is refused, although it runs in this same process.
    ASSERT_EQ(0, flock(holder, LOCK_EX | LOCK_NB));
    ASSERT_TRUE(ports.Link("COM5", held.SlavePath()));
    // Three kinds of port: COM5 leads to the locked device, COM6 is a link whose target does not
    // exist, and COM7 has no link at all. The last two must read the same to the user.
    ASSERT_TRUE(ports.Link("COM6", ports.Path() + "/gone"));
    struct Row
    {
        const char* port;
        const char* reason;
    };
    // The holder is this test's own process.
    std::string self;
    // The kernel's name for this process, read at run time because it depends on how the test
    // program is called. The message is expected to contain the same name.
    std::getline(std::ifstream("/proc/self/comm"), self);
    // Has to stay alive through the loop: the row for COM5 holds a pointer into this string, not a
    // copy.
    const std::string inUse =
        "The port is in use by another program: " + self + " (process " + std::to_string(getpid()) + ").";
    for (const Row& row : {Row{"COM5", inUse.c_str()},
                           Row{"COM6", "There is no such device."}, Row{"COM7", "There is no such device."}})
    {
        SCOPED_TRACE(row.port);
        kqtest::ExpectMessageBoxes boxes;
        shelltest::ScopedApplication application({row.port});
        ASSERT_TRUE(application.Start());
        // The failed connect ends with its document closed.
        EXPECT_TRUE(kqtest::RunEventsUntil(
            [&] { return !boxes.Boxes().empty() && application.App().GetDocManager()->GetDocuments().empty(); },
            20000));
        // Once the document has closed, a second box could still be pending. Running the events
        // first makes the count of one below meaningful.
        kqtest::FlushEvents();
        std::vector<wxString> messages;
        for (const kqx::MessageBoxRequest& box : boxes.Boxes())
            messages.push_back(box.message);
        ASSERT_FALSE(messages.empty());
        // The whole text is compared, with the port and the reason in it. For COM6 it is "E102
        // Cannot open serial port 'COM6'!", a line break, and "There is no such device."
        EXPECT_EQ(std::string("E102 Cannot open serial port '") + row.port + "'!\n" + row.reason,
                  messages.front().ToStdString());
        EXPECT_EQ(1u, messages.size()) << "one box says it all: " << messages.back();
    }
    // Closing the descriptor releases the lock, so it is held until the last row has been tried.
    close(holder);
}

// A main frame stored at a place and size that fit the screen only without
// the window manager's frame, and the simulator's actual values window stored
// at a place low on the screen, which the window, as high as its values, does
// not fit below: each opens with its title bar, its status bar and the frame
// around them wholly on the work area.
TEST(MainFrameStart, AStoredMainFrameAndTheActualValuesWindowOpenWhollyOnTheWorkArea)
{
    kqtest::ScopedProgramFolder folder{true};
    kqtest::ExpectMessageBoxes boxes;
    shelltest::ScopedApplication application;
    // The stored main frame reaches to 178 + 1100 = 1278 and 164 + 850 = 1014, before any border
    // or title bar is added. The actual values window has a place but no size, because its height
    // follows from its values.
    ASSERT_TRUE(wxFile(application.SettingsFile(), wxFile::write)
                    .Write(wxString("[LastRun/WndMainFrame]\nXPosition=178\nYPosition=164\nWidth=1100\nHeight=850\n"
                                    "[LastRun/WndActualValuesFrame]\nXPosition=240\nYPosition=600\n")));
    MainFrame* frame = nullptr;
    ASSERT_NO_FATAL_FAILURE(shelltest::StartWithOneMainFrame(application, frame));
    const wxRect area = wxDisplay(0u).GetClientArea();
    // Used for both windows. A fatal failure in here leaves the lambda and not the test, so the
    // second window is still examined.
    const auto expectOnArea = [&area](wxWindow* window, const wxString& name) {
        kqtest::WaitUntilPlaced(window);
        wxRect shown;
        // ShownFrameRect gives the rectangle including the window manager's frame, which the
        // window's own size does not contain, and that is the part that would stick out.
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return kqtest::ShownFrameRect(window, shown); })) << name;
        kqtest::SaveScreenshot(area, "work_area_" + name);
        // wxRect counts its bottom inclusively, so 1 is added for the message: y = 164 and height
        // 850 give GetBottom() = 1013 and a printed bottom of 1014.
        EXPECT_TRUE(area.Contains(shown)) << name << " at " << shown.x << "," << shown.y << " " << shown.width << "x"
                                          << shown.height << ", bottom at " << shown.GetBottom() + 1;
    };
    expectOnArea(frame, "main_frame");
    wxDocument* document =
        application.App().GetDocManager()->CreateDocument(folder.File("files", "@SIMULATOR@.mxp"), wxDOC_SILENT);
    // Waits for the frame that holds the document and already has its tool bar, and makes frame
    // point to it, since the command below has to go to the drive's frame.
    ASSERT_TRUE(kqtest::RunEventsUntil([&] {
        for (kqx::DocFrame* docFrame : kqx::DocFrame::GetFrameList())
            if (docFrame->GetDocument() == document && docFrame->GetToolBar())
                frame = wxDynamicCast(docFrame, MainFrame);
        return frame && frame->GetDocument() == document;
    }));
    wxCommandEvent command(wxEVT_MENU, ActualValues);
    frame->GetEventHandler()->ProcessEvent(command);
    ActualValuesFrame* values = nullptr;
    // The window is searched for by type among all top-level windows, and it has to be shown, so
    // one that is created but still hidden is not measured.
    ASSERT_TRUE(kqtest::RunEventsUntil([&] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* found = dynamic_cast<ActualValuesFrame*>(window); found && found->IsShown())
                values = found;
        return values != nullptr;
    }));
    expectOnArea(values, "actual_values");
    EXPECT_TRUE(boxes.Boxes().empty());
}
