// The main frame's commands that open the parameter windows: one window per
// document and kind, of that kind, raised again by the same command; the
// Bluetooth name on the simulator, which keeps none, says why.
#include <gtest/gtest.h>

#include "applicationtestsupport.h"
#include "parameters/bluetoothnamedialog.h"
#include "parameters/parameterframe.h"
#include "support/userinput.h"
#include "support/valuefields.h"

#include <wx/statusbr.h>

using MainFrameParameterFramesTest = shelltest::SimulatorMainFrameTest;

TEST_F(MainFrameParameterFramesTest, EachCommandOpensItsKindOnceAndRaisesItAgain)
{
    struct Case
    {
        int command;
        const char* view;
        int kind;
        const char* name;
    } cases[] = {{MainFrameId::Parameters, "para", 0, "ParValue"},
                 {MainFrameId::ParameterAdministration, "paraAdmin", 1, "ParAdmin"},
                 {MainFrameId::MmiAdministration, "MMIAdmin", 3, "MMIAdmin"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.view);
        EXPECT_TRUE(IsCommandBuilt(c.command));
        for (int i = 0; i < 2; ++i)
        {
            wxCommandEvent command(wxEVT_MENU, c.command);
            main->ProcessWindowEvent(command);
            kqtest::RunEventsUntil([] { return false; }, 300);
        }
        const std::vector<ParameterFrame*> frames = FramesOfView<ParameterFrame>(c.view);
        ASSERT_EQ(1u, frames.size()) << "the second command raised the first window";
        EXPECT_EQ(c.kind, frames[0]->GetKind());
        EXPECT_EQ(c.name, frames[0]->GetName());
        EXPECT_EQ(main, frames[0]->GetParent());
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return !frames[0]->IsBuildPending(); }));
    }
}

// A file and the simulator keep no Bluetooth name, which lives in the drive:
// Extra > Bluetooth Name shows the dialog with Read and Write off and its
// status bar saying why, so that the command does not seem to do nothing.
TEST_F(MainFrameParameterFramesTest, TheBluetoothNameOfAFileOrTheSimulatorSaysWhyItCannotBeReadOrWritten)
{
    auto* simulator = application.App().GetDocManager()->CreateDocument(folder.File("files", "@SIMULATOR@.mxp"),
                                                                       wxDOC_SILENT);
    ASSERT_NE(nullptr, simulator);
    MainFrame* simulatorFrame = nullptr;
    ASSERT_TRUE(kqtest::RunEventsUntil([&] {
        for (kqx::DocFrame* frame : kqx::DocFrame::GetFrameList())
            if (frame->GetDocument() == simulator && frame->GetToolBar())
                simulatorFrame = wxDynamicCast(frame, MainFrame);
        return simulatorFrame && wxDynamicCast(simulator, InverterDocument)->IsConnected();
    }));
    const struct
    {
        const char* name;
        MainFrame* frame;
    } rows[] = {{"file", main}, {"simulator", simulatorFrame}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(kqtest::ActivateAndWait(row.frame));
        wxString status;
        std::vector<std::string> cut;
        bool readEnabled = true;
        bool writeEnabled = true;
        kqtest::DialogDriver<BluetoothNameDialog> driver(
            {[&](BluetoothNameDialog& dialog) {
                 kqtest::Shot(&dialog, wxString("bluetoothname_") + row.name);
                 return true;
             },
             [&](BluetoothNameDialog& dialog) {
                 status = dialog.GetStatusBar()->GetStatusText();
                 readEnabled = dialog.FindWindow(DeviceNameDialog::ReadId)->IsEnabled();
                 writeEnabled = dialog.FindWindow(DeviceNameDialog::WriteId)->IsEnabled();
                 cut = kqtest::CutTexts(&dialog);
                 dialog.EndModal(wxID_CANCEL);
                 return true;
             }});
        ASSERT_TRUE(kqtest::ChooseMenu(row.frame, {"Extra", "Bluetooth Name"}));
        EXPECT_TRUE(kqtest::RunEventsUntil([&] { return driver.Finished() || driver.timedOut; }, 20000));
        EXPECT_FALSE(driver.timedOut);
        EXPECT_EQ("Only a drive on a serial port keeps a Bluetooth name.", status);
        EXPECT_FALSE(readEnabled);
        EXPECT_FALSE(writeEnabled);
        EXPECT_EQ(std::vector<std::string>(), cut);
    }
    application.App().GetDocManager()->CloseDocument(simulator, true);
    kqtest::FlushEvents();
}
