/*
 * Checks that column widths of grids and lists survive in the configuration, and that the grid
 * gateway reads and writes cell texts. A control's window name decides its configuration group, so
 * a second control of the same name receives the widths the first one saved. Tests that save
 * widths create a ScopedConfig first and then read back through it.
 */
#include <gtest/gtest.h>

#include "common.wx/widgets/columnwidths.h"
#include "common.wx/widgets/gridgateway.h"
#include "support/guiwait.h"
#include "support/testsupport.h"

#include <wx/config.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/listctrl.h>

namespace
{
// Each test gets its own frame, and the controls it makes are children that are destroyed with it.
class ColumnWidthsTest : public testing::Test
{
protected:
    void SetUp() override { m_frame = new wxFrame(nullptr, wxID_ANY, "columns", wxDefaultPosition, wxSize(500, 300)); }
    // The frame is deleted by the event loop, so events are run before the next test starts.
    void TearDown() override
    {
        m_frame->Destroy();
        kqtest::FlushEvents();
    }
    // Makes a grid of two rows and three columns; the name is what the configuration path is
    // derived from.
    wxGrid* MakeGrid(const wxString& name)
    {
        auto* grid = new wxGrid(m_frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS, name);
        grid->CreateGrid(2, 3);
        return grid;
    }
    // Every column starts 50 wide, the width a column keeps when nothing was saved for it.
    wxListCtrl* MakeList(const wxString& name, int columns)
    {
        auto* list = new wxListCtrl(m_frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT,
                                    wxDefaultValidator, name);
        for (int i = 0; i < columns; ++i)
            list->AppendColumn(wxString::Format("c%d", i), wxLIST_FORMAT_LEFT, 50);
        return list;
    }

    wxFrame* m_frame = nullptr;
};
}

// An empty name or the toolkit's default name, "grid" or "listCtrl", is replaced by the class
// name. The comparison respects case, so "Grid" counts as a name of its own. The list's class name
// is asked for at run time because it differs between platforms.
TEST_F(ColumnWidthsTest, GroupsOfGridsAndLists)
{
    EXPECT_EQ("/LastRun/GridParamGrid", kqx::GetGridConfigPath(MakeGrid("ParamGrid")));
    EXPECT_EQ("/LastRun/GridwxGrid", kqx::GetGridConfigPath(MakeGrid("grid")));
    EXPECT_EQ("/LastRun/GridwxGrid", kqx::GetGridConfigPath(MakeGrid("")));
    EXPECT_EQ("/LastRun/GridGrid", kqx::GetGridConfigPath(MakeGrid("Grid")));
    EXPECT_EQ("/LastRun/ListErrorList", kqx::GetListCtrlConfigPath(MakeList("ErrorList", 1)));
    const wxString listClass = MakeList("listCtrl", 1)->GetClassInfo()->GetClassName();
    EXPECT_EQ("/LastRun/List" + listClass, kqx::GetListCtrlConfigPath(MakeList("listCtrl", 1)));
}

TEST_F(ColumnWidthsTest, GridWidthsRestored)
{
    kqtest::ScopedConfig config;
    wxGrid* grid = MakeGrid("ParamGrid");
    grid->SetColSize(0, 120);
    grid->SetColSize(1, 33);
    grid->SetColSize(2, 210);
    kqx::SaveGridColumnWidths(grid);
    // Columns are counted from 0. The fallback 0 makes a missing entry fail the comparison.
    EXPECT_EQ(33, config.Config().Read("/LastRun/GridParamGrid/Column1", 0L));

    wxGrid* again = MakeGrid("ParamGrid");
    again->AppendCols(1);
    // Read before restoring, since the fourth column has no saved entry and must keep this width.
    const int fourth = again->GetColSize(3);
    kqx::RestoreGridColumnWidths(again);
    EXPECT_EQ(120, again->GetColSize(0));
    EXPECT_EQ(33, again->GetColSize(1));
    EXPECT_EQ(210, again->GetColSize(2));
    EXPECT_EQ(fourth, again->GetColSize(3));
    // Restoring leaves the configuration's current path at the grid's group, so code that runs
    // afterwards must use absolute keys or set the path itself.
    EXPECT_EQ("/LastRun/GridParamGrid", config.Config().GetPath());
}

TEST_F(ColumnWidthsTest, ListWidthsRestoredAndANewColumnKeepsItsOwn)
{
    kqtest::ScopedConfig config;
    wxListCtrl* list = MakeList("ErrorList", 3);
    list->SetColumnWidth(0, 80);
    list->SetColumnWidth(1, 140);
    list->SetColumnWidth(2, 60);
    kqx::SaveListCtrlColumnWidths(list);
    // Entries are counted in the current group only, so the path is set first. Three columns give
    // the entries Column0 to Column2.
    config.Config().SetPath("/LastRun/ListErrorList");
    EXPECT_EQ(3u, config.Config().GetNumberOfEntries());
    EXPECT_TRUE(config.Config().Exists("Column2"));

    wxListCtrl* again = MakeList("ErrorList", 4);
    kqx::RestoreListCtrlColumnWidths(again);
    EXPECT_EQ(80, again->GetColumnWidth(0));
    EXPECT_EQ(140, again->GetColumnWidth(1));
    EXPECT_EQ(60, again->GetColumnWidth(2));
    EXPECT_EQ(50, again->GetColumnWidth(3));
}

// Row comes before column in every call. The number 2.25 is stored as the text "2.25", and reading
// returns a cell's text under "value".
TEST_F(ColumnWidthsTest, TheGatewayReadsAndWritesCellTexts)
{
    wxGrid* grid = MakeGrid("ParamGrid");
    grid->SetCellValue(1, 2, "12.5");
    kqx::GridGateway gateway;
    kq::PropertyMap properties;
    EXPECT_TRUE(gateway.GetCellProperties(1, 2, grid, properties, kq::CreateOrSet));
    EXPECT_EQ("12.5", properties.GetString("value", ""));

    EXPECT_TRUE(gateway.SetCellValue(0, 1, grid, kq::TypedValue(2.25)));
    EXPECT_EQ("2.25", grid->GetCellValue(0, 1));
    EXPECT_TRUE(gateway.WriteCell(0, 0, grid, kq::TypedValue(wxString("text"))));
    EXPECT_EQ("text", grid->GetCellValue(0, 0));

    // The clone belongs to the caller, so the unique_ptr deletes it.
    std::unique_ptr<kqx::GridGateway> clone(gateway.Clone());
    EXPECT_TRUE(clone->ReadCell(0, 0, grid, properties, kq::CreateOrSet));
    EXPECT_EQ("text", properties.GetString("value", ""));

    // A grid without a table serves nothing.
    auto* empty = new wxGrid(m_frame, wxID_ANY);
    EXPECT_FALSE(gateway.GetCellProperties(0, 0, empty, properties, kq::CreateOrSet));
    EXPECT_FALSE(gateway.SetCellValue(0, 0, empty, kq::TypedValue(1.0)));
    // The refused read left the map untouched: it still holds the text from the clone's read.
    EXPECT_EQ("text", properties.GetString("value", ""));
}
