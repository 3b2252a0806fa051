// Leaving a drive under manual control while its motor runs: closing the
// document (Device > Close), ending the program (File > Exit), closing the
// main window, Device > Disconnect, and a developer tool that waits for the
// port. Each way ends manual control at the drive before the link goes: the
// drive emulator then has its motor stopped and (first family) its remote
// control off. Both families, one table.
// A drive that an earlier program left running under the PC's control (it was
// killed) is shown so at connect, and "all off", closing and Disconnect give
// it back the same way. Closing while the drive is silent says that the stop
// is not confirmed, and the user tries the stop again or closes anyway.
#include <gtest/gtest.h>

#include "applicationtestsupport.h"
#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/ui/kqxmessagedialog.h"
#include "common.wx/ui/kqxmodalstack.h"
#include "common.wx/widgets/statusbar.h"
#include "core/documentdialogs.h"
#include "core/documenttexts.h"
#include "core/inverterdocument.h"
#include "core/inverterparameterobjectvector.h"
#include "shell/developertools.h"
#include "shell/mainframe.h"
#include "shell/mainframerules.h"
#include "manualcontroldrive.h"
#include "manualcontrolwindows.h"
#include "support/documentwait.h"
#include "support/driveemulator.h"
#include "support/guiwait.h"
#include "support/manualcontrolids.h"
#include "support/nubraxoline.h"
#include "support/serialsupport.h"
#include "support/spfdrive.h"
#include "support/userinput.h"

#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

namespace
{
using namespace kqx::ParamKey;
using shelltest::EmulatedDrive;
using shelltest::Family;

using namespace kqtest::manualcontrol;
// Connecting and reading a whole drive over the emulated line, on a busy machine.
const int ReadTimeoutMs = 60000;
const int DriveTimeoutMs = 20000;

enum class Leaving
{
    CloseDocument,
    FileExit,
    CloseWindow,
    Disconnect,
    AllOff,
    WaitingTool,
    // The system asks the program to end.
    Signal
};

struct Case
{
    Family family;
    Leaving leaving;
    const char* name;
    // While the drive is silent: the user tries the stop again once the drive answers, else closes anyway.
    bool tryAgain = false;
    // The program has found the drive silent before the user closes.
    bool lostFirst = false;
};

class LeavingManualControl : public testing::TestWithParam<Case>
{
protected:
    ~LeavingManualControl() override { DocumentDialogs::SetControlWarningRunner(m_previousWarning); }

    void SetUp() override
    {
        // Disconnect is offered from the OEM level on, the tools at the
        // developer level: the program starts there.
        const bool tool = GetParam().leaving == Leaving::WaitingTool;
        shelltest::WriteAccessLevel(application, tool ? 5 : 3);
        // The tool is a program that this machine lacks: its start fails
        // while the port is the tool's, and the box that says so is the
        // test's moment to look at the drive. (A tool that ran would leave the
        // toolkit's child-process signal handler to the later tests of the
        // process.)
        if (tool)
            folder.Write("developer", "tools.csv", "Name;Type;Command\nFlasher;wait;developer/flasher.sh\n");
        ASSERT_TRUE(application.Start());
        // The warning before manual control is continued (the program's start installs its dialog).
        m_previousWarning = DocumentDialogs::SetControlWarningRunner([](wxWindow*) { return WarningContinue; });
        ASSERT_TRUE(shelltest::ConnectAsNewDocument(application, drive.PortText(), document, frame, ReadTimeoutMs))
            << "state " << (DocumentIsOpen() ? document->GetState() : -1);
    }
    bool DocumentIsOpen() const { return kqtest::IsDocumentOpen(document); }

    // The edit path of the control windows: override, setpoint, start.
    void Edit(uint32_t id, const wxString& key, const kq::TypedValue& value)
    {
        ASSERT_EQ(0, document->SetParameterAttribute(id, key, value, true, nullptr, 0)) << std::hex << id << key;
    }
    // Leaves the drive the test's way; the drive is then given back.
    void LeaveAndExpectTheDriveGivenBack();
    void RunTheMotorUnderManualControl()
    {
        ASSERT_NO_FATAL_FAILURE(Edit(RemoteOnOffId, ManualOverride, kq::TypedValue(true)));
        ASSERT_NO_FATAL_FAILURE(Edit(PCSetpointId, ManualOverride, kq::TypedValue(true)));
        const double highest = document->GetParameterDouble(PCSetpointId, LimitHi, 0.0);
        ASSERT_GT(highest, 0.0);
        ASSERT_NO_FATAL_FAILURE(Edit(PCSetpointId, Value, kq::TypedValue(highest * 0.4)));
        ASSERT_NO_FATAL_FAILURE(Edit(RemoteOnOffId, Value, kq::TypedValue(true)));
        ASSERT_TRUE(kqtest::RunEventsUntil([this] { return drive.Runs(); }, DriveTimeoutMs)) << drive.Tell();
        ASSERT_TRUE(document->IsManualOverride());
    }

    // A parameter the user may write, changed and not written: the first whose change is taken.
    void ChangeAParameter()
    {
        kqx::ValueIdList writable;
        document->GetParameters()->CollectIdsByLevel(writable, 2, 2, 0);
        bool changed = false;
        for (size_t i = 0; i < writable.size() && !changed; ++i)
        {
            const double old = document->GetParameterDouble(writable[i], Value, 0.0);
            changed = document->SetParameterAttribute(writable[i], Value, kq::TypedValue(old + 1.0), false, nullptr,
                                                      -1) == 0 &&
                      document->IsParameterPropertyModified(writable[i], Value);
        }
        ASSERT_TRUE(changed) << writable.size() << " writable parameters";
    }

    kqtest::ScopedProgramFolder folder{true};
    // A box while the drive is taken over fails the test, not hangs it.
    kqtest::ExpectMessageBoxes unexpected;
    kqtest::ScopedPortsFolder ports;
    EmulatedDrive drive{GetParam().family, ports};
    shelltest::ScopedApplication application;
    InverterDocument* document = nullptr;
    MainFrame* frame = nullptr;

private:
    DocumentDialogs::ControlWarningRunner m_previousWarning;
};
}

TEST_P(LeavingManualControl, StopsTheMotorAndGivesTheDriveBack)
{
    ASSERT_NO_FATAL_FAILURE(RunTheMotorUnderManualControl());
    LeaveAndExpectTheDriveGivenBack();
}

namespace
{
class DriveLeftRunningByAKilledProgram : public LeavingManualControl
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(drive.LeaveRunningUnderPCControl());
        ASSERT_TRUE(kqtest::RunEventsUntil([this] { return drive.Runs(); }, DriveTimeoutMs)) << drive.Tell();
        LeavingManualControl::SetUp();
    }
};
}

TEST_P(DriveLeftRunningByAKilledProgram, IsShownUnderManualControlAndGivenBack)
{
    // Connecting changes nothing at the drive; the program shows whose it is.
    const auto manualShown = [this] {
        auto* status = wxDynamicCast(frame->GetStatusBar(), kqx::StatusBar);
        wxTextCtrl* field = status ? status->FindTextField(MainFrameId::StateField) : nullptr;
        return field && field->GetValue() == "Manual";
    };
    EXPECT_TRUE(kqtest::RunEventsUntil(manualShown, DriveTimeoutMs)) << "\"Manual\" at connect";
    EXPECT_TRUE(document->GetParameterBool(RemoteOnOffId, ManualOverride, false));
    EXPECT_TRUE(document->GetParameterBool(RemoteOnOffId, Value, false)) << "shown running";
    EXPECT_TRUE(drive.Runs()) << drive.Tell();
    if (GetParam().family != Family::Movrix)
    {
        // The drive runs on the PC's setpoint: the setpoint shows ticked at it.
        const double held = drive.HeldSetpoint();
        EXPECT_TRUE(kqtest::RunEventsUntil(
            [&] {
                return document->GetParameterBool(PCSetpointId, ManualOverride, false) &&
                       std::abs(document->GetParameterDouble(PCSetpointId, Value, 0.0) - held) < 0.1;
            },
            DriveTimeoutMs))
            << "setpoint ticked " << document->GetParameterBool(PCSetpointId, ManualOverride, false) << " at "
            << document->GetParameterDouble(PCSetpointId, Value, 0.0) << "; the drive holds " << held << " Hz, "
            << drive.Tell();
    }
    kqtest::Shot(frame, wxString("drive_left_running_") + GetParam().name);
    LeaveAndExpectTheDriveGivenBack();
}

void LeavingManualControl::LeaveAndExpectTheDriveGivenBack()
{
    for (const kqx::MessageBoxRequest& box : unexpected.Boxes())
        ADD_FAILURE() << box.message;
    // The questions of a close (write the changes? save the data?) are
    // answered with Discard, as by a user who keeps nothing.
    struct DiscardEveryQuestion
    {
        explicit DiscardEveryQuestion(EmulatedDrive& drive)
            : previous(kqx::SetMessageBoxResponder([this, &drive](const kqx::MessageBoxRequest& box) {
                  asked.push_back(box.message);
                  driveAtBox.push_back(drive.Tell());
                  givenBackAtBox.push_back(drive.GivenBack());
                  return wxID_CLOSE;
              }))
        {
        }
        ~DiscardEveryQuestion() { kqx::SetMessageBoxResponder(previous); }
        std::vector<wxString> asked;
        // What the drive told while each box was shown.
        std::vector<std::string> driveAtBox;
        std::vector<bool> givenBackAtBox;
        kqx::MessageBoxResponder previous;
    } questions(drive);
    wxWeakRef<wxWindow> window(frame);
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    switch (GetParam().leaving)
    {
    case Leaving::CloseDocument:
        ASSERT_TRUE(kqtest::ChooseMenu(frame, {"Device", "Close"}));
        break;
    case Leaving::FileExit:
        ASSERT_TRUE(kqtest::ChooseMenu(frame, {"File", "Exit"}));
        break;
    case Leaving::Signal:
        raise(SIGTERM);
        break;
    case Leaving::CloseWindow:
        frame->Close();
        break;
    case Leaving::Disconnect:
        ASSERT_TRUE(kqtest::ChooseMenu(frame, {"Device", "Disconnect"}));
        break;
    case Leaving::AllOff:
        // The control windows' "all off" button.
        ASSERT_EQ(0, document->SetParameterAttribute(PushButtonId, Value, kq::TypedValue(true), true, nullptr, 0));
        break;
    case Leaving::WaitingTool: {
        // Extra > Tools > Flasher, as the menu sends it: the command returns
        // when the tool's start has ended and the link is taken up again.
        wxCommandEvent run(wxEVT_MENU, DeveloperTools::FirstMenuId);
        frame->ProcessWindowEvent(run);
        ASSERT_EQ(1u, questions.asked.size()) << "the tool's start was tried and failed";
        EXPECT_TRUE(questions.givenBackAtBox[0]) << "while the port was the tool's: " << questions.driveAtBox[0];
        EXPECT_FALSE(document->IsManualOverride());
        questions.asked.clear();
        EXPECT_TRUE(kqtest::RunEventsUntil([this] { return document->IsLinkOnline(); }, DriveTimeoutMs));
        break;
    }
    }
    if (GetParam().leaving == Leaving::AllOff)
    {
        EXPECT_TRUE(kqtest::RunEventsUntil([this] { return !document->IsManualOverride(); }, DriveTimeoutMs))
            << "manual control ended";
    }
    else if (GetParam().leaving == Leaving::Disconnect)
    {
        ASSERT_TRUE(kqtest::RunEventsUntil([this] { return !document->GetComThread(); }, DriveTimeoutMs));
        EXPECT_FALSE(document->IsManualOverride()) << "manual control ended with the link";
    }
    else if (GetParam().leaving != Leaving::WaitingTool)
    {
        EXPECT_TRUE(kqtest::RunEventsUntil([this] { return !DocumentIsOpen(); }, DriveTimeoutMs));
        if (GetParam().leaving != Leaving::CloseDocument)
            EXPECT_TRUE(kqtest::RunEventsUntil([&window] { return !window; }, DriveTimeoutMs)) << "the window closed";
    }
    // The drive is told at once; no later command could reach it.
    EXPECT_TRUE(kqtest::RunEventsUntil([this] { return drive.GivenBack(); }, DriveTimeoutMs)) << drive.Tell();
    if (GetParam().leaving == Leaving::Disconnect || GetParam().leaving == Leaving::AllOff ||
        GetParam().leaving == Leaving::WaitingTool)
    {
        // The document left open is closed while its questions are still answered.
        ASSERT_TRUE(kqtest::ChooseMenu(frame, {"Device", "Close"}));
        EXPECT_TRUE(kqtest::RunEventsUntil([this] { return !DocumentIsOpen(); }, DriveTimeoutMs));
    }
    for (const wxString& message : questions.asked)
        EXPECT_TRUE(message.EndsWith("?")) << "only the close's questions: " << message;
}

INSTANTIATE_TEST_SUITE_P(
    BothFamilies, LeavingManualControl,
    testing::Values(Case{Family::Movrix, Leaving::CloseDocument, "MovrixCloseDocument"},
                    Case{Family::Movrix, Leaving::FileExit, "MovrixFileExit"},
                    Case{Family::Movrix, Leaving::CloseWindow, "MovrixCloseWindow"},
                    Case{Family::Movrix, Leaving::Disconnect, "MovrixDisconnect"},
                    Case{Family::Movrix, Leaving::WaitingTool, "MovrixWaitingTool"},
                    Case{Family::Nubraxo, Leaving::CloseDocument, "NubraxoCloseDocument"},
                    Case{Family::Nubraxo, Leaving::FileExit, "NubraxoFileExit"},
                    Case{Family::Nubraxo, Leaving::CloseWindow, "NubraxoCloseWindow"},
                    Case{Family::Nubraxo, Leaving::Disconnect, "NubraxoDisconnect"},
                    Case{Family::Nubraxo, Leaving::WaitingTool, "NubraxoWaitingTool"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    BothFamilies, DriveLeftRunningByAKilledProgram,
    testing::Values(Case{Family::Movrix, Leaving::AllOff, "MovrixAllOff"},
                    Case{Family::Movrix, Leaving::CloseDocument, "MovrixCloseDocument"},
                    Case{Family::Movrix, Leaving::Disconnect, "MovrixDisconnect"},
                    Case{Family::Nubraxo, Leaving::AllOff, "NubraxoAllOff"},
                    Case{Family::Nubraxo, Leaving::CloseDocument, "NubraxoCloseDocument"},
                    Case{Family::Nubraxo, Leaving::Disconnect, "NubraxoDisconnect"},
                    Case{Family::NubraxoE, Leaving::AllOff, "NubraxoEAllOff"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

using ClosingWhileTheDriveIsSilent = LeavingManualControl;

TEST_P(ClosingWhileTheDriveIsSilent, SaysTheStopUnconfirmedAndTriesAgainOrClosesAnyway)
{
    ASSERT_NO_FATAL_FAILURE(RunTheMotorUnderManualControl());
    const bool tryAgain = GetParam().tryAgain;
    const wxString stopText = DocumentText::StopNotConfirmed.GetText();
    wxWeakRef<wxWindow> window(frame);
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    ASSERT_EQ("ok", drive.Control("silence on"));
    // The close's questions are answered with Discard; the unconfirmed
    // stop is tried again once the drive answers, or the program closes anyway.
    std::vector<kqx::MessageBoxRequest> unconfirmed;
    const kqx::MessageBoxResponder previous =
        kqx::SetMessageBoxResponder([&](const kqx::MessageBoxRequest& box) {
            if (!box.message.Contains(stopText))
                return wxID_CLOSE;
            unconfirmed.push_back(box);
            if (!tryAgain || unconfirmed.size() > 1)
                return wxID_CLOSE;
            EXPECT_EQ("ok", drive.Control("silence off"));
            return wxID_RETRY;
        });
    if (GetParam().leaving == Leaving::FileExit)
        EXPECT_TRUE(kqtest::ChooseMenu(frame, {"File", "Exit"}));
    else
        frame->Close();
    EXPECT_TRUE(kqtest::RunEventsUntil([this] { return !DocumentIsOpen(); }, DriveTimeoutMs));
    EXPECT_TRUE(kqtest::RunEventsUntil([&window] { return !window; }, DriveTimeoutMs)) << "the window closed";
    kqx::SetMessageBoxResponder(previous);
    ASSERT_EQ(1u, unconfirmed.size()) << "the unconfirmed stop is said once";
    const std::vector<int> offered{unconfirmed[0].buttons[0].id, unconfirmed[0].buttons.back().id};
    EXPECT_EQ((std::vector<int>{wxID_RETRY, wxID_CLOSE}), offered) << "try again, or close anyway";
    if (tryAgain)
        EXPECT_TRUE(kqtest::RunEventsUntil([this] { return drive.GivenBack(); }, DriveTimeoutMs)) << drive.Tell();
    else
    {
        // Nothing reaches the drive any more: it runs on, as the user was told.
        ASSERT_EQ("ok", drive.Control("silence off"));
        EXPECT_TRUE(drive.Runs()) << drive.Tell();
    }
}

INSTANTIATE_TEST_SUITE_P(
    BothFamilies, ClosingWhileTheDriveIsSilent,
    testing::Values(Case{Family::Movrix, Leaving::FileExit, "MovrixFileExitTryAgain", true},
                    Case{Family::Movrix, Leaving::CloseWindow, "MovrixCloseWindowCloseAnyway", false},
                    Case{Family::Nubraxo, Leaving::FileExit, "NubraxoFileExitCloseAnyway", false},
                    Case{Family::Nubraxo, Leaving::CloseWindow, "NubraxoCloseWindowTryAgain", true},
                    Case{Family::NubraxoE, Leaving::FileExit, "NubraxoEFileExitTryAgain", true}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

namespace
{
// The real box of the unconfirmed stop stays on the screen while the drive
// answers again. Every other box is read for a moment and closed by its
// Close button, as a user does; the box of the unconfirmed stop is left to
// end by itself, and is closed here only when it does not, so that the test
// ends.
class UnconfirmedStopLeftOpen : public shelltest::ScreenWatch
{
public:
    UnconfirmedStopLeftOpen(EmulatedDrive& drive, const InverterDocument& document, int limitMs)
        : ScreenWatch([this](const kqx::MessageBoxRequest& box) {
              const bool stop = box.message.Contains(DocumentText::StopNotConfirmed.GetText());
              shown.push_back(box.message);
              if (stop)
                  ++stopBoxes;
              const int answer = kqx::ShowMessageDialog(box);
              if (stop)
                  driveAtStopBoxEnd = m_drive.Tell() + "; program: " + Program();
              return answer;
          }),
          m_drive(drive),
          m_document(document),
          m_limit(std::chrono::milliseconds(limitMs))
    {
    }

    void Notify() override
    {
        const auto now = std::chrono::steady_clock::now();
        for (kqx::MessageDialog* box : shelltest::ShownModalBoxes())
        {
            const auto seen = m_seenSince.emplace(box, now).first->second;
            if (box->GetCopyText().Contains(DocumentText::StopNotConfirmed.GetText()))
            {
                // The link returns while the box is open: once the program has
                // found it lost (a drive that answers again before that was
                // never lost to it, and its stop stays unconfirmed).
                if (!m_linkReturned && !m_document.IsLinkOnline())
                    m_linkReturned = m_drive.Control("silence off") == "ok";
                if (now - seen > m_limit && kqx::ModalStack::IsInnermost(box))
                {
                    stopBoxClosedByTest = true;
                    m_seenSince.erase(box);
                    box->EndModal(wxID_CLOSE);
                }
            }
            else if (now - seen > std::chrono::milliseconds(1500) && kqx::ModalStack::IsInnermost(box))
            {
                m_seenSince.erase(box);
                box->EndModal(wxID_CLOSE);
            }
        }
    }

    std::vector<wxString> shown;
    int stopBoxes = 0;
    bool stopBoxClosedByTest = false;
    // What the drive told once the box of the unconfirmed stop had ended.
    std::string driveAtStopBoxEnd;

private:
    // What the program holds, for the failure message.
    std::string Program() const
    {
        std::ostringstream text;
        text << "state " << m_document.GetState() << " link " << m_document.IsLinkOnline() << " owed "
             << m_document.IsGiveBackOwed() << " holds " << m_document.HoldsDrive() << " link returned "
             << m_linkReturned;
        return text.str();
    }

    EmulatedDrive& m_drive;
    const InverterDocument& m_document;
    std::chrono::milliseconds m_limit;
    bool m_linkReturned = false;
    std::map<wxDialog*, std::chrono::steady_clock::time_point> m_seenSince;
};

using DriveAnswersWhileTheUnconfirmedStopIsShown = LeavingManualControl;
}

// Closing while the drive is silent says that the stop is not confirmed; the
// drive then answers again and is given back. The box ends by itself as if
// closed, and the program ends without saying it again.
TEST_P(DriveAnswersWhileTheUnconfirmedStopIsShown, TheBoxEndsByItselfAndTheProgramCloses)
{
    ASSERT_NO_FATAL_FAILURE(RunTheMotorUnderManualControl());
    wxWeakRef<wxWindow> window(frame);
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    ASSERT_EQ("ok", drive.Control("silence on"));
    if (GetParam().lostFirst)
        ASSERT_TRUE(kqtest::RunEventsUntil([this] { return document->IsGiveBackOwed(); }, DriveTimeoutMs));
    UnconfirmedStopLeftOpen user(drive, *document, DriveTimeoutMs);
    if (GetParam().leaving == Leaving::FileExit)
        EXPECT_TRUE(kqtest::ChooseMenu(frame, {"File", "Exit"}));
    else
        frame->Close();
    EXPECT_TRUE(kqtest::RunEventsUntil([this] { return !DocumentIsOpen(); }, 2 * DriveTimeoutMs));
    EXPECT_TRUE(kqtest::RunEventsUntil([&window] { return !window; }, DriveTimeoutMs)) << "the window closed";
    EXPECT_EQ(1, user.stopBoxes) << "the unconfirmed stop is said once";
    EXPECT_FALSE(user.stopBoxClosedByTest) << "the box of the unconfirmed stop ended by itself";
    EXPECT_TRUE(drive.GivenBack()) << drive.Tell() << "; when the box ended: " << user.driveAtStopBoxEnd;
    for (const wxString& message : user.shown)
        EXPECT_TRUE(message.EndsWith("?") || message.Contains(DocumentText::StopNotConfirmed.GetText()) ||
                    message == DocumentText::GivenBackOnReturn.GetText())
            << message;
}

INSTANTIATE_TEST_SUITE_P(
    BothFamilies, DriveAnswersWhileTheUnconfirmedStopIsShown,
    testing::Values(Case{Family::Movrix, Leaving::FileExit, "MovrixFileExit"},
                    Case{Family::Nubraxo, Leaving::CloseWindow, "NubraxoCloseWindow"},
                    Case{Family::Movrix, Leaving::CloseWindow, "MovrixCloseWindowLinkLostFirst", false, true},
                    Case{Family::Nubraxo, Leaving::FileExit, "NubraxoFileExitLinkLostFirst", false, true}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

namespace
{
// The user's close while the drive is silent shows the box of the unconfirmed
// stop; the system asks the program to end while the box is open. The box
// stays as the one word about the motor: the signal's own all-off does not
// stack a second box on it nor take it away, and the user's answer ends the
// close and the program. The box is answered here after a while.
class SignalUnderTheUnconfirmedStop : public shelltest::ScreenWatch
{
public:
    SignalUnderTheUnconfirmedStop(int signalNumber, int answerAfterMs)
        : ScreenWatch([this](const kqx::MessageBoxRequest& box) {
              if (box.message.Contains(DocumentText::StopNotConfirmed.GetText()))
                  ++stopBoxes;
              else
                  others.push_back(box.message);
              return kqx::ShowMessageDialog(box);
          }),
          m_signal(signalNumber),
          m_answerAfter(std::chrono::milliseconds(answerAfterMs))
    {
    }

    void Notify() override
    {
        const auto now = std::chrono::steady_clock::now();
        for (kqx::MessageDialog* box : shelltest::ShownModalBoxes())
        {
            if (!kqx::ModalStack::IsInnermost(box))
                continue;
            if (!box->GetCopyText().Contains(DocumentText::StopNotConfirmed.GetText()))
            {
                // Any other box is closed as a user closes it.
                box->EndModal(wxID_CLOSE);
                continue;
            }
            if (!m_signalledAt)
            {
                m_signalledAt = now;
                m_stopBox = box;
                raise(m_signal);
            }
            else if (now - *m_signalledAt > m_answerAfter)
            {
                answeredByTheUser = box == m_stopBox;
                box->EndModal(wxID_CLOSE);
            }
        }
    }

    int stopBoxes = 0;
    bool answeredByTheUser = false;
    std::vector<wxString> others;

private:
    int m_signal;
    std::chrono::milliseconds m_answerAfter;
    std::optional<std::chrono::steady_clock::time_point> m_signalledAt;
    wxDialog* m_stopBox = nullptr;
};

using SignalWhileTheUnconfirmedStopIsShown = LeavingManualControl;
}

TEST_P(SignalWhileTheUnconfirmedStopIsShown, LeavesTheBoxToTheUserAndEndsAfterIt)
{
    ASSERT_NO_FATAL_FAILURE(RunTheMotorUnderManualControl());
    wxWeakRef<wxWindow> window(frame);
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    ASSERT_EQ("ok", drive.Control("silence on"));
    // Longer than an all-off's bounded try: a second box would be up by then.
    SignalUnderTheUnconfirmedStop user(GetParam().family == Family::Movrix ? SIGTERM : SIGHUP, 6000);
    if (GetParam().leaving == Leaving::FileExit)
        EXPECT_TRUE(kqtest::ChooseMenu(frame, {"File", "Exit"}));
    else
        frame->Close();
    EXPECT_TRUE(kqtest::RunEventsUntil([this] { return !DocumentIsOpen(); }, 3 * DriveTimeoutMs));
    EXPECT_TRUE(kqtest::RunEventsUntil([&window] { return !window; }, DriveTimeoutMs)) << "the window closed";
    EXPECT_EQ(1, user.stopBoxes) << "the unconfirmed stop is said once";
    EXPECT_TRUE(user.answeredByTheUser) << "the box waited for its answer";
    for (const wxString& message : user.others)
        EXPECT_TRUE(message.EndsWith("?")) << message;
    // Nothing reaches the drive any more: it runs on, as the user was told.
    ASSERT_EQ("ok", drive.Control("silence off"));
    EXPECT_TRUE(drive.Runs()) << drive.Tell();
}

INSTANTIATE_TEST_SUITE_P(
    BothFamilies, SignalWhileTheUnconfirmedStopIsShown,
    testing::Values(Case{Family::Movrix, Leaving::CloseWindow, "MovrixCloseWindow"},
                    Case{Family::Nubraxo, Leaving::FileExit, "NubraxoFileExit"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

namespace
{
// The system asks the program to end once a modal dialog of the title is on
// the screen; a dialog still open long after is ended here, and said, so that
// the test ends.
class SignalUnderADialog : public wxTimer
{
public:
    SignalUnderADialog(int signalNumber, const wxString& title, int limitMs)
        : m_signal(signalNumber), m_title(title), m_limit(std::chrono::milliseconds(limitMs))
    {
        Start(100);
    }

    void Notify() override
    {
        const auto now = std::chrono::steady_clock::now();
        for (wxWindow* window : wxTopLevelWindows)
        {
            auto* dialog = wxDynamicCast(window, wxDialog);
            wxRect onScreen;
            if (!dialog || !dialog->IsModal())
                continue;
            if (!m_signalledAt && dialog->GetTitle() == m_title && kqtest::ShownFrameRect(dialog, onScreen))
            {
                m_signalledAt = now;
                raise(m_signal);
            }
            else if (m_signalledAt && now - *m_signalledAt > m_limit)
            {
                endedByTest.push_back(dialog->GetTitle());
                dialog->EndModal(wxID_CANCEL);
            }
        }
    }
    bool Signalled() const { return m_signalledAt.has_value(); }

    std::vector<wxString> endedByTest;

private:
    int m_signal;
    wxString m_title;
    std::chrono::milliseconds m_limit;
    std::optional<std::chrono::steady_clock::time_point> m_signalledAt;
};

using SignalWhileEverythingIsRead = LeavingManualControl;
}

// Device > Read everything while the motor runs under manual control; the
// system asks the program to end while the "Data Transfer" dialog is up. The
// dialog ends as cancelled, the drive is given back and the program ends,
// without touching the closed document on the read's way out; the close's
// questions are answered by Discard.
TEST_P(SignalWhileEverythingIsRead, GivesTheDriveBackAndEnds)
{
    ASSERT_NO_FATAL_FAILURE(RunTheMotorUnderManualControl());
    wxWeakRef<wxWindow> window(frame);
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    std::vector<wxString> boxes;
    const kqx::MessageBoxResponder previous = kqx::SetMessageBoxResponder([&](const kqx::MessageBoxRequest& box) {
        boxes.push_back(box.message);
        return wxID_CLOSE;
    });
    {
        SignalUnderADialog system(GetParam().family == Family::Movrix ? SIGTERM : SIGINT, "Data Transfer",
                                  DriveTimeoutMs);
        // As the menu sends it: the command returns when its dialogs have ended.
        wxCommandEvent command(wxEVT_MENU, MainFrameId::ReadAll);
        frame->ProcessWindowEvent(command);
        EXPECT_TRUE(kqtest::RunEventsUntil([this] { return !DocumentIsOpen(); }, 2 * DriveTimeoutMs));
        EXPECT_TRUE(system.Signalled()) << "the dialog was up";
        for (const wxString& title : system.endedByTest)
            ADD_FAILURE() << "a dialog held the program until the test ended it: " << title;
    }
    EXPECT_TRUE(kqtest::RunEventsUntil([&window] { return !window; }, DriveTimeoutMs)) << "the window closed";
    kqx::SetMessageBoxResponder(previous);
    wxString said;
    for (const wxString& message : boxes)
        said << "\n" << message;
    EXPECT_TRUE(drive.GivenBack()) << drive.Tell() << said;
    EXPECT_FALSE(said.Contains(DocumentText::StopNotConfirmed.GetText())) << "the drive stands" << said;
}

INSTANTIATE_TEST_SUITE_P(BothFamilies, SignalWhileEverythingIsRead,
                         testing::Values(Case{Family::Movrix, Leaving::FileExit, "Movrix"},
                                         Case{Family::Nubraxo, Leaving::FileExit, "Nubraxo"}),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

namespace
{
using SignalWithValuesChanged = LeavingManualControl;
}

// The system asks the program to end while the motor runs under manual
// control and a parameter was changed and not written. The close asks as
// File > Exit asks (write the changes?), but only once the drive stands given
// back: nobody may be there to answer.
TEST_P(SignalWithValuesChanged, GivesTheDriveBackBeforeTheCloseAsks)
{
    ASSERT_NO_FATAL_FAILURE(RunTheMotorUnderManualControl());
    ASSERT_NO_FATAL_FAILURE(ChangeAParameter());
    wxWeakRef<wxWindow> window(frame);
    // What each box of the close asked, and whether the drive stood given back then.
    std::vector<std::string> asked;
    const kqx::MessageBoxResponder previous = kqx::SetMessageBoxResponder([&](const kqx::MessageBoxRequest& box) {
        asked.push_back(box.message.ToStdString() + (drive.GivenBack() ? " [given back]" : " [" + drive.Tell() + "]"));
        return wxID_CLOSE;
    });
    raise(GetParam().family == Family::Movrix ? SIGTERM : SIGHUP);
    EXPECT_TRUE(kqtest::RunEventsUntil([this] { return !DocumentIsOpen(); }, 2 * DriveTimeoutMs));
    EXPECT_TRUE(kqtest::RunEventsUntil([&window] { return !window; }, DriveTimeoutMs)) << "the window closed";
    kqx::SetMessageBoxResponder(previous);
    EXPECT_TRUE(drive.GivenBack()) << drive.Tell();
    ASSERT_FALSE(asked.empty()) << "the close asks about the changes";
    EXPECT_NE(std::string::npos, asked.front().find("Write changed parameters to device?")) << asked.front();
    for (const std::string& box : asked)
        EXPECT_NE(std::string::npos, box.find("[given back]")) << box;
}

INSTANTIATE_TEST_SUITE_P(BothFamilies, SignalWithValuesChanged,
                         testing::Values(Case{Family::Movrix, Leaving::FileExit, "Movrix"},
                                         Case{Family::Nubraxo, Leaving::FileExit, "Nubraxo"}),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

namespace
{
using ExitWhileTheDriveIsSilent = LeavingManualControl;
}

// The motor runs under manual control, a parameter was changed and not
// written, and the drive falls silent; then the program is ended. Every box
// is read for a while (the drive's late answers come in meanwhile) and
// answered with Close or Discard. The unconfirmed stop is said once for the
// document, whatever the close's questions and the answers coming in while
// they are open do to what the program holds.
TEST_P(ExitWhileTheDriveIsSilent, SaysTheUnconfirmedStopOnce)
{
    ASSERT_NO_FATAL_FAILURE(RunTheMotorUnderManualControl());
    ASSERT_NO_FATAL_FAILURE(ChangeAParameter());
    wxWeakRef<wxWindow> window(frame);
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    ASSERT_EQ("ok", drive.Control("silence on"));
    const wxString stopText = DocumentText::StopNotConfirmed.GetText();
    std::vector<wxString> asked;
    struct Reading
    {
        ~Reading() { kqx::SetMessageBoxResponder(previous); }
        kqx::MessageBoxResponder previous;
    } reading{kqx::SetMessageBoxResponder([&](const kqx::MessageBoxRequest& box) {
        asked.push_back(box.message);
        // Read until the answers of the last all-off have come (the program
        // shows the drive held again), or a while.
        kqtest::RunEventsUntil([this] { return !DocumentIsOpen() || document->HoldsDrive(); }, 6000);
        return wxID_CLOSE;
    })};
    if (GetParam().leaving == Leaving::FileExit)
        EXPECT_TRUE(kqtest::ChooseMenu(frame, {"File", "Exit"}));
    else
        raise(SIGTERM);
    EXPECT_TRUE(kqtest::RunEventsUntil([this] { return !DocumentIsOpen(); }, 3 * DriveTimeoutMs));
    EXPECT_TRUE(kqtest::RunEventsUntil([&window] { return !window; }, DriveTimeoutMs)) << "the window closed";
    wxString said;
    for (const wxString& message : asked)
        said << "\n" << message;
    EXPECT_EQ(1, std::count_if(asked.begin(), asked.end(),
                               [&](const wxString& message) { return message.Contains(stopText); }))
        << said;
    // Nothing reaches the drive any more: it runs on, as the user was told.
    ASSERT_EQ("ok", drive.Control("silence off"));
    EXPECT_TRUE(drive.Runs()) << drive.Tell();
}

INSTANTIATE_TEST_SUITE_P(BothFamilies, ExitWhileTheDriveIsSilent,
                         testing::Values(Case{Family::Movrix, Leaving::FileExit, "MovrixFileExit"},
                                         Case{Family::Movrix, Leaving::Signal, "MovrixSignal"},
                                         Case{Family::Nubraxo, Leaving::FileExit, "NubraxoFileExit"},
                                         Case{Family::Nubraxo, Leaving::Signal, "NubraxoSignal"},
                                         Case{Family::NubraxoE, Leaving::Signal, "NubraxoESignal"}),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

namespace
{
using CloseOfALostDrive = LeavingManualControl;
}

// The drive is lost while its motor runs under manual control, and another
// drive answers at its address: the program opens the other one in a window
// of its own, and the document of the lost one is left without a link. Its
// close says that the stop was never confirmed, with nothing to try again,
// and sends nothing to the other drive.
TEST_P(CloseOfALostDrive, SaysTheStopUnconfirmed)
{
    ASSERT_NO_FATAL_FAILURE(RunTheMotorUnderManualControl());
    // Every box is answered with Close or Discard.
    shelltest::EveryBoxClosed boxes;
    ASSERT_EQ("ok", drive.Control("silence on"));
    ASSERT_TRUE(kqtest::RunEventsUntil([this] { return document->IsGiveBackOwed(); }, DriveTimeoutMs));
    ASSERT_TRUE(drive.ChangeSerialNumber("9999999999999"));
    ASSERT_EQ("ok", drive.Control("silence off"));
    const auto otherOpen = [this] {
        for (kqx::DocFrame* open : kqx::DocFrame::GetFrameList())
            if (auto* other = wxDynamicCast(open->GetDocument(), InverterDocument);
                other && other != document && other->GetState() == InverterDocument::StateReady)
                return true;
        return false;
    };
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return otherOpen() && !document->GetComThread(); }, ReadTimeoutMs))
        << "thread " << (document->GetComThread() != nullptr);
    const size_t before = boxes.shown.size();
    wxWeakRef<wxWindow> window(frame);
    frame->Close();
    EXPECT_TRUE(kqtest::RunEventsUntil([this] { return !DocumentIsOpen(); }, DriveTimeoutMs));
    EXPECT_TRUE(kqtest::RunEventsUntil([&window] { return !window; }, DriveTimeoutMs)) << "the window closed";
    std::vector<kqx::MessageBoxRequest> stopBoxes;
    wxString said;
    for (size_t i = before; i < boxes.shown.size(); ++i)
    {
        said << "\n" << boxes.shown[i].message;
        if (boxes.shown[i].message.Contains(DocumentText::StopNotConfirmed.GetText()))
            stopBoxes.push_back(boxes.shown[i]);
    }
    ASSERT_EQ(1u, stopBoxes.size()) << "the close says the stop unconfirmed once:" << said;
    ASSERT_FALSE(stopBoxes[0].buttons.empty());
    EXPECT_EQ(1u, stopBoxes[0].buttons.size()) << "nothing to try again";
    EXPECT_EQ(wxID_CLOSE, stopBoxes[0].buttons.back().id);
    // The other drive, as the emulator stands for it, runs its own motor on.
    EXPECT_TRUE(drive.Runs()) << drive.Tell();
    // The other drive's window goes too, its questions answered Discard.
    for (kqx::DocFrame* open : kqx::DocFrame::GetFrameList())
        if (open->GetDocument())
            open->Close();
    EXPECT_TRUE(kqtest::RunEventsUntil(
        [] {
            const auto frames = kqx::DocFrame::GetFrameList();
            return std::none_of(frames.begin(), frames.end(), [](kqx::DocFrame* open) { return open->GetDocument(); });
        },
        DriveTimeoutMs));
}

INSTANTIATE_TEST_SUITE_P(BothFamilies, CloseOfALostDrive,
                         testing::Values(Case{Family::Movrix, Leaving::CloseDocument, "Movrix"},
                                         Case{Family::Nubraxo, Leaving::CloseDocument, "Nubraxo"}),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
