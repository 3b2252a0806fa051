// Start, and the stops after it, on a drive of each family (the first, the
// second's standard and E series) through the Control pane, with the drive
// emulator asked what the drive holds. A Start pressed while the PC's on/off
// is the drive's own is not kept: the item shows the motor stopped, and taking
// the on/off over afterwards starts nothing. A stop that the drive does not
// hear (an all-off on a silent line) or refuses (an untick of the on/off)
// leaves the on/off showing what the drive still holds: taken over and
// running, with Start not offered, while the warning says so; once the drive
// is given back the on/off shows it free.
#include <gtest/gtest.h>

#include "applicationtestsupport.h"
#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "control/controlitempconoff.h"
#include "control/controlitempcsetpoint.h"
#include "control/controlitempushbutton.h"
#include "control/controlmainpanel.h"
#include "core/documentdialogs.h"
#include "core/documenttexts.h"
#include "manualcontroldrive.h"
#include "manualcontrolwindows.h"
#include "support/guiwait.h"
#include "support/manualcontrolids.h"
#include "support/nubraxoline.h"
#include "support/userinput.h"

#include <wx/tglbtn.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using namespace kqtest::manualcontrol;
using kqx::ParamKey::Value;
using shelltest::EmulatedDrive;
using shelltest::Family;

const int WaitMs = shelltest::ManualControlWaitMs;
// Answers of the emulator in which a start still kept would have reached
// the drive: a few rounds of the program's polls.
const long SettleAnswers = 6;

struct DriveRow
{
    Family family;
    const char* name;
    // The emulator's commands that make the drive refuse the PC's stop, and take it again.
    const char* refuse;
    const char* take;
};

const DriveRow EveryDrive[] = {
    {Family::Movrix, "FirstFamily", "fail 186 5", "fail 186 off"},
    {Family::Nubraxo, "SecondFamily", "fail 1 stop 4", "fail 1 stop off"},
    {Family::NubraxoE, "SecondFamilyE", "fail 2 stop 4", "fail 2 stop off"}};

std::string RowName(const testing::TestParamInfo<DriveRow>& info)
{
    return info.param.name;
}

// The program with a drive of the row's family connected and read, its
// Control pane shown; the warning before manual control is continued.
class ManualControlStart : public testing::TestWithParam<DriveRow>
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(shelltest::StartWithTheFreeFrameActive(application));
        // The program's start installs its own warning dialog.
        m_previousWarning = DocumentDialogs::SetControlWarningRunner([](wxWindow*) { return WarningContinue; });
        m_warningSet = true;
        shelltest::FreeFrame()->ConnectToPort(drive.PortText());
        ASSERT_TRUE(kqtest::RunEventsUntil(
            [&] {
                frame = nullptr;
                for (kqx::DocFrame* each : kqx::DocFrame::GetFrameList())
                    if (auto* main = wxDynamicCast(each, MainFrame); main && shelltest::DocumentOf(main))
                        frame = main;
                return frame && shelltest::DocumentOf(frame)->GetState() == InverterDocument::StateReady;
            },
            60000))
            << drive.Tell();
        document = shelltest::DocumentOf(frame);
        ASSERT_TRUE(kqtest::ActivateAndWait(frame));
        ControlMainPanel* pane = shelltest::OpenControlPane(frame);
        ASSERT_NE(nullptr, pane);
        onOff = shelltest::ItemOf<ControlItemPCOnOff>(pane->GetItems(), RemoteOnOffId);
        setpoint = shelltest::ItemOf<ControlItemPCSetpoint>(pane->GetItems(), PCSetpointId);
        allOff = shelltest::ItemOf<ControlItemPushButton>(pane->GetItems(), PushButtonId);
        ASSERT_TRUE(onOff && setpoint && allOff) << "on/off, setpoint and all off";
    }

    void TearDown() override
    {
        drive.Control("silence off");
        shelltest::StopDiscarding(application);
        if (m_warningSet)
            DocumentDialogs::SetControlWarningRunner(m_previousWarning);
    }

    // The override box clicked, and ticked or unticked as asked.
    static void ClickBox(kqx::CheckBox* box, bool ticked)
    {
        kqtest::Click(box);
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return box->GetValue() == ticked; }, WaitMs)) << "box " << ticked;
    }
    // The setpoint taken over at 20 Hz.
    void SetpointTaken()
    {
        ASSERT_NO_FATAL_FAILURE(ClickBox(setpoint->GetManualOverrideBox(), true));
        ASSERT_EQ(0, document->SetParameterAttribute(PCSetpointId, Value, kq::TypedValue(20.0), true, nullptr, 0));
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return setpoint->GetCurrentSetpoint() == 20.0; }, WaitMs));
    }
    // Both overrides ticked, 20 Hz, Start: the motor runs.
    void RunUnderManualControl()
    {
        ASSERT_NO_FATAL_FAILURE(SetpointTaken());
        ASSERT_NO_FATAL_FAILURE(ClickBox(onOff->GetManualOverrideBox(), true));
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return onOff->GetStartButton()->IsEnabled(); }, WaitMs));
        kqtest::Click(onOff->GetStartButton());
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return drive.Runs(); }, WaitMs)) << drive.Tell();
    }

    // A few rounds of the program's polls have reached the drive.
    void LetThePollsGoBy()
    {
        const long from = drive.Answers();
        kqtest::RunEventsUntil([&] { return drive.HasRunCommand() || drive.Answers() >= from + SettleAnswers; },
                               WaitMs);
    }

    // The on/off as the screen shows it: "Enable 1, start 10, stop 01" is
    // ticked, start pressed and not enabled, stop not pressed and enabled.
    std::string Shown() const
    {
        std::ostringstream text;
        text << "Enable " << onOff->GetManualOverrideBox()->GetValue() << ", start "
             << onOff->GetStartButton()->GetValue() << onOff->GetStartButton()->IsEnabled() << ", stop "
             << onOff->GetStopButton()->GetValue() << onOff->GetStopButton()->IsEnabled();
        return text.str();
    }

    // Each box's message, with the on/off as the screen showed it meanwhile;
    // every box is answered Close.
    struct Box
    {
        wxString message;
        std::string shown;
    };
    std::vector<Box> boxes;
    bool StopNotConfirmedSaid() const
    {
        const wxString text = DocumentText::StopNotConfirmed.GetText();
        return std::any_of(boxes.begin(), boxes.end(), [&](const Box& box) { return box.message.Contains(text); });
    }
    std::string Boxes() const
    {
        std::ostringstream text;
        for (const Box& box : boxes)
            text << "\n  box \"" << box.message.utf8_str() << "\" (" << box.shown << ")";
        return text.str();
    }
    struct Responder
    {
        explicit Responder(ManualControlStart* test)
            : previous(kqx::SetMessageBoxResponder([test](const kqx::MessageBoxRequest& box) {
                  test->boxes.push_back({box.message, test->onOff ? test->Shown() : std::string()});
                  const bool close =
                      std::any_of(box.buttons.begin(), box.buttons.end(),
                                  [](const kqx::MessageButton& button) { return button.id == wxID_CLOSE; });
                  return close ? wxID_CLOSE : box.DefaultButton();
              }))
        {
        }
        ~Responder() { kqx::SetMessageBoxResponder(previous); }
        kqx::MessageBoxResponder previous;
    };

    kqtest::ScopedPortsFolder ports;
    EmulatedDrive drive{GetParam().family, ports};
    shelltest::ScopedApplication application;
    Responder responder{this};
    MainFrame* frame = nullptr;
    InverterDocument* document = nullptr;
    ControlItemPCOnOff* onOff = nullptr;
    ControlItemPCSetpoint* setpoint = nullptr;
    ControlItemPushButton* allOff = nullptr;

private:
    DocumentDialogs::ControlWarningRunner m_previousWarning;
    bool m_warningSet = false;
};

using StartWithoutTheOverride = ManualControlStart;
using UnheardAllOff = ManualControlStart;
using RefusedUntick = ManualControlStart;
}

// Start pressed while the on/off is the drive's own: the drive stands and the
// item shows it stopped; the on/off taken over afterwards starts nothing.
// Start still starts it then.
TEST_P(StartWithoutTheOverride, IsNotKeptAndATickLaterStartsNothing)
{
    ASSERT_NO_FATAL_FAILURE(SetpointTaken());
    ASSERT_FALSE(onOff->GetManualOverrideBox()->GetValue());
    kqtest::Click(onOff->GetStartButton());
    kqtest::FlushEvents();
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return Shown() == "Enable 0, start 01, stop 10"; }, WaitMs))
        << Shown() << "; " << drive.Tell();

    ASSERT_NO_FATAL_FAILURE(ClickBox(onOff->GetManualOverrideBox(), true));
    LetThePollsGoBy();
    EXPECT_FALSE(drive.HasRunCommand()) << "started by the tick: " << drive.Tell();
    EXPECT_EQ("Enable 1, start 01, stop 10", Shown());

    kqtest::Click(onOff->GetStartButton());
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return drive.Runs(); }, WaitMs)) << drive.Tell();
    kqtest::Click(allOff->GetButton());
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return drive.GivenBack(); }, WaitMs)) << drive.Tell();
    EXPECT_TRUE(boxes.empty()) << Boxes();
}

INSTANTIATE_TEST_SUITE_P(EveryDrive, StartWithoutTheOverride, testing::ValuesIn(EveryDrive), RowName);

// All off on a silent line: nothing reaches the drive, which runs on. While
// the warning says so, the on/off shows the drive taken over and running;
// once the line answers again the drive is given back and the on/off shows it free.
TEST_P(UnheardAllOff, LeavesTheOnOffShowingTheRunningDrive)
{
    ASSERT_NO_FATAL_FAILURE(RunUnderManualControl());
    ASSERT_EQ("ok", drive.Control("silence on"));
    kqtest::Click(allOff->GetButton());
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return StopNotConfirmedSaid(); }, WaitMs)) << Boxes();
    EXPECT_TRUE(drive.Runs()) << drive.Tell();
    for (const Box& box : boxes)
        EXPECT_EQ("Enable 1, start 10, stop 01", box.shown) << Boxes();
    EXPECT_EQ("Enable 1, start 10, stop 01", Shown());

    ASSERT_EQ("ok", drive.Control("silence off"));
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return drive.GivenBack(); }, WaitMs)) << drive.Tell();
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return Shown() == "Enable 0, start 01, stop 10"; }, WaitMs))
        << Shown();
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return shelltest::ManualShown(frame) != "Manual"; }, WaitMs));
}

INSTANTIATE_TEST_SUITE_P(EveryDrive, UnheardAllOff, testing::ValuesIn(EveryDrive), RowName);

// The on/off unticked while the motor runs, and the drive refuses the stop:
// the refusal is said, the motor may still run, and the on/off shows the
// drive's run command (taken over, running, Start not offered), not what an
// earlier all-off left. Unticked again once the drive takes stops, the motor stops.
TEST_P(RefusedUntick, LeavesTheOnOffShowingTheRunCommandTheDriveKeeps)
{
    const DriveRow& row = GetParam();
    // An all-off before, of a motor stopped: what it held is not what the drive holds later.
    ASSERT_NO_FATAL_FAILURE(RunUnderManualControl());
    kqtest::Click(onOff->GetStopButton());
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return !drive.HasRunCommand(); }, WaitMs)) << drive.Tell();
    kqtest::Click(allOff->GetButton());
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return drive.GivenBack(); }, WaitMs)) << drive.Tell();
    ASSERT_NO_FATAL_FAILURE(RunUnderManualControl());

    ASSERT_EQ("ok", drive.Control(row.refuse)) << row.refuse;
    kqtest::Click(onOff->GetManualOverrideBox());
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return !boxes.empty(); }, WaitMs)) << "the refusal is said";
    kqtest::FlushEvents();
    EXPECT_TRUE(drive.Runs()) << drive.Tell();
    EXPECT_TRUE(StopNotConfirmedSaid()) << Boxes();
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return Shown() == "Enable 1, start 10, stop 01"; }, WaitMs))
        << Shown() << Boxes();
    EXPECT_EQ("Manual", shelltest::ManualShown(frame));

    ASSERT_EQ("ok", drive.Control(row.take));
    ASSERT_NO_FATAL_FAILURE(ClickBox(onOff->GetManualOverrideBox(), false));
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return !drive.Runs(); }, WaitMs)) << drive.Tell();
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return Shown() == "Enable 0, start 01, stop 10"; }, WaitMs))
        << Shown();
}

INSTANTIATE_TEST_SUITE_P(EveryDrive, RefusedUntick, testing::ValuesIn(EveryDrive), RowName);
