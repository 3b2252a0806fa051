// The second family's drive in the main frame after it reported an error: at
// the widths a user gives the frame, "My Controls" shows its values and the
// error whole inside its pane beside labels that tell its rows apart, and the
// cockpit shows a scroll bar for what its pane does not show; a frame widened
// after it opened narrow gives the docks their room back.
#include <gtest/gtest.h>

#include "panewidths.h"
#include "support/capturedstandarderror.h"
#include "support/nubraxoline.h"
#include "support/serialsupport.h"

#include "control/controlitemerror.h"
#include "core/inverterdocument.h"

namespace
{
class MainFrameWidthsSecondFamily : public testing::TestWithParam<shelltest::FrameWidths>
{
};

MainFrame* ReadyFrame()
{
    for (kqx::DocFrame* docFrame : kqx::DocFrame::GetFrameList())
    {
        auto* document = wxDynamicCast(docFrame->GetDocument(), InverterDocument);
        auto* main = wxDynamicCast(docFrame, MainFrame);
        if (main && !docFrame->IsClosingItself() && document && document->IsConnected() &&
            document->GetState() == InverterDocument::StateReady && main->GetToolBar() && main->GetSideBar())
            return main;
    }
    return nullptr;
}
}

TEST_P(MainFrameWidthsSecondFamily, TheSideBarsValuesShowWholeAfterAnError)
{
    const shelltest::FrameWidths& walk = GetParam();
    kqtest::ScopedProgramFolder folder{true};
    kqtest::ScopedPortsFolder ports;
    kqtest::NubraxoLine line{ports, 6};
    ASSERT_TRUE(line.Emulator().IsRunning());
    kqtest::ExpectMessageBoxes boxes;
    kqtest::CapturedStandardError standardError;
    shelltest::ScopedApplication application(
        std::vector<std::string>{line.PortText(kqtest::NubraxoLine::StandardDrive).ToStdString()});
    ASSERT_TRUE(application.Start());
    MainFrame* frame = nullptr;
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return (frame = ReadyFrame()) != nullptr; }, 60000));
    kqtest::WaitUntilPlaced(frame);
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
        // The labels give way only as far as the rows stay told apart.
        EXPECT_EQ(std::vector<std::string>(), shelltest::UnreadableSideBarLabels(frame))
            << shelltest::DockWidths(frame);
        // What the centre does not show, it shows a scroll bar for.
        if (wxString(pane) == "cockpit()")
        {
            EXPECT_EQ(std::vector<std::string>(), shelltest::UnseenCockpitControls(frame))
                << shelltest::DockWidths(frame);
        }
    }
    kqtest::ExpectMessageBoxes closing;
    closing.Answer(wxID_CLOSE);
    application.Stop();
    EXPECT_EQ(std::vector<std::string>(), standardError.Criticals());
    for (const auto& box : boxes.Boxes())
        ADD_FAILURE() << box.message;
}

INSTANTIATE_TEST_SUITE_P(Walks, MainFrameWidthsSecondFamily, testing::ValuesIn(shelltest::WidthWalks()),
                         [](const testing::TestParamInfo<shelltest::FrameWidths>& info) {
                             return std::string(info.param.name);
                         });
