// The parameter grid on the simulator's parameters: column sets, cell styles,
// sorting kept from one run to the next, writes through to the simulated
// drive, refused writes, copies, the clipboard, drops, row drags, the export,
// and what it looks like.
#include <gtest/gtest.h>

#include "common.wx/files/csvtextfile.h"
#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/ui/kqxcommandevent.h"
#include "core/dataobjectcolumn.h"
#include "core/dataobjectspfnativeid.h"
#include "core/dataobjectvalue.h"
#include "core/documenttestsupport.h"
#include "core/inverterparameterobjectvector.h"
#include "movrix/movrixdevicedocument.h"
#include "parameters/parametergrid.h"
#include "parameters/parametergridtexts.h"
#include "frames/displayconstants.h"
#include "common.wx/text/texthelpers.h"
#include "support/capturedstandarderror.h"
#include "support/filesizelimit.h"
#include "support/guiwait.h"
#include "support/simulatortest.h"
#include "support/testsupport.h"
#include "support/userinput.h"
#include "support/valuefields.h"

#include <wx/clipbrd.h>
#include <wx/frame.h>

#include <cerrno>
#include <cmath>
#include <memory>

namespace
{
using namespace kqx::ParamKey;

// Fixture that shows one grid in one frame on a document opened on the simulator. A test calls a
// Setup method first, since rows and columns exist only after it, and calls it again when it has
// added data sets or compare values, because the columns are chosen during setup.
class ParameterGridTest : public kqtest::SimulatorTest
{
protected:
    // A failed ASSERT here returns before the frame is made. The test body is then skipped but
    // TearDown still runs, which is why it checks the frame for null.
    void SetUp() override
    {
        // The simulated drive answers once its link is online.
        ASSERT_TRUE(OpenSimulator(document));
        frame = new wxFrame(nullptr, wxID_ANY, "Parameters", wxDefaultPosition, wxSize(900, 600));
        grid = new ParameterGrid(frame, "grid");
    }
    void TearDown() override
    {
        // Deleting the frame deletes the grid, its child window. The grid has to go before the
        // document it displays, and the flush in between lets events already queued run out while
        // the document still exists.
        if (frame)
            delete frame;
        kqtest::FlushEvents();
        document.reset();
    }

    // Writes straight into the parameter store, past the checks of the document's own setter. With
    // limits of 0 and 10 it still stores 20, which is how the tests prepare states an edit would
    // be refused. A missing property is created.
    void Set(uint32_t id, const wxString& key, const kq::TypedValue& value)
    {
        document->GetParameters()->CreateAndSetProperty(id, key, value, kq::CreateOrSet, nullptr);
    }
    // The first rows whose value the user may write, with a number value.
    std::vector<int> WritableRows(size_t count)
    {
        // The result holds row positions, not ids, so it is valid for the present sort order and
        // column set. It can be shorter than asked for, which is why callers assert its size
        // before indexing.
        std::vector<int> rows;
        for (size_t row = 0; row < grid->GetRowIds().size() && rows.size() < count; ++row)
        {
            const uint32_t id = grid->GetRowIds()[row];
            // Table values and ipv4 addresses are left out although they may be writable: the
            // tests do arithmetic, limit checks and unit changes on these rows and need plain
            // doubles.
            if (document->IsParameterWritable(id) && !document->HasParameterProperty(id, ValueTable) &&
                document->GetParameterValue(id, Value, kq::TypedValue()).GetType() == kq::TvDouble &&
                document->GetParameterString(id, Unit, wxString()) != "ipv4")
                rows.push_back(static_cast<int>(row));
        }
        return rows;
    }
    wxString Labels()
    {
        // Joins the headings in column order, so one string comparison checks their number, order
        // and wording at once.
        wxString labels;
        for (int column = 0; column < grid->GetNumberCols(); ++column)
            labels << (column ? " | " : "") << grid->GetColLabelValue(column);
        return labels;
    }

    kqtest::ExpectMessageBoxes boxes;
    // Being a member, the access level is in force before SetUp opens the document and stays so
    // until after TearDown. The writable rows and the administration columns are looked up under
    // it.
    fake::ScopedAccessLevel access{5};
    std::unique_ptr<MovrixDeviceDocument> document;
    // Raw pointers because the window tree owns the objects: the grid belongs to the frame and the
    // frame is deleted in TearDown. A test that deletes the grid itself has to put a new one in
    // its place.
    wxFrame* frame = nullptr;
    ParameterGrid* grid = nullptr;
};
}

TEST_F(ParameterGridTest, ColumnSetsListTheDocumentsParametersUnderTheirWindowNames)
{
    grid->SetupParValue(document.get(), -1);
    EXPECT_EQ("ParValue", grid->GetName());
    EXPECT_EQ("Number | Name | Value | Acceptance", Labels());
    // Guards the accesses by row below; an empty list would otherwise make the comparisons read
    // past the end.
    ASSERT_GT(grid->GetNumberRows(), 10);
    EXPECT_EQ(grid->GetRowIds().size(), static_cast<size_t>(grid->GetNumberRows()));
    const uint32_t first = grid->GetRowIds()[0];
    EXPECT_EQ(0, grid->FindRow(first));
    EXPECT_EQ(document->GetParameterString(first, MovrixId, wxString()), grid->GetCellValue(0, 0));
    EXPECT_EQ(document->GetLabel(first), grid->GetCellValue(0, 1));

    // The same grid object is set up again. Columns, rows, window name and sort criterion are
    // replaced as a whole, with nothing left of the value set.
    grid->SetupParAdmin(document.get(), -1);
    EXPECT_EQ("ParAdmin", grid->GetName());
    EXPECT_EQ("Index | Number | Name | Controller | Group | Group Index | Read Level | Write Level | Acceptance | "
              "German Name | English Name | Unit | Min Value | Max Value | Value 1 | Value 2",
              Labels());
    EXPECT_EQ(SortByIndex, grid->GetSortCriterion());

    // The ids of a list that the document lacks are dropped.
    grid->SetupParValueList(document.get(), {first, 0x2FFFE});
    EXPECT_EQ(1, grid->GetNumberRows());
    EXPECT_EQ("Number | Name | Value | Value 2", Labels());
}

// Three parameters carry the states: a lies inside its limits with differing data sets, b lies
// outside its limits, c is modified. The rows are picked in a first setup and found again by id
// after the second one.
TEST_F(ParameterGridTest, CellsShowReadOnlyModifiedDataSetLimitAndCompareStates)
{
    grid->SetupParValue(document.get(), -1);
    const std::vector<int> rows = WritableRows(3);
    ASSERT_EQ(3u, rows.size());
    const uint32_t a = grid->GetRowIds()[rows[0]];
    const uint32_t b = grid->GetRowIds()[rows[1]];
    const uint32_t c = grid->GetRowIds()[rows[2]];
    Set(a, LimitLo, 0.0);
    Set(a, LimitHi, 10.0);
    Set(a, Value, 5.0);
    Set(b, LimitLo, 0.0);
    Set(b, LimitHi, 10.0);
    Set(b, Value, 20.0);
    // The data sets and the compare values need the columns of their own.
    Set(0x2008A, Value, 1.0);
    for (uint32_t id : {a, b, c})
        Set(id, NoDataSet, false);
    // Value and Value 2 are 5 and 6 for a, so the difference colours show. They are 20 and 20 for
    // b and 1 and 1 for c, so there the limit colour and the modified style appear without a data
    // set difference in the way.
    Set(a, Value2, 6.0);
    Set(b, Value2, 20.0);
    Set(c, Value2, 1.0);
    // Against the values 5, 20 and 1 these give an equal pair for a, a compare value above the
    // limit of 10 for b, and a plain difference of 2 against 1 for c. CompareValue2 is left unset
    // for the no-value colour.
    Set(a, CompareValue, 5.0);
    Set(b, CompareValue, 30.0);
    Set(c, CompareValue, 2.0);
    // The marks are cleared after the preparing writes and before the write through
    // SetParameterAttribute, so that c is the modified one among the three. With the two steps
    // swapped c would lose its mark.
    document->GetParameters()->ClearModifiedInList(nullptr);
    ASSERT_EQ(0, document->SetParameterAttribute(c, Value, kq::TypedValue(1.0), false, nullptr, -1));
    grid->SetupParValue(document.get(), -1);
    ASSERT_EQ("Number | Name | Value 1 | Value 2 | Compare 1 | Compare 2", Labels());
    const int value = grid->FindColumn(Value);
    const int value2 = grid->FindColumn(Value2);
    const int compare = grid->FindColumn(CompareValue);
    const int compare2 = grid->FindColumn(CompareValue2);

    // One cell to look at and how it should be drawn. The column is a grid position, so the table
    // is filled after the second setup has fixed the columns.
    struct Case
    {
        const char* what;
        uint32_t id;
        int column;
        wxColour background;
        bool modifiedFont;
    };
    const Case cases[] = {
        {"read-only number", a, 0, GetReadOnlyBackgroundColour(), false},
        {"data sets differ, value 1", a, value, GetCompareValueColour(), false},
        {"data sets differ, value 2", a, value2, GetCompareOtherColour(), false},
        {"outside the limits", b, value, GetLimitErrorColour(), false},
        {"modified on a drive's document", c, value, GetWhiteBackgroundColour(), true},
        {"compare equal", a, compare, GetReadOnlyBackgroundColour(), false},
        {"compare outside the limits", b, compare, GetLimitErrorColour(), false},
        {"compare differs", c, compare, GetDifferenceColour(), false},
        {"no compare value 2", a, compare2, GetNoValueColour(), false},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.what);
        const int row = grid->FindRow(k.id);
        // What the grid draws: the attribute the provider makes for the cell.
        EXPECT_EQ(k.background.GetAsString(), grid->GetCellBackgroundColour(row, k.column).GetAsString());
        const wxFont font = grid->GetCellFont(row, k.column);
        // A modified value is bold and italic together; a font with just one of the two counts as
        // unmodified.
        EXPECT_EQ(k.modifiedFont, font.GetWeight() == wxFONTWEIGHT_BOLD && font.GetStyle() == wxFONTSTYLE_ITALIC);
        EXPECT_EQ((k.modifiedFont ? GetModifiedColour() : GetTextColour()).GetAsString(),
                  grid->GetCellTextColour(row, k.column).GetAsString());
    }
    // A file document shows modified values in black.
    document->SetDevicePort(DevicePort());
    // No setup lies between the change of the port and this line: the text colour follows the
    // document's state at the moment the cell is asked for.
    EXPECT_EQ(GetOfflineModifiedColour(), grid->GetCellTextColour(grid->FindRow(c), value));
}

TEST_F(ParameterGridTest, AValueShowsItsUnitInOnePairOfBracketsAndAnIntUnitAWholeNumber)
{
    grid->SetupParValue(document.get(), -1);
    const std::vector<int> rows = WritableRows(1);
    ASSERT_EQ(1u, rows.size());
    const uint32_t id = grid->GetRowIds()[rows[0]];
    const int value = grid->FindColumn(Value);
    Set(id, Prec, -1);
    Set(id, Value, 1500.0);
    struct Case
    {
        const char* unit;
        const char* text;
    };
    // The value stays at 1500 while the unit changes. "10ms" has digits of its own and must still
    // stand in the brackets as a unit, and an empty unit must not leave an empty pair behind.
    for (const Case& k : {Case{"V", "1 500 [V]"}, Case{"10ms", "1 500 [10ms]"}, Case{"", "1 500"}})
    {
        Set(id, Unit, wxString(k.unit));
        EXPECT_EQ(k.text, grid->GetCellText(rows[0], value)) << k.unit;
    }
    // "int" hides the unit and makes the cell's value a whole number, the
    // parameter itself keeping its double.
    Set(id, Unit, wxString("int"));
    // The fraction tells rounding from cutting off: 1500.75 rounds to 1501, where dropping the
    // decimals would give 1500.
    Set(id, Value, 1500.75);
    // The map receives what the cell is drawn from, not the stored parameter. That is why its type
    // can be a whole number and its unit missing while the document still reports a double.
    kq::PropertyMap map;
    ASSERT_TRUE(grid->GetCellProperties(rows[0], value, map));
    EXPECT_EQ(static_cast<uint32_t>(kq::TvLong), map.GetTypeCode(Value));
    EXPECT_FALSE(map.Has(Unit));
    EXPECT_EQ(static_cast<uint32_t>(kq::TvDouble), document->GetParameterValue(id, Value, kq::TypedValue()).GetType());
    EXPECT_EQ("1 501", grid->GetCellText(rows[0], value)) << "rounded to the nearest whole number";
}

TEST_F(ParameterGridTest, TheSortOrderChosenByALabelClickIsKeptForTheNextRun)
{
    grid->SetupParAdmin(document.get(), -1);
    ASSERT_EQ(SortByIndex, grid->GetSortCriterion());
    const std::vector<uint32_t> byIndex = grid->GetRowIds();
    // A click on a column heading is reported with row -1. The event is processed directly, so the
    // new order is in place when ProcessEvent returns and no flush is needed.
    wxGridEvent click(grid->GetId(), wxEVT_GRID_LABEL_LEFT_CLICK, grid, -1, grid->FindColumn(MovrixId));
    grid->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(SortByGroup, grid->GetSortCriterion());
    const std::vector<uint32_t> byGroup = grid->GetRowIds();
    // Guards the test itself: if both orders gave the same list, the comparisons that follow would
    // also pass without any sorting.
    EXPECT_NE(byIndex, byGroup);
    kqx::ValueIdList expected;
    document->CollectParameterIds(expected, -1, true, SortByGroup);
    EXPECT_EQ(std::vector<uint32_t>(expected.begin(), expected.end()), byGroup);

    // A fresh grid stands for the next run. It shares no members with the deleted one, so the sort
    // order it comes up with must have been kept outside the grid object.
    delete grid;
    grid = new ParameterGrid(frame, "grid");
    grid->SetupParAdmin(document.get(), -1);
    EXPECT_EQ(SortByGroup, grid->GetSortCriterion());
    EXPECT_EQ(byGroup, grid->GetRowIds());
}

TEST_F(ParameterGridTest, AnEditIsWrittenThroughToTheSimulatedDriveOnlyWithAutoWrite)
{
    grid->SetupParValue(document.get(), -1);
    const std::vector<int> rows = WritableRows(1);
    ASSERT_EQ(1u, rows.size());
    const int row = rows[0];
    const uint32_t id = grid->GetRowIds()[row];
    const int column = grid->FindColumn(Value);
    int writesDone = 0;
    // Counts the finished writes of this one parameter and passes over other notices. Skip hands
    // the event on, so the handlers bound before this one still receive it.
    grid->Bind(wxEVT_COMMAND_ENTER, [&](wxCommandEvent& event) {
        if (event.GetId() == ParameterGrid::WriteDoneId && event.GetInt() == static_cast<int>(id))
        {
            EXPECT_EQ(0, event.GetExtraLong());
            ++writesDone;
        }
        event.Skip();
    });
    // The lower limit serves as a value that is certain to lie within the limits, whatever
    // parameter the simulator offers first.
    const double low = document->GetParameterDouble(id, LimitLo, 0.0);

    // Without auto write the edit stops in the document. That nothing is sent can only be shown by
    // waiting, so the event loop runs for the full 500 and no finished write may turn up.
    document->SetAutoWrite(false);
    ASSERT_TRUE(grid->WriteCellValue(row, column, kq::TypedValue(low)));
    EXPECT_FALSE(kqtest::RunEventsUntil([&] { return writesDone > 0; }, 500));
    // NAN as the fallback makes a missing value fail the comparison, since NAN equals nothing, not
    // even itself.
    EXPECT_EQ(low, document->GetParameterDouble(id, Value, NAN));

    document->SetAutoWrite(true);
    // Typed with the other decimal mark, the number is still read. A whole
    // step: a cell without decimals takes it as typed.
    const double edited = low + 1.0;
    // FromCDouble writes a point whatever the locale, which makes the replacement reliable: a low
    // limit of 0 gives "1.0" and then "1,0".
    wxString typed = wxString::FromCDouble(edited, 1);
    typed.Replace(".", ",");
    ASSERT_TRUE(grid->WriteCellValue(row, column, kq::TypedValue(typed)));
    // The write is finished asynchronously, so the test waits for its notice before it looks at
    // the value and at the boxes.
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return writesDone == 1; }));
    EXPECT_DOUBLE_EQ(edited, document->GetParameterDouble(id, Value, NAN));
    for (const kqx::MessageBoxRequest& box : boxes.Boxes())
        ADD_FAILURE() << "unexpected box: " << box.message;
}

TEST_F(ParameterGridTest, ARefusedWriteFlashesTheCellAndKeepsTheModifiedValue)
{
    grid->SetupParValue(document.get(), -1);
    const std::vector<int> rows = WritableRows(1);
    ASSERT_EQ(1u, rows.size());
    const int row = rows[0];
    const uint32_t id = grid->GetRowIds()[row];
    const int column = grid->FindColumn(Value);
    // With auto write off, the value written here and the refusal after it are settled in the
    // document, without an answer from the drive.
    document->SetAutoWrite(false);
    const double low = document->GetParameterDouble(id, LimitLo, 0.0);
    ASSERT_TRUE(grid->WriteCellValue(row, column, kq::TypedValue(low)));

    wxColour duringBox;
    std::vector<kqx::MessageBoxRequest> shown;
    // The responder is called while the box would be open, the one moment at which the highlighted
    // cell can be observed. It replaces the fixture's responder, so the boxes are collected in a
    // list of its own.
    kqx::MessageBoxResponder previous = kqx::SetMessageBoxResponder([&](const kqx::MessageBoxRequest& request) {
        duringBox = grid->GetCellBackgroundColour(row, column);
        shown.push_back(request);
        return wxID_CLOSE;
    });
    // Text that is no number is refused, and so is a value the document refuses.
    EXPECT_TRUE(grid->WriteCellValue(row, column, kq::TypedValue(wxString("1,2,3"))));
    // WriteCellValue returned true although the text is refused, so its result says nothing about
    // success. The box does, and the loop runs until it has been shown.
    kqtest::RunEventsUntil([&] { return !shown.empty(); });
    // Put back before the first ASSERT that follows, because a failing one leaves the function and
    // the lambda refers to local variables.
    kqx::SetMessageBoxResponder(previous);
    ASSERT_FALSE(shown.empty());
    // Starts at 1 because the first box is the expected one; each further box is reported with its
    // message.
    for (size_t i = 1; i < shown.size(); ++i)
        ADD_FAILURE() << "unexpected box: " << shown[i].message;
    EXPECT_EQ(document->GetParameterErrorText(id, 1), shown[0].message);
    EXPECT_EQ(GetHighlightColour(), duringBox);
    EXPECT_NE(GetHighlightColour(), grid->GetCellBackgroundColour(row, column));
    EXPECT_EQ(low, document->GetParameterDouble(id, Value, NAN));
}

TEST_F(ParameterGridTest, CopiesBetweenValueAndCompareColumnsCollectTheirErrorsInOneBox)
{
    grid->SetupParValue(document.get(), -1);
    const std::vector<int> rows = WritableRows(3);
    ASSERT_EQ(3u, rows.size());
    std::vector<uint32_t> ids;
    for (int row : rows)
    {
        const uint32_t id = grid->GetRowIds()[row];
        ids.push_back(id);
        Set(id, LimitLo, 0.0);
        Set(id, LimitHi, 10.0);
        Set(id, Value, 1.0);
    }
    // With limits of 0 and 10 the 4 is accepted, the 40 is too high and the -4 too low, so both
    // ends of the range are tested in one copy.
    Set(ids[0], CompareValue, 4.0);
    Set(ids[1], CompareValue, 40.0);
    Set(ids[2], CompareValue, -4.0);
    document->SetAutoWrite(false);
    // The compare column appears only once compare values exist, so the grid has to be set up
    // again before a copy can start from it.
    grid->SetupParValue(document.get(), -1);
    ASSERT_GE(grid->FindColumn(CompareValue), 0);

    grid->CopyColumnValues(CompareValue, Value);
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ(GridText::CopyErrors.GetText(), boxes.Boxes()[0].message);
    // One line for each refused row. Two lines also show that the copy went on after refusing the
    // 40, since the -4 comes in a later row. The refused rows keep their 1.
    EXPECT_EQ(2u, boxes.Boxes()[0].details.size());
    EXPECT_EQ(4.0, document->GetParameterDouble(ids[0], Value, NAN));
    EXPECT_EQ(1.0, document->GetParameterDouble(ids[1], Value, NAN));
    EXPECT_EQ(1.0, document->GetParameterDouble(ids[2], Value, NAN));

    // One row: an out-of-limit compare value is refused with the value's error text.
    EXPECT_EQ(document->GetParameterErrorText(ids[1], 1), grid->CopyRowValue(rows[1], CompareValue, Value));
    // The same value dropped on a limit is stored: limits get no limit test.
    EXPECT_EQ(wxString(), grid->WriteValueChecked(ids[1], LimitHi, 40.0));
    // The 40 was refused as a value while the upper limit was 10. As a limit it is stored, and the
    // empty text returned by WriteValueChecked means success.
    EXPECT_EQ(40.0, document->GetParameterDouble(ids[1], LimitHi, NAN));
}

TEST_F(ParameterGridTest, CtrlCPutsTheCellTextOnTheClipboard)
{
    // The clipboard is shared by the whole desktop session, so the lock is taken before the copy
    // and held until the text has been read back.
    kqtest::ClipboardLock lock;
    grid->SetupParValue(document.get(), -1);
    grid->SetGridCursor(2, 0);
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = 'C';
    key.m_controlDown = true;
    // Shift is held as well as Ctrl, and the copy is expected all the same.
    key.m_shiftDown = true;
    key.SetEventObject(grid);
    grid->GetEventHandler()->ProcessEvent(key);
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTextDataObject text;
    EXPECT_TRUE(wxTheClipboard->GetData(text));
    wxTheClipboard->Close();
    EXPECT_EQ(grid->GetCellValue(2, 0), text.GetText());
    // Two empty texts would satisfy the comparison above, so this makes sure that something was
    // copied.
    EXPECT_FALSE(text.GetText().empty());
}

TEST_F(ParameterGridTest, ValueDropsCheckTheUnitAndWhatTheCellTakes)
{
    grid->SetupParValue(document.get(), -1);
    const std::vector<int> rows = WritableRows(1);
    ASSERT_EQ(1u, rows.size());
    const int row = rows[0];
    const uint32_t id = grid->GetRowIds()[row];
    Set(id, Unit, "Hz");
    Set(id, LimitLo, 0.0);
    Set(id, LimitHi, 100.0);
    document->SetAutoWrite(false);
    const int value = grid->FindColumn(Value);
    // Three pixels in from the corner, so that the point falls inside the cell and not on its
    // border line.
    const wxPoint cell = grid->CellToRect(row, value).GetPosition() + wxPoint(3, 3);
    const wxPoint readOnly = grid->CellToRect(row, 0).GetPosition() + wxPoint(3, 3);
    {
        // A value dragged inside the program: its unit is known during the drag.
        DataObjectValue dragged(12.0, "Hz");
        // OnDragOverValue gets a position and nothing else, so the unit has to come from the
        // DataObjectValue alive at that time. The object is therefore confined to this block; once
        // it is gone, no unit may be known any more.
        EXPECT_EQ(wxDragCopy, grid->OnDragOverValue(cell.x, cell.y));
        EXPECT_EQ(wxDragNone, grid->OnDragOverValue(readOnly.x, readOnly.y));
        dragged.SetUnit("V");
        EXPECT_EQ(wxDragNone, grid->OnDragOverValue(cell.x, cell.y));
    }
    // From another process nothing is known until the drop.
    ASSERT_FALSE(DataObjectValue::HasLastUnit());
    EXPECT_EQ(wxDragCopy, grid->OnDragOverValue(cell.x, cell.y));
    DataObjectValue wrong;
    const uint8_t* none = nullptr;
    (void)none;
    {
        // The source lives just long enough to write out its bytes. The drop then works with an
        // object filled through SetData, as it would be with data from another program.
        DataObjectValue source(30.0, "V");
        std::vector<char> payload(source.GetDataSize());
        source.GetDataHere(payload.data());
        wrong.SetData(payload.size(), payload.data());
    }
    // The 30 lies within the limits of 0 and 100, so the unit V against Hz is the reason for the
    // refusal. The same number in Hz is accepted further down.
    EXPECT_EQ(wxDragNone, grid->OnDropValue(cell.x, cell.y, wrong));
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ(document->GetParameterErrorText(id, 1), boxes.Boxes()[0].message);
    EXPECT_NE(30.0, document->GetParameterDouble(id, Value, NAN));

    DataObjectValue right;
    {
        DataObjectValue source(30.0, "Hz");
        std::vector<char> payload(source.GetDataSize());
        source.GetDataHere(payload.data());
        right.SetData(payload.size(), payload.data());
    }
    EXPECT_EQ(wxDragCopy, grid->OnDropValue(cell.x, cell.y, right));
    EXPECT_EQ(30.0, document->GetParameterDouble(id, Value, NAN));
    // A drop on a cell that takes no values is refused with the reason.
    EXPECT_EQ(wxDragNone, grid->OnDropValue(readOnly.x, readOnly.y, right));
    // One box from the wrong unit and one from the read-only cell; the accepted drop in between
    // has added none.
    EXPECT_EQ(2u, boxes.Boxes().size());
}

TEST_F(ParameterGridTest, RowDragsCarryTheIdTheRowTextAndTheValueWithItsUnit)
{
    grid->SetupParValue(document.get(), -1);
    const std::vector<int> rows = WritableRows(1);
    ASSERT_EQ(1u, rows.size());
    const int row = rows[0];
    const uint32_t id = grid->GetRowIds()[row];
    Set(id, Unit, "Hz");
    Set(id, Value, 12.5);
    // The caller owns the returned object. In a real drag it carries several formats at once and
    // the target picks the one it understands.
    std::unique_ptr<wxDataObject> data(grid->MakeRowDragData(row, grid->FindColumn(Value)));
    ASSERT_TRUE(data);
    wxDataFormat native(DataObjectSPFNativeID::FormatName);
    wxDataFormat valueFormat(DataObjectValue::FormatName);
    EXPECT_TRUE(data->IsSupported(native));
    EXPECT_TRUE(data->IsSupported(wxDF_UNICODETEXT));
    EXPECT_TRUE(data->IsSupported(valueFormat));
    uint32_t draggedId = 0;
    // Must be an ASSERT: the next line copies that many bytes into a four-byte variable, and a
    // larger size would write past it.
    ASSERT_EQ(sizeof(draggedId), data->GetDataSize(native));
    data->GetDataHere(native, &draggedId);
    EXPECT_EQ(id, draggedId);
    wxTextDataObject text;
    std::vector<char> textBytes(data->GetDataSize(wxDF_UNICODETEXT));
    data->GetDataHere(wxDF_UNICODETEXT, textBytes.data());
    // The raw bytes are handed to a second text object, which decodes them, so the test need not
    // know the encoding of the format.
    text.SetData(wxDF_UNICODETEXT, textBytes.size(), textBytes.data());
    EXPECT_EQ(grid->GetCellValue(row, 0) + " " + grid->GetCellValue(row, 1) + " = " + grid->GetCellValue(row, 2) +
                  " \n",
              text.GetText());
    EXPECT_EQ(grid->GetRowDragText(row), text.GetText());
    std::vector<char> valueBytes(data->GetDataSize(valueFormat));
    data->GetDataHere(valueFormat, valueBytes.data());
    DataObjectValue value;
    ASSERT_TRUE(value.SetData(valueBytes.size(), valueBytes.data()));
    // 12.5 has a fraction, so a value that was shortened to a whole number on its way through the
    // bytes would be noticed.
    EXPECT_EQ(12.5, value.GetValue());
    EXPECT_EQ("Hz", value.GetUnit());
    data.reset();

    // From the name: the parameter only; from an empty cell: nothing.
    data.reset(grid->MakeRowDragData(row, grid->FindColumn(Label)));
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->IsSupported(native));
    EXPECT_FALSE(data->IsSupported(valueFormat));
}

// File > Export to a disk that fills up: a box says that the file could not
// be written and names the system's reason; no file is left behind.
TEST_F(ParameterGridTest, AnExportCutShortByAFullDiskSaysSoWithTheSystemsReason)
{
    grid->SetupParValue(document.get(), -1);
    const wxString path = dir.File("export.csv");
    {
        // The prepared answer supplies the path in place of the file dialog, and the limit makes
        // the write fail after 64 bytes. Both end with the block, so that the checks below run
        // without the limit.
        kqtest::FileDialogAnswer answer(path);
        kqtest::FileSizeLimit limit(64);
        // The command is sent to the frame, where a menu entry's command arrives, so the way from
        // there to the grid is tested along with the export.
        wxCommandEvent command(wxEVT_MENU, ParameterGrid::IdExport);
        frame->GetEventHandler()->ProcessEvent(command);
    }
    ASSERT_EQ(1u, boxes.Boxes().size()) << "the failed export is not reported";
    const wxString told = boxes.Boxes()[0].message;
    EXPECT_TRUE(told.Contains(path)) << told;
    // EFBIG is 27 on Linux, which is 1B in hexadecimal. The expected text thus ties the number
    // shown to the reason the system gives for it.
    EXPECT_TRUE(told.Contains("System error #0000001BH - '" + kq::SystemErrorText(EFBIG) + "'")) << told;
    EXPECT_FALSE(wxFileExists(path));
}

TEST_F(ParameterGridTest, TheExportIsReadBackByTheCsvReader)
{
    grid->SetupParValue(document.get(), -1);
    const wxString path = dir.File("export.csv");
    ASSERT_TRUE(grid->ExportCsv(path, "\t"));
    // The reader has to be given the same separator as the export, here a tab, or each line would
    // come back as a single field.
    kqx::CsvTextFile file(path, "\t", "\"");
    ASSERT_TRUE(file.Open());
    wxArrayString header;
    file.ReadFields(header);
    // Number, Name, Value with its unit, Acceptance.
    ASSERT_EQ(5u, header.size());
    EXPECT_EQ(GridText::LabelValue.GetText(), header[2]);
    EXPECT_EQ(GridText::LabelUnit.GetText(), header[3]);
    // Serves as line counter and as row index at once: the file must hold the rows in the order of
    // the grid.
    size_t lines = 0;
    for (;;)
    {
        wxArrayString fields;
        file.ReadFields(fields);
        if (fields.empty())
            break;
        ASSERT_EQ(5u, fields.size());
        const uint32_t id = grid->GetRowIds()[lines];
        EXPECT_EQ(grid->GetCellValue(static_cast<int>(lines), 1), fields[1]);
        // The units "int" and "ipv4" steer how a value is displayed and are exported as an empty
        // field; other units are written as they are.
        EXPECT_EQ(document->GetParameterString(id, Unit, wxString()) == "int" ||
                          document->GetParameterString(id, Unit, wxString()) == "ipv4"
                      ? wxString()
                      : document->GetParameterString(id, Unit, wxString()),
                  fields[3]);
        ++lines;
    }
    // Without this count a file that ends after the header would pass, because the loop would
    // compare nothing.
    EXPECT_EQ(grid->GetRowIds().size(), lines);
}

TEST_F(ParameterGridTest, TheValueGridOnTheSimulatorLooksRight)
{
    grid->SetupParValue(document.get(), -1);
    // The window must be on screen and drawn before the picture is taken. The test itself checks
    // that a picture was saved.
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    kqtest::FlushEvents();
    EXPECT_FALSE(kqtest::SaveScreenshot(frame, "parametergrid-parvalue-simulator").empty());
}

TEST_F(ParameterGridTest, TheContextMenuOffersWhatTheCellAllows)
{
    grid->SetupParValue(document.get(), -1);
    const std::vector<int> rows = WritableRows(1);
    ASSERT_EQ(1u, rows.size());
    const int row = rows[0];
    // Turns a menu into a list of ids in which 0 stands for a separator, so one comparison covers
    // the entries, their order and their grouping.
    auto ids = [](wxMenu* menu) {
        std::vector<int> found;
        for (wxMenuItem* item : menu->GetMenuItems())
            found.push_back(item->IsSeparator() ? 0 : item->GetId());
        return found;
    };
    // Data sets off: only the side bar from the value cell.
    std::unique_ptr<wxMenu> menu(grid->BuildCellMenu(row, grid->FindColumn(Value), nullptr));
    ASSERT_TRUE(menu);
    EXPECT_EQ((std::vector<int>{ParameterGrid::IdAddToSideBar}), ids(menu.get()));
    EXPECT_EQ(row, grid->GetMenuRow());
    // Data sets on: the row copy and the copy of all rows as well.
    Set(0x2008A, Value, 1.0);
    Set(grid->GetRowIds()[row], NoDataSet, false);
    // The copy entries need a Value 2 column as their target, and that column is added during
    // setup once the data sets are on.
    grid->SetupParValue(document.get(), -1);
    menu.reset(grid->BuildCellMenu(row, grid->FindColumn(Value), nullptr));
    EXPECT_EQ((std::vector<int>{ParameterGrid::IdAddToSideBar, 0, ParameterGrid::IdCopyRowValueToValue2, 0,
                                ParameterGrid::IdCopyAllValueToValue2}),
              ids(menu.get()));
    // The name cell offers both side-bar entries, the administration sets none.
    menu.reset(grid->BuildCellMenu(row, grid->FindColumn(Label), nullptr));
    EXPECT_EQ((std::vector<int>{ParameterGrid::IdAddToSideBar, ParameterGrid::IdAddValue2ToSideBar}), ids(menu.get()));
    grid->SetupMMIAdmin(document.get(), -1);
    EXPECT_FALSE(grid->BuildCellMenu(0, 0, nullptr));

    // The second data set's value goes to the side bar as its class-16 id.
    grid->SetupParValue(document.get(), -1);
    wxString command;
    frame->Bind(kqxEVT_COMMAND, [&](wxCommandEvent& event) { command = event.GetString(); });
    // The entry acts on the cell the menu was opened for. No menu has been opened since the last
    // setup, so the cell is set by hand.
    grid->SetMenuCell(row, grid->FindColumn(Value2));
    wxCommandEvent add(wxEVT_MENU, ParameterGrid::IdAddValue2ToSideBar);
    grid->GetEventHandler()->ProcessEvent(add);
    kqtest::FlushEvents();
    // The low 16 bits of the id are kept and the part above them becomes 0x10. The id 0x2008A, for
    // example, would give 0x10008A, sent as the decimal number 1048714.
    EXPECT_EQ(wxString::Format("add2sidebar(%d)", static_cast<int>((grid->GetRowIds()[row] & 0xFFFF) | 0x100000)),
              command);
}

TEST_F(ParameterGridTest, NotificationsWaitWhileAnEditorIsOpenAndComeOnceEach)
{
    grid->SetupParValue(document.get(), -1);
    const uint32_t id = grid->GetRowIds()[3];
    // The event is made by hand and no editor really opens: the grid begins to defer on the notice
    // alone, and the matching hidden event below ends it.
    wxGridEvent shown(grid->GetId(), wxEVT_GRID_EDITOR_SHOWN, grid, 3, 2);
    grid->GetEventHandler()->ProcessEvent(shown);
    EXPECT_TRUE(grid->IsDeferring());
    // Three notices for the same id have to collapse into one entry, so that the row is refreshed
    // once after the edit and not three times.
    for (int i = 0; i < 3; ++i)
        document->NotifyKey(id);
    kqtest::FlushEvents();
    EXPECT_EQ(std::vector<uint32_t>{id}, grid->GetDeferredIds());
    int replayed = 0;
    // Adds 1 for each replayed notice of this id. Bound before the editor is reported hidden,
    // because that is the moment from which the replay can arrive.
    grid->Bind(wxEVT_COMMAND_ENTER, [&](wxCommandEvent& event) {
        replayed += event.GetId() == ParameterGrid::NotifyId && event.GetInt() == static_cast<int>(id);
        event.Skip();
    });
    wxGridEvent hidden(grid->GetId(), wxEVT_GRID_EDITOR_HIDDEN, grid, 3, 2);
    grid->GetEventHandler()->ProcessEvent(hidden);
    EXPECT_FALSE(grid->IsDeferring());
    kqtest::FlushEvents();
    EXPECT_EQ(1, replayed);
    EXPECT_TRUE(grid->GetDeferredIds().empty());

    // The active data set's notice names the value column again.
    EXPECT_EQ("Value", grid->GetColLabelValue(grid->FindColumn(Value)));
    Set(0x2008A, Value, 1.0);
    // Changing the parameter through the store is not enough for the heading; the notice makes the
    // grid rename the column, here without a new setup.
    document->NotifyKey(ParameterGrid::KeyActiveDataSet);
    kqtest::FlushEvents();
    EXPECT_EQ("Value 1", grid->GetColLabelValue(grid->FindColumn(Value)));
}

// A value edited and left, then the grid scrolled down, as a user goes down
// the list: the grid's window holds no hidden control from the edit for the
// toolkit to move along and complain of. The next edit opens as before.
TEST_F(ParameterGridTest, AScrollAfterAnEditMovesNoHiddenControl)
{
    grid->SetupParValue(document.get(), -1);
    ASSERT_TRUE(kqtest::ShowAndWait(frame));
    const std::vector<int> rows = WritableRows(1);
    ASSERT_EQ(1u, rows.size());
    const int column = grid->FindColumn(Value);
    // Declared outside the capture so that the result can be asserted after the block, when the
    // capture of the standard error has ended.
    std::vector<std::string> criticals;
    {
        kqtest::CapturedStandardError standardError;
        // EnableCellEditControl edits the cell under the cursor, so the cursor has to be placed
        // first.
        grid->SetGridCursor(rows[0], column);
        grid->EnableCellEditControl();
        kqtest::FlushEvents();
        ASSERT_TRUE(grid->IsCellEditControlEnabled());
        // A click elsewhere ends the edit.
        grid->DisableCellEditControl();
        kqtest::FlushEvents();
        // An editor's control is a child of the window that draws the cells. One that was merely
        // hidden after the edit would still be listed here and be moved with each scroll.
        for (wxWindow* child : grid->GetGridWindow()->GetChildren())
            EXPECT_TRUE(child->IsShown()) << "a hidden " << child->GetName() << " in the cells' window";
        // Three rows down, as the wheel's notches move it.
        grid->Scroll(-1, 3);
        kqtest::FlushEvents();
        // Confirms that the grid really scrolled; without any movement the absence of complaints
        // would mean nothing.
        EXPECT_EQ(3, grid->GetViewStart().y);
        // The toolkit's complaint of a hidden child moved along with the
        // scrolled cells.
        for (const std::string& line : standardError.Criticals())
            if (line.find("gtk_widget_set_allocation") != std::string::npos)
                criticals.push_back(line);
    }
    EXPECT_EQ(std::vector<std::string>(), criticals);
    grid->SetGridCursor(rows[0], column);
    // The second edit shows that removing the control after the first one leaves the cell's editor
    // able to open again.
    grid->EnableCellEditControl();
    kqtest::FlushEvents();
    EXPECT_TRUE(grid->IsCellEditControlEnabled());
    grid->DisableCellEditControl();
    kqtest::FlushEvents();
    for (const kqx::MessageBoxRequest& box : boxes.Boxes())
        ADD_FAILURE() << "unexpected box: " << box.message;
}

TEST_F(ParameterGridTest, AColumnDraggedOntoAValueColumnCopiesAllDisplayedRows)
{
    Set(0x2008A, Value, 1.0);
    grid->SetupParValue(document.get(), -1);
    const int value = grid->FindColumn(Value);
    const int value2 = grid->FindColumn(Value2);
    ASSERT_GE(value2, 0);
    // A horizontal position is enough to identify a column. It is taken from the cells of row 0, a
    // few pixels in from their left edge.
    const int valueX = grid->CellToRect(0, value).GetLeft() + 3;
    const int value2X = grid->CellToRect(0, value2).GetLeft() + 3;
    // Nothing while no column of this grid is dragged.
    EXPECT_EQ(wxDragNone, grid->OnDragOverColumn(value2X));
    int posted = 0;
    // The handler doesn't call Skip, so the command ends here and the copy itself is not carried
    // out. The test checks which command a drop leads to.
    grid->Bind(wxEVT_MENU, [&](wxCommandEvent& event) { posted = event.GetId(); }, ParameterGrid::IdCopyAllValueToValue2);
    {
        // The tag says which grid the column comes from. While the object exists, OnDragOverColumn
        // can look up the dragged column although it is given a position only.
        DataObjectColumn dragged(value, grid->GetColumnDragTag());
        EXPECT_EQ(wxDragCopy, grid->OnDragOverColumn(value2X));
        EXPECT_EQ(wxDragNone, grid->OnDragOverColumn(grid->CellToRect(0, 0).GetLeft() + 3));
        EXPECT_EQ(wxDragCopy, grid->OnDropColumn(value2X, dragged));
        // A value column onto itself is no copy.
        DataObjectColumn itself(value2, grid->GetColumnDragTag());
        EXPECT_EQ(wxDragNone, grid->OnDropColumn(value2X, itself));
    }
    {
        DataObjectColumn foreign(value, grid->GetColumnDragTag() + 1);
        EXPECT_EQ(wxDragNone, grid->OnDragOverColumn(valueX));
    }
    // The drop posts its command instead of running it, so the id arrives when the event queue is
    // worked off.
    kqtest::FlushEvents();
    EXPECT_EQ(ParameterGrid::IdCopyAllValueToValue2, posted);
}

TEST_F(ParameterGridTest, WithoutSavedWidthsEveryLabelAndEveryValueTextShowsWhole)
{
    auto labelsFit = [this] {
        for (int column = 0; column < grid->GetNumberCols(); ++column)
        {
            const wxFont labelFont = grid->GetLabelFont();
            int labelWidth = 0;
            // Measured in the label font, which can be wider than the font of the cells; the cell
            // font could let a cut heading pass.
            grid->GetTextExtent(grid->GetColLabelValue(column), &labelWidth, nullptr, nullptr, nullptr, &labelFont);
            EXPECT_GT(grid->GetColSize(column), labelWidth) << grid->GetColLabelValue(column);
        }
    };
    grid->SetupParAdmin(document.get(), -1);
    labelsFit();
    grid->SetupParValue(document.get(), -1);
    labelsFit();
    // The column is addressed by its position, and the check of its heading makes sure that it is
    // still the value column.
    const int value = 2;
    ASSERT_EQ("Value", grid->GetColLabelValue(value));
    // Goes through the whole list, not just the rows in view, because a longer text further down
    // would be cut as soon as the user scrolls to it.
    for (int row = 0; row < grid->GetNumberRows(); ++row)
        EXPECT_LT(grid->GetTextExtent(grid->GetCellValue(row, value)).GetWidth(), grid->GetColSize(value))
            << grid->GetCellValue(row, value);
}

// Compare on: the grid is built anew with the compare columns among the
// others. The widths kept from the grid without them belong to other columns:
// the headings, which name the file compared with, show whole.
TEST_F(ParameterGridTest, TheCompareColumnsHeadingsShowWholeAfterTheWidthsOfTheGridWithoutThem)
{
    grid->SetupParValue(document.get(), -1);
    // Shown before the comparison is switched on, so that the grid has been laid out once without
    // the compare columns and has widths to carry over.
    frame->Show();
    kqtest::FlushEvents();
    // A copy of the document's own values, so the two sides agree and what the test looks at is
    // the headings alone.
    kqx::ParameterObjectVector other;
    for (const uint32_t id : grid->GetRowIds())
        other.CreateAndSetProperty(id, Value, document->GetParameterValue(id, Value, kq::TypedValue()),
                                   kq::CreateOrSet, nullptr);
    document->SetCompareValues(other, "@SIMULATOR@.mxp");
    ASSERT_TRUE(document->HasCompareValues());
    grid->SetupParValue(document.get(), -1);
    // The new columns need a layout pass and the events it causes before their widths are final
    // and the texts can be measured.
    frame->Layout();
    kqtest::FlushEvents();
    ASSERT_GE(grid->FindColumn(CompareValue), 0);
    // Compared with an empty list instead of tested for emptiness, so that a failure prints the
    // texts that are cut.
    EXPECT_EQ(std::vector<std::string>(), kqtest::CutTexts(grid));
    kqtest::SaveScreenshot(frame, "parameter_grid_compare_headings");
}
