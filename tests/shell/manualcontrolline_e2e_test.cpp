// Manual control through the faults of the line, through the program's own
// windows, with the drive emulator asked after each step: two drives of the
// second family on one port, each under manual control in a window of its
// own, through a silence of the line; and a Stop at once followed by Device >
// Read everything on a noisy line, on a drive of each family. Afterwards every
// window has its drive again, every drive stopped or given back as the
// program said, the transfer answered its Abort at any time, and one event
// gave at most one box.
#include <gtest/gtest.h>

#include "applicationtestsupport.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/ui/kqxmessagedialog.h"
#include "common.wx/ui/kqxmodalstack.h"
#include "control/controlitempconoff.h"
#include "control/controlitempcsetpoint.h"
#include "control/controlitempushbutton.h"
#include "core/documentdialogs.h"
#include "core/documenttexts.h"
#include "manualcontroldrive.h"
#include "manualcontrolwindows.h"
#include "parameters/accessparametersdialog.h"
#include "shell/mainframe.h"
#include "support/documentwait.h"
#include "support/manualcontrolids.h"
#include "support/nubraxoline.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/tglbtn.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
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
    ControlItemPCSetpoint* setpoint = nullptr;
    ControlItemPushButton* allOff = nullptr;
};

class ManualControlLine : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(shelltest::StartWithTheFreeFrameActive(application));
        // The warning before manual control is continued (the program's start installs its dialog).
        m_previousWarning = DocumentDialogs::SetControlWarningRunner([](wxWindow*) { return WarningContinue; });
        m_warningSet = true;
    }
    void TearDown() override
    {
        shelltest::StopDiscarding(application);
        if (m_warningSet)
            DocumentDialogs::SetControlWarningRunner(m_previousWarning);
    }

    // The drive on the port connected as the port selection connects it, in
    // a window of its own, and read.
    Cockpit Connect(const wxString& portText)
    {
        Cockpit cockpit;
        EXPECT_TRUE(
            shelltest::ConnectAsNewDocument(application, portText, cockpit.document, cockpit.frame, ReadTimeoutMs))
            << portText;
        return cockpit;
    }

    // The motor run under manual control through the window's Control pane:
    // both overrides ticked, the setpoint typed, Start; `runs` tells when the
    // emulator has it running. The status bar says "Manual".
    static void RunUnderManualControl(Cockpit& cockpit, double hertz, const std::function<bool()>& runs)
    {
        ASSERT_NE(nullptr, cockpit.frame);
        ASSERT_TRUE(kqtest::ActivateAndWait(cockpit.frame));
        ControlMainPanel* pane = shelltest::OpenControlPane(cockpit.frame);
        ASSERT_NE(nullptr, pane);
        cockpit.onOff = ItemOf<ControlItemPCOnOff>(pane->GetItems(), RemoteOnOffId);
        cockpit.setpoint = ItemOf<ControlItemPCSetpoint>(pane->GetItems(), PCSetpointId);
        cockpit.allOff = ItemOf<ControlItemPushButton>(pane->GetItems(), PushButtonId);
        ASSERT_TRUE(cockpit.onOff && cockpit.setpoint && cockpit.allOff) << "on/off, setpoint and all off";
        for (kqx::CheckBox* box : {cockpit.onOff->GetManualOverrideBox(), cockpit.setpoint->GetManualOverrideBox()})
        {
            kqtest::Click(box);
            ASSERT_TRUE(kqtest::RunEventsUntil([&] { return box->GetValue(); }, WaitMs)) << "ticked";
        }
        shelltest::TypeSetpoint(cockpit.setpoint, wxString::Format("%g", hertz));
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return cockpit.setpoint->GetCurrentSetpoint() == hertz; }, WaitMs));
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return cockpit.onOff->GetStartButton()->IsEnabled(); }, WaitMs));
        kqtest::Click(cockpit.onOff->GetStartButton());
        ASSERT_TRUE(kqtest::RunEventsUntil(runs, WaitMs)) << "the motor runs";
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return shelltest::ManualShown(cockpit.frame) == "Manual"; }, WaitMs));
    }

    kqtest::ScopedPortsFolder ports;
    shelltest::ScopedApplication application;

private:
    DocumentDialogs::ControlWarningRunner m_previousWarning;
    bool m_warningSet = false;
};

class TwoDrivesOnOnePort : public ManualControlLine
{
protected:
    kqtest::NubraxoLine line{ports, 6};
};
}

// The standard and the E-series drive on one port, each under manual control
// in a window of its own; the line falls silent until both windows have lost
// their drives, and speaks again. Both windows reach their drives again, and
// each gives its drive back, as it says.
TEST_F(TwoDrivesOnOnePort, BothWindowsReachTheirDrivesAgainAfterASilenceAndGiveThemBack)
{
    kqtest::ExpectMessageBoxes boxes;
    const int addresses[] = {kqtest::NubraxoLine::StandardDrive, kqtest::NubraxoLine::EDrive};
    std::vector<Cockpit> cockpits;
    for (const int address : addresses)
    {
        SCOPED_TRACE(address);
        cockpits.push_back(Connect(line.PortText(address)));
        ASSERT_NO_FATAL_FAILURE(RunUnderManualControl(cockpits.back(), 8, [&] {
            return StatusOf(line, address, "run") == 1 && StatusOf(line, address, "speed") > 0;
        }));
    }

    ASSERT_EQ("ok", line.Emulator().Control("silence on"));
    ASSERT_TRUE(kqtest::RunEventsUntil(
        [&] {
            return !cockpits[0].document->IsLinkOnline() && !cockpits[1].document->IsLinkOnline();
        },
        WaitMs))
        << "both windows lose their drives";
    ASSERT_EQ("ok", line.Emulator().Control("silence off"));

    for (size_t i = 0; i < cockpits.size(); ++i)
    {
        SCOPED_TRACE(addresses[i]);
        const Cockpit& cockpit = cockpits[i];
        EXPECT_TRUE(kqtest::RunEventsUntil([&] { return cockpit.document->IsLinkOnline(); }, WaitMs))
            << "the window reaches its drive again";
        EXPECT_TRUE(kqtest::RunEventsUntil([&] { return StatusOf(line, addresses[i], "run") == 0; }, WaitMs))
            << line.Emulator().Control("status " + std::to_string(addresses[i]));
        EXPECT_TRUE(kqtest::RunEventsUntil([&] { return shelltest::ManualShown(cockpit.frame) != "Manual"; }, WaitMs));
    }
    kqtest::FlushEvents();
    int givenBack = 0;
    for (const kqx::MessageBoxRequest& box : boxes.Boxes())
        if (box.message == DocumentText::GivenBackOnReturn.GetText())
            ++givenBack;
        else
            ADD_FAILURE() << box.message;
    EXPECT_EQ(2, givenBack) << "each window says it gave its drive back";
}

namespace
{
// The user while a transfer runs that followed a Stop: presses the
// transfer's Abort as soon as it can be reached (the dialog is on the screen
// and no box stands over it), answers a question of the transfer itself with
// Abort, and reads any other box for a moment before closing it. A box that
// stands over a transfer is left open while the user waits for the transfer
// to answer its Abort, up to a bound: the transfer must stay answerable. A
// modal loop that runs far past any transfer's time is ended, so that a
// failing row ends.
class TransferUser : public shelltest::ScreenWatch
{
public:
    TransferUser()
        : ScreenWatch([this](const kqx::MessageBoxRequest& box) {
              if (!OwnedByTransfer(box.parent))
                  messages.push_back(box.message);
              return kqx::ShowMessageDialog(box);
          })
    {
    }

    void Notify() override
    {
        const auto now = std::chrono::steady_clock::now();
        std::vector<wxDialog*> modal;
        bool transferOpen = false;
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = wxDynamicCast(window, wxDialog); dialog && dialog->IsModal())
            {
                modal.push_back(dialog);
                transferOpen = transferOpen || dynamic_cast<AccessParametersDialog*>(dialog);
            }
        for (auto at = m_seenSince.begin(); at != m_seenSince.end();)
            at = std::find(modal.begin(), modal.end(), at->first) != modal.end() ? std::next(at)
                                                                                 : m_seenSince.erase(at);
        if (!m_firstModal && !modal.empty())
            m_firstModal = now;
        if (modal.empty())
            m_firstModal.reset();
        for (wxDialog* dialog : modal)
        {
            wxRect onScreen;
            if (!kqtest::ShownFrameRect(dialog, onScreen))
                continue;
            const auto seen = now - m_seenSince.emplace(dialog, now).first->second;
            if (auto* transfer = dynamic_cast<AccessParametersDialog*>(dialog))
            {
                wxButton* abort = transfer->GetAbortButton();
                if (!m_pressed.count(transfer) && transfer->IsEnabled() && abort->IsEnabled())
                {
                    m_pressed.insert(transfer);
                    wxCommandEvent press(wxEVT_BUTTON, abort->GetId());
                    press.SetEventObject(abort);
                    wxPostEvent(abort, press);
                }
                continue;
            }
            auto* box = dynamic_cast<kqx::MessageDialog*>(dialog);
            if (!box || !kqx::ModalStack::IsInnermost(box) || seen < std::chrono::milliseconds(700))
                continue;
            if (OwnedByTransfer(box->GetParent()))
                box->EndModal(wxID_ABORT);
            else if (!transferOpen)
                box->EndModal(box->GetEscapeId() != wxID_ANY ? box->GetEscapeId() : wxID_CLOSE);
            else if (seen > std::chrono::seconds(10))
            {
                heldTransfer.push_back(box->GetCopyText());
                box->EndModal(box->GetEscapeId() != wxID_ANY ? box->GetEscapeId() : wxID_CLOSE);
            }
        }
        if (m_firstModal && now - *m_firstModal > std::chrono::seconds(90))
            for (wxDialog* dialog : modal)
                if (kqx::ModalStack::IsInnermost(dialog))
                {
                    endedByTheTest.push_back(dialog->GetTitle());
                    dialog->EndModal(wxID_CANCEL);
                }
    }

    // The boxes other than the transfers' own questions, in order.
    std::vector<wxString> messages;
    // The boxes that stood over a transfer which did not answer its Abort.
    std::vector<wxString> heldTransfer;
    // The dialogs that the test had to end.
    std::vector<wxString> endedByTheTest;

private:
    static bool OwnedByTransfer(wxWindow* window)
    {
        for (; window; window = window->GetParent())
            if (dynamic_cast<AccessParametersDialog*>(window))
                return true;
        return false;
    }

    std::map<wxDialog*, std::chrono::steady_clock::time_point> m_seenSince;
    std::set<AccessParametersDialog*> m_pressed;
    std::optional<std::chrono::steady_clock::time_point> m_firstModal;
};

class StopThenReadEverything : public ManualControlLine, public testing::WithParamInterface<Family>
{
protected:
    EmulatedDrive drive{GetParam(), ports};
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

// The motor runs under manual control on a noisy line; the user presses Stop
// and at once Device > Read everything. The transfer answers its Abort at
// any time, a report of the stop or of the link waits until the transfer has
// ended, and each is said once. Once the line is clean the drive stands.
TEST_P(StopThenReadEverything, TheTransferAnswersItsAbortAndEachReportComesOnce)
{
    Cockpit cockpit = Connect(drive.PortText());
    ASSERT_NO_FATAL_FAILURE(RunUnderManualControl(cockpit, 20, [&] { return drive.Runs(); }));

    ASSERT_EQ("ok", drive.Control("corrupt 6"));
    kqtest::Click(cockpit.onOff->GetStopButton());
    // The user's pace: Read everything follows within 0.3 s.
    kqtest::RunEventsUntil([] { return false; }, 300);
    {
        TransferUser user;
        // As the menu sends it; its dialogs are modal: the command returns when they have ended.
        wxCommandEvent read(wxEVT_MENU, MainFrameId::ReadAll);
        cockpit.frame->ProcessWindowEvent(read);
        ASSERT_EQ("ok", drive.Control("corrupt 0"));
        EXPECT_TRUE(kqtest::RunEventsUntil([&] { return !drive.HasRunCommand(); }, WaitMs)) << drive.Tell();
        // The reports that waited for the transfer come, and are read.
        kqtest::RunEventsUntil([&] {
            return std::none_of(wxTopLevelWindows.begin(), wxTopLevelWindows.end(), [](wxWindow* window) {
                auto* dialog = wxDynamicCast(window, wxDialog);
                return dialog && dialog->IsModal();
            });
        }, WaitMs);
        for (const wxString& message : user.heldTransfer)
            ADD_FAILURE() << "a box stood over the transfer, which did not answer its Abort: " << message;
        for (const wxString& title : user.endedByTheTest)
            ADD_FAILURE() << "a dialog held the program until the test ended it: " << title;
        std::map<wxString, int> said;
        for (const wxString& message : user.messages)
            ++said[message];
        for (const auto& [message, times] : said)
            EXPECT_EQ(1, times) << message;
    }
    EXPECT_FALSE(drive.HasRunCommand()) << drive.Tell();
}

INSTANTIATE_TEST_SUITE_P(BothFamilies, StopThenReadEverything, testing::Values(Family::Movrix, Family::Nubraxo),
                         FamilyName);
