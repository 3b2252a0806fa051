// Manual control through the faults of the line, through the program's own
// windows, with the drive emulator asked after each step: two drives of the
// second family on one port, each under manual control in a window of its
// own, through a silence of the line. Afterwards every window has its drive
// again, and every drive is given back as the program said.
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
        cockpit.document = wxDynamicCast(
            application.App().GetDocManager()->CreateDocument(portText, wxDOC_SILENT), InverterDocument);
        EXPECT_NE(nullptr, cockpit.document) << portText;
        if (!cockpit.document)
            return cockpit;
        EXPECT_TRUE(kqtest::RunEventsWhileOpen(
            cockpit.document,
            [&] {
                cockpit.frame = FrameOf(cockpit.document);
                return cockpit.frame && cockpit.document->GetState() == InverterDocument::StateReady &&
                       cockpit.frame->GetToolBar();
            },
            ReadTimeoutMs))
            << portText;
        return cockpit;
    }

    static MainFrame* FrameOf(const InverterDocument* document)
    {
        for (kqx::DocFrame* open : kqx::DocFrame::GetFrameList())
            if (open->GetDocument() == document && !open->IsClosingItself())
                return wxDynamicCast(open, MainFrame);
        return nullptr;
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

// A number of a second-family drive's status line ("ok state S error E run R
// speed V reference F"); -1 without it.
double StatusOf(kqtest::NubraxoLine& line, int address, const std::string& name)
{
    std::istringstream words(line.Emulator().Control("status " + std::to_string(address)));
    std::string word;
    double value = -1.0;
    while (words >> word)
        if (word == name)
            words >> value;
    return value;
}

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
