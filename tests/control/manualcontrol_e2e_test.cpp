// Manual control through the control window of a first-family document
// connected to the drive emulator, worked with the mouse and keyboard: the
// warning before the first override (Cancel sends nothing, Continue once
// ticked takes over), start runs the emulated motor, a typed and a dragged
// setpoint reach the drive, stop stops it, "Manual" shows in the status bar
// while a value is overridden and "all off" gives the drive its own sources
// back; a refused stop is shown once and can be sent again. A drive whose
// on/off sources do not reach the PC is driven by the setpoint controller. On
// the simulator, manual control takes the motor out of its demonstration
// cycle and gives it back.
#include <gtest/gtest.h>

#include "common.wx/widgets/checkbox.h"
#include "common.wx/widgets/doublewithunitctrl.h"
#include "common.wx/widgets/statusbar.h"
#include "common.wx/widgets/texteditwithunitpopupwindow.h"
#include "control/controlframe.h"
#include "control/controlitempconoff.h"
#include "control/controlitempcsetpoint.h"
#include "control/controlitempushbutton.h"
#include "control/controlitemsetpointcontroller.h"
#include "control/controlwarningdialog.h"
#include "core/documentdialogs.h"
#include "core/documenttestsupport.h"
#include "movrix/movrixcomthread.h"
#include "movrix/movrixdevicedocument.h"
#include "movrix/movrixdocumenttestsupport.h"
#include "movrix/movrixsimulator.h"
#include "support/driveemulator.h"
#include "support/guiwait.h"
#include "support/serialsupport.h"
#include "support/spfdrive.h"
#include "support/simulatortest.h"
#include "support/testsupport.h"
#include "support/threadsupport.h"
#include "support/userinput.h"

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/slider.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <chrono>
#include <cmath>

namespace
{
const char PortText[] = "serial.spf:COM5";
const uint32_t DriveStateId = 0x70058;
const int ManualField = 6042;

// Answers the manual-control warning once it is up, from inside its modal
// loop, with clicks: Continue after ticking the box, or Cancel.
class WarningAnswer : public wxTimer
{
public:
    explicit WarningAnswer(bool continueIt) : m_continue(continueIt) { Start(50); }
    void Notify() override
    {
        wxDialog* dialog = nullptr;
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* found = wxDynamicCast(window, wxDialog); found && found->IsModal() && found->IsShown())
                dialog = found;
        if (!dialog)
            return;
        Stop();
        ++shown;
        kqtest::WaitUntilPlaced(dialog);
        if (m_continue)
        {
            auto* check = wxDynamicCast(dialog->FindWindow("check"), wxCheckBox);
            kqtest::Click(check);
            kqtest::RunEventsUntil([&] { return check->GetValue() && dialog->FindWindow(wxID_FORWARD)->IsEnabled(); });
            kqtest::FlushEvents();
            kqtest::SaveScreenshot(dialog, "manual_control_warning_ticked");
            kqtest::Click(dialog->FindWindow(wxID_FORWARD));
        }
        else
            kqtest::Click(dialog->FindWindow(wxID_CANCEL));
    }
    int shown = 0;

private:
    bool m_continue;
};

using Motor = kqtest::EmulatedMotor;

template <typename Item>
Item* ItemOf(ControlFrame* frame, uint32_t id)
{
    for (ControlItem* item : frame->GetItems())
        if (auto* found = dynamic_cast<Item*>(item); found && item->GetParamObjId() == id)
            return found;
    return nullptr;
}

// Types the setpoint into the item's field as a user does: a click on
// it, the text (its first key opens the field's editor), then Enter.
void TypeSetpoint(ControlItemPCSetpoint* item, const wxString& text)
{
    kqx::DoubleWithUnitCtrl* field = item->GetValueCtrl();
    kqtest::Click(field);
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return field->HasFocus(); }));
    kqtest::TypeText(text.Left(1));
    kqx::TextEditWithUnitPopupWindow* editor = nullptr;
    EXPECT_TRUE(kqtest::RunEventsUntil([&] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* popup = wxDynamicCast(window, kqx::TextEditWithUnitPopupWindow); popup && popup->IsShown())
                editor = popup;
        return editor != nullptr;
    })) << "the editor opens";
    if (editor)
        kqtest::WaitUntilPlaced(editor);
    kqtest::TypeText(text.Mid(1));
    kqtest::PressKey(WXK_RETURN);
}

// The program's warning before manual control, and the control window over
// a main window, for one test.
class ControlWindows
{
public:
    ControlWindows() : m_previousWarning(DocumentDialogs::SetControlWarningRunner(ShowControlWarningDialog)) {}
    ~ControlWindows() { DocumentDialogs::SetControlWarningRunner(m_previousWarning); }
    ControlWindows(const ControlWindows&) = delete;
    ControlWindows& operator=(const ControlWindows&) = delete;

    // Opens the control window on the document, shown and placed.
    void Open(InverterDocument* document)
    {
        main = new wxFrame(nullptr, wxID_ANY, "Main", wxPoint(20, 20), wxSize(300, 200));
        main->Show();
        frame = new ControlFrame(document, nullptr, main, "Control");
        ASSERT_TRUE(kqtest::ShowAndWait(frame));
        ASSERT_TRUE(kqtest::ActivateAndWait(frame));
        kqtest::WaitUntilPlaced(frame);
    }
    // Closes both windows, before their document goes.
    void Close()
    {
        if (frame)
            frame->Destroy();
        if (main)
            main->Destroy();
        frame = nullptr;
        main = nullptr;
        kqtest::FlushEvents();
    }

    wxFrame* main = nullptr;
    ControlFrame* frame = nullptr;

private:
    DocumentDialogs::ControlWarningRunner m_previousWarning;
};

class ManualControlWithEmulator : public testing::Test
{
protected:
    void TearDown() override { windows.Close(); }
    // Connects to a drive of the file, reads it and opens the control window.
    void Open(const std::string& driveFile)
    {
        ASSERT_NO_FATAL_FAILURE(StartDrive(driveFile));
        ASSERT_NO_FATAL_FAILURE(Connect());
    }
    void StartDrive(const std::string& driveFile)
    {
        emulator = std::make_unique<kqtest::DriveEmulator>(std::vector<std::string>{
            "--drive", (kqtest::BuiltProgramDir() + "/" + driveFile).utf8_string()});
        ASSERT_TRUE(emulator->IsRunning());
        ASSERT_TRUE(ports.Link("COM5", emulator->Device()));
    }
    void Connect()
    {
        doc.AddListener(&listener, 1, DriveStateId);
        ASSERT_TRUE(doc.OpenDevicePort(PortText));
        ASSERT_TRUE(Pump([&] { return doc.GetState() != 5; }));
        ASSERT_EQ(7, doc.GetState());
        ASSERT_TRUE(doc.ReadAllParameters());
        const auto states = [&] { return fake::NotifiedKeys(listener).size(); };
        const size_t before = states();
        ASSERT_TRUE(RequestMovrixValue(static_cast<MovrixComThread*>(doc.GetComThread()), DriveStateId));
        ASSERT_TRUE(Pump([&] { return states() > before; }));
        doc.DeliverValue(InverterDocument::KeyReadComplete, 0);
        ASSERT_EQ(10, doc.GetState());
        ASSERT_NO_FATAL_FAILURE(windows.Open(&doc));
        frame = windows.frame;
    }
    // Runs the events and hands the drive's answers to the document until the
    // condition holds; the window shows the document's state as its view makes it.
    template <typename Condition>
    bool Pump(Condition condition, int timeoutMs = kqtest::GenerousTimeoutMs)
    {
        return mxtest::HandleRepliesUntil(doc, condition, timeoutMs, [this] {
            if (frame)
                frame->UpdateContents();
        });
    }
    kqtest::EmulatedMotor MotorNow() { return kqtest::MotorAt(*emulator); }
    // Waits until the emulated motor is so while the drive's answers stay
    // queued, not handed to the document. The window's events run: a click
    // that the display delivers only after Click returned must still be
    // handled, or its write never goes out.
    template <typename Condition>
    bool AtTheDrive(Condition condition)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kqtest::GenerousTimeoutMs);
        while (!condition(MotorNow()))
        {
            if (std::chrono::steady_clock::now() > end)
                return false;
            wxTheApp->Yield(true);
            wxMilliSleep(2);
        }
        return true;
    }
    // Waits until the emulated motor is so; the last state told.
    template <typename Condition>
    Motor WaitForMotor(Condition condition)
    {
        Motor motor;
        Pump([&] {
            motor = MotorNow();
            return condition(motor);
        });
        return motor;
    }
    wxString ManualStatus() const
    {
        wxTextCtrl* field = frame->GetFrameStatusBar()->FindTextField(ManualField);
        return field ? field->GetValue() : wxString();
    }
    // Ticks the override box; the warning, when it comes, is answered.
    int Override(kqx::CheckBox* box, bool continueIt)
    {
        WarningAnswer answer(continueIt);
        kqtest::Click(box);
        Pump([&] { return box->GetValue() || answer.shown > 0; }, 5000);
        kqtest::FlushEvents();
        return answer.shown;
    }
    // Drags the slider's thumb from its middle by the distance, in steps, over about the time.
    void DragSlider(wxSlider* slider, int distance, int steps, int stepMs)
    {
        const wxRect rect = slider->GetScreenRect();
        const double share = double(slider->GetValue() - slider->GetMin()) / (slider->GetMax() - slider->GetMin());
        wxPoint at(rect.x + static_cast<int>(rect.width * share), rect.y + rect.height / 2);
        wxUIActionSimulator mouse;
        mouse.MouseMove(at);
        kqtest::FlushEvents();
        mouse.MouseDown();
        for (int i = 1; i <= steps; ++i)
        {
            mouse.MouseMove(at + wxPoint(distance * i / steps, 0));
            Pump([] { return false; }, stepMs);
        }
        mouse.MouseUp();
        kqtest::FlushEvents();
    }

    kqtest::ScopedProgramFolder folder{true};
    kqtest::ScopedConfig config;
    fake::ScopedAccessLevel access{3};
    kqtest::ExpectMessageBoxes boxes;
    kqtest::ScopedPortsFolder ports;
    std::unique_ptr<kqtest::DriveEmulator> emulator;
    mxtest::TestMovrixDocument doc{[] { return new MovrixComThread; }};
    fake::ReplyRecorder listener;
    ControlWindows windows;
    ControlFrame* frame = nullptr;
};
}

TEST_F(ManualControlWithEmulator, TheWindowRunsTheMotorWithTypedAndDraggedSetpointsAndGivesTheDriveBack)
{
    ASSERT_NO_FATAL_FAILURE(Open("movrix.drive"));
    auto* onOff = ItemOf<ControlItemPCOnOff>(frame, 0xD005E);
    auto* setpoint = ItemOf<ControlItemPCSetpoint>(frame, 0xD005D);
    auto* allOff = ItemOf<ControlItemPushButton>(frame, 0xD005C);
    ASSERT_TRUE(onOff && setpoint && allOff);
    EXPECT_EQ(nullptr, ItemOf<ControlItemSetpointController>(frame, 0xD005B)) << "a PC on/off source: no controller";
    EXPECT_EQ(ManualStatus(), "");

    // Cancel in the warning: the box stays clear and the drive hears nothing.
    EXPECT_EQ(1, Override(onOff->GetManualOverrideBox(), false));
    EXPECT_FALSE(onOff->GetManualOverrideBox()->GetValue());
    EXPECT_FALSE(doc.GetParameterBool(0xD005E, "manual override", true));
    EXPECT_EQ(0, MotorNow().remote);

    // Continue, once ticked, takes the drive over; the second override asks no more.
    EXPECT_EQ(1, Override(onOff->GetManualOverrideBox(), true));
    EXPECT_EQ(1, WaitForMotor([](const Motor& m) { return m.remote == 1; }).remote);
    EXPECT_EQ(0, Override(setpoint->GetManualOverrideBox(), true));
    ASSERT_TRUE(Pump([&] { return ManualStatus() == "Manual"; }));

    // A typed setpoint reaches the drive as a share of the setpoint's range.
    const double range = doc.GetParameterDouble(0xD005D, "limit_hi", 0.0);
    ASSERT_GT(range, 20.0);
    TypeSetpoint(setpoint, "20");
    EXPECT_NEAR(2000.0 / range, WaitForMotor([&](const Motor& m) {
                                    return std::abs(m.setpoint - 2000.0 / range) < 0.01;
                                }).setpoint,
                0.01);
    EXPECT_EQ(0, MotorNow().run) << "a setpoint alone does not start the motor";

    kqtest::Click(onOff->GetStartButton());
    Motor running = WaitForMotor([](const Motor& m) { return m.state == 3 && m.frequency > 5.0; });
    EXPECT_EQ(1, running.run);
    kqtest::SaveScreenshot(frame, "manual_control_running");

    // A dragged setpoint: the drive ends with what the slider shows.
    DragSlider(setpoint->GetSlider(), 60, 12, 100);
    const double dragged = setpoint->GetCurrentSetpoint();
    EXPECT_GT(dragged, 20.0);
    EXPECT_NEAR(dragged * 100.0 / range, WaitForMotor([&](const Motor& m) {
                                             return std::abs(m.setpoint - dragged * 100.0 / range) < 0.01;
                                         }).setpoint,
                0.01);

    kqtest::Click(onOff->GetStopButton());
    EXPECT_EQ(0, WaitForMotor([](const Motor& m) { return m.run == 0; }).run);
    EXPECT_EQ(2, WaitForMotor([](const Motor& m) { return m.state == 2; }).state) << "the motor ran down";

    // A stop the drive refuses is shown once, and the stop can be sent again.
    // The stop goes out before the program has the start's answer: the start's
    // success must not pass for the stop's.
    kqtest::Click(onOff->GetStartButton());
    ASSERT_TRUE(AtTheDrive([](const Motor& m) { return m.run == 1; }));
    ASSERT_EQ("ok", emulator->Control("fail 186 30"));
    kqtest::Click(onOff->GetStopButton());
    ASSERT_TRUE(Pump([&] { return !boxes.Boxes().empty(); }));
    EXPECT_EQ(1, MotorNow().run);
    ASSERT_EQ("ok", emulator->Control("fail 186 off"));
    ASSERT_TRUE(Pump([&] { return onOff->GetStopButton()->IsEnabled(); }, 3000));
    kqtest::Click(onOff->GetStopButton());
    EXPECT_EQ(0, WaitForMotor([](const Motor& m) { return m.run == 0; }).run);

    // "All off" gives the drive its own sources back; "Manual" goes.
    kqtest::Click(allOff->GetButton());
    EXPECT_EQ(0, WaitForMotor([](const Motor& m) { return m.remote == 0; }).remote);
    ASSERT_TRUE(Pump([&] { return ManualStatus().empty(); }));
    // The overrides show the hold until the drive has confirmed the all-off.
    EXPECT_TRUE(Pump([&] { return !onOff->GetManualOverrideBox()->GetValue(); }));
    EXPECT_TRUE(Pump([&] { return !setpoint->GetManualOverrideBox()->GetValue(); }));
    EXPECT_EQ(1u, boxes.Boxes().size());
}

TEST_F(ManualControlWithEmulator, ADriveWithoutAPCOnOffSourceRunsOnTheSetpointController)
{
    ASSERT_NO_FATAL_FAILURE(Open("movrix-fan.drive"));
    auto* controller = ItemOf<ControlItemSetpointController>(frame, 0xD005B);
    ASSERT_NE(nullptr, controller);
    EXPECT_EQ(nullptr, ItemOf<ControlItemPCOnOff>(frame, 0xD005E));

    EXPECT_EQ(1, Override(controller->GetManualOverrideBox(), true));
    ASSERT_TRUE(Pump([&] { return ManualStatus() == "Manual"; }));
    const double range = doc.GetParameterDouble(0xD005B, "limit_hi", 0.0);
    ASSERT_GT(range, 30.0);
    TypeSetpoint(controller, "30");
    kqtest::Click(controller->GetStartButton());
    const Motor running = WaitForMotor([](const Motor& m) { return m.state == 3 && m.frequency > 5.0; });
    EXPECT_NEAR(3000.0 / range, running.setpoint, 0.01);
    EXPECT_EQ(1, running.run);

    kqtest::Click(controller->GetStopButton());
    const Motor stopped = WaitForMotor([](const Motor& m) { return m.run == 0; });
    EXPECT_EQ(0.0, stopped.setpoint);
    EXPECT_TRUE(boxes.Boxes().empty());
}

// On a drive without a PC on/off source the PC's setpoint alone takes the
// drive: "all off", or the setpoint's override unticked, ends manual control
// and gives the drive its own sources back (remote off at the drive).
namespace
{
enum class FanDriveEnd
{
    AllOff,
    OverrideUnticked
};

class FanDriveGivenBack : public ManualControlWithEmulator, public testing::WithParamInterface<FanDriveEnd>
{
};
}

TEST_P(FanDriveGivenBack, WhenManualControlEnds)
{
    ASSERT_NO_FATAL_FAILURE(Open("movrix-fan.drive"));
    auto* controller = ItemOf<ControlItemSetpointController>(frame, 0xD005B);
    auto* allOff = ItemOf<ControlItemPushButton>(frame, 0xD005C);
    ASSERT_TRUE(controller && allOff);
    EXPECT_EQ(1, Override(controller->GetManualOverrideBox(), true));
    TypeSetpoint(controller, "30");
    kqtest::Click(controller->GetStartButton());
    const Motor running = WaitForMotor([](const Motor& m) { return m.run == 1 && m.frequency > 5.0; });
    ASSERT_EQ(1, running.remote) << "the setpoint takes the drive";

    kqtest::Click(GetParam() == FanDriveEnd::AllOff ? static_cast<wxWindow*>(allOff->GetButton())
                                                    : controller->GetManualOverrideBox());
    const Motor given = WaitForMotor([](const Motor& m) { return m.remote == 0; });
    EXPECT_EQ(0, given.remote) << emulator->Control("motor");
    EXPECT_EQ(0, given.run);
    ASSERT_TRUE(Pump([&] { return ManualStatus().empty(); }));
    EXPECT_TRUE(Pump([&] { return !controller->GetManualOverrideBox()->GetValue(); }));
    EXPECT_TRUE(boxes.Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(BothEnds, FanDriveGivenBack,
                         testing::Values(FanDriveEnd::AllOff, FanDriveEnd::OverrideUnticked),
                         [](const testing::TestParamInfo<FanDriveEnd>& info) {
                             return info.param == FanDriveEnd::AllOff ? "AllOff" : "OverrideUnticked";
                         });

// "All off", then an override box ticked again: the PC takes the drive over
// stopped, and only Start runs the motor again.
namespace
{
class AllOffThenOverride : public ManualControlWithEmulator
{
protected:
    template <typename Item>
    void Check(Item* item, uint32_t id)
    {
        ASSERT_NE(nullptr, item);
        auto* allOff = ItemOf<ControlItemPushButton>(frame, 0xD005C);
        ASSERT_NE(nullptr, allOff);
        EXPECT_EQ(1, Override(item->GetManualOverrideBox(), true));
        const double range = doc.GetParameterDouble(id, "limit_hi", 0.0);
        ASSERT_GT(range, 30.0);
        if (auto* setpoint = dynamic_cast<ControlItemPCSetpoint*>(item))
            TypeSetpoint(setpoint, "30");
        kqtest::Click(item->GetStartButton());
        EXPECT_EQ(1, WaitForMotor([](const Motor& m) { return m.run == 1; }).run);

        kqtest::Click(allOff->GetButton());
        EXPECT_EQ(0, WaitForMotor([](const Motor& m) { return m.run == 0; }).run);
        ASSERT_TRUE(Pump([&] { return ManualStatus().empty() && !item->GetManualOverrideBox()->GetValue(); }));

        EXPECT_EQ(0, Override(item->GetManualOverrideBox(), true));
        ASSERT_TRUE(item->GetManualOverrideBox()->GetValue());
        // Whatever the override sends has reached the drive by now.
        Pump([] { return false; }, 1500);
        EXPECT_EQ(0, MotorNow().run) << "no start without Start";
        EXPECT_TRUE(item->GetStartButton()->IsEnabled());
        EXPECT_FALSE(item->GetStartButton()->GetValue());
        EXPECT_TRUE(boxes.Boxes().empty());
    }
};
}

TEST_F(AllOffThenOverride, OnOffStaysOff)
{
    ASSERT_NO_FATAL_FAILURE(Open("movrix.drive"));
    Check(ItemOf<ControlItemPCOnOff>(frame, 0xD005E), 0xD005D);
}

TEST_F(AllOffThenOverride, TheSetpointControllerStaysStopped)
{
    ASSERT_NO_FATAL_FAILURE(Open("movrix-fan.drive"));
    Check(ItemOf<ControlItemSetpointController>(frame, 0xD005B), 0xD005B);
}

namespace
{
// Whether the program learns at connect that the PC controls the drive or not
// (the read refused), "All off" gives the drive its own sources back.
class DriveLeftUnderPCControl : public ManualControlWithEmulator, public testing::WithParamInterface<bool>
{
};
}

TEST_P(DriveLeftUnderPCControl, IsShownSoAtConnectAndAllOffGivesItBack)
{
    const bool readRefused = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartDrive("movrix.drive"));
    ASSERT_NO_FATAL_FAILURE(kqtest::LeaveDriveRunningUnderPCControl(5, 60.0f));
    ASSERT_EQ(1, WaitForMotor([](const Motor& m) { return m.state == 3 && m.frequency > 20.0; }).run);
    if (readRefused)
        ASSERT_EQ("ok", emulator->Control("fail 186 30"));
    ASSERT_NO_FATAL_FAILURE(Connect());
    auto* onOff = ItemOf<ControlItemPCOnOff>(frame, 0xD005E);
    auto* setpoint = ItemOf<ControlItemPCSetpoint>(frame, 0xD005D);
    auto* allOff = ItemOf<ControlItemPushButton>(frame, 0xD005C);
    ASSERT_TRUE(onOff && setpoint && allOff);
    if (!readRefused)
    {
        // The window follows the document's notice of the read.
        EXPECT_TRUE(Pump([&] { return ManualStatus() == "Manual" && onOff->GetManualOverrideBox()->GetValue(); },
                         5000));
        EXPECT_TRUE(onOff->GetStopButton()->IsEnabled());
        EXPECT_FALSE(onOff->GetStartButton()->IsEnabled());
        // The drive runs on the PC's setpoint: the setpoint shows ticked at it.
        const double driveSetpoint = MotorNow().setpoint * 50.0 / 100.0;
        EXPECT_TRUE(Pump(
            [&] {
                return setpoint->GetManualOverrideBox()->GetValue() &&
                       std::abs(setpoint->GetCurrentSetpoint() - driveSetpoint) < 0.5;
            },
            5000))
            << "ticked " << setpoint->GetManualOverrideBox()->GetValue() << " at "
            << setpoint->GetCurrentSetpoint() << " Hz; the drive's " << driveSetpoint << " Hz";
        // The boxes and buttons change together just before: the picture waits
        // until the toolkit has drawn them all.
        Pump([] { return false; }, 1500);
        kqtest::SaveScreenshot(frame, "manual_control_found_at_connect");
    }
    else
    {
        Pump([] { return false; }, 500);
        EXPECT_EQ(ManualStatus(), "");
        ASSERT_EQ("ok", emulator->Control("fail 186 off"));
    }
    EXPECT_EQ(1, MotorNow().remote) << "connecting changes nothing at the drive";
    kqtest::Click(allOff->GetButton());
    const Motor back = WaitForMotor([](const Motor& m) { return m.remote == 0; });
    EXPECT_EQ(0, back.remote);
    EXPECT_EQ(0, back.run);
    EXPECT_TRUE(Pump([&] { return ManualStatus().empty(); }, 5000));
    EXPECT_TRUE(Pump([&] { return !onOff->GetManualOverrideBox()->GetValue(); }, 5000));
    EXPECT_TRUE(boxes.Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(ReadAnsweredOrRefused, DriveLeftUnderPCControl, testing::Bool());

// A killed program left the drive standing under the PC's on/off with a
// setpoint of its own, which the drive does not tell. Start runs the motor at
// the setpoint the window shows, not at one nobody sees.
TEST_F(ManualControlWithEmulator, ADriveLeftStandingUnderPCControlStartsAtTheSetpointShown)
{
    ASSERT_NO_FATAL_FAILURE(StartDrive("movrix.drive"));
    ASSERT_NO_FATAL_FAILURE(kqtest::LeaveDriveRunningUnderPCControl(5, 39.4f, false));
    const Motor left = MotorNow();
    ASSERT_EQ(0, left.run) << emulator->Control("motor");
    ASSERT_EQ(1, left.remote);
    ASSERT_NO_FATAL_FAILURE(Connect());
    auto* onOff = ItemOf<ControlItemPCOnOff>(frame, 0xD005E);
    auto* setpoint = ItemOf<ControlItemPCSetpoint>(frame, 0xD005D);
    ASSERT_TRUE(onOff && setpoint);
    ASSERT_TRUE(
        Pump([&] { return ManualStatus() == "Manual" && onOff->GetManualOverrideBox()->GetValue(); }, 5000));
    ASSERT_TRUE(Pump([&] { return onOff->GetStartButton()->IsEnabled(); }, 3000));
    const double range = doc.GetParameterDouble(0xD005D, "limit_hi", 0.0);
    ASSERT_GT(range, 0.0);
    const double shown = setpoint->GetCurrentSetpoint();
    const bool ticked = setpoint->GetManualOverrideBox()->GetValue();
    // What the drive is sent for a setpoint: its value under override, else 0.
    const double shownPercent = ticked ? shown * 100.0 / range : 0.0;

    kqtest::Click(onOff->GetStartButton());
    const Motor running = WaitForMotor([](const Motor& m) { return m.run == 1; });
    ASSERT_EQ(1, running.run) << emulator->Control("motor");
    EXPECT_NEAR(shownPercent, running.setpoint, 0.01)
        << "the window shows " << shown << " Hz, " << (ticked ? "ticked" : "unticked") << "; the drive has "
        << emulator->Control("motor");
    // The motor has had time to reach a setpoint nobody sees.
    Pump([] { return false; }, 1500);
    EXPECT_NEAR(shownPercent * range / 100.0, MotorNow().frequency, 0.5) << emulator->Control("motor");
    EXPECT_TRUE(boxes.Boxes().empty());
}

namespace
{
class ManualControlOnTheSimulator : public kqtest::SimulatorTest
{
protected:
    void TearDown() override
    {
        windows.Close();
        document.reset();
    }
    static double Frequency() { return GetMovrixSimulator().GetFrequency(); }

    fake::ScopedAccessLevel access{3};
    kqtest::ExpectMessageBoxes boxes;
    std::unique_ptr<MovrixDeviceDocument> document;
    ControlWindows windows;
};
}

TEST_F(ManualControlOnTheSimulator, ManualControlTakesTheMotorOutOfItsCycleAndGivesItBack)
{
    ASSERT_TRUE(OpenSimulator(document));
    ASSERT_NO_FATAL_FAILURE(windows.Open(document.get()));
    ControlFrame* frame = windows.frame;
    auto* onOff = ItemOf<ControlItemPCOnOff>(frame, 0xD005E);
    auto* setpoint = ItemOf<ControlItemPCSetpoint>(frame, 0xD005D);
    auto* allOff = ItemOf<ControlItemPushButton>(frame, 0xD005C);
    ASSERT_TRUE(onOff && setpoint && allOff);
    ASSERT_TRUE(kqtest::RunEventsUntil([] { return std::abs(Frequency()) > 1.0; }, 20000)) << "the cycle runs";

    {
        WarningAnswer answer(true);
        kqtest::Click(onOff->GetManualOverrideBox());
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return onOff->GetManualOverrideBox()->GetValue(); }, 10000));
        EXPECT_EQ(1, answer.shown);
    }
    // Taken over: the motor stands, ready, until it is started.
    EXPECT_EQ(0.0, Frequency());
    EXPECT_EQ(2u, GetMovrixSimulator().GetDriveState());
    kqtest::Click(setpoint->GetManualOverrideBox());
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return setpoint->GetManualOverrideBox()->GetValue(); }));
    const double range = document->GetParameterDouble(0xD005D, "limit_hi", 0.0);
    ASSERT_GT(range, 10.0);
    TypeSetpoint(setpoint, "10");
    kqtest::Click(onOff->GetStartButton());
    // The motor goes to the setpoint and stays there, where the cycle would turn it round.
    double steady = -1.0;
    ASSERT_TRUE(kqtest::RunEventsUntil(
        [&] {
            const double now = Frequency();
            const bool same = now > 1.0 && now == steady;
            steady = now;
            return same;
        },
        15000))
        << Frequency();
    kqtest::SaveScreenshot(frame, "manual_control_simulator");
    kqtest::Click(onOff->GetStopButton());
    ASSERT_TRUE(kqtest::RunEventsUntil([] { return Frequency() == 0.0; }, 15000)) << Frequency();

    // All off: the cycle takes the motor again.
    kqtest::Click(allOff->GetButton());
    ASSERT_TRUE(kqtest::RunEventsUntil([] { return std::abs(Frequency()) > 1.0; }, 20000)) << "the cycle runs again";
    EXPECT_FALSE(onOff->GetManualOverrideBox()->GetValue());
    EXPECT_TRUE(boxes.Boxes().empty());
}

// A setpoint whose answer is still out when the thread stops (Disconnect, a
// dialog's pause) must not hold back the setpoints after it: the next one
// still reaches the drive, and the drive's answer is heard as it gave it.
TEST_F(ManualControlWithEmulator, ASetpointWhoseAnswerWasOutWhenTheThreadStoppedDoesNotHoldBackTheNextOne)
{
    ASSERT_NO_FATAL_FAILURE(Open("movrix.drive"));
    auto* onOff = ItemOf<ControlItemPCOnOff>(frame, 0xD005E);
    auto* setpoint = ItemOf<ControlItemPCSetpoint>(frame, 0xD005D);
    ASSERT_TRUE(onOff && setpoint);
    EXPECT_EQ(1, Override(onOff->GetManualOverrideBox(), true));
    EXPECT_EQ(0, Override(setpoint->GetManualOverrideBox(), true));
    ASSERT_TRUE(Pump([&] { return MotorNow().remote == 1 && setpoint->GetManualOverrideBox()->GetValue(); }));

    // '5' on the slider: half the range goes out; the drive has it, but its
    // answer is still queued when the thread stops and a new one starts.
    wxSlider* slider = setpoint->GetSlider();
    slider->SetFocus();
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return slider->HasFocus(); }));
    kqtest::PressKey('5');
    ASSERT_TRUE(AtTheDrive([](const Motor& m) { return std::abs(m.setpoint - 50.0) < 0.01; })) << MotorNow().setpoint;
    doc.StopCommunication();
    ASSERT_TRUE(doc.OpenConnection());
    ASSERT_TRUE(Pump([&] { return doc.IsLinkOnline(); }));

    // End on the slider: the whole range reaches the drive.
    slider->SetFocus();
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return slider->HasFocus(); }));
    kqtest::PressKey(WXK_END);
    EXPECT_NEAR(100.0, WaitForMotor([](const Motor& m) { return std::abs(m.setpoint - 100.0) < 0.01; }).setpoint,
                0.01);
    // The drive took the first setpoint: its answer, still queued when the
    // thread stopped, is heard as the drive gave it, with no false alarm.
    wxString told;
    for (const kqx::MessageBoxRequest& box : boxes.Boxes())
        told += box.message + "\n";
    EXPECT_FALSE(told.Contains("E211")) << told;
}
