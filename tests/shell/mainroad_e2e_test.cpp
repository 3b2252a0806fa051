// The main road as a user walks it through the program's own windows. The
// program starts with a configuration of its own and a ports folder whose
// COM5 is a first-family drive emulator and COM6 a line of second-family
// drives; the user connects through Device > Connect and the port selection,
// watches the drive read and its cockpit's live values, pulls the drive away
// and brings it back, and opens the simulator's file from the recent files
// and watches its motor run. Menus are chosen with the keyboard and the
// dialog's buttons and rows clicked through the X server; nothing is asked of
// a document directly. Every step leaves a screenshot ("mainroad_*").
#include <gtest/gtest.h>

#include "applicationtestsupport.h"
#include "common.wx/widgets/statusbar.h"
#include "core/inverterdocument.h"
#include "shell/brandtexts.h"
#include "shell/mainframe.h"
#include "shell/mainpanel.h"
#include "shell/selectcomportdialog.h"
#include "support/driveemulator.h"
#include "support/nubraxoline.h"
#include "support/serialsupport.h"
#include "support/userinput.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/textctrl.h>

#include <set>

namespace
{
using PortDriver = kqtest::DialogDriver<SelectComPortDialog>;

class MainRoad : public testing::Test
{
protected:
    MainRoad()
    {
        EXPECT_TRUE(movrixDrive.IsRunning());
        EXPECT_TRUE(ports.Link("COM5", movrixDrive.Device()));
        // The simulator's file has been opened before: it is in the recent files.
        EXPECT_TRUE(wxCopyFile(kqtest::BuiltProgramDir() + "/files/@SIMULATOR@.mxp", simulatorFile));
        wxFileConfig settings(wxString(), wxString(), application.SettingsFile(), wxString(), wxCONFIG_USE_LOCAL_FILE);
        settings.Write("/LastRun/Files/file1", simulatorFile);
        settings.Flush();
    }

    void SetUp() override
    {
        ASSERT_TRUE(application.Start());
        ASSERT_TRUE(kqtest::RunEventsUntil([this] { return FreeFrame() != nullptr; }));
        MainFrame* frame = FreeFrame();
        ASSERT_TRUE(kqtest::ActivateAndWait(frame));
        ASSERT_TRUE(kqtest::RunEventsUntil([frame] { return frame->GetCentrePaneName() == "Schematic"; }));
        kqtest::Shot(frame, "mainroad_1_started");
    }

    // The main frame without a document.
    static MainFrame* FreeFrame()
    {
        for (kqx::DocFrame* frame : kqx::DocFrame::GetFrameList())
            if (!frame->GetDocument() && !frame->IsClosingItself())
                return wxDynamicCast(frame, MainFrame);
        return nullptr;
    }
    // The main frame whose document is the drive on the port, or the file.
    static MainFrame* FrameOf(const wxString& portOrFile)
    {
        for (kqx::DocFrame* frame : kqx::DocFrame::GetFrameList())
        {
            auto* document = wxDynamicCast(frame->GetDocument(), InverterDocument);
            if (!document || frame->IsClosingItself())
                continue;
            if (document->GetDevicePort().ToString().Contains(portOrFile) ||
                document->GetFilename() == portOrFile)
                return wxDynamicCast(frame, MainFrame);
        }
        return nullptr;
    }
    static InverterDocument* DocumentOf(MainFrame* frame)
    {
        return frame ? wxDynamicCast(frame->GetDocument(), InverterDocument) : nullptr;
    }
    static kqx::StatusBar* StatusOf(MainFrame* frame) { return wxDynamicCast(frame->GetStatusBar(), kqx::StatusBar); }

    // Device > Connect, the port chosen in the port selection (with the type
    // of device and the first bus address it offers when given), then OK.
    void Connect(MainFrame* frame, const wxString& port, const wxString& deviceType = wxString())
    {
        bool listed = false;
        PortDriver driver({[&](SelectComPortDialog& dialog) {
                               if (!dialog.IsProbingDone())
                                   return false;
                               listed = dialog.GetPortList()->FindString(port) != wxNOT_FOUND;
                               return kqtest::ClickRow(dialog.GetPortList(), port);
                           },
                           [&](SelectComPortDialog& dialog) {
                               if (deviceType.empty())
                                   return true;
                               // The type list is worked with the arrow keys, as a user
                               // does once it has the focus.
                               wxChoice* type = dialog.GetTypeChoice();
                               if (!type)
                                   return true;
                               const int wanted = type->FindString(deviceType);
                               if (type->GetSelection() == wanted || wanted == wxNOT_FOUND)
                                   return true;
                               type->SetFocus();
                               kqtest::PressKey(type->GetSelection() < wanted ? WXK_DOWN : WXK_UP);
                               return false;
                           },
                           [&](SelectComPortDialog& dialog) {
                               if (dialog.GetPortList()->GetStringSelection() != port ||
                                   !dialog.GetOkButton()->IsEnabled())
                                   return false;
                               kqtest::Shot(&dialog, "mainroad_port_selection_" + port);
                               return true;
                           },
                           [&](SelectComPortDialog& dialog) {
                               kqtest::Click(dialog.GetOkButton());
                               return true;
                           }});
        ASSERT_TRUE(kqtest::ChooseMenu(frame, {"Device", "Connect"}));
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return driver.Finished() || driver.timedOut; }, 40000));
        EXPECT_FALSE(driver.timedOut);
        EXPECT_TRUE(listed) << port << " is offered";
    }

    // The frame of the drive once it has been read completely.
    MainFrame* WaitUntilRead(const wxString& port)
    {
        MainFrame* frame = nullptr;
        const bool ready = kqtest::RunEventsUntil(
            [&] {
                frame = FrameOf(port);
                return frame && DocumentOf(frame)->GetState() == InverterDocument::StateReady;
            },
            60000);
        EXPECT_TRUE(ready) << port << " state " << (frame ? DocumentOf(frame)->GetState() : -1);
        return ready ? frame : nullptr;
    }

    // Device > Close as a user closes a drive that has been read: the
    // changes are not written and the read set is not saved ("Discard and close" twice).
    // Each question is asked once.
    void CloseDrive(MainFrame* frame, const std::vector<wxString>& questions)
    {
        kqtest::ExpectMessageBoxes boxes;
        for (size_t i = 0; i < questions.size(); ++i)
            boxes.Answer(wxID_CLOSE);
        ASSERT_TRUE(kqtest::ChooseMenu(frame, {"Device", "Close"}));
        EXPECT_TRUE(kqtest::RunEventsUntil([this] { return application.App().GetDocManager()->GetDocuments().empty(); }));
        std::vector<wxString> asked;
        for (const kqx::MessageBoxRequest& box : boxes.Boxes())
            asked.push_back(box.message);
        EXPECT_EQ(questions, asked);
    }

    // The drive's state as the status bar's field writes it.
    static wxString StateFieldText(MainFrame* frame)
    {
        wxTextCtrl* field = StatusOf(frame)->FindTextField(MainFrameId::StatusTextField);
        return field ? field->GetValue() : wxString();
    }

    // The live values that the cockpit has shown until it has shown `count`
    // different sets of them, within the time.
    static std::set<wxString> WatchLiveValues(MainFrame* frame, size_t count, int timeoutMs)
    {
        std::set<wxString> seen;
        kqtest::RunEventsUntil(
            [&] {
                const wxArrayString texts = frame->GetLiveValueTexts();
                if (!texts.empty())
                    seen.insert(wxJoin(texts, '|'));
                return seen.size() >= count;
            },
            timeoutMs);
        return seen;
    }

    kqtest::ScopedPortsFolder ports;
    kqtest::DriveEmulator movrixDrive;
    kqtest::NubraxoLine nubraxoLine{ports, 6};
    kqtest::TempDir dir;
    const wxString simulatorFile = dir.File("@SIMULATOR@.mxp");
    shelltest::ScopedApplication application;
};

TEST_F(MainRoad, TheFirstFamilysDriveIsConnectedReadAndShowsItsLiveValuesAndItsLinkComesAndGoes)
{
    MainFrame* frame = FreeFrame();
    ASSERT_NO_FATAL_FAILURE(Connect(frame, "COM5"));
    frame = WaitUntilRead("COM5");
    ASSERT_NE(nullptr, frame);
    kqx::StatusBar* status = StatusOf(frame);
    ASSERT_NE(nullptr, status);

    // Ready: the cockpit shows the drive's actual values, refreshed.
    EXPECT_TRUE(kqtest::RunEventsUntil([frame] { return !frame->GetLiveValueTexts().empty(); }, 10000));
    const unsigned refreshes = frame->GetLiveValueRefreshes();
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return frame->GetLiveValueRefreshes() >= refreshes + 3; }, 10000));
    EXPECT_EQ("Schematic", frame->GetCentrePaneName());
    EXPECT_EQ(2, status->GetConnectionState()) << "the lamp shows the link up";
    EXPECT_NE(nullptr, frame->GetToolBar());
    EXPECT_TRUE(frame->GetTitle().Contains("COM5")) << frame->GetTitle();
    EXPECT_TRUE(kqtest::RunEventsUntil([frame] { return !StateFieldText(frame).empty(); }, 5000))
        << "the status bar names the drive's state";
    kqtest::Shot(frame, "mainroad_2_connected_com5");

    // The drive is pulled away: it answers nothing. The lamp and the state
    // field say so.
    ASSERT_EQ("ok", movrixDrive.Control("silence on"));
    wxTextCtrl* stateField = status->FindTextField(MainFrameId::StatusTextField);
    EXPECT_TRUE(kqtest::RunEventsUntil([status] { return status->GetConnectionState() == 1; }, 30000))
        << "lamp " << status->GetConnectionState();
    ASSERT_NE(nullptr, stateField);
    EXPECT_TRUE(kqtest::RunEventsUntil(
        [stateField] { return stateField->GetToolTipText() == "Device disconnected"; }, 5000))
        << stateField->GetToolTipText();
    EXPECT_EQ(frame, FrameOf("COM5")) << "the document stays open";
    kqtest::Shot(frame, "mainroad_8_drive_silent");

    // It comes back: the lamp goes green again and the values move on.
    ASSERT_EQ("ok", movrixDrive.Control("silence off"));
    EXPECT_TRUE(kqtest::RunEventsUntil([status] { return status->GetConnectionState() == 2; }, 30000))
        << "lamp " << status->GetConnectionState();
    EXPECT_TRUE(kqtest::RunEventsUntil([stateField] { return stateField->GetToolTipText().empty(); }, 10000))
        << stateField->GetToolTipText();
    const unsigned before = frame->GetLiveValueRefreshes();
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return frame->GetLiveValueRefreshes() >= before + 2; }, 10000));
    kqtest::Shot(frame, "mainroad_8_drive_back");
    // A first-family drive that has been read asks whether to write it back.
    CloseDrive(frame, {"There are changed parameters. Write changed parameters to device?",
                       "The Data has not been saved yet. Do you want to save the data?"});
}

TEST_F(MainRoad, TheSecondFamilysDriveIsConnectedThroughItsTypeAndAddressAndRead)
{
    MainFrame* frame = FreeFrame();
    ASSERT_NO_FATAL_FAILURE(Connect(frame, "COM6", BrandText::Device2.GetText()));
    frame = WaitUntilRead("COM6");
    ASSERT_NE(nullptr, frame);
    InverterDocument* document = DocumentOf(frame);
    EXPECT_TRUE(document->GetDevicePort().ToString().StartsWith("serial.drivesupport:COM6["))
        << document->GetDevicePort().ToString();
    EXPECT_TRUE(kqtest::RunEventsUntil([frame] { return StatusOf(frame)->GetConnectionState() == 2; }, 10000));
    // The second family's drives have no cockpit schematic: the centre stays
    // empty, and the status bar follows the drive.
    EXPECT_EQ("Schematic", frame->GetCentrePaneName());
    EXPECT_TRUE(kqtest::RunEventsUntil([frame] { return !StateFieldText(frame).empty(); }, 5000))
        << "the status bar names the drive's state";
    kqtest::Shot(frame, "mainroad_6_connected_com6");
    CloseDrive(frame, {"The Data has not been saved yet. Do you want to save the data?"});
}

TEST_F(MainRoad, TheSimulatorsFileOpensFromTheRecentFilesAndItsMotorRunsItsCycle)
{
    MainFrame* frame = FreeFrame();
    ASSERT_TRUE(kqtest::ChooseMenu(frame, {"File", "Recent Files", "1"}));
    ASSERT_TRUE(kqtest::RunEventsUntil([this] { return FrameOf(simulatorFile) != nullptr; }, 20000));
    frame = FrameOf(simulatorFile);
    EXPECT_EQ(InverterDocument::StateReady, DocumentOf(frame)->GetState());
    EXPECT_EQ("Schematic", frame->GetCentrePaneName());
    // The motor's cycle moves the values the cockpit shows.
    const std::set<wxString> seen = WatchLiveValues(frame, 4, 20000);
    EXPECT_GE(seen.size(), 4u) << "the live values move";
    EXPECT_TRUE(frame->GetTitle().Contains("@SIMULATOR@")) << frame->GetTitle();
    // The drive's state is named in the cockpit and in the status bar alike.
    EXPECT_TRUE(kqtest::RunEventsUntil([frame] { return !StateFieldText(frame).empty(); }, 5000));
    const wxWindow* cockpitState = frame->GetCentrePanel() ? frame->GetCentrePanel()->FindWindow("text") : nullptr;
    ASSERT_NE(nullptr, wxDynamicCast(cockpitState, wxTextCtrl));
    EXPECT_EQ(StateFieldText(frame), wxDynamicCast(cockpitState, wxTextCtrl)->GetValue());
    EXPECT_TRUE(kqtest::ActivateAndWait(frame));
    kqtest::Shot(frame, "mainroad_7_simulator", "mainframe-simulator");
}
}
