// Manual control where the drive, or the line, does not take what the PC
// sends: a give-back the drive refuses when its link returns, an all-off in
// a window that holds nothing while the line is silent. Through the program's
// own windows, with the drive emulator asked after each step: what the screen
// and the boxes say agrees with what the drive holds.
#include <gtest/gtest.h>

#include "applicationtestsupport.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "control/controlitempconoff.h"
#include "control/controlitempushbutton.h"
#include "core/documentdialogs.h"
#include "core/documenttexts.h"
#include "core/parametererrortexts.h"
#include "manualcontroldrive.h"
#include "manualcontrolwindows.h"
#include "shell/mainframe.h"
#include "support/manualcontrolids.h"
#include "support/nubraxoline.h"

#include <wx/tglbtn.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using namespace kqtest::manualcontrol;
using shelltest::EmulatedDrive;
using shelltest::Family;
using shelltest::ItemOf;
using shelltest::StatusOf;

const int WaitMs = shelltest::ManualControlWaitMs;
const int ReadTimeoutMs = 60000;

// A drive's window with the items of its Control pane.
struct Cockpit
{
    MainFrame* frame = nullptr;
    InverterDocument* document = nullptr;
    ControlItemPCOnOff* onOff = nullptr;
    ControlItemPushButton* allOff = nullptr;
};

class ManualControlRefusals : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(shelltest::StartWithTheFreeFrameActive(application));
        m_warning.Install();
    }
    void TearDown() override { shelltest::StopDiscarding(application); }

    // The drive on the port connected as the port selection connects it, in
    // a window of its own, read, and its Control pane shown.
    void Connect(const wxString& portText, Cockpit& cockpit)
    {
        ASSERT_TRUE(
            shelltest::ConnectAsNewDocument(application, portText, cockpit.document, cockpit.frame, ReadTimeoutMs))
            << portText;
        ASSERT_TRUE(kqtest::ActivateAndWait(cockpit.frame));
        ControlMainPanel* pane = shelltest::OpenControlPane(cockpit.frame);
        ASSERT_NE(nullptr, pane);
        cockpit.onOff = ItemOf<ControlItemPCOnOff>(pane->GetItems(), RemoteOnOffId);
        cockpit.allOff = ItemOf<ControlItemPushButton>(pane->GetItems(), PushButtonId);
        ASSERT_TRUE(cockpit.onOff && cockpit.allOff) << "on/off and all off";
    }

    // The on/off ticked through the warning, and Start: `runs` tells when the
    // emulator has the run command.
    static void Start(Cockpit& cockpit, const std::function<bool()>& runs)
    {
        ASSERT_TRUE(kqtest::ActivateAndWait(cockpit.frame));
        kqx::CheckBox* box = cockpit.onOff->GetManualOverrideBox();
        kqtest::Click(box);
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return box->GetValue(); }, WaitMs)) << "ticked";
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return cockpit.onOff->GetStartButton()->IsEnabled(); }, WaitMs));
        kqtest::Click(cockpit.onOff->GetStartButton());
        ASSERT_TRUE(kqtest::RunEventsUntil(runs, WaitMs)) << "the drive has the run command";
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return shelltest::ManualShown(cockpit.frame) == "Manual"; }, WaitMs));
    }

    static int Said(const kqtest::ExpectMessageBoxes& boxes, const wxString& text)
    {
        return static_cast<int>(std::count_if(boxes.Boxes().begin(), boxes.Boxes().end(),
                                              [&](const kqx::MessageBoxRequest& box) {
                                                  return box.message.Contains(text);
                                              }));
    }

    kqtest::ScopedPortsFolder ports;
    shelltest::ScopedApplication application;

private:
    shelltest::ControlWarningContinued m_warning;
};

// One drive of the family at the emulator.
class OneDrive : public ManualControlRefusals, public testing::WithParamInterface<Family>
{
protected:
    // The drive refuses the PC's stop, or its run command (the first family
    // every write of the on/off), or takes it again.
    bool Refuse(bool refuse, const std::string& command = "stop")
    {
        if (GetParam() == Family::Movrix)
            return drive.Control(refuse ? "fail 186 5" : "fail 186 off") == "ok";
        return drive.Control("fail " + std::to_string(drive.Address()) + " " + command +
                             (refuse ? " 4" : " off")) == "ok";
    }

    EmulatedDrive drive{GetParam(), ports};
};

class RefusedGiveBack : public OneDrive
{
};
class AllOffUnheardByTheDrive : public OneDrive
{
};
class RefusedStart : public OneDrive
{
};

std::string FamilyName(const testing::TestParamInfo<Family>& info)
{
    switch (info.param)
    {
    case Family::Movrix:
        return "FirstFamily";
    case Family::Nubraxo:
        return "SecondFamily";
    case Family::NubraxoE:
        return "SecondFamilyE";
    }
    return "Unknown";
}
}

// The motor runs under the PC; the line falls silent, and while it is the
// drive comes to refuse the stop; the line speaks again. The give-back that
// the link's return sends is refused: it is said unconfirmed, not given back,
// the screen still shows the drive held, and the give-back is still owed: the
// user's All off, once the drive takes it, gives the drive back.
TEST_P(RefusedGiveBack, IsSaidUnconfirmedAndStaysOwed)
{
    kqtest::ExpectMessageBoxes boxes;
    Cockpit cockpit;
    ASSERT_NO_FATAL_FAILURE(Connect(drive.PortText(), cockpit));
    ASSERT_NO_FATAL_FAILURE(Start(cockpit, [&] { return drive.HasRunCommand(); }));

    ASSERT_EQ("ok", drive.Control("silence on"));
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return !cockpit.document->IsLinkOnline(); }, WaitMs))
        << "the program sees the link lost";
    ASSERT_TRUE(Refuse(true));
    ASSERT_EQ("ok", drive.Control("silence off"));
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return cockpit.document->IsLinkOnline(); }, WaitMs))
        << "the link returns";
    const wxString notConfirmed = DocumentText::StopNotConfirmed.GetText();
    const wxString givenBack = DocumentText::GivenBackOnReturn.GetText();
    // The give-back's answer is in once either is said.
    EXPECT_TRUE(
        kqtest::RunEventsUntil([&] { return Said(boxes, notConfirmed) + Said(boxes, givenBack) > 0; }, WaitMs));
    kqtest::FlushEvents();
    EXPECT_TRUE(drive.HasRunCommand()) << "the drive refused the stop: " << drive.Tell();
    EXPECT_EQ(0, Said(boxes, givenBack)) << "a give-back the drive refused is not said done";
    EXPECT_EQ(1, Said(boxes, notConfirmed)) << "the refused give-back is said unconfirmed, once";
    EXPECT_TRUE(cockpit.onOff->GetManualOverrideBox()->GetValue()) << "the screen shows the drive held";
    EXPECT_EQ("Manual", shelltest::ManualShown(cockpit.frame));
    EXPECT_TRUE(cockpit.document->IsGiveBackOwed());

    // The drive takes the stop again; the user's All off gives it back.
    ASSERT_TRUE(Refuse(false));
    const size_t before = boxes.Boxes().size();
    kqtest::Click(cockpit.allOff->GetButton());
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return drive.GivenBack(); }, WaitMs)) << drive.Tell();
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return shelltest::ManualShown(cockpit.frame) != "Manual"; }, WaitMs));
    EXPECT_FALSE(cockpit.document->IsGiveBackOwed());
    kqtest::FlushEvents();
    for (size_t i = before; i < boxes.Boxes().size(); ++i)
        ADD_FAILURE() << "a box after the confirmed all-off: " << boxes.Boxes()[i].message;
}

INSTANTIATE_TEST_SUITE_P(AllFamilies, RefusedGiveBack,
                         testing::Values(Family::Movrix, Family::Nubraxo, Family::NubraxoE), FamilyName);

// The motor runs under the PC; the line falls silent; All off. Until the
// all-off's answer says that no drive heard it, the screen shows the drive
// as the PC holds it (the override ticked, Start pressed and not offered),
// and afterwards as well: it runs on. Once the line speaks, the drive is
// given back and the screen lets it go.
TEST_P(AllOffUnheardByTheDrive, ShowsTheHoldUntilItsAnswer)
{
    kqtest::ExpectMessageBoxes boxes;
    Cockpit cockpit;
    ASSERT_NO_FATAL_FAILURE(Connect(drive.PortText(), cockpit));
    ASSERT_NO_FATAL_FAILURE(Start(cockpit, [&] { return drive.HasRunCommand(); }));
    ASSERT_EQ("ok", drive.Control("silence on"));
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return !cockpit.document->IsLinkOnline(); }, WaitMs))
        << "the program sees the link lost";

    kqtest::Click(cockpit.allOff->GetButton());
    kqx::CheckBox* box = cockpit.onOff->GetManualOverrideBox();
    wxToggleButton* start = cockpit.onOff->GetStartButton();
    bool untickedMeanwhile = false;
    bool startOfferedMeanwhile = false;
    const wxString notConfirmed = DocumentText::StopNotConfirmed.GetText();
    EXPECT_TRUE(kqtest::RunEventsUntil(
        [&] {
            untickedMeanwhile = untickedMeanwhile || !box->GetValue();
            startOfferedMeanwhile = startOfferedMeanwhile || start->IsEnabled();
            return Said(boxes, notConfirmed) > 0;
        },
        WaitMs))
        << "the unheard all-off is said";
    kqtest::FlushEvents();
    EXPECT_FALSE(untickedMeanwhile) << "the override showed unticked while the drive ran";
    EXPECT_FALSE(startOfferedMeanwhile) << "Start was offered while the drive ran";
    EXPECT_TRUE(box->GetValue());
    EXPECT_TRUE(start->GetValue());
    EXPECT_TRUE(drive.HasRunCommand()) << drive.Tell();

    ASSERT_EQ("ok", drive.Control("silence off"));
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return drive.GivenBack(); }, WaitMs)) << drive.Tell();
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return !box->GetValue(); }, WaitMs)) << "the screen lets it go";
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return shelltest::ManualShown(cockpit.frame) != "Manual"; }, WaitMs));
}

INSTANTIATE_TEST_SUITE_P(BothFamilies, AllOffUnheardByTheDrive, testing::Values(Family::Movrix, Family::Nubraxo), FamilyName);

// The on/off ticked; the drive refuses the run command of Start. The screen
// shows the drive standing, and offers Start, not Stop; once the drive takes
// the run command, Start runs it.
TEST_P(RefusedStart, ShowsTheDriveStanding)
{
    kqtest::ExpectMessageBoxes boxes;
    Cockpit cockpit;
    ASSERT_NO_FATAL_FAILURE(Connect(drive.PortText(), cockpit));
    kqx::CheckBox* box = cockpit.onOff->GetManualOverrideBox();
    wxToggleButton* start = cockpit.onOff->GetStartButton();
    wxToggleButton* stop = cockpit.onOff->GetStopButton();
    kqtest::Click(box);
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return box->GetValue() && start->IsEnabled(); }, WaitMs));
    ASSERT_TRUE(Refuse(true, "run"));

    kqtest::Click(start);
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return !boxes.Boxes().empty(); }, WaitMs)) << "the refusal is said";
    kqtest::FlushEvents();
    EXPECT_FALSE(drive.HasRunCommand()) << drive.Tell();
    EXPECT_FALSE(start->GetValue()) << "Start shows unpressed";
    EXPECT_TRUE(start->IsEnabled()) << "Start is offered";
    EXPECT_FALSE(stop->IsEnabled()) << "Stop is not offered on a standing drive";
    EXPECT_EQ(0, Said(boxes, DocumentText::StopNotConfirmed.GetText()));

    ASSERT_TRUE(Refuse(false, "run"));
    kqtest::Click(start);
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return drive.HasRunCommand(); }, WaitMs)) << drive.Tell();
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return stop->IsEnabled() && !start->IsEnabled(); }, WaitMs));
}

INSTANTIATE_TEST_SUITE_P(AllFamilies, RefusedStart, testing::Values(Family::Movrix, Family::Nubraxo, Family::NubraxoE),
                         FamilyName);

namespace
{
// Two drives of the second family on one port, each in a window of its own:
// the first window's the standard one, the second's the E series.
class SilentLineWithASecondWindow : public ManualControlRefusals
{
protected:
    static constexpr int Own = kqtest::NubraxoLine::StandardDrive;
    static constexpr int Other = kqtest::NubraxoLine::EDrive;

    kqtest::NubraxoLine line{ports, 6};
};
}

// The second window's motor runs under the PC; the line falls silent; All
// off in the first window, which holds nothing. The port stays open, only
// the drives are silent: a box says no more than that the drive did not
// answer. Once the line speaks, the second window gives its drive back.
TEST_F(SilentLineWithASecondWindow, AllOffThatHeldNothingGivesNoWrongReason)
{
    kqtest::ExpectMessageBoxes boxes;
    Cockpit first;
    Cockpit second;
    ASSERT_NO_FATAL_FAILURE(Connect(line.PortText(Own), first));
    ASSERT_NO_FATAL_FAILURE(Connect(line.PortText(Other), second));
    ASSERT_NO_FATAL_FAILURE(Start(second, [&] { return StatusOf(line, Other, "run") == 1; }));
    ASSERT_TRUE(kqtest::ActivateAndWait(first.frame));

    ASSERT_EQ("ok", line.Emulator().Control("silence on"));
    ASSERT_TRUE(kqtest::RunEventsUntil(
        [&] { return !first.document->IsLinkOnline() && !second.document->IsLinkOnline(); }, WaitMs))
        << "both windows lose their drives";
    kqtest::Click(first.allOff->GetButton());
    // The all-off's answer is in once its box is said.
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return !boxes.Boxes().empty(); }, WaitMs));
    kqtest::FlushEvents();
    const wxString unanswered = FindParameterErrorText(8)->GetText().AfterFirst('$').AfterFirst(' ');
    for (const kqx::MessageBoxRequest& box : boxes.Boxes())
        EXPECT_TRUE(box.message.Contains(unanswered)) << box.message;
    EXPECT_EQ(0, Said(boxes, DocumentText::StopNotConfirmed.GetText())) << "the first window held nothing";
    EXPECT_NE("Manual", shelltest::ManualShown(first.frame));

    ASSERT_EQ("ok", line.Emulator().Control("silence off"));
    EXPECT_TRUE(kqtest::RunEventsUntil(
        [&] { return first.document->IsLinkOnline() && second.document->IsLinkOnline(); }, WaitMs));
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return StatusOf(line, Other, "run") == 0; }, WaitMs))
        << "the second window gives its drive back";
    EXPECT_TRUE(kqtest::RunEventsUntil(
        [&] { return Said(boxes, DocumentText::GivenBackOnReturn.GetText()) == 1; }, WaitMs));
    kqtest::FlushEvents();
    const wxString portMissing = FindParameterErrorText(10)->GetText().AfterFirst('$').AfterFirst(' ');
    EXPECT_EQ(0, Said(boxes, portMissing)) << "the port stayed open";
}
