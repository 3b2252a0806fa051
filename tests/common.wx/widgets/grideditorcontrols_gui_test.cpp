// A grid lets an editor's control go once the edit has ended. The end of an
// edit writes the value, and the write may show a box: the box's loop runs
// while the grid and the control are still inside the end of the edit, so
// the control must outlive the box. Each way an edit ends (Enter, Tab, a
// click on another cell), with each place where a write may show its box (a
// popup editor's write through its gateway, a text cell's change refused by
// the grid's owner): the box comes and goes, the edit ends with its value
// taken, and the control is let go afterwards.
#include <gtest/gtest.h>

#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/ui/kqxmessagedialog.h"
#include "common.wx/widgets/gridcelldoublepopupeditor.h"
#include "common.wx/widgets/grideditorcontrols.h"
#include "common.wx/widgets/gridgateway.h"
#include "common.wx/widgets/popupwindow.h"
#include "support/guiwait.h"
#include "support/userinput.h"

#include <wx/frame.h>
#include <wx/grid.h>

#include <string>
#include <vector>

namespace
{
enum Column
{
    PopupColumn,
    TextColumn,
    ColumnCount
};

enum class Ending
{
    Enter,
    Tab,
    ClickOnAnotherCell
};

struct Case
{
    const char* name;
    Column column;
    Ending ending;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

// What the program's box says of a value the drive cannot take.
void ShowRefusal(wxWindow* parent)
{
    kqx::ShowErrorMessageBox(parent, "The value is out of range.", nullptr, kqx::MsgIconError | kqx::MsgClose);
}

// The popup column's writes: each shows its box, as a drive's refusal does.
class RefusingGateway : public kqx::GridGateway
{
public:
    kqx::GridGateway* Clone() const override { return new RefusingGateway(*this); }
    bool GetCellProperties(int, int, wxGrid*, kq::PropertyMap& properties, int mode) override
    {
        kq::PropertyMap cell;
        cell.SetDouble("value", 5.0);
        cell.SetDouble("limit_lo", 0.0);
        cell.SetDouble("limit_hi", 100.0);
        cell.SetLong("prec", 1);
        return properties.SetAll(cell, mode);
    }
    bool SetCellValue(int, int, wxGrid* grid, const kq::TypedValue& value) override
    {
        written.push_back(wxString::Format("%g", value.ToDouble(-1.0)));
        ShowRefusal(grid);
        return true;
    }

    std::vector<wxString> written;
};

class EditorControlUnderABox : public testing::TestWithParam<Case>
{
protected:
    void SetUp() override
    {
        // The boxes are shown for real: their loops are what the control must outlive.
        m_previous = kqx::SetMessageBoxResponder([this](const kqx::MessageBoxRequest& request) {
            ++boxes;
            return kqx::ShowMessageDialog(request);
        });
        frame = new wxFrame(nullptr, wxID_ANY, "grid editors", wxPoint(100, 100), wxSize(520, 240));
        grid = new wxGrid(frame, wxID_ANY);
        grid->CreateGrid(3, ColumnCount);
        grid->SetColSize(PopupColumn, 150);
        grid->SetColSize(TextColumn, 150);
        auto* attr = new wxGridCellAttr;
        attr->SetEditor(new kqx::GridCellDoublePopupEditor(&gateway));
        grid->SetColAttr(PopupColumn, attr);
        for (int row = 0; row < 3; ++row)
        {
            grid->SetCellValue(row, PopupColumn, "5.0");
            grid->SetCellValue(row, TextColumn, "1");
        }
        // The text column's owner refuses a change with a box, as the lookup table does.
        grid->Bind(wxEVT_GRID_CELL_CHANGING, [this](wxGridEvent& event) {
            if (event.GetCol() != TextColumn)
                return;
            changed.push_back(event.GetString());
            ShowRefusal(grid);
            event.Veto();
        });
        kqx::DropEditorControlsAfterEdits(grid);
        frame->Layout();
        ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    }

    void TearDown() override
    {
        kqtest::FlushEvents();
        if (frame)
            frame->Destroy();
        kqtest::FlushEvents();
        kqx::SetMessageBoxResponder(m_previous);
    }

    // Starts the edit of the cell with the keyboard and types the value into its editor.
    void EditWithTyping(int row, int column, const wxString& typed)
    {
        grid->SetGridCursor(row, column);
        grid->SetFocus();
        ASSERT_TRUE(kqtest::RunEventsUntil([this] {
            wxWindow* focus = wxWindow::FindFocus();
            return focus == grid || focus == grid->GetGridWindow();
        }));
        if (column == TextColumn)
        {
            // A typed character starts the text editor with it.
            kqtest::TypeText(typed);
            ASSERT_TRUE(kqtest::RunEventsUntil([this] { return grid->IsCellEditControlEnabled(); }));
            kqtest::FlushEvents();
            return;
        }
        kqtest::PressKey(WXK_F2);
        ASSERT_TRUE(kqtest::RunEventsUntil([] {
            auto* popup = wxDynamicCast(wxWindow::FindWindowByName("kqxTextEditWithUnitPopupWindow"),
                                        kqx::PopupWindow);
            return popup && popup->IsActive();
        }));
        kqtest::TypeText(typed);
        kqtest::FlushEvents();
    }

    bool EditorControlIsLetGo(int row, int column)
    {
        return kqtest::RunEventsUntil([&] {
            wxGridCellEditor* editor = grid->GetCellEditor(row, column);
            const bool created = editor->IsCreated();
            editor->DecRef();
            return !created;
        });
    }

    wxFrame* frame = nullptr;
    wxGrid* grid = nullptr;
    RefusingGateway gateway;
    std::vector<wxString> changed;
    int boxes = 0;

private:
    kqx::MessageBoxResponder m_previous;
};

TEST_P(EditorControlUnderABox, OutlivesTheBoxOfTheWriteAndGoesAfterIt)
{
    const Case& c = GetParam();
    const int row = 1;
    ASSERT_NO_FATAL_FAILURE(EditWithTyping(row, c.column, "7"));
    // The user reads the box and closes it.
    kqtest::DialogDriver<kqx::MessageDialog> user({[](kqx::MessageDialog& box) { return box.IsShownOnScreen(); },
                                                   [](kqx::MessageDialog& box) {
                                                       box.EndModal(wxID_CLOSE);
                                                       return true;
                                                   }});
    switch (c.ending)
    {
    case Ending::Enter: kqtest::PressKey(WXK_RETURN); break;
    case Ending::Tab: kqtest::PressKey(WXK_TAB); break;
    case Ending::ClickOnAnotherCell:
    {
        const wxRect cell = grid->CellToRect(row + 1, PopupColumn);
        kqtest::ClickAt(grid->GetGridWindow()->ClientToScreen(grid->CalcScrolledPosition(cell.GetPosition())) +
                        wxPoint(5, 5));
        break;
    }
    }
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return user.Finished() && !grid->IsCellEditControlEnabled(); }, 10000))
        << "the box came and the edit ended";
    EXPECT_FALSE(user.timedOut);
    EXPECT_EQ(1, boxes);
    const std::vector<wxString> typed{"7"};
    EXPECT_EQ(typed, c.column == PopupColumn ? gateway.written : changed) << "the edit's value was taken";
    EXPECT_TRUE(EditorControlIsLetGo(row, c.column));
}

INSTANTIATE_TEST_SUITE_P(
    EveryEnding, EditorControlUnderABox,
    testing::Values(Case{"PopupEnter", PopupColumn, Ending::Enter}, Case{"PopupTab", PopupColumn, Ending::Tab},
                    Case{"TextEnter", TextColumn, Ending::Enter}, Case{"TextTab", TextColumn, Ending::Tab},
                    Case{"TextClickOnAnotherCell", TextColumn, Ending::ClickOnAnotherCell}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
}
