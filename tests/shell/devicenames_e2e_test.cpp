// The Bluetooth and PROFINET name dialogs on the real road: the program opens
// the emulator's drive from its command line, the user chooses Extra >
// Bluetooth Name or Extra > PROFINET Name, and the dialog shows the drive's
// name; a new name reaches the drive and reads back, an empty Bluetooth name
// is written as the drive's "unused" name, a refused write gives one box, and
// a station name of the drive that breaks a rule shows its message at once.
#include <gtest/gtest.h>

#include "applicationtestsupport.h"
#include "parameters/bluetoothnamedialog.h"
#include "parameters/profinetnamedialog.h"
#include "support/driveemulator.h"
#include "support/serialsupport.h"
#include "support/userinput.h"

#include <wx/button.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace
{
// Connecting and reading a whole drive over the emulated line, on a busy machine.
const int RoadTimeoutMs = 60000;

std::string ReadText(const wxString& path)
{
    std::ifstream in(path.fn_str());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class DeviceNamesRoad : public testing::Test
{
protected:
    // The emulator's drive file, as the test's first step; the QS drive without one.
    void Connect(const std::string& driveFile = std::string())
    {
        std::vector<std::string> options;
        if (!driveFile.empty())
            options = {"--drive", driveFile};
        emulator = std::make_unique<kqtest::DriveEmulator>(options);
        ASSERT_TRUE(emulator->IsRunning());
        ASSERT_TRUE(ports.Link("COM5", emulator->Device()));
        application = std::make_unique<shelltest::ScopedApplication>(std::vector<std::string>{"COM5"});
        ASSERT_TRUE(application->Start());
        ASSERT_TRUE(kqtest::RunEventsUntil(
            [this] {
                for (kqx::DocFrame* frame : kqx::DocFrame::GetFrameList())
                    if (auto* document = wxDynamicCast(frame->GetDocument(), InverterDocument);
                        document && document->GetState() == InverterDocument::StateReady && frame->GetToolBar())
                        main = wxDynamicCast(frame, MainFrame);
                return main != nullptr;
            },
            RoadTimeoutMs));
        ASSERT_TRUE(kqtest::ActivateAndWait(main));
    }
    void TearDown() override
    {
        if (application)
        {
            // The drive's data is read but never saved: the user discards it
            // at each of the program's questions.
            const kqx::MessageBoxResponder previous =
                kqx::SetMessageBoxResponder([](const kqx::MessageBoxRequest&) { return int(wxID_CLOSE); });
            if (main && main->GetDocument())
                application->App().GetDocManager()->CloseDocument(main->GetDocument(), true);
            application.reset();
            kqx::SetMessageBoxResponder(previous);
        }
        if (emulator)
        {
            EXPECT_EQ(0, emulator->Stop());
        }
    }
    // Chooses the Extra menu's command and runs its dialog by the steps (each
    // repeated until it returns true); the test fails when a step never does.
    template <class Dialog>
    void RunFromExtraMenu(const wxString& command, std::vector<typename kqtest::DialogDriver<Dialog>::Step> steps)
    {
        kqtest::DialogDriver<Dialog> driver(std::move(steps));
        ASSERT_TRUE(kqtest::ChooseMenu(main, {"Extra", command}));
        EXPECT_TRUE(kqtest::RunEventsUntil([&] { return driver.Finished() || driver.timedOut; }, RoadTimeoutMs));
        EXPECT_FALSE(driver.timedOut) << "steps done: " << driver.StepsDone();
        kqtest::FlushEvents();
    }
    static void Write(DeviceNameDialog& dialog, const wxString& name)
    {
        dialog.GetNameText()->SetValue(name);
        wxCommandEvent click(wxEVT_BUTTON, DeviceNameDialog::WriteId);
        dialog.GetEventHandler()->ProcessEvent(click);
    }
    static void Press(DeviceNameDialog& dialog, int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        dialog.GetEventHandler()->ProcessEvent(click);
    }
    std::string Drive(const std::string& command) { return emulator->Control(command); }

    kqtest::ScopedProgramFolder folder{true};
    kqtest::ScopedPortsFolder ports;
    kqtest::TempDir dir;
    std::unique_ptr<kqtest::DriveEmulator> emulator;
    std::unique_ptr<shelltest::ScopedApplication> application;
    MainFrame* main = nullptr;
};
}

TEST_F(DeviceNamesRoad, TheBluetoothNameIsShownWrittenReadBackAndEmptiedToTheUnusedName)
{
    Connect();
    kqtest::ExpectMessageBoxes boxes;
    using Dialog = BluetoothNameDialog;
    RunFromExtraMenu<Dialog>(
        "Bluetooth Name",
        {[](Dialog& dialog) { return dialog.GetNameText()->GetValue() == "MVX Pump P3"; },
         [](Dialog& dialog) {
             kqtest::SaveScreenshot(&dialog, "bluetoothname_from_drive");
             Write(dialog, "Pump P3 Hall 2");
             return true;
         },
         [this](Dialog& dialog) {
             if (Drive("username 189") != "ok Pump P3 Hall 2")
                 return false;
             // Read asks the drive again: the field shows what it holds.
             dialog.GetNameText()->SetValue("edited");
             Press(dialog, DeviceNameDialog::ReadId);
             return true;
         },
         [this, &boxes](Dialog& dialog) {
             if (dialog.GetNameText()->GetValue() != "Pump P3 Hall 2")
                 return false;
             // A name too long for the drive is refused and nothing goes to it.
             Write(dialog, "Pump P3 Hall 2 North");
             EXPECT_EQ(1u, boxes.Boxes().size());
             EXPECT_EQ("ok Pump P3 Hall 2", Drive("username 189"));
             // An empty one is asked about: the drive shows its own text then.
             boxes.Answer(wxID_YES);
             Write(dialog, "");
             return true;
         },
         [this, &boxes](Dialog& dialog) {
             if (Drive("username 189") != "ok nicht verwendet")
                 return false;
             EXPECT_EQ(2u, boxes.Boxes().size());
             EXPECT_EQ("nicht verwendet", dialog.GetNameText()->GetValue());
             // The drive refuses the next write: one box tells it.
             EXPECT_EQ("ok", Drive("fail 9 5"));
             Write(dialog, "Pump P3");
             return true;
         },
         [&boxes](Dialog& dialog) {
             if (boxes.Boxes().size() < 3)
                 return false;
             dialog.EndModal(wxID_CANCEL);
             return true;
         }});
    ASSERT_EQ(3u, boxes.Boxes().size());
    EXPECT_EQ("ok nicht verwendet", Drive("username 189"));
    EXPECT_EQ("ok", Drive("fail 9 off"));
}

TEST_F(DeviceNamesRoad, TheStationNameIsShownAndANewOneReachesTheDrivesLabels)
{
    Connect((kqtest::BuiltProgramDir() + "/movrix-qst.drive").ToStdString());
    kqtest::ExpectMessageBoxes boxes;
    using Dialog = ProfinetNameDialog;
    RunFromExtraMenu<Dialog>(
        "PROFINET Name",
        {[](Dialog& dialog) { return dialog.GetNameText()->GetValue() == "plant-south.line-1.conveyor-2"; },
         [](Dialog& dialog) {
             EXPECT_EQ("", dialog.GetStatusBar()->GetStatusText());
             kqtest::SaveScreenshot(&dialog, "profinetname_from_drive");
             Write(dialog, "plant-south.line-2.conveyor-7");
             return true;
         },
         [this](Dialog& dialog) {
             if (Drive("station-name") != "ok plant-south.line-2.conveyor-7")
                 return false;
             dialog.GetNameText()->SetValue("edited");
             Press(dialog, DeviceNameDialog::ReadId);
             return true;
         },
         [](Dialog& dialog) {
             if (dialog.GetNameText()->GetValue() != "plant-south.line-2.conveyor-7")
                 return false;
             dialog.EndModal(wxID_CANCEL);
             return true;
         }});
    for (const auto& box : boxes.Boxes())
        ADD_FAILURE() << box.message;
}

TEST_F(DeviceNamesRoad, AStationNameOfTheDriveThatBreaksARuleShowsItsMessageAtOnce)
{
    std::string drive = ReadText(kqtest::BuiltProgramDir() + "/movrix-qst.drive");
    const std::string line = "station_name = plant-south.line-1.conveyor-2";
    ASSERT_NE(std::string::npos, drive.find(line));
    drive.replace(drive.find(line), line.size(), "station_name = Conveyor-2");
    Connect(dir.Write("upper.drive", drive).ToStdString());
    kqtest::ExpectMessageBoxes boxes;
    using Dialog = ProfinetNameDialog;
    RunFromExtraMenu<Dialog>(
        "PROFINET Name",
        {[](Dialog& dialog) { return dialog.GetNameText()->GetValue() == "Conveyor-2"; },
         [](Dialog& dialog) {
             EXPECT_EQ("Invalid character at position 1", dialog.GetStatusBar()->GetStatusText());
             EXPECT_FALSE(dialog.GetWriteButton()->IsEnabled());
             kqtest::SaveScreenshot(&dialog, "profinetname_breaks_rule");
             dialog.EndModal(wxID_CANCEL);
             return true;
         }});
    for (const auto& box : boxes.Boxes())
        ADD_FAILURE() << box.message;
}
