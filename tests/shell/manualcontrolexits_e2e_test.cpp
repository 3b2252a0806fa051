// Manual control left or interrupted, through the program's own windows, on a
// drive of each family at the drive emulator: the motor runs under manual
// control (override ticked after the warning, a typed setpoint, Start), then
// the user stops it, gives the drive back with "all off", the drive trips,
// the user reads everything, the user stops while the drive is silent and
// the drive answers again, the user stops on a noisy line, the link is lost
// and comes back, or the user disconnects while the drive is silent or
// refuses the all-off and connects again. Afterwards the drive and the
// program agree within a bounded time: a stopped motor stands and the program
// shows it stopped; where manual control ended the drive has its own sources
// back (the PC's run command ended) and "Manual" has gone from the status
// bar; where the program kept it, it shows the motor running that still runs.
// A drive given back when its link returned is said so. A timer of the
// cockpit that counts while the user turns to another view ends with its
// view; its input is shown as the drive holds it.
#include <gtest/gtest.h>

#include "applicationtestsupport.h"
#include "emulatorstats.h"
#include "manualcontrolwindows.h"
#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/widgets/checkbox.h"
#include "common.wx/widgets/doublewithunitctrl.h"
#include "common.wx/widgets/gradientbutton.h"
#include "common.wx/widgets/statusbar.h"
#include "common.wx/widgets/taskbar.h"
#include "common.wx/widgets/taskbaritemgroup.h"
#include "common.wx/widgets/texteditwithunitpopupwindow.h"
#include "control/controlitempconoff.h"
#include "control/controlitempcsetpoint.h"
#include "control/controlitempushbutton.h"
#include "control/controlitemtimer.h"
#include "control/controlitemwithled.h"
#include "control/controlframe.h"
#include "control/controlitembargraph.h"
#include "common.wx/widgets/bargraphcontrol.h"
#include "common.wx/widgets/awxled.h"
#include "control/controlmainpanel.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/ui/kqxmessagedialog.h"
#include "common.wx/ui/kqxmodalstack.h"
#include "core/documenttexts.h"
#include "core/inverterparameterobjectvector.h"
#include "shell/mainframe.h"
#include "shell/mainframerules.h"
#include "shell/schematicmainpanel.h"
#include "shell/taskbargroups.h"
#include "shell/taskbarpanel.h"
#include "support/documentwait.h"
#include "support/driveemulator.h"
#include "support/guiwait.h"
#include "support/manualcontrolids.h"
#include "support/nubraxoline.h"
#include "support/serialsupport.h"
#include "support/userinput.h"
#include "support/valuefields.h"

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/tglbtn.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <cmath>
#include <sstream>
#include <set>

namespace
{
using namespace kqtest::manualcontrol;

enum class Way
{
    Stop,
    AllOff,
    DriveTrips,
    ReadEverything,
    StopWhileSilent,
    StopOnNoisyLine,
    LinkLostAndBack,
    DisconnectWhileSilent,
    DisconnectRefused
};

struct Exit
{
    bool nubraxo;
    Way way;
    const char* name;
    // What follows: the motor stands (else it still runs), manual control has ended.
    bool stands;
    bool manualEnds;
};

const Exit Exits[] = {
    {false, Way::Stop, "FirstFamilyStop", true, false},
    {false, Way::AllOff, "FirstFamilyAllOff", true, true},
    {false, Way::DriveTrips, "FirstFamilyDriveTrips", true, false},
    {false, Way::ReadEverything, "FirstFamilyReadEverything", false, false},
    {false, Way::StopWhileSilent, "FirstFamilyStopWhileSilent", true, true},
    {false, Way::StopOnNoisyLine, "FirstFamilyStopOnNoisyLine", true, true},
    {false, Way::LinkLostAndBack, "FirstFamilyLinkLostAndBack", true, true},
    {false, Way::DisconnectWhileSilent, "FirstFamilyDisconnectWhileSilent", true, true},
    // The second family's drives take every stop.
    {false, Way::DisconnectRefused, "FirstFamilyDisconnectRefused", true, true},
    {true, Way::Stop, "SecondFamilyStop", true, false},
    {true, Way::AllOff, "SecondFamilyAllOff", true, true},
    {true, Way::DriveTrips, "SecondFamilyDriveTrips", true, false},
    {true, Way::ReadEverything, "SecondFamilyReadEverything", false, false},
    {true, Way::StopWhileSilent, "SecondFamilyStopWhileSilent", true, true},
    {true, Way::StopOnNoisyLine, "SecondFamilyStopOnNoisyLine", true, true},
    {true, Way::DisconnectWhileSilent, "SecondFamilyDisconnectWhileSilent", true, true},
    // The second family's line stays open while its drive is silent: the
    // program sees the link lost only by a write that gets no answer (above).
};

const char MovrixPort[] = "serial.spf:COM5";
const int NubraxoAddress = kqtest::NubraxoLine::StandardDrive;
const int WaitMs = 40000;

// The motor as the emulator tells it, of either family.
struct DriveMotor
{
    bool running = false;
    double speed = 0.0;
    // The PC's setpoint in hertz: the first family's in percent of 50 Hz,
    // the second family's speed reference in steps of 1/60 Hz.
    double setpointHz = 0.0;
    // First family only: whether the PC holds the drive (-1 unknown).
    int remote = -1;
    std::string text;
};

class ManualControlExitsBase : public testing::Test
{
protected:
    ManualControlExitsBase() { EXPECT_TRUE(ports.Link("COM5", movrixDrive.Device())); }

    void SetUp() override { shelltest::StartWithTheFreeFrameActive(application); }
    void TearDown() override { shelltest::StopDiscarding(application); }

    static MainFrame* FreeFrame() { return shelltest::FreeFrame(); }
    static InverterDocument* DocumentOf(MainFrame* frame) { return shelltest::DocumentOf(frame); }

    // The drive of the family connected as the port selection connects it, and read.
    MainFrame* ConnectAndRead(bool nubraxo, int address = NubraxoAddress)
    {
        FreeFrame()->ConnectToPort(nubraxo ? nubraxoLine.PortText(address) : wxString(MovrixPort));
        MainFrame* frame = nullptr;
        const wxString port = nubraxo ? "COM6" : "COM5";
        const bool ready = kqtest::RunEventsUntil(
            [&] {
                frame = nullptr;
                for (kqx::DocFrame* each : kqx::DocFrame::GetFrameList())
                    if (InverterDocument* document = DocumentOf(wxDynamicCast(each, MainFrame));
                        document && document->GetDevicePort().ToString().Contains(port))
                        frame = wxDynamicCast(each, MainFrame);
                return frame && DocumentOf(frame)->GetState() == InverterDocument::StateReady;
            },
            60000);
        EXPECT_TRUE(ready) << port;
        return ready ? frame : nullptr;
    }

    static ControlMainPanel* OpenControlPane(MainFrame* frame) { return shelltest::OpenControlPane(frame); }
    template <typename Item>
    static Item* ItemOf(const std::vector<ControlItem*>& items, uint32_t id)
    {
        return shelltest::ItemOf<Item>(items, id);
    }
    static void Override(kqx::CheckBox* box) { shelltest::Override(box); }
    static void TypeSetpoint(ControlItemPCSetpoint* item, const wxString& text)
    {
        shelltest::TypeSetpoint(item, text);
    }

    DriveMotor Motor(bool nubraxo, int address = NubraxoAddress)
    {
        DriveMotor motor;
        if (!nubraxo)
        {
            const kqtest::EmulatedMotor at = kqtest::MotorAt(movrixDrive);
            motor.running = at.run == 1;
            motor.speed = at.frequency;
            motor.remote = at.remote;
            motor.setpointHz = at.setpoint * 50.0 / 100.0;
            motor.text = movrixDrive.Control("motor");
            return motor;
        }
        motor.text = nubraxoLine.Emulator().Control("status " + std::to_string(address));
        std::istringstream words(motor.text);
        std::string word;
        while (words >> word)
        {
            if (word == "run")
                words >> motor.running;
            else if (word == "speed")
                words >> motor.speed;
            else if (word == "reference" && words >> motor.setpointHz)
                motor.setpointHz /= 60.0;
        }
        return motor;
    }
    kqtest::DriveEmulator& Emulator(bool nubraxo) { return nubraxo ? nubraxoLine.Emulator() : movrixDrive; }

    static wxString ManualShown(MainFrame* frame) { return shelltest::ManualShown(frame); }

    // The drive of the family (at the bus address) connected and read, and its
    // motor run under manual control through the Control pane: both overrides
    // ticked after the warning, the setpoint typed, Start. The motor runs and
    // the status bar says "Manual"; the frame and the pane's items are kept.
    void RunUnderManualControlAt(double hertz, bool nubraxo, int address = NubraxoAddress)
    {
        frame = ConnectAndRead(nubraxo, address);
        ASSERT_NE(nullptr, frame);
        ControlMainPanel* pane = OpenControlPane(frame);
        ASSERT_NE(nullptr, pane);
        onOff = ItemOf<ControlItemPCOnOff>(pane->GetItems(), RemoteOnOffId);
        setpoint = ItemOf<ControlItemPCSetpoint>(pane->GetItems(), PCSetpointId);
        allOff = ItemOf<ControlItemPushButton>(pane->GetItems(), PushButtonId);
        ASSERT_TRUE(onOff && setpoint && allOff) << "on/off, setpoint and all off";
        ASSERT_NO_FATAL_FAILURE(Override(onOff->GetManualOverrideBox()));
        ASSERT_NO_FATAL_FAILURE(Override(setpoint->GetManualOverrideBox()));
        TypeSetpoint(setpoint, wxString::Format("%g", hertz));
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return setpoint->GetCurrentSetpoint() == hertz; }, WaitMs));
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return onOff->GetStartButton()->IsEnabled(); }, WaitMs));
        kqtest::Click(onOff->GetStartButton());
        ASSERT_TRUE(kqtest::RunEventsUntil(
            [&] {
                const DriveMotor motor = Motor(nubraxo, address);
                return motor.running && motor.speed > 1.0;
            },
            WaitMs))
            << Motor(nubraxo, address).text;
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return ManualShown(frame) == "Manual"; }, WaitMs));
    }

    kqtest::ScopedPortsFolder ports;
    kqtest::DriveEmulator movrixDrive;
    kqtest::NubraxoLine nubraxoLine{ports, 6};
    shelltest::ScopedApplication application;
    MainFrame* frame = nullptr;
    ControlItemPCOnOff* onOff = nullptr;
    ControlItemPCSetpoint* setpoint = nullptr;
    ControlItemPushButton* allOff = nullptr;
};

class ManualControlExits : public ManualControlExitsBase, public testing::WithParamInterface<Exit>
{
protected:
    void SetUp() override
    {
        // Disconnect is offered from the OEM level on: the program starts there.
        if (GetParam().way == Way::DisconnectWhileSilent || GetParam().way == Way::DisconnectRefused)
            shelltest::WriteAccessLevel(application, 3);
        ManualControlExitsBase::SetUp();
    }
};
}

// The first family's cockpit with its timer started: digital input 3 is on
// at the drive while the timer counts.
class ManualControlTimer : public ManualControlExitsBase
{
protected:
    void StartTheCockpitsTimer()
    {
        frame = ConnectAndRead(false);
        ASSERT_NE(nullptr, frame);
        SchematicMainPanel* cockpit = nullptr;
        ASSERT_TRUE(kqtest::RunEventsUntil([&] {
            cockpit = wxDynamicCast(frame->GetCentrePanel(), SchematicMainPanel);
            return cockpit && !cockpit->GetItems().empty();
        }, WaitMs));
        for (ControlItem* item : cockpit->GetItems())
            if (auto* found = dynamic_cast<ControlItemTimer*>(item))
                timer = found;
        input = ItemOf<ControlItemWithLed>(cockpit->GetItems(), 0xD000D);
        ASSERT_TRUE(timer && input) << "the cockpit's timer and its input";
        ASSERT_NO_FATAL_FAILURE(Override(input->GetManualOverrideBox()));
        kqtest::Click(timer->GetButton(TimerCountdown::Button::StartTimer));
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return movrixDrive.Control("inputs") == "ok 4"; }, WaitMs))
            << movrixDrive.Control("inputs");
    }

    ControlItemTimer* timer = nullptr;
    ControlItemWithLed* input = nullptr;
};

TEST_P(ManualControlExits, LeaveTheDriveAndTheProgramAgreeing)
{
    const Exit& exit = GetParam();
    const bool nubraxo = exit.nubraxo;
    // Under manual control the motor runs.
    ASSERT_NO_FATAL_FAILURE(RunUnderManualControlAt(20, nubraxo));

    kqtest::ExpectMessageBoxes boxes;
    kqtest::DriveEmulator& emulator = Emulator(nubraxo);
    switch (exit.way)
    {
    case Way::Stop:
        kqtest::Click(onOff->GetStopButton());
        break;
    case Way::AllOff:
        kqtest::Click(allOff->GetButton());
        break;
    case Way::DriveTrips:
        ASSERT_EQ("ok", emulator.Control(nubraxo ? "fault 1 9" : "raise 12"));
        break;
    case Way::ReadEverything: {
        // Device > Read everything: its entry shares its mnemonic, so its
        // command goes to the frame as the menu sends it. The read's dialogs
        // are modal: the command returns when the read has ended.
        wxCommandEvent read(wxEVT_MENU, MainFrameId::ReadAll);
        frame->ProcessWindowEvent(read);
        break;
    }
    case Way::StopWhileSilent: {
        ASSERT_EQ("ok", emulator.Control("silence on"));
        kqtest::Click(onOff->GetStopButton());
        // The stop fails: the user is told that the motor may still run,
        // and Stop stays pressable.
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return !boxes.Boxes().empty(); }, WaitMs));
        kqtest::FlushEvents();
        const wxString stopText = DocumentText::StopNotConfirmed.GetText();
        EXPECT_TRUE(std::any_of(boxes.Boxes().begin(), boxes.Boxes().end(),
                                [&](const kqx::MessageBoxRequest& box) { return box.message.Contains(stopText); }))
            << boxes.Boxes().front().message;
        EXPECT_TRUE(onOff->GetStopButton()->IsEnabled());
        EXPECT_TRUE(Motor(nubraxo).running);
        kqtest::Shot(frame, wxString("manual_control_exits_silent_stop_") + (nubraxo ? "2" : "1"));
        ASSERT_EQ("ok", emulator.Control("silence off"));
        break;
    }
    case Way::StopOnNoisyLine:
        ASSERT_EQ("ok", emulator.Control("corrupt 6"));
        kqtest::Click(onOff->GetStopButton());
        break;
    case Way::DisconnectWhileSilent:
    case Way::DisconnectRefused: {
        const bool silent = exit.way == Way::DisconnectWhileSilent;
        ASSERT_EQ("ok", emulator.Control(silent ? "silence on" : "fail 186 5"));
        ASSERT_TRUE(kqtest::ChooseMenu(frame, {"Device", "Disconnect"}));
        // The all-off of the Disconnect found no drive, or the drive refused
        // it: the user is told that the motor may still run, and "Manual"
        // stays while the drive is still the PC's.
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return !DocumentOf(frame)->GetComThread(); }, WaitMs));
        const wxString stopText = DocumentText::StopNotConfirmed.GetText();
        EXPECT_TRUE(std::any_of(boxes.Boxes().begin(), boxes.Boxes().end(),
                                [&](const kqx::MessageBoxRequest& box) { return box.message.Contains(stopText); }))
            << boxes.Boxes().size() << " box(es)";
        EXPECT_TRUE(Motor(nubraxo).running);
        EXPECT_TRUE(nubraxo || Motor(nubraxo).remote == 1) << Motor(nubraxo).text;
        kqtest::FlushEvents();
        EXPECT_EQ("Manual", ManualShown(frame));
        kqtest::Shot(frame, wxString("manual_control_exits_unconfirmed_") + exit.name);
        ASSERT_EQ("ok", emulator.Control(silent ? "silence off" : "fail 186 off"));
        // Connected again: the all-off goes out before anything else.
        ASSERT_TRUE(kqtest::ChooseMenu(frame, {"Device", "Disconnect"}));
        break;
    }
    case Way::LinkLostAndBack: {
        ASSERT_EQ("ok", emulator.Control("silence on"));
        auto* status = wxDynamicCast(frame->GetStatusBar(), kqx::StatusBar);
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return status->GetConnectionState() == 1; }, WaitMs))
            << "the program sees the link lost";
        ASSERT_EQ("ok", emulator.Control("silence off"));
        break;
    }
    }

    // The drive and the program agree.
    // A first-family drive given back runs its own program: the PC's run command is what has ended.
    const bool ownProgram = !nubraxo && exit.manualEnds;
    const auto driveAgrees = [&](const DriveMotor& motor) {
        const bool motion = exit.stands ? !motor.running && (ownProgram || motor.speed == 0.0)
                                        : motor.running && motor.speed > 1.0;
        return motion && (nubraxo || motor.remote == (exit.manualEnds ? 0 : 1));
    };
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return driveAgrees(Motor(nubraxo)); }, WaitMs)) << Motor(nubraxo).text;
    const auto programAgrees = [&] {
        const bool manual = !exit.manualEnds;
        wxToggleButton* shownPressed = exit.stands ? onOff->GetStopButton() : onOff->GetStartButton();
        wxToggleButton* other = exit.stands ? onOff->GetStartButton() : onOff->GetStopButton();
        return (ManualShown(frame) == "Manual") == manual && onOff->GetManualOverrideBox()->GetValue() == manual &&
               setpoint->GetManualOverrideBox()->GetValue() == manual && shownPressed->GetValue() &&
               !other->GetValue() && other->IsEnabled() &&
               // After an all-off only Start can be pressed.
               (exit.way != Way::AllOff || !shownPressed->IsEnabled());
    };
    EXPECT_TRUE(kqtest::RunEventsUntil(programAgrees, WaitMs))
        << "status \"" << ManualShown(frame) << "\", boxes " << onOff->GetManualOverrideBox()->GetValue()
        << setpoint->GetManualOverrideBox()->GetValue() << ", start " << onOff->GetStartButton()->GetValue()
        << onOff->GetStartButton()->IsEnabled() << ", stop " << onOff->GetStopButton()->GetValue()
        << onOff->GetStopButton()->IsEnabled();
    // A drive given back when its link returned is said so; an all-off of the user's is not.
    const wxString givenBackText = DocumentText::GivenBackOnReturn.GetText();
    const auto givenBackSaid = [&] {
        return std::any_of(boxes.Boxes().begin(), boxes.Boxes().end(),
                           [&](const kqx::MessageBoxRequest& box) { return box.message == givenBackText; });
    };
    if (exit.manualEnds && exit.way != Way::AllOff)
        EXPECT_TRUE(kqtest::RunEventsUntil(givenBackSaid, WaitMs)) << boxes.Boxes().size() << " box(es)";
    else
        EXPECT_FALSE(givenBackSaid());
    // A read under manual control keeps the setpoint that the drive still runs at.
    if (!exit.manualEnds && !exit.stands)
    {
        EXPECT_EQ(20.0, setpoint->GetCurrentSetpoint()) << "the setpoint shown is the drive's";
        EXPECT_EQ(20.0, DocumentOf(frame)->GetParameterDouble(PCSetpointId, kqx::ParamKey::Value, 0.0));
    }
    kqtest::Shot(frame, wxString("manual_control_exits_") + exit.name);
    // The drive's answer stays what it was a moment later.
    kqtest::RunEventsUntil([] { return false; }, 1000);
    EXPECT_TRUE(driveAgrees(Motor(nubraxo))) << Motor(nubraxo).text;
}

INSTANTIATE_TEST_SUITE_P(BothFamilies, ManualControlExits, testing::ValuesIn(Exits),
                         [](const testing::TestParamInfo<Exit>& info) { return std::string(info.param.name); });

namespace
{
struct TypedSetpoint
{
    bool nubraxo;
    const char* typed;
    double hertz;
    const char* name;
    // Below zero one click before the keys; else two, the second that many
    // milliseconds after the first (0: a double click).
    int secondClickMs = -1;
};

class TypedAheadSetpoint : public ManualControlExitsBase, public testing::WithParamInterface<TypedSetpoint>
{
};
}

// A setpoint typed on while its editor is still being opened, after a click
// or a double click, reaches the drive whole: no digit and no sign lost.
TEST_P(TypedAheadSetpoint, ReachesTheDriveWhole)
{
    const TypedSetpoint& row = GetParam();
    MainFrame* frame = ConnectAndRead(row.nubraxo);
    ASSERT_NE(nullptr, frame);
    ControlMainPanel* pane = OpenControlPane(frame);
    ASSERT_NE(nullptr, pane);
    auto* setpoint = ItemOf<ControlItemPCSetpoint>(pane->GetItems(), PCSetpointId);
    ASSERT_NE(nullptr, setpoint);
    ASSERT_NO_FATAL_FAILURE(Override(setpoint->GetManualOverrideBox()));
    if (row.secondClickMs < 0)
        EXPECT_TRUE(kqtest::TypeAheadInto(setpoint->GetValueCtrl(), row.typed)) << "the editor closes with the Enter";
    else
        // The window manager may pass the clicks on after the keys: several
        // tries give it the chance, each apart from the last by more than a
        // double click's time.
        for (int attempt = 0; attempt < 3 && !HasFailure(); ++attempt)
        {
            EXPECT_TRUE(kqtest::TypeAheadAfterTwoClicksInto(setpoint->GetValueCtrl(), row.typed, row.secondClickMs))
                << "no editor open after the Enter";
            kqtest::RunEventsUntil([] { return false; }, 600);
        }
    EXPECT_TRUE(kqtest::RunEventsUntil(
        [&] { return std::abs(Motor(row.nubraxo).setpointHz - row.hertz) < 0.05; }, WaitMs))
        << Motor(row.nubraxo).text;
    EXPECT_DOUBLE_EQ(row.hertz, setpoint->GetCurrentSetpoint());
}

INSTANTIATE_TEST_SUITE_P(BothFamilies, TypedAheadSetpoint,
                         testing::Values(TypedSetpoint{false, "12", 12.0, "FirstFamily12"},
                                         TypedSetpoint{false, "-15", -15.0, "FirstFamilyMinus15"},
                                         TypedSetpoint{false, "12", 12.0, "FirstFamily12AfterADoubleClick", 0},
                                         TypedSetpoint{true, "12", 12.0, "SecondFamily12"},
                                         TypedSetpoint{true, "-15", -15.0, "SecondFamilyMinus15"}),
                         [](const testing::TestParamInfo<TypedSetpoint>& info) { return std::string(info.param.name); });

// The time a user typed into the cockpit's timer, which has no parameter of
// its own, stays when a change of the access level rebuilds the window: the
// new cockpit shows it, and a countdown ends back at it.
TEST_F(ManualControlTimer, ATypedTimeStaysWhenTheLevelChangeRebuildsTheCockpit)
{
    frame = ConnectAndRead(false);
    ASSERT_NE(nullptr, frame);
    const auto cockpitTimer = [](MainFrame* shown) -> ControlItemTimer* {
        ControlItemTimer* found = nullptr;
        kqtest::RunEventsUntil([&] {
            auto* cockpit = wxDynamicCast(shown->GetCentrePanel(), SchematicMainPanel);
            for (ControlItem* item : cockpit ? cockpit->GetItems() : std::vector<ControlItem*>())
                if (auto* each = dynamic_cast<ControlItemTimer*>(item))
                    found = each;
            return found != nullptr;
        }, WaitMs);
        return found;
    };
    timer = cockpitTimer(frame);
    ASSERT_NE(nullptr, timer);
    ASSERT_TRUE(kqtest::TypeAheadInto(timer->GetTimeField(), "25"));
    ASSERT_DOUBLE_EQ(25, timer->GetTimeField()->GetValue());

    application.App().SetAccessLevel(5);
    InverterDocument* document = DocumentOf(frame);
    MainFrame* old = frame;
    frame->RecreateFrame(true);
    ASSERT_TRUE(kqtest::RunEventsUntil([&] {
        frame = nullptr;
        for (kqx::DocFrame* each : kqx::DocFrame::GetFrameList())
            if (auto* main = wxDynamicCast(each, MainFrame);
                main && main != old && !each->IsClosingItself() && DocumentOf(main) == document)
                frame = main;
        return frame != nullptr;
    }, WaitMs));
    timer = cockpitTimer(frame);
    ASSERT_NE(nullptr, timer);
    EXPECT_DOUBLE_EQ(25, timer->GetTimeField()->GetValue()) << "the cockpit of the new level";
    timer->Press(TimerCountdown::Button::StartTimer);
    timer->Tick();
    EXPECT_DOUBLE_EQ(24, timer->GetTimeField()->GetValue());
    timer->Press(TimerCountdown::Button::Stop);
    EXPECT_DOUBLE_EQ(25, timer->GetTimeField()->GetValue()) << "the set time after the countdown";
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return movrixDrive.Control("inputs") == "ok 0"; }, WaitMs))
        << movrixDrive.Control("inputs");
}

// The cockpit's timer holds digital input 3 on while it counts; the user
// turns to the Control view: the view switch does nothing at the drive, and
// the Control view shows the input as the drive holds it (taken over, lit).
// Back in the cockpit the timer stands stopped, and the input goes off there.
TEST_F(ManualControlTimer, AnotherViewShowsTheInputAsTheDriveHoldsItAndTheCockpitEndsIt)
{
    ASSERT_NO_FATAL_FAILURE(StartTheCockpitsTimer());
    ASSERT_EQ(TimerCountdown::State::Counting, timer->GetState());

    ControlMainPanel* pane = OpenControlPane(frame);
    ASSERT_NE(nullptr, pane);
    auto* shown = ItemOf<ControlItemWithLed>(pane->GetItems(), 0xD000D);
    ASSERT_TRUE(shown && shown->GetManualOverrideBox());
    // Two of the countdown's seconds: the input stays on, and so it is shown.
    kqtest::RunEventsUntil([] { return false; }, 2000);
    EXPECT_EQ("ok 4", movrixDrive.Control("inputs"));
    EXPECT_TRUE(shown->GetManualOverrideBox()->GetValue());
    EXPECT_TRUE(shown->GetLed()->IsLit()) << "the drive has " << movrixDrive.Control("inputs");
    kqtest::Shot(frame, "manual_control_timer_control_view");

    frame->ShowCockpitPane();
    SchematicMainPanel* cockpit = nullptr;
    ASSERT_TRUE(kqtest::RunEventsUntil([&] {
        cockpit = wxDynamicCast(frame->GetCentrePanel(), SchematicMainPanel);
        return cockpit && !cockpit->GetItems().empty();
    }, WaitMs));
    ControlItemTimer* again = nullptr;
    for (ControlItem* item : cockpit->GetItems())
        if (auto* found = dynamic_cast<ControlItemTimer*>(item))
            again = found;
    auto* lamp = ItemOf<ControlItemWithLed>(cockpit->GetItems(), 0xD000D);
    ASSERT_TRUE(again && lamp);
    EXPECT_EQ(TimerCountdown::State::Stopped, again->GetState());
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return movrixDrive.Control("inputs") == "ok 0"; }, WaitMs))
        << movrixDrive.Control("inputs");
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return !lamp->GetLed()->IsLit(); }, WaitMs));
    EXPECT_TRUE(lamp->GetManualOverrideBox()->GetValue()) << "the input stays the PC's";
    kqtest::Shot(frame, "manual_control_timer_cockpit_again");
}

// "Manual control off" pressed in the Control window while the cockpit's timer
// holds digital input 3 on: the input goes off at the drive, and the cockpit
// shows it so (the timer stopped with only its starts to press, the input's
// lamp out), and the on/off item shows the motor stopped with only Start to press.
TEST_F(ManualControlTimer, AllOffInTheControlWindowEndsTheCountdownOnTheScreenToo)
{
    ASSERT_NO_FATAL_FAILURE(StartTheCockpitsTimer());
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return input->GetLed()->IsLit(); }, WaitMs));

    wxCommandEvent open(wxEVT_MENU, MainFrameId::Control);
    frame->ProcessWindowEvent(open);
    ControlFrame* window = nullptr;
    ASSERT_TRUE(kqtest::RunEventsUntil([&] {
        for (wxWindow* each : wxTopLevelWindows)
            if (auto* found = wxDynamicCast(each, ControlFrame); found && !found->GetItems().empty())
                window = found;
        return window != nullptr;
    }, WaitMs));
    ASSERT_TRUE(kqtest::ActivateAndWait(window));
    auto* onOff = ItemOf<ControlItemPCOnOff>(window->GetItems(), RemoteOnOffId);
    auto* allOff = ItemOf<ControlItemPushButton>(window->GetItems(), PushButtonId);
    ASSERT_TRUE(onOff && allOff);
    kqtest::Click(allOff->GetButton());
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return movrixDrive.Control("inputs") == "ok 0"; }, WaitMs))
        << movrixDrive.Control("inputs");
    wxToggleButton* timerStop = timer->GetButton(TimerCountdown::Button::Stop);
    const auto screenAgrees = [&] {
        return timer->GetState() != TimerCountdown::State::Counting && !input->GetLed()->IsLit() &&
               timerStop->GetValue() && !timerStop->IsEnabled() &&
               timer->GetButton(TimerCountdown::Button::Start)->IsEnabled() &&
               onOff->GetStopButton()->GetValue() && !onOff->GetStopButton()->IsEnabled() &&
               onOff->GetStartButton()->IsEnabled();
    };
    EXPECT_TRUE(kqtest::RunEventsUntil(screenAgrees, 5000))
        << "timer counting " << (timer->GetState() == TimerCountdown::State::Counting) << " stop enabled "
        << timerStop->IsEnabled() << ", lamp lit "
        << input->GetLed()->IsLit() << ", stop pressed " << onOff->GetStopButton()->GetValue() << " enabled "
        << onOff->GetStopButton()->IsEnabled() << ", start enabled " << onOff->GetStartButton()->IsEnabled();
    kqtest::Shot(frame, "manual_control_all_off_cockpit");
}

namespace
{
class FocusAfterConnect : public ManualControlExitsBase, public testing::WithParamInterface<bool>
{
};

// The control item whose window has the keyboard focus; null when none has.
ControlItem* FocusedItem(const std::vector<ControlItem*>& items)
{
    wxWindow* focus = wxWindow::FindFocus();
    for (ControlItem* item : items)
        if (focus && (focus == item || item->IsDescendant(focus)))
            return item;
    return nullptr;
}
}

// After a connect the cockpit shows its items, and none of them has taken
// the keyboard by itself: a Space or Enter meant elsewhere acts on no drive.
TEST_P(FocusAfterConnect, NoItemOfTheCockpitHasTheKeyboard)
{
    const bool nubraxo = GetParam();
    MainFrame* frame = ConnectAndRead(nubraxo);
    ASSERT_NE(nullptr, frame);
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    SchematicMainPanel* cockpit = nullptr;
    ASSERT_TRUE(kqtest::RunEventsUntil([&] {
        cockpit = wxDynamicCast(frame->GetCentrePanel(), SchematicMainPanel);
        return cockpit && !cockpit->GetItems().empty();
    }, WaitMs));
    kqtest::FlushEvents();
    ControlItem* focused = FocusedItem(cockpit->GetItems());
    EXPECT_EQ(nullptr, focused) << "the focus is on " << wxWindow::FindFocus()->GetClassInfo()->GetClassName()
                                << " \"" << wxWindow::FindFocus()->GetLabel() << "\" of item 0x" << std::hex
                                << (focused ? focused->GetParamObjId() : 0);
}

INSTANTIATE_TEST_SUITE_P(BothFamilies, FocusAfterConnect, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "SecondFamily" : "FirstFamily");
                         });

// The second family's E-series drive runs at 40 Hz under manual control: its
// cockpit shows the frequency reference the drive reports, as a number and a bar.
TEST_F(ManualControlTimer, TheESeriesCockpitShowsTheDrivesFrequencyReference)
{
    ASSERT_NO_FATAL_FAILURE(RunUnderManualControlAt(40, true, kqtest::NubraxoLine::EDrive));
    const std::string status = "status " + std::to_string(kqtest::NubraxoLine::EDrive);
    ASSERT_TRUE(kqtest::RunEventsUntil(
        [&] { return nubraxoLine.Emulator().Control(status).find("reference 2400") != std::string::npos; }, WaitMs))
        << nubraxoLine.Emulator().Control(status);

    frame->ShowCockpitPane();
    SchematicMainPanel* cockpit = nullptr;
    ASSERT_TRUE(kqtest::RunEventsUntil([&] {
        cockpit = wxDynamicCast(frame->GetCentrePanel(), SchematicMainPanel);
        return cockpit && !cockpit->GetItems().empty();
    }, WaitMs));
    auto* reference = ItemOf<ControlItemBarGraph>(cockpit->GetItems(), 0x60006);
    ASSERT_NE(nullptr, reference);
    InverterDocument* document = DocumentOf(frame);
    EXPECT_TRUE(kqtest::RunEventsUntil(
        [&] {
            return std::abs(document->GetParameterDouble(0x60006, kqx::ParamKey::Value, 0.0) - 40.0) < 0.1 &&
                   reference->GetBar()->GetValue() > 0;
        },
        WaitMs))
        << document->GetParameterDouble(0x60006, kqx::ParamKey::Value, 0.0) << " Hz, bar "
        << reference->GetBar()->GetValue() << "; " << nubraxoLine.Emulator().Control(status);
    kqtest::Shot(frame, "edrive_cockpit_running");
}

namespace
{
enum class Drive
{
    First,
    Second,
    SecondE
};

struct DriveRow
{
    Drive drive;
    const char* name;
    // The drive's fault while the user ends manual control: "" none, else
    // the emulator's command that refuses the all-off or silences the drive.
    const char* fault = "";
};

// A drive of either family under manual control through the Control pane:
// both overrides ticked after the warning, 20 Hz typed, Start.
class ManualControlOfOneDrive : public ManualControlExitsBase, public testing::WithParamInterface<DriveRow>
{
protected:
    void SetUp() override
    {
        // Disconnect is offered from the OEM level on: the program starts there.
        shelltest::WriteAccessLevel(application, 3);
        ManualControlExitsBase::SetUp();
    }

    bool Nubraxo() const { return GetParam().drive != Drive::First; }
    int Address() const
    {
        return GetParam().drive == Drive::SecondE ? kqtest::NubraxoLine::EDrive : kqtest::NubraxoLine::StandardDrive;
    }
    kqtest::DriveEmulator& Emulator() { return ManualControlExitsBase::Emulator(Nubraxo()); }

    // The drive as the emulator tells it.
    DriveMotor Motor() { return ManualControlExitsBase::Motor(Nubraxo(), Address()); }
    // The speed of the motor in hertz (the second family's status counts in 1/60 Hz).
    double SpeedHz()
    {
        const DriveMotor motor = Motor();
        return Nubraxo() ? motor.speed / 60.0 : motor.speed;
    }
    // The PC's run command is over at the drive (first family: its remote control too).
    bool Stands()
    {
        const DriveMotor motor = Motor();
        return !motor.running && (Nubraxo() || motor.remote == 0);
    }

    void RunUnderManualControl()
    {
        ASSERT_NO_FATAL_FAILURE(RunUnderManualControlAt(20, Nubraxo(), Address()));
        document = DocumentOf(frame);
    }
    // The on/off item shows the motor stopped: only Start to press.
    bool ShownStopped() const
    {
        return onOff->GetStopButton()->GetValue() && !onOff->GetStartButton()->GetValue() &&
               onOff->GetStartButton()->IsEnabled();
    }
    std::string Buttons() const
    {
        std::ostringstream text;
        text << "start " << onOff->GetStartButton()->GetValue() << onOff->GetStartButton()->IsEnabled() << ", stop "
             << onOff->GetStopButton()->GetValue() << onOff->GetStopButton()->IsEnabled();
        return text.str();
    }
    static size_t Count(const kqtest::ExpectMessageBoxes& boxes, const wxString& text)
    {
        return static_cast<size_t>(std::count_if(boxes.Boxes().begin(), boxes.Boxes().end(),
                                                 [&](const kqx::MessageBoxRequest& box) {
                                                     return box.message.Contains(text);
                                                 }));
    }

    InverterDocument* document = nullptr;
};

// Each drive of the line: the first family's, the second family's standard and E-series.
const DriveRow EveryDrive[] = {{Drive::First, "FirstFamily"},
                               {Drive::Second, "SecondFamily"},
                               {Drive::SecondE, "SecondFamilyE"}};

std::string RowName(const testing::TestParamInfo<DriveRow>& info)
{
    return info.param.name;
}

using UntickOfTheOnOff = ManualControlOfOneDrive;
using SetpointKeptByTheDrive = ManualControlOfOneDrive;
using RefusedOrUnheardAllOff = ManualControlOfOneDrive;
using ConfirmedAllOff = ManualControlOfOneDrive;
using AnotherDriveAtTheAddress = ManualControlOfOneDrive;
using UnconfirmedStopWarning = ManualControlOfOneDrive;
using StopThenDisconnect = ManualControlOfOneDrive;
using DriveInFault = ManualControlOfOneDrive;
}

// The on/off's override unticked while the motor runs: the drive stops (it
// goes back to its own sources) and the item shows it stopped; ticked again,
// nothing starts until Start.
TEST_P(UntickOfTheOnOff, StopsTheMotorAndATickAgainStartsNothing)
{
    ASSERT_NO_FATAL_FAILURE(RunUnderManualControl());
    kqtest::ExpectMessageBoxes boxes;
    kqtest::Click(onOff->GetManualOverrideBox());
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return Stands(); }, WaitMs)) << "unticked: " << Motor().text;
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return ShownStopped(); }, WaitMs)) << Buttons();

    kqtest::Click(onOff->GetManualOverrideBox());
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return onOff->GetManualOverrideBox()->GetValue(); }, WaitMs));
    kqtest::RunEventsUntil([] { return false; }, 1500);
    EXPECT_FALSE(Motor().running) << "ticked again: " << Motor().text;
    EXPECT_TRUE(ShownStopped()) << Buttons();
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes().front().message;
    kqtest::Shot(frame, wxString("manual_control_ticked_again_") + GetParam().name);

    // Start still starts it.
    kqtest::Click(onOff->GetStartButton());
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return Motor().running; }, WaitMs)) << Motor().text;
}

INSTANTIATE_TEST_SUITE_P(BothFamilies, UntickOfTheOnOff, testing::ValuesIn(EveryDrive), RowName);

// The drive keeps the last setpoint the PC sent it, and does not tell it.
// Stopped, the setpoint's override unticked (the window shows no setpoint of
// the PC's any longer), Start runs the motor at the setpoint shown, not at
// the one the drive kept.
TEST_P(SetpointKeptByTheDrive, StartRunsAtTheSetpointShown)
{
    ASSERT_NO_FATAL_FAILURE(RunUnderManualControl());
    kqtest::ExpectMessageBoxes boxes;
    kqtest::Click(onOff->GetStopButton());
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return !Motor().running && ShownStopped(); }, WaitMs))
        << Motor().text << "; " << Buttons();
    kqtest::Click(setpoint->GetManualOverrideBox());
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return !setpoint->GetManualOverrideBox()->GetValue(); }, WaitMs));
    kqtest::RunEventsUntil([] { return false; }, 500);
    // Unticked, the PC gives the drive no setpoint of its own: it is sent 0.
    const double shown = setpoint->GetManualOverrideBox()->GetValue() ? setpoint->GetCurrentSetpoint() : 0.0;

    kqtest::Click(onOff->GetStartButton());
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return Motor().running; }, WaitMs)) << Motor().text;
    // The motor has had time to ramp towards a setpoint nobody sees.
    kqtest::RunEventsUntil([] { return false; }, 1500);
    EXPECT_NEAR(shown, SpeedHz(), 0.5) << "the window shows " << setpoint->GetCurrentSetpoint() << " Hz, "
                                       << (setpoint->GetManualOverrideBox()->GetValue() ? "ticked" : "unticked")
                                       << "; the drive has " << Motor().text;
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes().front().message;
    kqtest::Click(allOff->GetButton());
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return Stands(); }, WaitMs)) << Motor().text;
}

INSTANTIATE_TEST_SUITE_P(BothFamilies, SetpointKeptByTheDrive, testing::ValuesIn(EveryDrive), RowName);

// "All off" that the drive refuses, or that no drive hears, while the link
// stands: the user is told that the motor may still run, the drive stays
// shown as the PC's, a Disconnect tries the all-off again and says it
// unconfirmed too, and once the drive takes commands again it is given back.
TEST_P(RefusedOrUnheardAllOff, IsSaidAndTheDriveStaysOwed)
{
    ASSERT_NO_FATAL_FAILURE(RunUnderManualControl());
    const wxString stopText = DocumentText::StopNotConfirmed.GetText();
    const std::string fault = GetParam().fault;
    const bool refused = fault.rfind("fail", 0) == 0;
    kqtest::ExpectMessageBoxes boxes;
    // The on/off as the screen showed it while each box was open.
    std::vector<std::string> shownWhileOpen;
    const kqx::MessageBoxResponder answering = kqx::SetMessageBoxResponder([&](const kqx::MessageBoxRequest& box) {
        shownWhileOpen.push_back("Enable " + std::to_string(onOff->GetManualOverrideBox()->GetValue()) + ", " +
                                 Buttons());
        return answering(box);
    });
    ASSERT_EQ("ok", Emulator().Control(fault));
    kqtest::Click(allOff->GetButton());
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return Count(boxes, stopText) > 0; }, WaitMs))
        << boxes.Boxes().size() << " box(es): " << (boxes.Boxes().empty() ? wxString() : boxes.Boxes()[0].message);
    kqtest::FlushEvents();
    EXPECT_TRUE(Motor().running) << Motor().text;
    if (refused)
    {
        // The drive refused to leave the PC's control: its on/off still shows
        // it held and running, so that Start is not offered for a running motor.
        ASSERT_FALSE(shownWhileOpen.empty());
        EXPECT_EQ("Enable 1, start 10, stop 01", shownWhileOpen.front()) << "while the warning was open";
        EXPECT_TRUE(onOff->GetManualOverrideBox()->GetValue() && !onOff->GetStartButton()->IsEnabled()) << Buttons();
    }
    kqx::SetMessageBoxResponder(answering);
    EXPECT_EQ("Manual", ManualShown(frame)) << "the drive may still be the PC's";
    kqtest::Shot(frame, wxString("manual_control_all_off_unconfirmed_") + GetParam().name);
    if (refused)
    {
        // The link stands: Disconnect ends manual control first, and says that it could not.
        const size_t said = Count(boxes, stopText);
        ASSERT_TRUE(kqtest::ChooseMenu(frame, {"Device", "Disconnect"}));
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return !document->GetComThread(); }, WaitMs));
        EXPECT_TRUE(kqtest::RunEventsUntil([&] { return Count(boxes, stopText) > said; }, WaitMs))
            << "Disconnect: " << boxes.Boxes().size() << " box(es)";
        EXPECT_TRUE(Motor().running && Motor().remote == 1) << Motor().text;
        EXPECT_EQ("Manual", ManualShown(frame));
        ASSERT_EQ("ok", Emulator().Control("fail 186 off"));
        ASSERT_TRUE(kqtest::ChooseMenu(frame, {"Device", "Disconnect"}));
    }
    else
    {
        // The first family's line shows the drive lost by its reads, a moment later.
        auto* status = wxDynamicCast(frame->GetStatusBar(), kqx::StatusBar);
        EXPECT_TRUE(Nubraxo() ||
                    kqtest::RunEventsUntil([&] { return status->GetConnectionState() == 1; }, WaitMs))
            << "the program sees the link lost";
        ASSERT_EQ("ok", Emulator().Control("silence off"));
    }
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return Stands(); }, WaitMs)) << Motor().text;
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return ManualShown(frame) != "Manual"; }, WaitMs));
}

INSTANTIATE_TEST_SUITE_P(BothFamilies, RefusedOrUnheardAllOff,
                         testing::Values(DriveRow{Drive::First, "FirstFamilyRefused", "fail 186 5"},
                                         DriveRow{Drive::First, "FirstFamilySilent", "silence on"},
                                         DriveRow{Drive::Second, "SecondFamilySilent", "silence on"},
                                         DriveRow{Drive::SecondE, "SecondFamilyESilent", "silence on"}),
                         RowName);

// Manual control ended with an all-off the drive confirmed. Later a Read
// everything or Write takes the thread while an edit is still queued: nothing
// of the PC's control was among it, so nothing is sent and nothing is said.
TEST_P(ConfirmedAllOff, LeavesNoGiveBackForCommandsDroppedLater)
{
    ASSERT_NO_FATAL_FAILURE(RunUnderManualControl());
    kqtest::Click(allOff->GetButton());
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return Stands() && ManualShown(frame) != "Manual"; }, WaitMs))
        << Motor().text;
    kqtest::ExpectMessageBoxes boxes;
    // A started motor (its own program, first family) would show in the drive's state.
    const DriveMotor before = Motor();
    InverterComThread* thread = document->DetachComThread();
    ASSERT_NE(nullptr, thread);
    document->NoteCommandsDropped();
    ASSERT_TRUE(document->AttachComThread(thread));
    kqtest::RunEventsUntil([] { return false; }, 1500);
    EXPECT_NE("Manual", ManualShown(frame));
    EXPECT_EQ(0u, Count(boxes, DocumentText::GivenBackOnReturn.GetText())) << "a give-back nobody needed";
    EXPECT_EQ(before.running, Motor().running) << Motor().text;
}

INSTANTIATE_TEST_SUITE_P(BothFamilies, ConfirmedAllOff,
                         testing::Values(DriveRow{Drive::First, "FirstFamily"},
                                         DriveRow{Drive::Second, "SecondFamily"}),
                         RowName);

// The drive is lost under manual control with its stop unheard, and another
// drive (another serial number) answers at its bus address: the other drive
// gets nothing of what the lost one is owed, and nobody is told that the lost
// one was given back.
TEST_P(AnotherDriveAtTheAddress, GetsNothingOwedToTheLostOne)
{
    ASSERT_NO_FATAL_FAILURE(RunUnderManualControl());
    const wxString stopText = DocumentText::StopNotConfirmed.GetText();
    kqtest::ExpectMessageBoxes boxes;
    ASSERT_EQ("ok", Emulator().Control("silence on"));
    kqtest::Click(onOff->GetStopButton());
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return Count(boxes, stopText) > 0; }, WaitMs));
    // The other drive, as the emulator stands for it, runs its pump.
    const std::string otherSerial = "9999999999999";
    ASSERT_EQ("ok", Emulator().Control("serial " + otherSerial +
                                       (Nubraxo() ? " " + std::to_string(Address()) : std::string())));
    ASSERT_EQ("ok", Emulator().Control("silence off"));
    kqtest::RunEventsUntil([&] { return !Motor().running; }, 4000);
    EXPECT_TRUE(Motor().running) << "the other drive was stopped: " << Motor().text;
    EXPECT_EQ(0u, Count(boxes, DocumentText::GivenBackOnReturn.GetText())) << "said given back";
}

INSTANTIATE_TEST_SUITE_P(BothFamilies, AnotherDriveAtTheAddress, testing::ValuesIn(EveryDrive), RowName);

namespace
{
enum class Taking
{
    ReadEverything,
    Write
};

struct StopThenTransfer
{
    bool nubraxo;
    Taking taking;
    const char* name;
};

// Every modal dialog that the program shows while a test step runs: a
// message box is read and closed by its Close button once it is on the
// screen, as a user does; a modal dialog that is not on the screen after
// several seconds is one the user could never see nor end, and is ended here
// so that the test ends. Only the innermost one is ended, as a user can only
// reach that one: the toolkit leaves a dialog ended under another one in its
// loop for ever.
class ModalWatch : public shelltest::ScreenWatch
{
public:
    ModalWatch()
        : ScreenWatch([this](const kqx::MessageBoxRequest& box) {
              messages.push_back(box.message);
              return kqx::ShowMessageDialog(box);
          })
    {
    }

    void Notify() override
    {
        const auto now = std::chrono::steady_clock::now();
        // A dialog that ended on its own is forgotten: another may come at its address.
        std::set<wxDialog*> modal;
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = wxDynamicCast(window, wxDialog); dialog && dialog->IsModal())
                modal.insert(dialog);
        for (auto* times : {&m_seenSince, &m_unseenSince})
            for (auto at = times->begin(); at != times->end();)
                at = modal.count(at->first) ? std::next(at) : times->erase(at);
        for (wxDialog* dialog : modal)
        {
            if (!kqx::ModalStack::IsInnermost(dialog))
                continue;
            wxRect onScreen;
            if (kqtest::ShownFrameRect(dialog, onScreen))
            {
                m_unseenSince.erase(dialog);
                // A box is read for a moment before it is closed.
                const auto seen = m_seenSince.emplace(dialog, now).first->second;
                auto* box = dynamic_cast<kqx::MessageDialog*>(dialog);
                if (box && now - seen > std::chrono::milliseconds(1500))
                {
                    m_seenSince.erase(dialog);
                    box->EndModal(box->GetEscapeId() != wxID_ANY ? box->GetEscapeId() : wxID_CLOSE);
                }
                continue;
            }
            const auto first = m_unseenSince.emplace(dialog, now).first->second;
            if (now - first > std::chrono::seconds(8))
            {
                unseen.push_back(dialog->GetTitle());
                m_unseenSince.erase(dialog);
                dialog->EndModal(wxID_CANCEL);
            }
        }
        // While the command runs, the program waits for the user only in a
        // dialog on the screen: a loop that waits with none would wait for ever.
        const bool anyShown = std::any_of(wxTopLevelWindows.begin(), wxTopLevelWindows.end(), [](wxWindow* window) {
            return wxDynamicCast(window, wxDialog) && window->IsShown();
        });
        if (!inCommand || anyShown)
        {
            m_nothingShownSince.reset();
            return;
        }
        if (!m_nothingShownSince)
            m_nothingShownSince = now;
        else if (now - *m_nothingShownSince > std::chrono::seconds(10))
        {
            unseen.push_back("a modal loop without its dialog");
            m_nothingShownSince.reset();
            if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
                loop->Exit(wxID_CANCEL);
        }
    }

    // Whether the test waits in the program's command.
    bool inCommand = false;

    std::vector<wxString> messages;
    // The titles of the modal dialogs that never came onto the screen.
    std::vector<wxString> unseen;

private:
    std::map<wxDialog*, std::chrono::steady_clock::time_point> m_unseenSince;
    std::map<wxDialog*, std::chrono::steady_clock::time_point> m_seenSince;
    std::optional<std::chrono::steady_clock::time_point> m_nothingShownSince;
};

class StopThenTransferOnNoisyLine : public ManualControlExitsBase, public testing::WithParamInterface<StopThenTransfer>
{
};
}

// The motor runs under manual control on a noisy line; the user presses Stop
// and at once takes the link with a transfer. Every dialog and box comes onto
// the screen and ends, and afterwards "all off" reaches the drive.
TEST_P(StopThenTransferOnNoisyLine, EveryDialogIsShownAndTheAllOffReachesTheDrive)
{
    const StopThenTransfer& row = GetParam();
    const bool nubraxo = row.nubraxo;
    ASSERT_NO_FATAL_FAILURE(RunUnderManualControlAt(20, nubraxo));

    ModalWatch watch;
    ASSERT_EQ("ok", Emulator(nubraxo).Control("corrupt 6"));
    // A read that the noisy line makes the drive repeat holds the thread:
    // the stop waits behind it when the transfer takes the thread.
    const auto received = [&] { return shelltest::StatOf(Emulator(nubraxo), "received"); };
    const unsigned long long before = received();
    ASSERT_TRUE(DocumentOf(frame)->ReadParameterPriority(nubraxo ? 0x6000F : 0x70058));
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return received() != before; }, WaitMs)) << "the read goes out";
    kqtest::Click(onOff->GetStopButton());
    // The transfer's command as the menu sends it; its dialogs are modal: the
    // command returns when the transfer has ended.
    wxCommandEvent take(wxEVT_MENU, row.taking == Taking::Write ? MainFrameId::WriteValues : MainFrameId::ReadAll);
    watch.inCommand = true;
    frame->ProcessWindowEvent(take);
    watch.inCommand = false;
    for (const wxString& title : watch.unseen)
        ADD_FAILURE() << "a modal dialog never shown: \"" << title << "\"";
    watch.unseen.clear();
    ASSERT_EQ("ok", Emulator(nubraxo).Control("corrupt 0"));
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return allOff->GetButton()->IsEnabled(); }, WaitMs));
    kqtest::Click(allOff->GetButton());
    const bool ownProgram = !nubraxo;
    EXPECT_TRUE(kqtest::RunEventsUntil(
        [&] {
            const DriveMotor motor = Motor(nubraxo);
            return !motor.running && (ownProgram || motor.speed == 0.0) && (nubraxo || motor.remote == 0);
        },
        WaitMs))
        << Motor(nubraxo).text;
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return ManualShown(frame) != "Manual"; }, WaitMs));
    for (const wxString& title : watch.unseen)
        ADD_FAILURE() << "a modal dialog never shown: \"" << title << "\"";
}

INSTANTIATE_TEST_SUITE_P(BothFamilies, StopThenTransferOnNoisyLine,
                         testing::Values(StopThenTransfer{false, Taking::ReadEverything, "FirstFamilyReadEverything"},
                                         StopThenTransfer{false, Taking::Write, "FirstFamilyWrite"},
                                         StopThenTransfer{true, Taking::ReadEverything, "SecondFamilyReadEverything"},
                                         StopThenTransfer{true, Taking::Write, "SecondFamilyWrite"}),
                         [](const testing::TestParamInfo<StopThenTransfer>& info) {
                             return std::string(info.param.name);
                         });

namespace
{
// The box of an unconfirmed stop is on the screen as the user left it; once
// the program has found the drive lost, the line is mended. Every other box
// is closed at once. The box is ended here only when it does not end by
// itself within the limit, so that the test ends.
class StopWarningLeftOpen : public shelltest::ScreenWatch
{
public:
    StopWarningLeftOpen(kqtest::DriveEmulator& emulator, const InverterDocument& document, std::string mend,
                        int limitMs)
        : ScreenWatch([this](const kqx::MessageBoxRequest& box) -> int {
              if (!box.message.Contains(DocumentText::StopNotConfirmed.GetText()))
                  return wxID_CLOSE;
              ++stopBoxes;
              const int answer = kqx::ShowMessageDialog(box);
              ++stopBoxesEnded;
              return answer;
          }),
          m_emulator(emulator),
          m_document(document),
          m_mend(std::move(mend)),
          m_limit(std::chrono::milliseconds(limitMs))
    {
    }

    void Notify() override
    {
        const auto now = std::chrono::steady_clock::now();
        for (kqx::MessageDialog* box : shelltest::ShownModalBoxes())
        {
            const auto seen = m_seenSince.emplace(box, now).first->second;
            if (!m_mended && m_document.IsGiveBackOwed())
                m_mended = m_emulator.Control(m_mend) == "ok";
            if (now - seen > m_limit && kqx::ModalStack::IsInnermost(box))
            {
                closedByTest = true;
                m_seenSince.erase(box);
                box->EndModal(wxID_CLOSE);
            }
        }
    }

    int stopBoxes = 0;
    int stopBoxesEnded = 0;
    bool closedByTest = false;

private:
    kqtest::DriveEmulator& m_emulator;
    const InverterDocument& m_document;
    std::string m_mend;
    std::chrono::milliseconds m_limit;
    bool m_mended = false;
    std::map<wxDialog*, std::chrono::steady_clock::time_point> m_seenSince;
};
}

// An all-off or a Stop that no drive heard is said with Close only: the
// motor may still run. The user leaves the box open; the line
// comes back, and the program gives the drive back. The box goes by itself
// once the drive stands given back: it warns of nothing any more.
TEST_P(UnconfirmedStopWarning, GoesWhenTheDriveIsGivenBack)
{
    ASSERT_NO_FATAL_FAILURE(RunUnderManualControl());
    // The rows that stop with Stop rather than with "all off".
    const bool stop = std::string(GetParam().name).find("Stop") != std::string::npos;
    StopWarningLeftOpen user(Emulator(), *document, "silence off", WaitMs);
    ASSERT_EQ("ok", Emulator().Control("silence on"));
    kqtest::Click(stop ? onOff->GetStopButton() : allOff->GetButton());
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return user.stopBoxes > 0 && user.stopBoxesEnded == user.stopBoxes; },
                                       3 * WaitMs))
        << user.stopBoxes << " box(es) of the unconfirmed stop, " << user.stopBoxesEnded << " ended";
    EXPECT_FALSE(user.closedByTest) << "the box ended by itself";
    EXPECT_TRUE(Stands()) << Motor().text;
    EXPECT_NE("Manual", ManualShown(frame));
}

INSTANTIATE_TEST_SUITE_P(BothFamilies, UnconfirmedStopWarning,
                         testing::Values(DriveRow{Drive::First, "FirstFamilyAllOff"},
                                         DriveRow{Drive::Second, "SecondFamilyAllOff"},
                                         DriveRow{Drive::First, "FirstFamilyStop"},
                                         DriveRow{Drive::Second, "SecondFamilyStop"}),
                         RowName);

// Stop, then at once Device > Disconnect under manual control, the drive
// taking every write: the all-off before the link goes is confirmed, and
// nothing says otherwise.
TEST_P(StopThenDisconnect, SaysNothingOfAnUnconfirmedStop)
{
    ASSERT_NO_FATAL_FAILURE(RunUnderManualControl());
    kqtest::ExpectMessageBoxes boxes;
    kqtest::Click(onOff->GetStopButton());
    ASSERT_TRUE(kqtest::ChooseMenu(frame, {"Device", "Disconnect"}));
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return !document->GetComThread(); }, WaitMs));
    kqtest::FlushEvents();
    EXPECT_TRUE(Stands()) << Motor().text;
    for (const kqx::MessageBoxRequest& box : boxes.Boxes())
        ADD_FAILURE() << box.message;
    EXPECT_TRUE(document->IsStopConfirmed());
}

INSTANTIATE_TEST_SUITE_P(BothFamilies, StopThenDisconnect, testing::ValuesIn(EveryDrive), RowName);

// The drive trips under manual control and the user gives it back with
// "all off"; the motor stands in its fault. Closing says nothing of a stop.
TEST_P(DriveInFault, IsNotWarnedOfAStopAtClose)
{
    ASSERT_NO_FATAL_FAILURE(RunUnderManualControl());
    // Every box is answered with Close or Discard.
    shelltest::EveryBoxClosed boxes;
    ASSERT_EQ("ok", Emulator().Control(Nubraxo() ? "fault " + std::to_string(Address()) + " 9" : "raise 12"));
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return !Motor().running; }, WaitMs)) << Motor().text;
    kqtest::Click(allOff->GetButton());
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return ManualShown(frame) != "Manual"; }, WaitMs));
    ASSERT_TRUE(kqtest::ChooseMenu(frame, {"Device", "Close"}));
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return !kqtest::IsDocumentOpen(document); }, WaitMs));
    for (const kqx::MessageBoxRequest& box : boxes.shown)
        EXPECT_FALSE(box.message.Contains(DocumentText::StopNotConfirmed.GetText())) << box.message;
    EXPECT_TRUE(Stands()) << Motor().text;
}

INSTANTIATE_TEST_SUITE_P(BothFamilies, DriveInFault, testing::ValuesIn(EveryDrive), RowName);

// Manual control ended with an all-off the drive confirmed; the user then
// edits a parameter and at once reads everything, so that the edit may still
// be queued when the read takes the line. Nothing of the PC's control was
// among it: nothing is given back and nothing is said of manual control.
TEST_P(ConfirmedAllOff, LeavesNoGiveBackForAnEditQueuedAsAReadTakesTheLine)
{
    ASSERT_NO_FATAL_FAILURE(RunUnderManualControl());
    kqtest::Click(allOff->GetButton());
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return Stands() && ManualShown(frame) != "Manual"; }, WaitMs))
        << Motor().text;
    ModalWatch watch;
    kqx::ValueIdList writable;
    document->GetParameters()->CollectIdsByLevel(writable, 2, 2, 0);
    bool edited = false;
    for (size_t i = 0; i < writable.size() && !edited; ++i)
    {
        const double old = document->GetParameterDouble(writable[i], kqx::ParamKey::Value, 0.0);
        edited = document->SetParameterAttribute(writable[i], kqx::ParamKey::Value, kq::TypedValue(old + 1.0), true,
                                                 nullptr, -1) == 0;
    }
    ASSERT_TRUE(edited);
    wxCommandEvent read(wxEVT_MENU, MainFrameId::ReadAll);
    watch.inCommand = true;
    frame->ProcessWindowEvent(read);
    watch.inCommand = false;
    kqtest::RunEventsUntil([] { return false; }, 1500);
    EXPECT_NE("Manual", ManualShown(frame));
    for (const wxString& message : watch.messages)
        EXPECT_NE(message, DocumentText::GivenBackOnReturn.GetText());
    EXPECT_FALSE(document->IsGiveBackOwed());
}
