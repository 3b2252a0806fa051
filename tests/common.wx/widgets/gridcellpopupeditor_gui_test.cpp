/*
 * Runs the popup editors of grid cells, for strings, doubles, longs and choices, in a real frame
 * with simulated keys and clicks. CellGateway serves each cell's settings from a map and records
 * every value an editor writes, and the tests judge an edit by that record. GridForm ties frame,
 * grid, gateway and editors together: StartEdit opens a cell's editor, and EditEnded waits until
 * the popup is gone and the grid has left its edit mode. In between, a test types or clicks and
 * ends the edit with Enter, Escape or a click outside. A row that follows another clears the
 * record first.
 */
#include <gtest/gtest.h>

#include "common.wx/widgets/choicepopupwindow.h"
#include "common.wx/widgets/gridcellchoicepopupeditor.h"
#include "common.wx/widgets/gridcelldoublepopupeditor.h"
#include "common.wx/widgets/gridcelllongpopupeditor.h"
#include "common.wx/widgets/gridcellstringpopupeditor.h"
#include "common.wx/widgets/gridgateway.h"
#include "common.wx/widgets/texteditwithunitpopupwindow.h"
#include "support/guiwait.h"

#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <vector>

namespace
{
// The values serve as indexes: the labels and editors in GridForm and the names in the screenshot
// test are listed in this order and must change with it.
enum Column
{
    NameColumn,
    SpeedColumn,
    RampColumn,
    ModeColumn,
    ColumnCount
};

// A gateway that keeps a typed value and settings per cell, as a parameter grid's does.
class CellGateway : public kqx::GridGateway
{
public:
    // The copy has its own cells and writes, so a value written through a clone does not show up
    // in the gateway that a test looks at.
    kqx::GridGateway* Clone() const override { return new CellGateway(*this); }
    bool GetCellProperties(int row, int column, wxGrid*, kq::PropertyMap& properties, int mode) override
    {
        // Counted so that a test can show that an editor without a gateway never asks this one.
        ++reads;
        // The index operator inserts an empty map for a cell that has no settings yet.
        return properties.SetAll(cells[{row, column}], mode);
    }
    bool SetCellValue(int row, int column, wxGrid* grid, const kq::TypedValue& value) override
    {
        // The value goes to three places: the record for the tests, the settings, from which the
        // next edit starts, and the text the grid shows. For a choice that text is the number, so
        // Torque shows as "2".
        writes.push_back(value);
        cells[{row, column}].SetValue("value", value, kq::CreateOrSet);
        grid->SetCellValue(row, column, value.ToString(wxString()));
        return true;
    }

    std::map<std::pair<int, int>, kq::PropertyMap> cells;
    std::vector<kq::TypedValue> writes;
    int reads = 0;
};

// Builds new settings on each call. The tests also use it to bring a cell back to its first value
// between two rows.
kq::PropertyMap CellSettings(Column column)
{
    kq::PropertyMap settings;
    switch (column)
    {
    case NameColumn:
        settings.SetString("value", "Pump");
        // For a string the upper limit is the greatest length, here 8 characters.
        settings.SetLong("limit_hi", 8);
        settings.SetString("helptext", "Station name");
        break;
    case SpeedColumn:
        settings.SetDouble("value", 100.0);
        settings.SetDouble("limit_lo", 0.0);
        settings.SetDouble("limit_hi", 3000.0);
        settings.SetString("unit", "1/min");
        settings.SetLong("prec", 1);
        settings.SetString("helptext", "Speed setpoint");
        break;
    case RampColumn:
        settings.SetLong("value", 5);
        settings.SetLong("limit_lo", 0);
        settings.SetLong("limit_hi", 10);
        settings.SetString("unit", "s");
        settings.SetString("helptext", "Ramp time");
        break;
    default:
        // A choice is stored as its place in the list, counted from zero: 1 is Speed.
        settings.SetLong("value", 1);
        settings.SetString("choice_list", "Off,Speed,Torque");
        settings.SetString("helptext", "Control mode");
        break;
    }
    return settings;
}

// Looks the popup up by its window name among the windows of the program and gives null when none
// is open. Callers ask anew after handling events, because the popup may have closed meanwhile.
kqx::TextEditWithUnitPopupWindow* TextPopup()
{
    return wxDynamicCast(wxWindow::FindWindowByName("kqxTextEditWithUnitPopupWindow"),
                         kqx::TextEditWithUnitPopupWindow);
}

kqx::ChoicePopupWindow* ChoicePopup()
{
    return wxDynamicCast(wxWindow::FindWindowByName("kqxChoicePopupWindowNameStr"), kqx::ChoicePopupWindow);
}

// The frame with the popup over it, once both have painted.
wxString SaveGridScreenshot(wxWindow* frame, wxWindow* popup, const wxString& name)
{
    for (wxWindow* window : {frame, popup})
    {
        window->Refresh();
        window->Update();
    }
    // The condition never holds, so this simply handles events for 500 ms before the picture is
    // taken.
    kqtest::RunEventsUntil([] { return false; }, 500);
    return kqtest::SaveScreenshot(frame->GetScreenRect().Union(popup->GetScreenRect()), name);
}

wxWindow* AnyPopup()
{
    if (wxWindow* popup = TextPopup())
        return popup;
    return ChoicePopup();
}

// A parameter-like grid: one row, a column per editor kind, the cells served by the gateway.
struct GridForm
{
    // Without a gateway the editors get a null pointer. The gateway member is filled all the same,
    // so the cells start with the same texts either way.
    explicit GridForm(bool withGateway = true)
    {
        frame = new wxFrame(nullptr, wxID_ANY, "grid editors", wxPoint(100, 100), wxSize(620, 260));
        grid = new wxGrid(frame, wxID_ANY);
        grid->CreateGrid(2, ColumnCount);
        const char* labels[] = {"Name", "Speed", "Ramp", "Mode"};
        kqx::GridGateway* used = withGateway ? &gateway : nullptr;
        kqx::GridCellPopupEditor* editors[] = {
            new kqx::GridCellStringPopupEditor(used), new kqx::GridCellDoublePopupEditor(used),
            new kqx::GridCellLongPopupEditor(used), new kqx::GridCellChoicePopupEditor(used)};
        for (int column = 0; column < ColumnCount; ++column)
        {
            grid->SetColLabelValue(column, labels[column]);
            grid->SetColSize(column, 130);
            // The attribute takes over the editor and the grid takes over the attribute, so
            // nothing here is deleted by hand.
            auto* attr = new wxGridCellAttr;
            attr->SetEditor(editors[column]);
            grid->SetColAttr(column, attr);
            for (int row = 0; row < 2; ++row)
            {
                gateway.cells[{row, column}] = CellSettings(static_cast<Column>(column));
                grid->SetCellValue(row, column,
                                   gateway.cells[{row, column}].GetValue("value").ToString(wxString()));
            }
        }
        // The loop has put the number "1" into this cell; it is replaced by the name of that
        // choice. The cell in the row below keeps the number.
        grid->SetCellValue(0, ModeColumn, "Speed");
        frame->Layout();
        // Simulated keys go to the active window, so the result matters. It is kept in a member
        // because an ASSERT cannot be used in a constructor; each test that builds the form checks
        // it first.
        activated = kqtest::ActivateAndWait(frame);
    }
    ~GridForm()
    {
        // A failed ASSERT may leave an editor open. It is cancelled while its grid still exists.
        if (auto* popup = dynamic_cast<kqx::PopupWindow*>(AnyPopup()))
            popup->Cancel();
        kqtest::FlushEvents();
        // The frame is deleted only when events are handled, and the editors hold a pointer to the
        // gateway. Flushing here lets them go before the gateway member does.
        frame->Destroy();
        kqtest::FlushEvents();
    }
    // Selects the cell, gives the grid the keyboard and starts the edit with a key.
    wxWindow* StartEdit(int row, int column, int key = WXK_F2, int modifiers = 0)
    {
        grid->SetGridCursor(row, column);
        grid->SetFocus();
        // The keyboard may end up with the grid itself or with its inner window that shows the
        // cells; a key sent to either starts the edit.
        kqtest::RunEventsUntil([&] {
            wxWindow* focus = wxWindow::FindFocus();
            return focus == grid || focus == grid->GetGridWindow();
        });
        kqtest::PressKey(key, modifiers);
        // The popup exists before it can take keys, so its presence alone is not enough. A choice
        // popup also counts as ready once its list has dropped down, even if it is not the active
        // window itself.
        kqtest::RunEventsUntil([] {
            auto* popup = dynamic_cast<kqx::PopupWindow*>(AnyPopup());
            auto* choice = dynamic_cast<kqx::ChoicePopupWindow*>(popup);
            return popup && (popup->IsActive() || (choice && choice->IsListDropped()));
        });
        kqtest::FlushEvents();
        // Null when no editor opened, which the callers check before they type.
        return AnyPopup();
    }
    bool EditEnded()
    {
        // Both conditions are needed: the popup can be gone while the grid still regards the cell
        // as being edited. The result is false when the waiting time runs out.
        return kqtest::RunEventsUntil([&] { return AnyPopup() == nullptr && !grid->IsCellEditControlEnabled(); });
    }

    wxFrame* frame;
    wxGrid* grid;
    CellGateway gateway;
    bool activated = false;
};

TEST(GridCellPopupEditor, EachEditorWritesOnlyAChangeBeyondItsTolerance)
{
    struct Row
    {
        Column column;
        const char* typed;
        bool written;
        double number;  // of a numeric answer
        const char* text;
    };
    // The text 100.00000000000001 reads as the next double above 100, about 1.4e-14 away. The
    // tolerance there is about 2.2e-14, so this is no change. "05" differs from "5" as text only,
    // and the long editor compares numbers.
    const std::vector<Row> rows = {
        {NameColumn, "Pump", false, 0, ""},
        {NameColumn, "Fan", true, 0, "Fan"},
        {SpeedColumn, "100", false, 0, ""},
        {SpeedColumn, "100.00000000000001", false, 0, ""},  // within |100| * 2^-52
        {SpeedColumn, "100.5", true, 100.5, ""},
        {SpeedColumn, "250,25", true, 250.25, ""},  // either decimal mark
        {RampColumn, "5", false, 0, ""},
        {RampColumn, "05", false, 0, ""},
        {RampColumn, "7", true, 7, ""},
    };
    GridForm form;
    ASSERT_TRUE(form.activated);
    for (const Row& row : rows)
    {
        form.gateway.writes.clear();
        // An earlier row may have written this cell; the settings are restored so that each row is
        // compared with the first value.
        form.gateway.cells[{1, row.column}] = CellSettings(row.column);
        ASSERT_NE(nullptr, form.StartEdit(1, row.column)) << row.typed;
        ASSERT_NE(nullptr, TextPopup());
        kqtest::TypeText(row.typed);
        kqtest::FlushEvents();
        // The typed text must have replaced the old value: after "Fan" the field holds "Fan", not
        // "PumpFan".
        EXPECT_EQ(wxString(row.typed), TextPopup()->GetTextCtrl()->GetValue());
        kqtest::PressKey(WXK_RETURN);
        ASSERT_TRUE(form.EditEnded()) << row.typed;
        // An ASSERT, since the first write is read below and exists only if the number is right.
        ASSERT_EQ(row.written ? 1u : 0u, form.gateway.writes.size()) << row.typed;
        if (!row.written)
            continue;
        const kq::TypedValue& written = form.gateway.writes[0];
        EXPECT_EQ(CellSettings(row.column).GetTypeCode("value"), written.GetType()) << "the cell keeps its type";
        if (row.column == NameColumn)
            EXPECT_EQ(wxString(row.text), written.ToString());
        else
            EXPECT_DOUBLE_EQ(row.number, written.ToDouble(0.0)) << row.typed;
    }
}

TEST(GridCellPopupEditor, TheToleranceComesFromTheCellAndANaNCellTakesAnyNumber)
{
    struct Row
    {
        double start;
        // A negative number leaves epsilon_rel out of the settings, so the editor's own tolerance
        // applies.
        double relative;
        const char* typed;
        bool written;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    GridForm form;
    ASSERT_TRUE(form.activated);
    // A relative tolerance of 1e-3 on 100 allows 0.1: 100.05 is no change, 100.2 is one. No
    // difference from NaN can be within a tolerance, so 3 counts as a change, and "-0" is far
    // enough from 100 to be written.
    for (const Row& row : {Row{100.0, 1e-3, "100.05", false}, Row{100.0, 1e-3, "100.2", true},
                           Row{nan, -1, "3", true}, Row{100.0, -1, "-0", true}})
    {
        form.gateway.writes.clear();
        kq::PropertyMap& cell = form.gateway.cells[{1, SpeedColumn}];
        cell = CellSettings(SpeedColumn);
        cell.SetDouble("value", row.start);
        cell.SetDouble("limit_lo", -10.0);
        if (row.relative > 0)
            cell.SetDouble("epsilon_rel", row.relative);
        ASSERT_NE(nullptr, form.StartEdit(1, SpeedColumn)) << row.typed;
        kqtest::TypeText(row.typed);
        kqtest::PressKey(WXK_RETURN);
        ASSERT_TRUE(form.EditEnded()) << row.typed;
        EXPECT_EQ(row.written ? 1u : 0u, form.gateway.writes.size()) << row.typed;
    }
}

TEST(GridCellPopupEditor, AValueOutsideTheLimitsIsRefusedWithTheEditorKeptOpen)
{
    struct Row
    {
        Column column;
        const char* typed;
    };
    GridForm form;
    ASSERT_TRUE(form.activated);
    // Each value lies just past its limit in the cell's own measure: 11 over 10, 3000.5 over 3000,
    // and a name of 10 characters where 8 are allowed.
    for (const Row& row : {Row{RampColumn, "11"}, Row{SpeedColumn, "3000.5"}, Row{NameColumn, "Centrifuge"}})
    {
        form.gateway.writes.clear();
        ASSERT_NE(nullptr, form.StartEdit(0, row.column)) << row.typed;
        kqtest::TypeText(row.typed);
        kqtest::PressKey(WXK_RETURN);
        kqtest::FlushEvents();
        ASSERT_NE(nullptr, TextPopup()) << row.typed << " closed the editor";
        EXPECT_TRUE(TextPopup()->IsMessageShown());
        // The grid must also remain in its edit mode; a popup kept open without it would have no
        // cell to write to.
        EXPECT_TRUE(form.grid->IsCellEditControlEnabled());
        SaveGridScreenshot(form.frame, TextPopup(), wxString::Format("gridcelleditor_refused_%d", row.column));
        // The refused text is still in the editor. Escape discards it, so that the next row can
        // start an edit of its own.
        kqtest::PressKey(WXK_ESCAPE);
        ASSERT_TRUE(form.EditEnded());
        EXPECT_TRUE(form.gateway.writes.empty());
    }
}

// A number typed with a unit into a cell of whole seconds (0 to 10 s) or of
// a speed (0 to 3000 1/min): every character stays in the editor, a unit of
// the cell's quantity is converted into the cell's unit before its limits
// are checked and written so, any other keeps the editor open with its
// message, and nothing is written.
TEST(GridCellPopupEditor, AValueTypedWithAUnitIsWrittenInTheCellsUnitOrRefused)
{
    struct Row
    {
        Column column;
        const char* typed;
        double written;      // NaN: refused
        const char* message; // the refusal's message
    };
    GridForm form;
    ASSERT_TRUE(form.activated);
    const double refused = std::nan("");
    // The limits apply after the conversion: 9000 ms is 9 s and fits under 10, while 1 min is 60 s
    // and does not. 0.1 min is 6 s, and 1 1/s is 60 1/min. A voltage converts to neither a time
    // nor a speed.
    for (const Row& row : {Row{RampColumn, "9000 ms", 9, ""}, Row{RampColumn, "0.1 min", 6, ""},
                           Row{RampColumn, "3 V", refused, "Unknown unit!\nType the value in s, or in a unit that "
                                                           "converts to it."},
                           Row{RampColumn, "1 min", refused, "Value too large!"},
                           Row{SpeedColumn, "1 1/s", 60, ""},
                           Row{SpeedColumn, "12 mV", refused, "Unknown unit!\nType the value in 1/min, or in a "
                                                              "unit that converts to it."}})
    {
        SCOPED_TRACE(row.typed);
        form.gateway.writes.clear();
        ASSERT_NE(nullptr, form.StartEdit(0, row.column));
        kqtest::TypeText(row.typed);
        ASSERT_NE(nullptr, TextPopup());
        EXPECT_EQ(row.typed, TextPopup()->GetTextCtrl()->GetValue().utf8_string()) << "no character is dropped";
        kqtest::PressKey(WXK_RETURN);
        kqtest::FlushEvents();
        // NaN is unequal to itself, so the mark for a refusal has to be found with isnan.
        if (std::isnan(row.written))
        {
            ASSERT_NE(nullptr, TextPopup()) << "the editor closed without a word";
            EXPECT_TRUE(TextPopup()->IsMessageShown());
            EXPECT_EQ(row.message, TextPopup()->GetMessage().utf8_string());
            kqtest::PressKey(WXK_ESCAPE);
            ASSERT_TRUE(form.EditEnded());
            EXPECT_TRUE(form.gateway.writes.empty());
            continue;
        }
        ASSERT_TRUE(form.EditEnded());
        // One write only: the number in the cell's unit, not first the typed one and then the
        // converted one.
        ASSERT_EQ(1u, form.gateway.writes.size());
        EXPECT_DOUBLE_EQ(row.written, form.gateway.writes[0].ToDouble(-1.0));
    }
}

TEST(GridCellPopupEditor, TheLimitsAndUnitReachTheHelpTextOfThePopup)
{
    GridForm form;
    ASSERT_TRUE(form.activated);
    struct Row
    {
        Column column;
        const char* help;
    };
    for (const Row& row : {Row{NameColumn, "Station name\nMax length = 8 characters"},
                           Row{RampColumn, "Ramp time\n"}, Row{SpeedColumn, "Speed setpoint\n"}})
    {
        ASSERT_NE(nullptr, form.StartEdit(0, row.column));
        wxString shown;
        // The help is spread over several static texts, so their labels are joined, with a bar
        // between them that keeps two neighbours from reading as one text.
        for (wxWindow* child : TextPopup()->GetChildren())
            if (auto* text = dynamic_cast<wxStaticText*>(child))
                shown += text->GetLabel() + "|";
        const wxString help = row.help;
        // Everything from the last line break on is cut off, so the first line is compared: "Ramp
        // time\n" becomes "Ramp time".
        EXPECT_TRUE(shown.Contains(help.BeforeLast('\n'))) << shown;
        if (row.column != NameColumn)
        {
            // The long editor shows the unit plain, the double editor in square brackets.
            EXPECT_TRUE(shown.Contains(row.column == RampColumn ? " s " : " [1/min] ")) << shown;
        }
        kqtest::PressKey(WXK_ESCAPE);
        ASSERT_TRUE(form.EditEnded());
    }
}

TEST(GridCellPopupEditor, TheChoiceEditorOpensDroppedDownOnF4AndAtTheTypedChoiceOtherwise)
{
    GridForm form;
    ASSERT_TRUE(form.activated);
    // A letter opens the editor with the list still closed and moves to the choice that begins
    // with it; only F4 asks for the list to drop down.
    ASSERT_NE(nullptr, form.StartEdit(0, ModeColumn, 'T', wxMOD_SHIFT));
    ASSERT_NE(nullptr, ChoicePopup());
    EXPECT_FALSE(ChoicePopup()->IsDropDownPending());
    EXPECT_EQ(2, ChoicePopup()->GetList()->GetSelection()) << "Torque begins with T";
    kqtest::PressKey(WXK_RETURN);
    ASSERT_TRUE(form.EditEnded());
    ASSERT_EQ(1u, form.gateway.writes.size());
    // The editor writes the place of the choice as a long, not its name, and the grid text follows
    // the gateway in showing the number.
    EXPECT_EQ(2, form.gateway.writes[0].ToLong(-1));
    EXPECT_EQ(uint32_t(kq::TvLong), form.gateway.writes[0].GetType());
    EXPECT_EQ("2", form.grid->GetCellValue(0, ModeColumn));

    form.gateway.writes.clear();
    // The other row is used because its value is still 1; the first row now holds 2.
    ASSERT_NE(nullptr, form.StartEdit(1, ModeColumn, WXK_F4));
    ASSERT_NE(nullptr, ChoicePopup());
    // The list drops down after the popup has opened, so accepting a choice has to wait until that
    // is no longer pending.
    EXPECT_TRUE(kqtest::RunEventsUntil([] { return ChoicePopup() && !ChoicePopup()->IsDropDownPending(); }));
    if (ChoicePopup())
        ChoicePopup()->AcceptSelection(PopupLeaveReturn);
    ASSERT_TRUE(form.EditEnded());
    EXPECT_TRUE(form.gateway.writes.empty()) << "the same number is no change";
}

TEST(GridCellPopupEditor, ClickingOutsideThePopupCancelsAndWritesNothing)
{
    GridForm form;
    ASSERT_TRUE(form.activated);
    for (const Column column : {NameColumn, ModeColumn})
    {
        ASSERT_NE(nullptr, form.StartEdit(1, column));
        if (column == NameColumn)
            kqtest::TypeText("Other");
        // The point is 40 pixels in from the frame's lower right corner: still on the frame, but
        // away from the cells and the popup over them.
        kqtest::ClickAt(form.frame->GetScreenRect().GetBottomRight() - wxPoint(40, 40));
        ASSERT_TRUE(form.EditEnded());
        EXPECT_TRUE(form.gateway.writes.empty());
    }
    EXPECT_EQ("Pump", form.grid->GetCellValue(1, NameColumn));
}

TEST(GridCellPopupEditor, TheKeysThatStartAnEditFollowTheEditorsSyntax)
{
    struct Row
    {
        int kind;  // 0 string, 1 double, 2 long, 3 choice
        int key;
        wxChar character;
        bool accepted;
    };
    // These editors belong to no grid, so the test holds the only reference to each and gives it
    // back at the end with DecRef; an editor is not deleted directly.
    kqx::GridCellPopupEditor* editors[] = {new kqx::GridCellStringPopupEditor, new kqx::GridCellDoublePopupEditor,
                                           new kqx::GridCellLongPopupEditor, new kqx::GridCellChoicePopupEditor};
    // The double editor takes either decimal mark while the long editor takes a sign but no point.
    // F4 has no character and is still accepted by the choice editor, whereas Delete is refused
    // although it comes with character 127.
    for (const Row& row : {Row{0, 'x', 'x', true}, Row{1, '5', '5', true}, Row{1, 'x', 'x', false},
                           Row{1, ',', ',', true}, Row{2, '-', '-', true}, Row{2, '.', '.', false},
                           Row{3, 'q', 'q', true}, Row{0, WXK_DELETE, 127, false}, Row{3, WXK_SHIFT, 0, false},
                           Row{3, WXK_F4, 0, true}, Row{1, 8, 8, false}})
    {
        // Built by hand and passed straight to the editor, so no window, focus or event loop is
        // involved.
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = row.key;
        key.m_uniChar = row.character;
        EXPECT_EQ(row.accepted, editors[row.kind]->IsAcceptedKey(key)) << row.kind << " " << row.key;
    }
    for (kqx::GridCellPopupEditor* editor : editors)
        editor->DecRef();
}

TEST(GridCellPopupEditor, ATypedDigitStartsTheEditWithThatDigit)
{
    GridForm form;
    ASSERT_TRUE(form.activated);
    ASSERT_NE(nullptr, form.StartEdit(0, RampColumn, '8'));
    ASSERT_NE(nullptr, TextPopup());
    // The key that opens the editor must not be lost, and it replaces the old 5 instead of being
    // added to it.
    EXPECT_EQ("8", TextPopup()->GetTextCtrl()->GetValue());
    kqtest::PressKey(WXK_RETURN);
    ASSERT_TRUE(form.EditEnded());
    ASSERT_EQ(1u, form.gateway.writes.size());
    EXPECT_EQ(8, form.gateway.writes[0].ToLong(0));
    EXPECT_EQ("8", form.grid->GetCellValue(0, RampColumn));
}

TEST(GridCellPopupEditor, KeysTypedBeforeThePopupHasTheKeyboardAreNotLost)
{
    // A fast typist on a loaded machine: the first key opens the editor, the
    // next ones and Enter still reach the grid before the popup has the keyboard.
    struct Row
    {
        Column column;
        const char* typed;
        long written;
    };
    GridForm form;
    ASSERT_TRUE(form.activated);
    wxWindow* window = form.grid->GetGridWindow();
    // Hands the event directly to the grid's cell window, whichever window has the keyboard, and
    // returns when it has been handled. No events are processed between two keys, so the popup
    // gets no chance to become active.
    const auto send = [window](wxEventType type, int key) {
        wxKeyEvent event(type);
        event.m_keyCode = key;
        event.m_uniChar = key;
        event.SetEventObject(window);
        window->HandleWindowEvent(event);
    };
    // In the choice cell each letter looks for a choice on its own: T goes to Torque and O then to
    // Off, so 0 is written. The letters are not joined into a search for "TO".
    for (const Row& row : {Row{SpeedColumn, "55", 55}, Row{RampColumn, "10", 10}, Row{ModeColumn, "TO", 0}})
    {
        form.gateway.writes.clear();
        form.grid->SetGridCursor(1, row.column);
        for (const char* c = row.typed; *c != 0; ++c)
        {
            // A real key delivers both events, the key down and then the character, and the grid
            // may react to either.
            send(wxEVT_KEY_DOWN, *c);
            send(wxEVT_CHAR, *c);
        }
        ASSERT_NE(nullptr, AnyPopup()) << row.typed;
        if (TextPopup())
        {
            EXPECT_EQ(row.typed, TextPopup()->GetTextCtrl()->GetValue());
        }
        send(wxEVT_KEY_DOWN, WXK_RETURN);
        ASSERT_TRUE(form.EditEnded()) << row.typed;
        // Each typed value differs from the cell's first value (100, 5 and 1), so exactly one
        // write is due for each row.
        ASSERT_EQ(1u, form.gateway.writes.size()) << row.typed;
        EXPECT_EQ(row.written, form.gateway.writes[0].ToLong(-1)) << row.typed;
    }
}

TEST(GridCellPopupEditor, KeysTypedAheadAfterTwoClicksOnACellAllReachItsEditor)
{
    // A double click, or two clicks with the program busy between them, on
    // the current cell, then the value and Enter typed at once: the window
    // manager holds a click to focus before it passes it on, so the keys may
    // overtake the second click.
    GridForm form;
    ASSERT_TRUE(form.activated);
    // Whether a key overtakes a click varies from run to run: each gap is tried a few times.
    for (int gapMs : {0, 150, 0, 150, 0, 150})
    {
        form.gateway.writes.clear();
        // The try before has written 12. Without the reset the same number would be no change and
        // no write would follow.
        form.gateway.cells[{1, SpeedColumn}] = CellSettings(SpeedColumn);
        form.grid->SetGridCursor(1, SpeedColumn);
        form.grid->SetFocus();
        // Keys typed while the frame is not the active one go elsewhere.
        ASSERT_TRUE(kqtest::RunEventsUntil([&] {
            wxWindow* focus = wxWindow::FindFocus();
            return form.frame->IsActive() && (focus == form.grid || focus == form.grid->GetGridWindow());
        })) << gapMs;
        const wxRect cell = form.grid->CellToRect(1, SpeedColumn);
        // CellToRect counts from the start of the grid's contents; CalcScrolledPosition turns that
        // into a position in the window as it is scrolled now.
        const wxPoint centre = form.grid->CalcScrolledPosition(cell.GetPosition() + cell.GetSize() / 2);
        kqtest::ClickTwiceAhead(form.grid->GetGridWindow()->ClientToScreen(centre), gapMs);
        kqtest::TypeAhead("12\n");
        kqtest::FlushEvents();
        // The result is not checked here: an editor left open is reported by the checks below,
        // after late clicks have had time to arrive.
        form.EditEnded();
        // A click that arrives after the Enter must not open the editor again.
        kqtest::RunEventsUntil([] { return false; }, 500);
        EXPECT_EQ(nullptr, AnyPopup()) << gapMs;
        EXPECT_FALSE(form.grid->IsCellEditControlEnabled()) << gapMs;
        ASSERT_EQ(1u, form.gateway.writes.size()) << gapMs;
        EXPECT_EQ(12.0, form.gateway.writes[0].ToDouble(0)) << gapMs;
        // The checks on the popup do not end the test, so an editor that is still open is closed
        // before the next gap is tried.
        if (wxWindow* popup = AnyPopup())
            static_cast<kqx::PopupWindow*>(popup)->Cancel();
        form.EditEnded();
    }
}

// A user who clicks the current cell, clicks it again a moment later and
// types a new value: whether the second click reaches the editor that the
// first one opened depends on how fast the program is, and the typed value
// replaces the cell's value either way. A click into an editor that has been
// open for a while places the caret as usual.
TEST(GridCellPopupEditor, TypingAfterASecondClickReplacesTheValueWhateverTheGap)
{
    GridForm form;
    ASSERT_TRUE(form.activated);
    const wxRect cell = form.grid->CellToRect(1, SpeedColumn);
    const wxPoint centre = form.grid->GetGridWindow()->ClientToScreen(
        form.grid->CalcScrolledPosition(cell.GetPosition() + cell.GetSize() / 2));
    // Puts 22 back into the settings and the cell text, since the 9.5 of the try before would
    // otherwise be no change. It moves the cursor to the cell without opening the editor, and
    // returns whether the frame is active with the keyboard on the grid.
    const auto selectTheCellHolding22 = [&] {
        form.gateway.writes.clear();
        form.gateway.cells[{1, SpeedColumn}] = CellSettings(SpeedColumn);
        form.gateway.cells[{1, SpeedColumn}].SetDouble("value", 22.0);
        form.grid->SetCellValue(1, SpeedColumn, "22");
        form.grid->SetGridCursor(1, SpeedColumn);
        form.grid->SetFocus();
        return kqtest::RunEventsUntil([&] {
            wxWindow* focus = wxWindow::FindFocus();
            return form.frame->IsActive() && (focus == form.grid || focus == form.grid->GetGridWindow());
        });
    };
    struct Try
    {
        int gapMs;
        // How much of the gap the program spends without handling events, so never more than gapMs
        // in the list below.
        int busyMs;
        // The second click comes this long after the busy program has shown
        // the editor, while it is being put on the screen; none: at the gap.
        std::optional<int> afterShownMs;
    };
    // Each gap with the program at leisure, the longer ones with the program
    // busy for most of it, and the program busy for the whole gap with the
    // second click in the few milliseconds in which the window manager puts
    // the editor on the screen (where it lands varies from run to run).
    for (const Try& each : {Try{100, 0}, Try{250, 0}, Try{400, 0}, Try{600, 0}, Try{250, 200}, Try{600, 500},
                            Try{250, 250, 0}, Try{600, 600, 2}, Try{250, 250, 5}, Try{600, 600, 8},
                            Try{100, 100, 3}, Try{400, 400, 6}, Try{600, 600, 0}, Try{250, 250, 4},
                            Try{400, 0}, Try{600, 0}})
    {
        SCOPED_TRACE(testing::Message() << "gap " << each.gapMs << " ms, busy " << each.busyMs << " ms"
                                        << (each.afterShownMs ? ", the second click " : "")
                                        << (each.afterShownMs ? std::to_string(*each.afterShownMs) : "")
                                        << (each.afterShownMs ? " ms after the editor was shown" : ""));
        ASSERT_TRUE(selectTheCellHolding22());
        // Asks whether a delay is present, not whether it is above zero: Try{250, 250, 0} also
        // takes this branch and clicks as soon as the editor is shown.
        if (each.afterShownMs)
            EXPECT_TRUE(kqtest::ClickTwiceAsAWindowAppears(
                centre, each.gapMs,
                [](wxWindow* window) { return window->GetName() == "kqxTextEditWithUnitPopupWindow"; },
                *each.afterShownMs));
        else
            kqtest::ClickTwiceWithAGap(centre, each.gapMs, each.busyMs);
        kqtest::TypeAhead("9.5\n");
        kqtest::FlushEvents();
        EXPECT_TRUE(form.EditEnded()) << "the editor still open, holding "
                                      << (TextPopup() ? TextPopup()->GetTextCtrl()->GetValue() : wxString());
        // More than one write would mean that the second click had ended the edit or started
        // another one.
        ASSERT_EQ(1u, form.gateway.writes.size());
        EXPECT_EQ(9.5, form.gateway.writes[0].ToDouble(0));
        // Closes an editor that a failed try has left open, so that it does not disturb the next
        // one.
        if (auto* popup = dynamic_cast<kqx::PopupWindow*>(AnyPopup()))
            popup->Cancel();
        form.EditEnded();
        // Apart from the next try by more than a double click's time.
        kqtest::RunEventsUntil([] { return false; }, 600);
    }

    // An editor open for a while: a click after the value puts the caret there.
    ASSERT_TRUE(selectTheCellHolding22());
    // Opened by key, so that the click below is the first one this editor sees.
    kqtest::PressKey(WXK_F2);
    ASSERT_TRUE(kqtest::RunEventsUntil([] { return TextPopup() && TextPopup()->IsActive(); }));
    // Read from the editor rather than assumed, because the editor may format the number
    // differently from the "22" in the cell.
    const wxString shown = TextPopup()->GetTextCtrl()->GetValue();
    // The editor has to be open for longer than any gap tried above, or the click would count as
    // the second of a pair and select the value again.
    kqtest::RunEventsUntil([] { return false; }, 1500);
    kqtest::ClickAt(centre);
    kqtest::TypeText("9");
    // The 9 is added at the caret; had the click selected the value, the field would hold "9"
    // alone.
    EXPECT_EQ(shown + "9", TextPopup() ? TextPopup()->GetTextCtrl()->GetValue() : wxString());
}

TEST(GridCellPopupEditor, WithoutAGatewayTheCellTextIsEdited)
{
    GridForm form(false);
    ASSERT_TRUE(form.activated);
    ASSERT_NE(nullptr, form.StartEdit(0, NameColumn));
    EXPECT_EQ("Pump", TextPopup()->GetTextCtrl()->GetValue());
    kqtest::TypeText("Mixer");
    kqtest::PressKey(WXK_RETURN);
    ASSERT_TRUE(form.EditEnded());
    // With no gateway to write to, the editor puts the text into the grid itself.
    EXPECT_EQ("Mixer", form.grid->GetCellValue(0, NameColumn));
    // The form's gateway holds settings for this cell, so zero reads show that the editor took its
    // value from the cell text.
    EXPECT_EQ(0, form.gateway.reads);
}

// One editor per test: a process takes one good screenshot of the screen.
class GridCellPopupEditorScreenshot : public testing::TestWithParam<int>
{
};

TEST_P(GridCellPopupEditorScreenshot, TheEditorOpensOverItsCell)
{
    const int column = GetParam();
    // Listed in the order of Column, because the parameter is a column number.
    const char* names[] = {"string", "double", "long", "choice"};
    GridForm form;
    ASSERT_TRUE(form.activated);
    wxWindow* popup = form.StartEdit(0, column);
    ASSERT_NE(nullptr, popup) << names[column];
    const wxRect cell = form.grid->CellToRect(0, column);
    const wxPoint cellOnScreen =
        form.grid->GetGridWindow()->ClientToScreen(form.grid->CalcScrolledPosition(cell.GetPosition()));
    // The field that covers the cell depends on the editor: the text control, or the list box of
    // the choice popup.
    wxWindow* field = TextPopup() ? static_cast<wxWindow*>(TextPopup()->GetTextCtrl())
                                  : static_cast<wxWindow*>(ChoicePopup()->GetList());
    // The field inside the popup is aligned with the cell, one pixel in from its corner, not the
    // popup window around it. The position must therefore allow for whatever the popup has to the
    // left of and above the field.
    EXPECT_EQ(cellOnScreen + wxPoint(1, 1), field->GetScreenPosition()) << names[column];
    EXPECT_FALSE(SaveGridScreenshot(form.frame, popup, wxString("gridcelleditor_") + names[column]).empty());
    kqtest::PressKey(WXK_ESCAPE);
    ASSERT_TRUE(form.EditEnded());
    EXPECT_TRUE(form.gateway.writes.empty());
}

// The end of the range is left out, so the columns 0 to 3 are run. The cast gives both ends the
// same type, which Range needs.
INSTANTIATE_TEST_SUITE_P(EachKind, GridCellPopupEditorScreenshot, testing::Range(0, int(ColumnCount)));
}
