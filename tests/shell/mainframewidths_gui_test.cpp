// The simulated drive's main frame at the widths a user gives it: "My
// Controls" shows every value whole inside its pane beside labels that still
// tell its rows apart, the cockpit shows a scroll bar for what its pane does
// not show and its all-off in view, and the parameter grid shows its columns
// whole where the docks beside it have room to give; a frame widened after it
// opened narrow gives the docks their room back.
#include <gtest/gtest.h>

#include "panewidths.h"
#include "support/capturedstandarderror.h"

#include "common.wx/ui/kqxdocmanager.h"
#include "core/inverterdocument.h"

namespace
{
class MainFrameWidths : public testing::TestWithParam<shelltest::FrameWidths>
{
};
}

TEST_P(MainFrameWidths, TheSideBarsValuesAndTheGridsColumnsShowWhole)
{
    const shelltest::FrameWidths& walk = GetParam();
    kqtest::ScopedProgramFolder folder{true};
    kqtest::ExpectMessageBoxes boxes;
    kqtest::CapturedStandardError standardError;
    shelltest::ScopedApplication application;
    MainFrame* frame = nullptr;
    ASSERT_NO_FATAL_FAILURE(shelltest::StartWithOneMainFrame(application, frame));
    auto* document = wxDynamicCast(
        application.App().GetDocManager()->CreateDocument(folder.File("files", "@SIMULATOR@.mxp"), wxDOC_SILENT),
        InverterDocument);
    ASSERT_NE(nullptr, document);
    ASSERT_TRUE(kqtest::RunEventsUntil([&] {
        wxView* view = document->GetFirstView();
        frame = view ? wxDynamicCast(view->GetFrame(), MainFrame) : nullptr;
        return frame && document->GetState() == InverterDocument::StateReady && frame->GetSideBar();
    }, 20000));
    kqtest::WaitUntilPlaced(frame);
    // The oscilloscope's settings widen the task bar first, as a user's
    // look at the oscilloscope does.
    shelltest::SetFrameWidth(frame, walk.widths.front());
    shelltest::ShowPane(frame, "scopepanel()");
    for (const int width : walk.widths)
        shelltest::SetFrameWidth(frame, width);
    const int width = walk.widths.back();
    for (const char* pane : {"cockpit()", "parameterpanel(1)"})
    {
        SCOPED_TRACE(pane);
        shelltest::ShowPane(frame, pane);
        kqtest::SaveScreenshot(frame, wxString::Format("mainframe_widths_%s_%s", walk.name,
                                                       wxString(pane).BeforeFirst('(')));
        EXPECT_EQ(std::vector<std::string>(), shelltest::HiddenSideBarValues(frame)) << shelltest::DockWidths(frame);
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
        if (wxString(pane) != "parameterpanel(1)")
            continue;
        ParameterGrid* grid = shelltest::CentreGrid(frame);
        ASSERT_NE(nullptr, grid);
        // Up to 1198 pixels the docks and the page's margins give way for
        // the values; at 1198 the room beyond the docks' contents shows
        // every column.
        EXPECT_EQ(std::vector<std::string>(), shelltest::HiddenGridTexts(grid, width < 1198 ? "Value" : ""))
            << shelltest::DockWidths(frame);
    }
    application.App().GetDocManager()->CloseDocument(document, true);
    kqtest::FlushEvents();
    EXPECT_EQ(std::vector<std::string>(), standardError.Criticals());
    for (const auto& box : boxes.Boxes())
        ADD_FAILURE() << box.message;
}

INSTANTIATE_TEST_SUITE_P(Walks, MainFrameWidths, testing::ValuesIn(shelltest::WidthWalks()),
                         [](const testing::TestParamInfo<shelltest::FrameWidths>& info) {
                             return std::string(info.param.name);
                         });
