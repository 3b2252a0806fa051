// The second family's drive in the main frame after it reported an error: at
// the widths a user gives the frame, "My Controls" shows its values and the
// error whole inside its pane beside labels that tell its rows apart, and the
// cockpit shows a scroll bar for what its pane does not show, the parameter
// grid shows its values whole; a frame widened
// after it opened narrow gives the docks their room back.
#include <gtest/gtest.h>

#include "panewidths.h"
#include "secondfamilyprogram.h"

#include "common.wx/widgets/columnwidths.h"
#include "control/controlitemerror.h"

#include <wx/config.h>

namespace
{
class MainFrameWidthsSecondFamily : public testing::TestWithParam<shelltest::FrameWidths>
{
};
}

TEST_P(MainFrameWidthsSecondFamily, TheSideBarsValuesShowWholeAfterAnError)
{
    const shelltest::FrameWidths& walk = GetParam();
    shelltest::SecondFamilyProgram program(kqtest::NubraxoLine::StandardDrive);
    kqtest::NubraxoLine& line = program.Line();
    MainFrame* frame = nullptr;
    ASSERT_NO_FATAL_FAILURE(
        program.Start(frame, [](MainFrame* main) { return main->GetToolBar() && main->GetSideBar(); }));
    shelltest::SetFrameWidth(frame, walk.widths.front());
    // The drive reports an error: the side bar's error item lists it.
    ASSERT_EQ("ok", line.Emulator().Control("fault 1 9"));
    auto* errors = dynamic_cast<ControlItemError*>(frame->GetSideBar()->GetErrorItem());
    ASSERT_NE(nullptr, errors);
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return errors->GetErrorCount() > 0; }, 20000))
        << line.Emulator().Control("status 1");
    for (const int width : walk.widths)
        shelltest::SetFrameWidth(frame, width);
    for (const char* pane : {"cockpit()", "parameterpanel(-1)"})
    {
        SCOPED_TRACE(pane);
        shelltest::ShowPane(frame, pane);
        kqtest::SaveScreenshot(frame, wxString::Format("mainframe_widths_second_family_%s_%s", walk.name,
                                                       wxString(pane).BeforeFirst('(')));
        EXPECT_EQ(std::vector<std::string>(), shelltest::HiddenSideBarValues(frame)) << shelltest::DockWidths(frame);
        // The error list may give way as far as its rows show whole.
        EXPECT_EQ(std::vector<std::string>(), shelltest::HiddenSideBarErrors(frame)) << shelltest::DockWidths(frame);
        // The labels give way only as far as the rows stay told apart.
        EXPECT_EQ(std::vector<std::string>(), shelltest::UnreadableSideBarLabels(frame))
            << shelltest::DockWidths(frame);
        // A task bar caption that does not fit ends in an ellipsis.
        EXPECT_EQ(std::vector<std::string>(), shelltest::CutTaskBarCaptions(frame)) << shelltest::DockWidths(frame);
        // What the centre does not show, it shows a scroll bar for.
        if (wxString(pane) == "cockpit()")
        {
            EXPECT_EQ(std::vector<std::string>(), shelltest::UnseenCockpitControls(frame))
                << shelltest::DockWidths(frame);
            // All off stays in view without a scroll, down to the frame's least width.
            EXPECT_EQ("", shelltest::AllOffOutOfView(frame)) << shelltest::DockWidths(frame);
        }
        // The parameters' values show whole beside the error list: where the
        // error list and the task bar at their least leave the centre less
        // than the grid's number, name and value columns, the name gives way.
        if (wxString(pane) == "parameterpanel(-1)")
        {
            ParameterGrid* grid = shelltest::CentreGrid(frame);
            ASSERT_NE(nullptr, grid);
            EXPECT_EQ(std::vector<std::string>(), shelltest::HiddenGridTexts(grid, "Value"))
                << shelltest::DockWidths(frame);
            // The grid keeps the user's own width of the name, not the one
            // the frame narrowed it to, and shows it again once there is room.
            const int name = shelltest::GridColumn(grid, "Name");
            ASSERT_GE(name, 0);
            grid->SaveSortCriteria();
            wxConfigBase* config = wxConfigBase::Get();
            ASSERT_NE(nullptr, config);
            config->SetPath(kqx::GetGridConfigPath(grid));
            int stored = 0;
            ASSERT_TRUE(config->Read(wxString::Format("Column%d", name), &stored));
            shelltest::SetFrameWidth(frame, 1198);
            EXPECT_EQ(stored, grid->GetColSize(name)) << shelltest::DockWidths(frame);
            EXPECT_EQ(std::vector<std::string>(), shelltest::HiddenGridTexts(grid, "Value"))
                << shelltest::DockWidths(frame);
        }
    }
    program.Stop();
}

INSTANTIATE_TEST_SUITE_P(Walks, MainFrameWidthsSecondFamily, testing::ValuesIn(shelltest::WidthWalks()),
                         [](const testing::TestParamInfo<shelltest::FrameWidths>& info) {
                             return std::string(info.param.name);
                         });
