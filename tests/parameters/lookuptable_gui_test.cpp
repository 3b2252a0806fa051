// The lookup-table editor on the simulated drive's document: the pane and the
// frame showing the table, typed texts through the grids' editors, Write
// refusing a table with missing points, a failed write reported, and the
// buttons greying when the communication stops.
#include <gtest/gtest.h>

#include "common.wx/parameters/propertymap.h"
#include "core/communicationtiming.h"
#include "core/inverterparameterobjectvector.h"
#include "movrix/movrixdevicedocument.h"
#include "parameters/lookuptableframe.h"
#include "parameters/lookuptablemainpanel.h"
#include "parameters/lookuptablepanel.h"
#include "parameters/lookuptablevalues.h"
#include "support/capturedstandarderror.h"
#include "support/guiwait.h"
#include "support/testsupport.h"

#include <wx/button.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <cstring>
#include <memory>

namespace
{
using namespace LookupTableValues;

// The simulated drive's document; the table it would send is recorded.
class LutDocument : public MovrixDeviceDocument
{
public:
    // Takes the place of the real transfer: the record is copied, the call is counted and a fixed
    // ticket is handed back, so that a test can look at what Write would send and later play the
    // drive's answer to it.
    WriteTicket SendLookupTable(LookupTablePoints points, LookupTableHeader header) override
    {
        sentPoints = points;
        sentHeader = header;
        ++sends;
        return WriteTicket(ticket);
    }
    // The ticket of the write that the table's answer carries.
    static constexpr int32_t ticket = 77;
    LookupTablePoints sentPoints{};
    LookupTableHeader sentHeader{};
    // Stays 0 as long as Write refuses, which is how a refused table is told from a sent one.
    int sends = 0;
};

// Each test gets its own copy of the simulator's file, a document running on it and a frame for
// the windows. Members are destroyed in reverse order, so the document goes before the temporary
// folder that holds its file.
class LookupTableTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The document is opened on a copy under the same name, so a test that changes the table
        // leaves the file in the program folder as it was.
        const wxString path = dir.File("@SIMULATOR@.mxp");
        ASSERT_TRUE(wxCopyFile(folder.File("files", "@SIMULATOR@.mxp"), path));
        ASSERT_TRUE(document.OnOpenDocument(path));
        // The link comes up only while events are handled, so the loop runs until it is there; the
        // tests then start from an online document.
        ASSERT_TRUE(kqtest::RunEventsUntil([this] { return document.IsLinkOnline(); }, 20000));
        main = new wxFrame(nullptr, wxID_ANY, "Main", wxPoint(20, 20), wxSize(900, 760));
    }
    void TearDown() override
    {
        // Destroying a top-level window only queues it for deletion. The events are run afterwards
        // so that the frame and its pane go while the document they point to still lives.
        main->Destroy();
        kqtest::FlushEvents();
    }
    // Puts the value, and the label if one is given, straight into the parameter set without going
    // through a grid, creating the parameter where it does not exist yet.
    void Set(uint32_t id, const kq::TypedValue& value, const wxString& label = wxString())
    {
        document.GetParameters()->CreateAndSetProperty(id, "value", value, kq::CreateOrSet, nullptr);
        if (!label.empty())
            document.GetParameters()->CreateAndSetProperty(id, "label", kq::TypedValue(label), kq::CreateOrSet,
                                                           nullptr);
    }
    // A pump's flow curve: 14 speeds of 8 points each, and its header.
    void FillTable()
    {
        // The first four names go with the four numbers, at ids counted up from FirstHeaderId; the
        // fifth belongs to the text at NameId. 0x5A17 is 23063 in decimal, which is how the pane
        // is expected to show it.
        const char* headers[] = {"Table version", "Points per row", "Scaling", "Checksum", "Table name"};
        const uint32_t values[] = {3, 8, 1000, 0x5A17};
        for (int i = 0; i < 4; ++i)
            Set(FirstHeaderId + i, kq::TypedValue(values[i]), headers[i]);
        Set(NameId, kq::TypedValue(wxString("Pump curve P3")), headers[4]);
        // The label of row 2, column 0 is "Speed 300_1", and the pane is expected to title that
        // row "Speed 300". The values are multiples of one eighth, which a float holds exactly.
        for (int row = 0; row < Rows; ++row)
            for (int column = 0; column < Columns; ++column)
                Set(PointId(row, column), kq::TypedValue(0.25 * row + 0.125 * column),
                    wxString::Format("Speed %d_%d", (row + 1) * 100, column + 1));
    }
    // Call it after the table is filled. The pane is a child of the main frame, so the returned
    // panel is valid until TearDown destroys that frame. The frame is activated because the edits
    // and clicks that follow need the focus and a real place on the screen.
    LookupTablePanel* ShowPanel()
    {
        auto* pane = new LookupTableMainPanel(&document, main);
        pane->Show();
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(pane, 1, wxEXPAND);
        main->SetSizer(sizer);
        main->Layout();
        EXPECT_TRUE(kqtest::ActivateAndWait(main));
        return pane->GetPanel();
    }
    // An edit through the cell's own editor, as the user ends it.
    static void Edit(wxGrid* grid, int row, int column, const wxString& text)
    {
        // The edit control opens on the cell under the cursor, so the cursor has to be set first.
        grid->SetGridCursor(row, column);
        grid->EnableCellEditControl();
        // GetCellEditor hands out a counted reference, which DecRef gives back below. The editor's
        // control is there to be filled only because the edit was opened the line before.
        wxGridCellEditor* editor = grid->GetCellEditor(row, column);
        if (auto* control = wxDynamicCast(editor->GetControl(), wxTextCtrl))
            control->SetValue(text);
        editor->DecRef();
        // Closing the edit is what makes the grid take the text or refuse it; the flush then
        // handles the events this has left behind.
        grid->DisableCellEditControl();
        kqtest::FlushEvents();
    }
    // Clicks the middle of the button in screen coordinates. A grey button is reported here, as a
    // click on it would do nothing and show up only later as a wait that runs out.
    void Click(wxButton* button)
    {
        ASSERT_TRUE(button->IsEnabled());
        const wxRect rect = button->GetScreenRect();
        kqtest::ClickAt(rect.GetPosition() + rect.GetSize() / 2);
    }

    kqtest::ScopedProgramFolder folder{true};
    kqtest::ScopedConfig config;
    kqtest::TempDir dir;
    LutDocument document;
    wxFrame* main = nullptr;
};

TEST_F(LookupTableTest, ThePaneShowsTheDocumentsTable)
{
    FillTable();
    LookupTablePanel* panel = ShowPanel();
    EXPECT_EQ("3", panel->GetHeaderGrid()->GetCellValue(0, 0));
    EXPECT_EQ("23063", panel->GetHeaderGrid()->GetCellValue(3, 0));
    EXPECT_EQ("Pump curve P3", panel->GetHeaderGrid()->GetCellValue(4, 0));
    EXPECT_EQ("Table name", panel->GetHeaderGrid()->GetRowLabelValue(4));
    EXPECT_EQ("Speed 300", panel->GetPointGrid()->GetRowLabelValue(2));
    EXPECT_EQ("Value 8", panel->GetPointGrid()->GetColLabelValue(7));
    // The last point is 0.25 * 13 + 0.125 * 7 = 4.125. Formatting it here with %f gives six
    // decimals and the decimal mark of the running locale, as in the cell.
    EXPECT_EQ(wxString::Format("%f", 0.25 * 13 + 0.125 * 7), panel->GetPointGrid()->GetCellValue(13, 7));
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return panel->GetReadButton()->IsEnabled(); }));
    main->Update();
    kqtest::SaveScreenshot(main, "lookuptable_pane");
}

TEST_F(LookupTableTest, TheFrameShowsTheTable)
{
    FillTable();
    auto* frame = new LookupTableFrame(&document, nullptr, main, wxID_ANY, "Lookup Table");
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    EXPECT_EQ("Pump curve P3", frame->GetPanel()->GetHeaderGrid()->GetCellValue(4, 0));
    EXPECT_EQ("&Lookup Table", frame->GetMenuBar()->GetMenuLabel(0));
    frame->Update();
    kqtest::FlushEvents();
    kqtest::SaveScreenshot(frame, "lookuptable_frame");
    // This frame is a top-level window of its own, so the test queues its deletion itself, and the
    // flush in TearDown lets it happen.
    frame->Destroy();
}

TEST_F(LookupTableTest, TypedTextsAreTakenOrRefused)
{
    FillTable();
    LookupTablePanel* panel = ShowPanel();
    struct Case
    {
        bool header;
        int row;
        int column;
        const char* text;
        bool taken;
        kq::TypedValue stored; // what the document holds afterwards
    };
    // The cases run in order on one table: the last one is refused and must leave the name that
    // the case before it stored. The third keeps the filled value of point (1, 4), 0.25 * 1 +
    // 0.125 * 4 = 0.75.
    const Case cases[] = {
        {false, 1, 2, "1.5", true, kq::TypedValue(1.5)},
        {false, 1, 3, "1,5", true, kq::TypedValue(1.5)},
        {false, 1, 4, "abc", false, kq::TypedValue(0.25 + 0.5)},
        {true, 0, 0, "-1", false, kq::TypedValue(3u)},
        {true, 1, 0, "4294967295", true, kq::TypedValue(4294967295u)},
        {true, 4, 0, "Pump curve 12345", true, kq::TypedValue(wxString("Pump curve 12345"))},
        // One character more: refused whole with a message, never cut to fit.
        {true, 4, 0, "Pump curve 123456", false, kq::TypedValue(wxString("Pump curve 12345"))},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        wxGrid* grid = c.header ? panel->GetHeaderGrid() : panel->GetPointGrid();
        // The name stands in header row 4 and is looked up as FirstHeaderId + 4, so its id has to
        // follow directly on those of the four numbers.
        const uint32_t id = c.header ? FirstHeaderId + c.row : PointId(c.row, c.column);
        const wxString before = grid->GetCellValue(c.row, c.column);
        // Set up before the edit, so that a refusal's message is caught, and anew for each case,
        // so that the count starts at zero.
        kqtest::ExpectMessageBoxes boxes;
        Edit(grid, c.row, c.column, c.text);
        EXPECT_EQ(c.taken ? 0u : 1u, boxes.Boxes().size());
        EXPECT_EQ(c.stored.ToString(wxString()), document.GetParameterValue(id, "value", kq::TypedValue()).ToString(wxString()));
        // A refused text leaves the cell as the document holds it.
        EXPECT_EQ(c.taken ? wxString(c.text) : before, grid->GetCellValue(c.row, c.column));
    }
}

// A value typed into either grid, then the grid scrolled down: no hidden
// control from the edit stays in the cells' window for the toolkit to move
// along and complain of.
TEST_F(LookupTableTest, AScrollAfterAnEditMovesNoHiddenControl)
{
    FillTable();
    LookupTablePanel* panel = ShowPanel();
    for (const bool header : {true, false})
    {
        SCOPED_TRACE(header ? "header" : "points");
        wxGrid* grid = header ? panel->GetHeaderGrid() : panel->GetPointGrid();
        const int row = header ? 1 : 2;
        // Declared outside the capture's block, so that the check below reports a failure after
        // the capture has ended.
        std::vector<std::string> criticals;
        {
            kqtest::CapturedStandardError standardError;
            // The cell's own text is typed again: the editor opens and closes as in a real edit,
            // but the value stays the same.
            Edit(grid, row, 0, grid->GetCellValue(row, 0));
            for (wxWindow* child : grid->GetGridWindow()->GetChildren())
                EXPECT_TRUE(child->IsShown()) << "a hidden " << child->GetName() << " in the cells' window";
            // The -1 leaves the horizontal position alone; only the rows move.
            grid->Scroll(-1, 2);
            kqtest::FlushEvents();
            for (const std::string& line : standardError.Criticals())
                if (line.find("gtk_widget_set_allocation") != std::string::npos)
                    criticals.push_back(line);
        }
        EXPECT_EQ(std::vector<std::string>(), criticals);
    }
}

TEST_F(LookupTableTest, WriteRefusesMissingPointsSendsTheTableAndReportsAFailure)
{
    FillTable();
    // A document whose table lacks a point: nothing is sent, and the user is told.
    const uint32_t lacking = PointId(6, 6);
    // Removed before the pane is built, so the grid shows the gap as an empty cell from the start.
    document.GetParameters()->RemoveProperty(lacking, "value");
    LookupTablePanel* panel = ShowPanel();
    EXPECT_TRUE(panel->GetPointGrid()->GetCellValue(6, 6).empty());
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return panel->GetWriteButton()->IsEnabled(); }));
    {
        kqtest::ExpectMessageBoxes boxes;
        Click(panel->GetWriteButton());
        EXPECT_TRUE(kqtest::RunEventsUntil([&] { return !boxes.Boxes().empty(); }));
    }
    EXPECT_EQ(0, document.sends);
    // The gap is closed in the document and not through the grid; the next Write has to pick the
    // value up from there.
    Set(lacking, kq::TypedValue(2.5));
    Click(panel->GetWriteButton());
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return document.sends == 1; }));
    float point = 0;
    // The points are 4-byte floats, row after row: point (6, 6) is number 6 * 8 + 6 = 54 and
    // starts at byte 216.
    std::memcpy(&point, document.sentPoints.data() + 4 * (6 * Columns + 6), 4);
    EXPECT_FLOAT_EQ(2.5f, point);
    // The four header numbers take the first 16 bytes, so the name starts at byte 16; 13 is its
    // length.
    EXPECT_EQ(0, std::memcmp("Pump curve P3", document.sentHeader.data() + 16, 13));
    // The drive's answer: not written.
    kqtest::ExpectMessageBoxes boxes;
    // The answer carries the ticket that SendLookupTable returned, which ties it to the write just
    // made.
    document.NotifyWriteDone(WriteTicket(LutDocument::ticket), InverterDocument::ErrorUnknownCommunication);
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return !boxes.Boxes().empty(); }));
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("The lookup table was not written to the drive.", boxes.Boxes()[0].message);
}

TEST_F(LookupTableTest, TheButtonsGreyWhenTheCommunicationStops)
{
    FillTable();
    LookupTablePanel* panel = ShowPanel();
    // The buttons have to be enabled first, or the check for grey ones would pass without any
    // stop.
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return panel->GetReadButton()->IsEnabled(); }));
    const CommunicationTiming& timing = CommunicationTiming::Get();
    document.StopComThread(timing.stopTries, timing.stopIntervalMs);
    // Taken after StopComThread has returned, so the recorded time is that of the greying alone
    // and not of the stop.
    const wxLongLong stopped = wxGetLocalTimeMillis();
    EXPECT_TRUE(kqtest::RunEventsUntil(
        [&] { return !panel->GetReadButton()->IsEnabled() && !panel->GetWriteButton()->IsEnabled(); }, 1000));
    RecordProperty("greyed_after_ms", (wxGetLocalTimeMillis() - stopped).ToString().ToStdString());
}
}
