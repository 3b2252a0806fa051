/*
 * Runs the dialog that lists parameters whose two values differ, against a fake document filled by
 * the fixture. The tests read the grid's cells, end the dialog by its buttons and its close box,
 * reopen it to see its size and position restored from the configuration, and send it a context
 * menu event. The modal runs need an event loop, since the action that ends the dialog is queued
 * before ShowModal starts.
 */
#include <gtest/gtest.h>

#include "common.wx/parameters/parameterkeys.h"
#include "core/differentparametervaluesdialog.h"
#include "fakedocument.h"
#include "support/testsupport.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/frame.h>
#include <wx/grid.h>

namespace
{
using namespace kqx::ParamKey;

// Parameter 0x20001 has plain numbers and 0x20002 has a value table, which covers both ways a cell
// gets its text.
class DifferentValuesDialogTest : public ::testing::Test
{
protected:
    DifferentValuesDialogTest()
    {
        Set(0x20001, MovrixId, "1");
        Set(0x20001, Label, "Acceleration");
        Set(0x20001, Value, 2.5);
        Set(0x20001, Value2, 3.0);
        Set(0x20002, MovrixId, "2");
        Set(0x20002, Label, "Direction");
        // The literal is split after \x1f because a hex escape takes in all hex digits that
        // follow, so an unsplit "\x1f1" would be read as one larger number.
        Set(0x20002, ValueTable, wxString("0:Left\x1f" "1:Right"));
        Set(0x20002, Value, 0);
        Set(0x20002, Value2, 1);
        frame = new wxFrame(nullptr, wxID_ANY, "parent");
    }
    // Top-level windows are ended with Destroy rather than delete, so that events still pending
    // for the frame do not reach a freed object.
    ~DifferentValuesDialogTest() override { frame->Destroy(); }

    void Set(uint32_t id, const wxString& key, const kq::TypedValue& value)
    {
        document.GetParameters()->CreateAndSetProperty(id, key, value, kq::CreateOrSet, nullptr);
    }

    kqtest::ScopedConfig config;
    // The drive must be declared before the document, which is constructed from it and destroyed
    // ahead of it.
    fake::Drive drive;
    fake::FakeDocument document{drive};
    wxFrame* frame;
};

TEST_F(DifferentValuesDialogTest, ListsTheGivenParametersWithBothValues)
{
    // 0x20003 does not exist and gets no row.
    DifferentParameterValuesDialog dialog(&document, {0x20002, 0x20003, 0x20001}, frame, "frame");
    const wxGrid* grid = dialog.GetGrid();
    ASSERT_EQ(2, grid->GetNumberRows());
    ASSERT_EQ(4, grid->GetNumberCols());
    // Rows keep the order in which the ids were given, not the numeric one. Values with a table
    // show its text, so 0 and 1 read Left and Right, and 3.0 appears as "3".
    const char* expected[2][4] = {{"2", "Direction", "Left", "Right"}, {"1", "Acceleration", "2.5", "3"}};
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(expected[row][column], grid->GetCellValue(row, column)) << row << "," << column;
    EXPECT_EQ("Value 1", grid->GetColLabelValue(2));
    EXPECT_EQ("Different parameter values", dialog.GetTitle());
    EXPECT_EQ("panel", grid->GetName());
}

TEST_F(DifferentValuesDialogTest, ButtonsAndCloseBoxEndTheDialog)
{
    struct Case
    {
        const char* name;
        std::function<void(DifferentParameterValuesDialog&)> act;
        int result;
    };
    const std::vector<Case> cases = {
        {"save",
         [](DifferentParameterValuesDialog& dialog) {
             wxCommandEvent click(wxEVT_BUTTON, DifferentParameterValuesDialog::SaveId);
             dialog.FindWindow(DifferentParameterValuesDialog::SaveId)->GetEventHandler()->ProcessEvent(click);
         },
         DifferentParameterValuesDialog::SaveId},
        {"cancel",
         [](DifferentParameterValuesDialog& dialog) {
             wxCommandEvent click(wxEVT_BUTTON, DifferentParameterValuesDialog::CancelId);
             dialog.FindWindow(DifferentParameterValuesDialog::CancelId)->GetEventHandler()->ProcessEvent(click);
         },
         DifferentParameterValuesDialog::CancelId},
        {"close box", [](DifferentParameterValuesDialog& dialog) { dialog.Close(); },
         DifferentParameterValuesDialog::CancelId},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DifferentParameterValuesDialog dialog(&document, {0x20001}, frame, "frame");
        // ShowModal blocks until the dialog ends, so the action is queued first and runs inside
        // the modal loop. The lambda may refer to dialog and c because both outlive that loop.
        wxTheApp->CallAfter([&] { c.act(dialog); });
        EXPECT_EQ(c.result, dialog.ShowModal());
    }
}

TEST_F(DifferentValuesDialogTest, KeepsItsGeometryFromOneRunToTheNext)
{
    {
        DifferentParameterValuesDialog dialog(&document, {0x20001}, frame, "frame");
        EXPECT_EQ(wxSize(400, 600), dialog.GetSize());
        // The dialog is never shown here. Its destruction at the end of the block is enough to
        // write the geometry that the checks below read.
        dialog.SetSize(40, 50, 500, 420);
    }
    const wxString group = "/LastRun/WndDifferentParameterValuesDialog/";
    EXPECT_EQ(500, config.Config().ReadLong(group + "Width", 0));
    EXPECT_EQ("normal", config.Config().Read(group + "State", ""));

    DifferentParameterValuesDialog dialog(&document, {0x20001}, frame, "frame");
    EXPECT_EQ(wxRect(40, 50, 500, 420), dialog.GetRect());
}

TEST_F(DifferentValuesDialogTest, ContextMenuRequestsStayInTheDialog)
{
    int reachedParent = 0;
    frame->Bind(wxEVT_CONTEXT_MENU, [&](wxContextMenuEvent&) { ++reachedParent; });
    DifferentParameterValuesDialog dialog(&document, {0x20001}, frame, "frame");
    wxWindow* cells = dialog.GetGrid()->GetGridWindow();
    wxContextMenuEvent request(wxEVT_CONTEXT_MENU, cells->GetId());
    // Context menu events climb to parent windows as command events do, so the frame's counter
    // would notice one that left the dialog.
    request.SetEventObject(cells);
    cells->GetEventHandler()->ProcessEvent(request);
    EXPECT_EQ(0, reachedParent);
}
}
