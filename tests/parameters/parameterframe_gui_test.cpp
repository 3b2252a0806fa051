// The parameter frame on the simulator's drive and on a file of it: menus and
// tools by kind, connection and access level, the group filter and its
// remembered group, comparing through the frame's menu, automatic writing,
// new entries in the administration frames, and what it looks like.
#include <gtest/gtest.h>

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/widgets/combobox.h"
#include "common.wx/widgets/filedialoghelpers.h"
#include "core/documenttestsupport.h"
#include "core/inverterparameterobjectvector.h"
#include "core/movrixfileformat.h"
#include "movrix/movrixdevicedocument.h"
#include "parameters/parameterframe.h"
#include "parameters/parametergrid.h"
#include "support/guiwait.h"
#include "support/textentryanswer.h"
#include "support/menutext.h"
#include "support/simulatortest.h"
#include "support/testsupport.h"

#include <wx/checkbox.h>
#include <wx/config.h>
#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>
#include <wx/timer.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include <memory>

namespace
{
using namespace kqx::ParamKey;

// Joins the menu titles with "|" in menu bar order, so a bar with two menus gives for example
// "Parameter|Device". One comparison thus checks presence, order and wording, with the accelerator
// marks already stripped by GetMenuLabelText.
wxString MenuTitles(wxMenuBar* menuBar)
{
    wxString titles;
    for (size_t i = 0; i < menuBar->GetMenuCount(); ++i)
        titles << (i ? "|" : "") << menuBar->GetMenuLabelText(i);
    return titles;
}

// Gives "none" when the bar has no Device menu, which the expectation table uses for documents
// that are not connected. Otherwise the ids come back in the text form that kqtest::MenuItemIds
// also gives for the first menu.
wxString DeviceMenu(wxMenuBar* menuBar)
{
    const int index = menuBar->FindMenu("Device");
    return index == wxNOT_FOUND ? wxString("none") : kqtest::MenuItemIds(menuBar->GetMenu(static_cast<size_t>(index)));
}

// The tool bar: ids, "|" separators, "group" the filter, "check" the auto-write box.
wxString Tools(wxFrame* frame)
{
    // A frame without a tool bar gives "none", as the row of kind 2 expects; an empty tool bar
    // would give an empty text instead, so the two cases stay apart.
    wxToolBar* toolBar = frame->GetToolBar();
    if (!toolBar)
        return "none";
    wxString text;
    for (size_t i = 0; i < toolBar->GetToolsCount(); ++i)
    {
        const wxToolBarToolBase* tool = toolBar->GetToolByPos(static_cast<int>(i));
        // The blank goes in front of an entry and only once there is text, so the result has no
        // blank at either end and can be compared exactly.
        if (!text.empty())
            text << " ";
        // Separators and embedded controls are sorted out first, because only a plain tool is
        // described by its id and short help, as in "5003:Save file". A control that is not the
        // filter combo box appears under its window name.
        if (tool->IsSeparator())
            text << "|";
        else if (tool->IsControl())
            text << (wxDynamicCast(tool->GetControl(), kqx::ComboBox) ? "group" : tool->GetControl()->GetName());
        else
            text << tool->GetId() << ":" << tool->GetShortHelp();
    }
    return text;
}

// Fixture around one connected document, an optional document loaded from a file, and at most one
// open frame. The helpers work on the member frame, so a test calls Open before Command,
// ChooseGroup or ComboOffers. Events are sent straight to the windows, which keeps most tests
// independent of mouse and keyboard focus.
class ParameterFrameTest : public kqtest::SimulatorTest
{
protected:
    void SetUp() override
    {
        // The program loads its tool pictures through the toolkit's image handlers.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxInitAllImageHandlers();
        // A fatal failure here makes the framework skip the test body, so the tests can use the
        // drive without checking it for null.
        ASSERT_TRUE(OpenSimulator(drive));
    }
    // The frame goes first because it was given a plain pointer to one of the documents; the
    // documents may only be released once it is closed and its pending events have run.
    void TearDown() override
    {
        CloseFrame();
        file.reset();
        drive.reset();
        kqtest::FlushEvents();
    }

    // A document of a file of the drive: not connected.
    MovrixDeviceDocument* OpenFile()
    {
        const wxString path = dir.File("drive.inv");
        EXPECT_TRUE(drive->SaveDeviceParameterFile(path, MakeMovrixParameterFileDescription()));
        // The assignment destroys the document of an earlier call. A frame that still shows that
        // document must be closed before OpenFile is called, since Open closes the old frame only
        // afterwards.
        file = std::make_unique<MovrixDeviceDocument>();
        EXPECT_TRUE(file->OnOpenDocument(path));
        EXPECT_FALSE(file->IsConnected());
        return file.get();
    }
    // Replaces the frame in use by a new one and returns when it is ready for checks. The default
    // group of -1 requests no particular group, so a remembered one can take effect.
    ParameterFrame* Open(int kind, InverterDocument* document, long group = -1)
    {
        CloseFrame();
        frame = new ParameterFrame(kind, group, document, nullptr, nullptr, wxString());
        frame->Show();
        // The frame is not complete when Show returns: the test has to run events until the
        // pending build is over, otherwise rows and menus would be read too early.
        EXPECT_TRUE(kqtest::RunEventsUntil([this] { return !frame->IsBuildPending(); }));
        kqtest::FlushEvents();
        return frame;
    }
    // May be called at any time, also twice in a row or with no frame open. A top-level window is
    // not deleted inside Close but later from the event loop, hence the flush; clearing the
    // pointer then keeps the helpers from touching the dead window.
    void CloseFrame()
    {
        if (!frame)
            return;
        frame->Close();
        kqtest::FlushEvents();
        frame = nullptr;
    }
    // Delivers a menu command as if the item had been chosen, without opening a menu. The handler
    // has returned when ProcessWindowEvent does, and the flush then runs what it posted.
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
        kqtest::FlushEvents();
    }
    // Selects the entry and then sends the selection event by hand, so that the frame's own
    // handler applies the filter. The assertion leaves only this helper, not the calling test,
    // when the combo box lacks the group.
    void ChooseGroup(int group)
    {
        ASSERT_TRUE(frame->GetGroupCombo()->SelectValue(group));
        wxCommandEvent event(wxEVT_COMBOBOX, frame->GetGroupCombo()->GetId());
        event.SetEventObject(frame->GetGroupCombo());
        frame->GetGroupCombo()->ProcessWindowEvent(event);
    }
    // Looks for the value attached to an entry, not for its text. Entries whose client object is
    // of another type fail the cast and are passed over.
    bool ComboOffers(int value)
    {
        kqx::ComboBox* combo = frame->GetGroupCombo();
        for (unsigned i = 0; i < combo->GetCount(); ++i)
            if (auto* data = dynamic_cast<kqx::LongValueData*>(combo->GetClientObject(i)); data && data->GetValue() == value)
                return true;
        return false;
    }
    // Finds the first parameter that a test can change by simply adding 1.0: writable, not chosen
    // from a value table, stored as a double and not an address shown as a number. Returns 0 if
    // none qualifies.
    uint32_t WritableParameter()
    {
        kqx::ValueIdList ids;
        drive->CollectParameterIds(ids, -1, false, 0);
        for (const uint32_t id : ids)
            if (drive->IsParameterWritable(id) && !drive->HasParameterProperty(id, ValueTable) &&
                drive->GetParameterValue(id, Value, kq::TypedValue()).GetType() == kq::TvDouble &&
                drive->GetParameterString(id, Unit, wxString()) != "ipv4")
                return id;
        return 0;
    }

    // Declared ahead of the documents, so it is created before them and destroyed after them.
    kqtest::ExpectMessageBoxes boxes;
    std::unique_ptr<MovrixDeviceDocument> drive;
    std::unique_ptr<MovrixDeviceDocument> file;
    ParameterFrame* frame = nullptr;
};
}

TEST_F(ParameterFrameTest, MenusAndToolsFollowKindConnectionAndAccessLevel)
{
    // The two administration texts differ only in the commands 6048 and 6049, which the table
    // expects at access level 5 and not at level 4.
    const char* valueFile = "5003 5004 | 6010 6022 [6025 6028] 6033 [6034 6035 6036 | 6029 6027] | 5006";
    const char* adminFile = "5003 5004 | 6010 6022 [6025 6028] | 5006";
    const char* adminNew = "5003 5004 | 6048 6049 | 6010 6022 [6025 6028] | 5006";
    // Kind, connection and access level are the input of a row; the remaining fields are the texts
    // expected from the frame that results.
    struct Case
    {
        int kind;
        bool connected;
        int level;
        const char* name;
        const char* menus;
        const char* file;
        const char* device;
        const char* tools;
    } cases[] = {
        {0, true, 2, "ParValue", "Parameter|Device", valueFile, "6004 6003 6005",
         "5003:Save file 6010:Export current table to file | 6004:Write parametervalues to device "
         "6003:Read everything from device | group | check"},
        {0, false, 5, "ParValue", "Parameter", valueFile, "none",
         "5003:Save file 6010:Export current table to file | group"},
        {1, true, 5, "ParAdmin", "Parameter Administration|Device", adminNew, "6004 6003",
         "5003:Save file 6010:Export current table to file | 6004:Write parameter to device "
         "6003:Read parameters from device | group"},
        {1, true, 4, "ParAdmin", "Parameter Administration|Device", adminFile, "6004 6003",
         "5003:Save file 6010:Export current table to file | 6004:Write parameter to device "
         "6003:Read parameters from device | group"},
        {1, false, 5, "ParAdmin", "Parameter Administration", adminNew, "none",
         "5003:Save file 6010:Export current table to file | group"},
        {3, true, 5, "MMIAdmin", "MMI Administration|Device", "5003 5004 | 6048 6049 | 5006", "6004 6003",
         "5003:Save file 6010:Export current table to file | 6004:Write MMI data to device "
         "6003:Read MMI data from device | group"},
        {3, true, 4, "MMIAdmin", "MMI Administration|Device", "5003 5004 | 5006", "6004 6003",
         "5003:Save file 6010:Export current table to file | 6004:Write MMI data to device "
         "6003:Read MMI data from device | group"},
        {2, true, 5, "ParSelect", "Parameter|Device", "5003 5004 | 6010 6022 [6025 6028] | 5006", "6004 6003 6005",
         "none"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format("%s connected %d level %d", c.name, c.connected, c.level).ToStdString());
        // Set before the frame is opened, because the menus are expected to reflect the level in
        // force at that time; the earlier level returns at the end of the pass.
        fake::ScopedAccessLevel level(c.level);
        InverterDocument* document = c.connected ? static_cast<InverterDocument*>(drive.get()) : OpenFile();
        // Kind 2 is opened on a given group, here 1, while the other kinds start without one.
        Open(c.kind, document, c.kind == 2 ? 1 : -1);
        EXPECT_EQ(c.name, frame->GetName());
        wxMenuBar* menuBar = frame->GetMenuBar();
        ASSERT_NE(nullptr, menuBar);
        EXPECT_EQ(std::string(c.menus), MenuTitles(menuBar).ToStdString()) << "without manuals no Help menu";
        EXPECT_EQ(std::string(c.file), kqtest::MenuItemIds(menuBar->GetMenu(0)).ToStdString());
        EXPECT_EQ(std::string(c.device), DeviceMenu(menuBar).ToStdString());
        EXPECT_EQ(std::string(c.tools), Tools(frame).ToStdString());
        EXPECT_GT(frame->GetGrid()->GetNumberRows(), 0);
        EXPECT_EQ(c.kind == 1 ? "ParAdmin" : c.kind == 3 ? "MMIAdmin" : c.kind == 2 ? "ParSelect" : "ParValue",
                  frame->GetGrid()->GetName());
        if (c.connected)
        {
            // The read and write commands follow the link; the simulator's is up.
            EXPECT_TRUE(menuBar->IsEnabled(6003));
            EXPECT_TRUE(menuBar->IsEnabled(6004));
        }
        // Must happen before the next pass, where OpenFile may replace the document this frame is
        // showing.
        CloseFrame();
    }
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(ParameterFrameTest, TheGroupFilterShowsOneGroupAndIsRememberedPerKind)
{
    fake::ScopedAccessLevel level(2);
    Open(0, drive.get());
    kqx::ComboBox* combo = frame->GetGroupCombo();
    ASSERT_NE(nullptr, combo);
    EXPECT_EQ(-1, frame->GetGroup());
    EXPECT_EQ("All Parameters", combo->GetValue());
    // The unfiltered row count is the yardstick: a filtered grid must have fewer rows, and the
    // fallback at the end must reach this number again.
    const size_t all = frame->GetGrid()->GetRowIds().size();
    auto* first = dynamic_cast<kqx::LongValueData*>(combo->GetClientObject(1));
    ASSERT_NE(nullptr, first);
    const int group = first->GetValue();
    ChooseGroup(group);
    EXPECT_EQ(group, frame->GetGroup());
    const std::vector<uint32_t> rows = frame->GetGrid()->GetRowIds();
    ASSERT_FALSE(rows.empty());
    EXPECT_LT(rows.size(), all);
    // The fallback of -99 makes a row that lacks the group property fail the comparison instead of
    // slipping through.
    for (const uint32_t id : rows)
        EXPECT_EQ(group, drive->GetParameterLong(id, FilterGroup, -99)) << std::hex << id;

    // The next frame of the kind starts with that group; another kind keeps its own.
    CloseFrame();
    Open(0, drive.get());
    EXPECT_EQ(group, frame->GetGroup());
    EXPECT_EQ(rows.size(), frame->GetGrid()->GetRowIds().size());
    Open(1, drive.get());
    EXPECT_EQ(-1, frame->GetGroup());

    // A remembered group that the drive no longer has gives all parameters.
    CloseFrame();
    // Written between two frames, so that the next one meets the unknown group 999 when it starts
    // and has to fall back to -1.
    config.Config().Write("/LastRun/WndParValue/ComboSelected", 999L);
    Open(0, drive.get());
    EXPECT_EQ(-1, frame->GetGroup());
    EXPECT_EQ(all, frame->GetGrid()->GetRowIds().size());
}

TEST_F(ParameterFrameTest, ComparingThroughTheMenuOffersValuesDifferentUntilSwitchedOff)
{
    fake::ScopedAccessLevel level(2);
    const uint32_t id = WritableParameter();
    ASSERT_NE(0u, id);
    const wxString saved = dir.File("saved.inv");
    ASSERT_TRUE(drive->SaveDeviceParameterFile(saved, MakeMovrixParameterFileDescription()));
    const double before = drive->GetParameterDouble(id, Value, 0.0);
    // The file was saved before this change, so it holds the old value. If the parameter was 5.0,
    // the file says 5.0 and the document 6.0, which makes it the only difference the comparison
    // can find.
    drive->GetParameters()->CreateAndSetProperty(id, Value, before + 1.0, kq::CreateOrSet, nullptr);
    drive->GetParameters()->CreateAndSetProperty(id, Value2, before + 1.0, kq::CreateOrSet, nullptr);

    Open(0, drive.get());
    EXPECT_FALSE(ComboOffers(-2));
    EXPECT_LT(frame->GetGrid()->FindColumn(CompareValue), 0);
    // Answers the file dialog with the saved file, so the command runs without a user. The former
    // responder is put back right after the command, before any check can end the test.
    const kqx::FileDialogResponder previous =
        kqx::SetFileDialogResponder([&](wxFileDialog&, wxString& chosen) {
            chosen = saved;
            return wxID_OK;
        });
    Command(6034);
    kqx::SetFileDialogResponder(previous);
    // The filter entry -2 appears only after further events have run, so the test waits for it
    // instead of checking once.
    ASSERT_TRUE(kqtest::RunEventsUntil([this] { return ComboOffers(-2); }));
    EXPECT_GE(frame->GetGrid()->FindColumn(CompareValue), 0) << "the grid was set up again";
    ChooseGroup(-2);
    EXPECT_EQ(std::vector<uint32_t>{id}, frame->GetGrid()->GetRowIds());
    kqtest::SaveScreenshot(frame, "parameterframe_values_different");

    Command(6036);
    ASSERT_TRUE(kqtest::RunEventsUntil([this] { return !ComboOffers(-2); }));
    EXPECT_EQ(-1, frame->GetGroup()) << "the group went away with the compare values";
    EXPECT_LT(frame->GetGrid()->FindColumn(CompareValue), 0);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(ParameterFrameTest, AutoWriteWritesTheModifiedValuesAtOnceWhenSwitchedOn)
{
    fake::ScopedAccessLevel level(2);
    fake::ScopedWriteDialog writes;
    // Starts from a known state, since the check box and the menu item are both expected to show
    // the document's setting.
    drive->SetAutoWrite(false);
    Open(0, drive.get());
    wxCheckBox* check = frame->GetAutoWriteCheck();
    ASSERT_NE(nullptr, check);
    EXPECT_FALSE(check->GetValue());
    EXPECT_FALSE(frame->GetMenuBar()->IsChecked(6005));
    const uint32_t id = WritableParameter();
    // Leaves one modified value waiting before automatic writing is switched on; exactly this id
    // must then turn up in a single write request.
    drive->GetParameters()->CreateAndSetProperty(id, Value, drive->GetParameterDouble(id, Value, 0.0) + 1.0,
                                                 kq::CreateOrSet, nullptr);

    // SetValue changes the box without sending an event, so the event is made by hand. Its integer
    // carries the new state: 1 for checked here, and the default 0 when the box is cleared further
    // down.
    check->SetValue(true);
    wxCommandEvent on(wxEVT_CHECKBOX, check->GetId());
    on.SetEventObject(check);
    on.SetInt(1);
    check->ProcessWindowEvent(on);
    EXPECT_TRUE(drive->IsAutoWrite());
    ASSERT_EQ(1u, writes.requests.size());
    EXPECT_EQ(kqx::ValueIdList{id}, writes.requests[0].ids);
    EXPECT_TRUE(boxes.Boxes().empty()) << "no question before an automatic write";
    kqtest::FlushEvents();
    EXPECT_TRUE(frame->GetMenuBar()->IsChecked(6005)) << "the menu follows the document";

    check->SetValue(false);
    wxCommandEvent off(wxEVT_CHECKBOX, check->GetId());
    off.SetEventObject(check);
    check->ProcessWindowEvent(off);
    EXPECT_FALSE(drive->IsAutoWrite());
    EXPECT_EQ(1u, writes.requests.size()) << "switching off writes nothing";
}

TEST_F(ParameterFrameTest, NewEntriesAreCheckedCreatedAndAppendedInTheAdministrationFrames)
{
    fake::ScopedAccessLevel level(5);
    // The simulated drive describes every parameter number: one is set aside
    // to be made anew.
    kqx::ValueIdList keep;
    // Collects the ids of all parameters but 0x200C8, the one that typing 200 has to create: 200
    // is 0xC8, added to 0x20000. For kind 3 the typed 100, or 0x64, leads to 0xE0064 in the same
    // way.
    for (size_t i = 0; i < drive->GetParameters()->Size(); ++i)
        if (drive->GetParameters()->GetIdAt(i) != 0x200C8)
            keep.push_back(drive->GetParameters()->GetIdAt(i));
    drive->KeepOnlyParameters(keep);
    ASSERT_FALSE(drive->HasParameter(0x200C8));
    struct Case
    {
        int kind;
        const char* typed;
        const char* error;  // empty: created
        uint32_t id;
    } cases[] = {
        {1, "abc", "E501 Invalid input!", 0},
        {1, "481", "E503 Invalid index!", 0},
        {1, "-1", "E503 Invalid index!", 0},
        {1, "1", "E502 Index already exists!", 0},
        {1, "200", "", 0x200C8},
        {3, "1024", "E503 Invalid index!", 0},
        {3, "0", "E502 Index already exists!", 0},
        {3, "100", "", 0xE0064},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        // Rows of the same kind share one frame, so the cases build on each other; a new frame is
        // opened only at the first row and when the kind changes.
        if (!frame || frame->GetKind() != c.kind)
            Open(c.kind, drive.get());
        const size_t rows = frame->GetGrid()->GetRowIds().size();
        // Message boxes add up over the cases, so a case is judged by the increase: one more for a
        // rejected input, none for a created entry.
        const size_t shown = boxes.Boxes().size();
        // Has to exist before the command is sent, because the question is asked and answered
        // while Command is still running.
        kqtest::TextEntryAnswer answer(c.typed);
        Command(6048);
        EXPECT_EQ("Enter index for new entry", answer.message);
        EXPECT_EQ("New Entry", answer.title);
        if (*c.error)
        {
            ASSERT_EQ(shown + 1, boxes.Boxes().size());
            EXPECT_EQ(c.error, boxes.Boxes().back().message);
            EXPECT_EQ(rows, frame->GetGrid()->GetRowIds().size());
        }
        else
        {
            ASSERT_EQ(shown, boxes.Boxes().size()) << boxes.Boxes().back().message;
            EXPECT_TRUE(drive->HasParameter(c.id));
            ASSERT_EQ(rows + 1, frame->GetGrid()->GetRowIds().size());
            EXPECT_EQ(c.id, frame->GetGrid()->GetRowIds().back());
            // A new entry starts out unmodified, although it was just created in the document.
            EXPECT_FALSE(drive->IsParameterPropertyModified(c.id, Value));
        }
    }
}

TEST_F(ParameterFrameTest, AParameterFrameOnTheSimulatorLooksRight)
{
    fake::ScopedAccessLevel level(2);
    Open(0, drive.get());
    // The view names the window after its document.
    frame->SetLabel("@SIMULATOR@.mxp");
    EXPECT_EQ(("@SIMULATOR@.mxp - Parameter : " + wxTheApp->GetAppName()).ToStdString(),
              frame->GetTitle().ToStdString());
    // The expected size is given in device-independent pixels and converted for the frame's
    // display; at a scale of 150 percent it becomes 990 by 900.
    const wxSize size = frame->FromDIP(wxSize(660, 600));
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    // A new window of the kind; the window manager answers in its own time.
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return frame->GetSize() == size; }, 15000))
        << frame->GetSize().x << "x" << frame->GetSize().y;
    // The pointer away from the tools, so that no tool tip covers the grid.
    wxUIActionSimulator().MouseMove(frame->GetScreenRect().GetBottomRight() + wxPoint(40, 40));
    // The condition is never met, so this simply keeps events running for the whole period and
    // lets the window finish painting before the picture is taken.
    kqtest::RunEventsUntil([] { return false; }, 300);
    EXPECT_FALSE(kqtest::SaveScreenshot(frame, "parameterframe_simulator").empty());
    // The names of the drive's parameters are shown.
    const int name = frame->GetGrid()->FindColumn(Label);
    // FindColumn gives a negative number for a column that is not shown, which must not reach
    // GetCellValue.
    ASSERT_GE(name, 0);
    EXPECT_EQ("Access code", frame->GetGrid()->GetCellValue(0, name));
}
