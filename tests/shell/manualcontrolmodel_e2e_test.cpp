// Manual control held against its model: random sequences of the user's acts
// and the line's faults, done on the real program (a main frame with the
// cockpit and the Control view, its document and thread) and a drive of each
// family at the emulator (the first family, the second family's standard and
// E series). After each act, once the program has settled (bounded), the
// drive as the emulator tells it and the screen are held against what the
// model says the drive should hold: the motor runs only after Start with the
// on/off under the PC's override and no stop since; a stop the drive did not
// confirm is said once, a give-back at the link's return once, and no other
// box comes (a question at most once, none at the connect); while the link
// stands the view shows the overrides, Start and Stop and the setpoint as the
// model says and as the drive itself holds them. On a noisy line the program
// may lose an answer or the link: the act is held against the model of the
// way it went, told by what the program said.
//
// KQ_MODEL_CASES sequences of up to KQ_MODEL_STEPS acts run for each family
// (4 and 10 unless set); KQ_MODEL_SEED repeats a run, whose seed each family
// prints. A failing sequence is shrunk to the shortest one that still fails,
// for up to KQ_MODEL_SHRINK_SECONDS (200) from its first failure. An act that
// takes longer than KQ_MODEL_ACT_SECONDS (90) fails; one that hangs for twice
// that tells its seed and sequence and ends the process.
// tests/manualcontrol-mutants.sh breaks each rule of manual control in a copy
// of the program and tells which of these runs and rows catches it.
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/state.h>

#include "applicationtestsupport.h"
#include "common.wx/parameters/parameterkeys.h"
#include "control/controlitemerror.h"
#include "control/controlitempconoff.h"
#include "control/controlitempushbutton.h"
#include "control/controlitemtimer.h"
#include "control/controlitemwithled.h"
#include "core/documenttexts.h"
#include "core/parametererrortexts.h"
#include "core/parametertexts.h"
#include "parameters/accessparameterstexts.h"
#include "manualcontroldrive.h"
#include "manualcontrolmodel.h"
#include "manualcontrolwindows.h"
#include "shell/sidebarpanel.h"
#include "support/documentwait.h"
#include "support/manualcontrolids.h"

#include <wx/tglbtn.h>

#include <signal.h>
#include <wx/weakref.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <functional>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>

namespace
{
using shelltest::EmulatedDrive;
using shelltest::Family;
using shelltest::ItemOf;
using shelltest::ManualControlModel;
using Act = ManualControlModel::Act;
using namespace kqtest::manualcontrol;
using namespace kqx::ParamKey;

const uint32_t Input3Id = 0xD000D;
// The serial number of the other drive that answers at the address.
const char* const OtherSerial = "9999999999999";
const int ReadTimeoutMs = 60000;
const int WaitMs = shelltest::ManualControlWaitMs;
// What the drive and the program do within a second or two when all is well:
// a step that fails ends soon.
const int SoonMs = 10000;
// Answers of the emulator after an act, in which a start nobody asked for
// would have reached the drive: a few rounds of the program's polls.
const long SettleAnswers = 6;

int EnvNumber(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

// What the last failing act found: a shrinking cut short by its time budget
// tells the sequence without running it again.
std::string lastFailure;
// The run being done, as a hang tells it: its seed (or the written row).
std::string currentRun;

// The time an act may take: past it the dialogs that hold it are ended and
// the act fails, so that the sequence is shrunk as any other failing one.
int ActLimitSeconds()
{
    return EnvNumber("KQ_MODEL_ACT_SECONDS", 90);
}

// An act that hangs where no dialog can be ended (a wait outside any event
// loop) cannot fail and be shrunk: past twice its limit, the run, the act and
// the sequence so far are told on the error stream and the process ends.
class HangWatch
{
public:
    HangWatch(const std::string& act, const std::string& sequence)
        : m_thread([this, act, sequence] {
              std::unique_lock<std::mutex> lock(m_mutex);
              if (m_ended.wait_for(lock, std::chrono::seconds(2 * ActLimitSeconds()), [this] { return m_done; }))
                  return;
              std::cerr << "model test: the act " << act << " hangs after " << 2 * ActLimitSeconds() << " s\n  "
                        << currentRun << "\n  the sequence so far: " << sequence << std::endl;
              std::_Exit(4);
          })
    {
    }
    ~HangWatch()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_ended.notify_all();
        m_thread.join();
    }
    HangWatch(const HangWatch&) = delete;
    HangWatch& operator=(const HangWatch&) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_done = false;
    std::thread m_thread;
};

// How the user works a check box: a click, or Space with the keyboard on it.
enum class Hand
{
    Mouse,
    Space
};

// The program and the drive under test for one sequence: the emulator, the
// program started anew, the drive connected and read in the main frame,
// and the boxes that the program showed (each answered at once, as a user
// who reads and closes it).
class ModelProgram
{
public:
    explicit ModelProgram(Family family) : m_family(family)
    {
        folder = std::make_unique<kqtest::ScopedProgramFolder>(true);
        ports = std::make_unique<kqtest::ScopedPortsFolder>();
        drive = std::make_unique<EmulatedDrive>(family, *ports);
        m_previousResponder = kqx::SetMessageBoxResponder([this](const kqx::MessageBoxRequest& box) {
            // Write, with no value modified, asks whether to write them all:
            // the user who chose it wants them written.
            if (box.message == ParameterText::WriteValuesQuestion.GetText())
                return static_cast<int>(wxID_YES);
            // A question (save the values?) is answered as by a user who
            // keeps nothing; the warnings are what the checks count.
            if (!(box.style & kqx::MsgIconQuestion))
                boxes.push_back(box.message);
            else
                questions.push_back(box.message);
            return shelltest::AnswerKeepingNothing(box);
        });
        StartProgram();
    }
    ~ModelProgram()
    {
        application.reset();
        kqx::SetMessageBoxResponder(m_previousResponder);
    }
    ModelProgram(const ModelProgram&) = delete;
    ModelProgram& operator=(const ModelProgram&) = delete;

    void StartProgram()
    {
        document = nullptr;
        frame = nullptr;
        application.reset();
        application = std::make_unique<shelltest::ScopedApplication>();
        // Disconnect is offered from the OEM level on.
        shelltest::WriteAccessLevel(*application, 5);
        RC_ASSERT(application->Start());
        // The warning before manual control is continued (the program's start installs its dialog).
        m_warning.Install();
    }

    // The drive connected and read as a new document, its cockpit shown.
    void Connect()
    {
        std::string failed;
        Expect(TryConnect(failed), failed);
        ShowView(ManualControlModel::View::Cockpit);
    }
    // The same before the sequence's first act, where another program that
    // happens to try the port (a port list) does not fail the sequence: a
    // few tries.
    void ConnectAtStart()
    {
        std::string failed;
        for (int i = 0; i < 3 && !TryConnect(failed); ++i)
        {
            if (DocumentIsOpen())
                application->App().GetDocManager()->CloseDocument(document, true);
            kqtest::RunEventsUntil([] { return false; }, 1000);
            boxes.clear();
        }
        Expect(failed.empty(), failed);
        // A drive found as it should be is connected without a word.
        Expect(boxes.empty(), "no box comes at the connect");
        ShowView(ManualControlModel::View::Cockpit);
    }
    bool TryConnect(std::string& failed)
    {
        failed.clear();
        if (!shelltest::ConnectAsNewDocument(*application, drive->PortText(), document, frame, ReadTimeoutMs))
            failed = document ? "the drive is connected and read" : "a document is made for the drive";
        else if (!kqtest::ActivateAndWait(frame))
            failed = "the frame comes to the front";
        return failed.empty();
    }
    bool DocumentIsOpen() const { return document && kqtest::IsDocumentOpen(document); }
    // The document has lost its link, and so has the second window where it
    // is open: a short silence may fall between the second window's polls.
    bool SeesTheLineLost(const ManualControlModel& model) const
    {
        return !document->IsLinkOnline() && (!model.SecondWindowOpen() || !secondDocument->IsLinkOnline());
    }
    bool Linked() const { return DocumentIsOpen() && document->GetComThread() && document->IsLinkOnline(); }

    // The items of the view: the Control pane, or the cockpit.
    void ShowView(ManualControlModel::View view)
    {
        const bool cockpit = view == ManualControlModel::View::Cockpit;
        std::vector<ControlItem*> items;
        Expect(shelltest::ShowViewItems(frame, cockpit, items),
               cockpit ? "the cockpit shows" : "the Control view shows");
        onOff = ItemOf<ControlItemPCOnOff>(items, RemoteOnOffId);
        setpoint = ItemOf<ControlItemPCSetpoint>(items, PCSetpointId);
        allOff = ItemOf<ControlItemPushButton>(items, PushButtonId);
        input3 = ItemOf<ControlItemWithLed>(items, Input3Id);
        timer = nullptr;
        for (ControlItem* item : items)
            if (auto* found = dynamic_cast<ControlItemTimer*>(item))
                timer = found;
        itemsWindow = onOff;
        Expect(onOff && setpoint && allOff, "the view has the on/off, the setpoint and all off");
        Expect(view == ManualControlModel::View::ControlView || !FirstFamily() || (input3 && timer),
               "the cockpit has the timer of digital input 3");
    }

    // A check box worked by the hand; the box shows the new state.
    void Work(kqx::CheckBox* box, Hand hand)
    {
        Expect(box != nullptr, "the override box is there");
        const bool before = box->GetValue();
        if (hand == Hand::Mouse)
            kqtest::Click(box);
        else
        {
            box->GetCheckBox()->SetFocus();
            Expect(kqtest::RunEventsUntil([&] { return box->GetCheckBox()->HasFocus(); }, SoonMs),
                   "the box takes the keyboard");
            kqtest::PressKey(WXK_SPACE);
        }
        Expect(kqtest::RunEventsUntil([&] { return box->GetValue() != before; }, SoonMs), "the box follows the hand");
    }

    void Click(wxWindow* button, const char* what)
    {
        Expect(button && button->IsEnabled(), std::string(what) + " can be clicked");
        kqtest::Click(button);
    }

    // The side bar's error list, with its Reset.
    ControlItemError* SideBarErrors()
    {
        SideBarPanel* sideBar = frame->GetSideBar();
        auto* errors = sideBar ? dynamic_cast<ControlItemError*>(sideBar->GetErrorItem()) : nullptr;
        Expect(errors && errors->GetResetButton(), "the side bar has the errors and their Reset");
        return errors;
    }

    // The drive's run command, or its stimulated input 3 where that is the question.
    bool RunCommand() { return drive->HasRunCommand(); }
    bool InputOn() { return drive->Inputs() == "ok 4"; }

    void Expect(bool ok, const std::string& what)
    {
        if (!ok && std::getenv("KQ_MODEL_VERBOSE"))
            std::cout << "  failed: " << what << Boxes() << std::endl;
        if (!ok)
            lastFailure = "at " + act + ": " + what + Boxes();
        if (!ok)
            RC_FAIL("at " + act + ": " + what + " (drive: " + drive->Tell() +
                    (FirstFamily() ? ", inputs " + drive->Inputs() : "") + ")" + Boxes());
    }
    std::string Boxes() const
    {
        std::ostringstream text;
        for (const wxString& box : boxes)
            text << "\n  box \"" << box.utf8_str() << "\"";
        return text.str();
    }
    // A box that says the text comes (bounded).
    void ExpectSaid(const wxString& text, const std::string& what)
    {
        Expect(kqtest::RunEventsUntil([&] { return BoxesSaying(text) > 0; }, WaitMs), what);
    }
    int BoxesSaying(const wxString& text) const
    {
        return static_cast<int>(
            std::count_if(boxes.begin(), boxes.end(), [&](const wxString& box) { return box.Contains(text); }));
    }

    bool FirstFamily() const { return m_family == Family::Movrix; }

    Family m_family;
    std::unique_ptr<kqtest::ScopedProgramFolder> folder;
    std::unique_ptr<kqtest::ScopedPortsFolder> ports;
    std::unique_ptr<EmulatedDrive> drive;
    std::unique_ptr<shelltest::ScopedApplication> application;
    InverterDocument* document = nullptr;
    MainFrame* frame = nullptr;
    ControlItemPCOnOff* onOff = nullptr;
    ControlItemPCSetpoint* setpoint = nullptr;
    ControlItemPushButton* allOff = nullptr;
    ControlItemWithLed* input3 = nullptr;
    ControlItemTimer* timer = nullptr;
    // The items go with their view's window.
    wxWeakRef<wxWindow> itemsWindow;
    // What the drive should hold after the last act, as it went.
    ManualControlModel model{true};
    // The act being done, and its place in the sequence, as a failure names it.
    std::string act = "the connect";
    int acts = 0;
    // The acts done so far.
    std::string sequence;
    // The second window, with the other drive on the port.
    InverterDocument* secondDocument = nullptr;
    wxWeakRef<MainFrame> secondFrame;
    std::vector<wxString> boxes;
    // The questions asked during the act (each answered as above).
    std::vector<wxString> questions;

private:
    kqx::MessageBoxResponder m_previousResponder;
    shelltest::ControlWarningContinued m_warning;
};

using ModelCommand = rc::state::Command<ManualControlModel, ModelProgram>;

// One act of the user (or of the line), done on the program and checked.
class Step : public ModelCommand
{
public:
    Step(Act act, Act within = Act::Stop, double value = 0.0, Hand hand = Hand::Mouse)
        : m_act(act), m_within(within), m_value(value), m_hand(hand)
    {
    }

    void checkPreconditions(const ManualControlModel& model) const override;
    void apply(ManualControlModel& model) const override { model.Do(m_act, m_within, m_value); }
    void run(const ManualControlModel& before, ModelProgram& program) const override
    {
        std::ostringstream name;
        show(name);
        program.act = name.str() + " (act " + std::to_string(++program.acts) + ")";
        program.sequence += (program.sequence.empty() ? "" : ", ") + name.str();
        program.boxes.clear();
        program.questions.clear();
        const auto start = std::chrono::steady_clock::now();
        {
            HangWatch hang(program.act, program.sequence);
            shelltest::ModalWatchdog watchdog(ActLimitSeconds() * 1000);
            Do(before, program);
            std::string ended;
            for (const wxString& dialog : watchdog.Ended())
                ended += " \"" + dialog.ToStdString() + "\"";
            program.Expect(ended.empty(), "the act ends within " + std::to_string(ActLimitSeconds()) +
                                              " s: the dialogs that held it were ended:" + ended);
        }
        ManualControlModel after = before;
        if (m_act == Act::Noise)
        {
            const bool givenBack = program.BoxesSaying(DocumentText::GivenBackOnReturn.GetText()) > 0;
            const bool unconfirmed = program.BoxesSaying(DocumentText::StopNotConfirmed.GetText()) > 0;
            after.DoUnderNoise(m_within, givenBack, unconfirmed);
            if (std::getenv("KQ_MODEL_VERBOSE"))
                std::cout << "  under the noise: " << (givenBack ? "given back" : "not given back") << ", the stop "
                          << (unconfirmed ? "not confirmed" : "confirmed") << std::endl;
        }
        else if (m_act == Act::Silence && m_within == Act::TickOnOff)
        {
            // The second window's give-back is said as well.
            const int second = before.SecondRuns() ? 1 : 0;
            after.DoSilentTick(program.BoxesSaying(DocumentText::GivenBackOnReturn.GetText()) > second);
        }
        else
            apply(after);
        program.model = after;
        Check(after, program);
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
        const long seconds = static_cast<long>(ms / 1000);
        if (std::getenv("KQ_MODEL_VERBOSE"))
        {
            std::cout << "  ";
            show(std::cout);
            std::cout << " " << ms << " ms" << std::endl;
        }
        // Every act settles in bounded time.
        program.Expect(seconds < ActLimitSeconds(), "the act settled within " + std::to_string(ActLimitSeconds()) +
                                                        " s, not " + std::to_string(seconds) + " s");
    }
    Act GetAct() const { return m_act; }
    Act GetWithin() const { return m_within; }
    void show(std::ostream& out) const override
    {
        out << ManualControlModel::Name(m_act);
        if (m_act == Act::Silence || m_act == Act::Refusal || m_act == Act::Noise)
            out << "(" << ManualControlModel::Name(m_within) << ")";
        if (m_act == Act::TypeSetpoint)
            out << "(" << m_value << ")";
        if (m_hand == Hand::Space)
            out << "(Space)";
    }

private:
    void Do(const ManualControlModel& model, ModelProgram& program) const;
    void DoWithin(Act act, ModelProgram& program) const;
    void Check(const ManualControlModel& model, ModelProgram& program) const;

    Act m_act;
    Act m_within;
    double m_value;
    Hand m_hand;
};

// Device > Read everything (with the second family's list read) or Write
// (every value, as none is modified), as the menu sends it: the command
// returns when its dialogs have ended.
void Transfer(ModelProgram& program, bool read)
{
    shelltest::ModalWatchdog watchdog(ReadTimeoutMs / 2);
    wxCommandEvent command(wxEVT_MENU, read ? MainFrameId::ReadAll : MainFrameId::WriteValues);
    program.frame->ProcessWindowEvent(command);
    program.Expect(watchdog.Ended().empty(), "no dialog held the program until the test ended it");
}

// The drive refuses the PC's run and stop commands (the first family: the
// on/off's writes), or takes them again.
void Refuse(ModelProgram& program, bool refuse)
{
    EmulatedDrive& drive = *program.drive;
    if (program.FirstFamily())
    {
        program.Expect(drive.Control(refuse ? "fail 186 5" : "fail 186 off") == "ok",
                       refuse ? "the drive refuses" : "the drive takes commands again");
        return;
    }
    // A status the drive answers with: 5 is the library's own "no answer",
    // which tells of a lost link, not of a refusal.
    const std::string address = std::to_string(drive.Address());
    const std::string status = refuse ? " 4" : " off";
    program.Expect(drive.Control("fail " + address + " run" + status) == "ok" &&
                       drive.Control("fail " + address + " stop" + status) == "ok",
                   refuse ? "the drive refuses" : "the drive takes commands again");
}

void Step::DoWithin(Act act, ModelProgram& program) const
{
    switch (act)
    {
    case Act::Stop: program.Click(program.onOff->GetStopButton(), "Stop"); break;
    // Stop, and Read everything at the user's pace.
    case Act::ReadEverything:
        program.Click(program.onOff->GetStopButton(), "Stop");
        kqtest::RunEventsUntil([] { return false; }, 300);
        Transfer(program, true);
        break;
    case Act::AllOff: program.Click(program.allOff->GetButton(), "All off"); break;
    case Act::SwitchView: break;
    default: break;
    }
}

void Step::Do(const ManualControlModel& model, ModelProgram& program) const
{
    using View = ManualControlModel::View;
    EmulatedDrive& drive = *program.drive;
    switch (m_act)
    {
    case Act::TickOnOff:
    case Act::UntickOnOff: program.Work(program.onOff->GetManualOverrideBox(), m_hand); break;
    case Act::TickSetpoint:
    case Act::UntickSetpoint: program.Work(program.setpoint->GetManualOverrideBox(), m_hand); break;
    case Act::TickInput:
    case Act::UntickInput: program.Work(program.input3->GetManualOverrideBox(), m_hand); break;
    case Act::TypeSetpoint:
        shelltest::TypeSetpoint(program.setpoint, wxString::Format("%g", m_value));
        break;
    case Act::Start: program.Click(program.onOff->GetStartButton(), "Start"); break;
    case Act::Stop: program.Click(program.onOff->GetStopButton(), "Stop"); break;
    case Act::AllOff: program.Click(program.allOff->GetButton(), "All off"); break;
    case Act::InputStart:
        program.Click(program.timer->GetButton(TimerCountdown::Button::Start), "the timer's Start");
        break;
    case Act::InputStop:
        program.Click(program.timer->GetButton(TimerCountdown::Button::Stop), "the timer's Stop");
        break;
    case Act::SwitchView:
        program.ShowView(model.GetView() == View::Cockpit ? View::ControlView : View::Cockpit);
        break;
    case Act::ReadEverything:
    case Act::Write:
        Transfer(program, m_act == Act::ReadEverything);
        program.ShowView(model.GetView());
        break;
    case Act::Disconnect:
        program.Expect(kqtest::ChooseMenu(program.frame, {"Device", "Disconnect"}), "Device > Disconnect");
        program.Expect(kqtest::RunEventsUntil([&] { return !program.document->GetComThread(); }, SoonMs),
                       "the link ends");
        break;
    case Act::Connect:
        if (program.DocumentIsOpen())
        {
            // Device > Disconnect once more takes the link up again.
            program.Expect(kqtest::ChooseMenu(program.frame, {"Device", "Disconnect"}), "Device > Disconnect again");
            program.Expect(kqtest::RunEventsUntil([&] { return program.Linked(); }, WaitMs), "the link returns");
            program.ShowView(model.GetView());
        }
        else
        {
            // The program ended: the user starts it again.
            if (model.Ended())
                program.StartProgram();
            program.Connect();
        }
        break;
    // The program ends with its window: the close box, File > Exit, SIGTERM
    // (caught by the program, which ends every window).
    case Act::CloseBox:
    case Act::FileExit:
    case Act::Terminated:
        if (m_act == Act::CloseBox)
            program.frame->Close();
        else if (m_act == Act::FileExit)
            program.Expect(kqtest::ChooseMenu(program.frame, {"File", "Exit"}), "File > Exit");
        else
        {
            struct sigaction current = {};
            sigaction(SIGTERM, nullptr, &current);
            program.Expect(current.sa_handler != SIG_DFL && current.sa_handler != SIG_IGN, "SIGTERM is caught");
            raise(SIGTERM);
        }
        program.Expect(kqtest::RunEventsUntil([&] { return !program.DocumentIsOpen(); }, WaitMs),
                       "the document closes with the program");
        break;
    case Act::Close:
        // A document that handed its port over to another drive's is closed
        // from the File menu.
        if (model.Lost())
            program.Expect(kqtest::ChooseMenu(program.frame, {"File", "Close"}), "File > Close");
        else
            program.Expect(kqtest::ChooseMenu(program.frame, {"Device", "Close"}), "Device > Close");
        program.Expect(kqtest::RunEventsUntil([&] { return !program.DocumentIsOpen(); }, WaitMs),
                       "the document closes");
        break;
    case Act::Silence:
        program.Expect(drive.Control("silence on") == "ok", "silence on");
        program.Expect(kqtest::RunEventsUntil([&] { return program.SeesTheLineLost(model); }, WaitMs),
                       "the program sees the link lost");
        if (m_within == Act::SwitchView)
            program.ShowView(model.GetView() == View::Cockpit ? View::ControlView : View::Cockpit);
        else if (m_within == Act::Refusal)
            Refuse(program, true);
        else if (m_within == Act::Start)
            program.Click(program.onOff->GetStartButton(), "Start");
        else if (m_within == Act::TickOnOff)
            program.Work(program.onOff->GetManualOverrideBox(), m_hand);
        else
            DoWithin(m_within, program);
        // What the user did reached nothing, and was said where the PC held the drive.
        if (m_within == Act::Stop || (m_within == Act::AllOff && model.Holds()))
            program.ExpectSaid(DocumentText::StopNotConfirmed.GetText(), "the unconfirmed stop is said");
        program.Expect(drive.Control("silence off") == "ok", "silence off");
        program.Expect(kqtest::RunEventsUntil([&] { return program.document->IsLinkOnline(); }, WaitMs),
                       "the link returns");
        if (m_within == Act::Refusal)
        {
            // The give-back that met the refusal is said unconfirmed; the
            // drive takes commands again only then.
            if (model.Holds())
                program.ExpectSaid(DocumentText::StopNotConfirmed.GetText(), "the refused give-back is said");
            Refuse(program, false);
        }
        else if (model.Holds())
            program.ExpectSaid(DocumentText::GivenBackOnReturn.GetText(), "the give-back is said");
        break;
    case Act::Restart:
        program.Expect(drive.Restart(), "the drive starts again");
        // The program has found the drive again once it asks the new one
        // its questions over the link taken up anew.
        program.Expect(kqtest::RunEventsUntil(
                           [&] { return program.document->IsLinkOnline() && drive.Answers() >= SettleAnswers; },
                           WaitMs),
                       "the link returns to the drive started again");
        if (model.Holds())
            program.ExpectSaid(DocumentText::GivenBackOnReturn.GetText(), "the give-back is said");
        break;
    case Act::Unplug:
        program.Expect(drive.Control("unplug") == "ok", "the cable is pulled");
        program.Expect(kqtest::RunEventsUntil([&] { return program.SeesTheLineLost(model); }, WaitMs),
                       "the program sees the link lost");
        program.Expect(drive.Restart(), "the cable is plugged in again");
        program.Expect(kqtest::RunEventsUntil(
                           [&] { return program.document->IsLinkOnline() && drive.Answers() >= SettleAnswers; },
                           WaitMs),
                       "the link returns to the drive plugged in again");
        if (model.Holds())
            program.ExpectSaid(DocumentText::GivenBackOnReturn.GetText(), "the give-back is said");
        break;
    case Act::Refusal:
        Refuse(program, true);
        if (m_within == Act::Start)
        {
            const size_t before = program.boxes.size();
            program.Click(program.onOff->GetStartButton(), "Start");
            program.Expect(kqtest::RunEventsUntil([&] { return program.boxes.size() > before; }, WaitMs),
                           "the refusal is said");
        }
        else
        {
            DoWithin(m_within, program);
            program.ExpectSaid(DocumentText::StopNotConfirmed.GetText(), "the refused stop is said");
        }
        Refuse(program, false);
        break;
    // The side bar's error list grows with the fault and shrinks with its
    // reset: the act ends once it has, as the user's next click aims at the
    // window laid out anew.
    case Act::Fault: {
        program.Expect(drive.Trip(), "the drive trips");
        ControlItemError* errors = program.SideBarErrors();
        program.Expect(kqtest::RunEventsUntil([&] { return errors->GetErrorCount() > 0; }, SoonMs),
                       "the side bar shows the fault");
        break;
    }
    case Act::Reset: {
        ControlItemError* errors = program.SideBarErrors();
        program.Expect(kqtest::RunEventsUntil([&] { return errors->GetResetButton()->IsEnabled(); }, SoonMs),
                       "Reset is offered for the fault");
        program.Click(errors->GetResetButton(), "Reset");
        program.Expect(kqtest::RunEventsUntil([&] { return errors->GetErrorCount() == 0; }, SoonMs),
                       "the side bar shows no fault");
        break;
    }
    case Act::OtherDrive: {
        const std::string own = program.document->GetLinkSerialNumber().ToStdString();
        program.Expect(drive.Control("silence on") == "ok", "silence on");
        program.Expect(kqtest::RunEventsUntil([&] { return program.SeesTheLineLost(model); }, WaitMs),
                       "the program sees the link lost");
        program.Expect(drive.ChangeSerialNumber(OtherSerial), "another drive at the address");
        program.Expect(drive.Control("silence off") == "ok", "silence off");
        const auto other = [&]() -> kqx::DocFrame* {
            for (kqx::DocFrame* open : kqx::DocFrame::GetFrameList())
                if (auto* document = wxDynamicCast(open->GetDocument(), InverterDocument);
                    document && document != program.document && document != program.secondDocument &&
                    document->GetState() == InverterDocument::StateReady)
                    return open;
            return nullptr;
        };
        program.Expect(kqtest::RunEventsUntil([&] { return other() && !program.document->GetComThread(); },
                                              ReadTimeoutMs),
                       "the other drive opens in a window of its own, and the document lets its link go");
        program.ExpectSaid(OtherSerial, "the other drive is named");
        // The user closes the other drive's window, and puts the drive back.
        wxWeakRef<wxWindow> otherWindow(other());
        otherWindow->Close();
        program.Expect(kqtest::RunEventsUntil([&] { return !otherWindow; }, WaitMs), "the other window closes");
        program.Expect(drive.ChangeSerialNumber(own), "the drive back at its address");
        program.Expect(kqtest::ActivateAndWait(program.frame), "the frame comes to the front");
        break;
    }
    case Act::SecondWindow: {
        MainFrame* frame = nullptr;
        program.Expect(shelltest::ConnectAsNewDocument(*program.application, drive.OtherPortText(),
                                                       program.secondDocument, frame, ReadTimeoutMs),
                       "the other drive on the port opens in a second window");
        program.secondFrame = frame;
        program.Expect(kqtest::ActivateAndWait(frame), "the second window comes to the front");
        // Its motor run from its Control view: the on/off ticked, Start.
        std::vector<ControlItem*> items;
        program.Expect(shelltest::ShowViewItems(frame, false, items), "the second window's Control view shows");
        auto* onOff = ItemOf<ControlItemPCOnOff>(items, RemoteOnOffId);
        program.Expect(onOff != nullptr, "the second window has the on/off");
        program.Work(onOff->GetManualOverrideBox(), Hand::Mouse);
        program.Expect(kqtest::RunEventsUntil([&] { return onOff->GetStartButton()->IsEnabled(); }, SoonMs),
                       "the second window offers Start");
        program.Click(onOff->GetStartButton(), "the second window's Start");
        program.Expect(kqtest::RunEventsUntil([&] { return drive.OtherHasRunCommand(); }, SoonMs),
                       "the second window's drive runs");
        program.Expect(kqtest::ActivateAndWait(program.frame), "the first window comes to the front");
        break;
    }
    case Act::Noise: {
        const long from = drive.Answers();
        program.Expect(drive.Control("corrupt 6") == "ok", "the line spoils answers");
        DoWithin(m_within, program);
        program.Expect(kqtest::RunEventsUntil([&] { return drive.Answers() >= from + 6; }, WaitMs),
                       "the spoiled answers go");
        program.Expect(drive.Control("corrupt 0") == "ok", "the line is clean again");
        // The program has settled once the link stands over a few rounds of
        // its polls: a link lost meanwhile has returned and given the drive back.
        program.Expect(kqtest::RunEventsUntil([&] { return program.document->IsLinkOnline(); }, WaitMs),
                       "the link stands again");
        const long settled = drive.Answers();
        const auto polled = [&] {
            return program.document->IsLinkOnline() && drive.Answers() >= settled + SettleAnswers;
        };
        program.Expect(kqtest::RunEventsUntil(polled, WaitMs), "the link stands over a few polls");
        program.ShowView(model.GetView());
        break;
    }
    case Act::CloseSecondWindow:
        program.secondFrame->Close();
        program.Expect(kqtest::RunEventsUntil([&] { return !program.secondFrame; }, WaitMs),
                       "the second window closes");
        program.secondDocument = nullptr;
        if (program.frame && program.DocumentIsOpen())
            program.Expect(kqtest::ActivateAndWait(program.frame), "the first window comes to the front");
        break;
    }
    // The line's fault reached the second window too: it takes up its link
    // again in its own time, and gives its drive back.
    if (model.SecondWindowOpen() &&
        (m_act == Act::Silence || m_act == Act::Restart || m_act == Act::Unplug || m_act == Act::OtherDrive))
    {
        const bool back = kqtest::RunEventsUntil(
            [&] { return program.secondDocument->IsLinkOnline() && !drive.OtherHasRunCommand(); }, WaitMs);
        program.Expect(back, std::string("the second window reaches its drive again and gives it back (link ") +
                                 (program.secondDocument->IsLinkOnline() ? "up" : "down") + ", its drive " +
                                 drive.OtherStatus() + ")");
    }
    kqtest::FlushEvents();
}

void Step::Check(const ManualControlModel& model, ModelProgram& program) const
{
    EmulatedDrive& drive = *program.drive;
    // The drive comes to hold what the model says, and holds it over a few
    // rounds of the program's polls: nothing starts without Start.
    const auto agrees = [&] {
        return program.RunCommand() == model.Runs() && drive.Faulted() == model.Faulted() &&
               (!model.SecondWindowOpen() || drive.OtherHasRunCommand() == model.SecondRuns()) &&
               (!program.FirstFamily() || program.InputOn() == model.InputOn());
    };
    std::string holds = std::string("the drive has ") + (model.Runs() ? "a" : "no") + " run command" +
                        (model.InputOn() ? " and input 3 on" : "") + (model.Faulted() ? ", a fault" : ", no fault");
    if (model.SecondWindowOpen())
        holds += model.SecondRuns() ? ", the other a run command" : ", the other none";
    program.Expect(kqtest::RunEventsUntil(agrees, SoonMs), holds);
    const long from = drive.Answers();
    const bool linked = program.Linked();
    kqtest::RunEventsUntil([&] { return !agrees() || !linked || drive.Answers() >= from + SettleAnswers; },
                           SoonMs);
    program.Expect(agrees(), "the drive keeps what it should hold");

    // The boxes: an unconfirmed stop said once, a give-back once, nothing else.
    const int notConfirmed = program.BoxesSaying(DocumentText::StopNotConfirmed.GetText());
    const int givenBack = program.BoxesSaying(DocumentText::GivenBackOnReturn.GetText());
    const int otherDrive = program.BoxesSaying(OtherSerial);
    program.Expect(notConfirmed == model.NotConfirmedSaid(),
                   "the unconfirmed stop is said " + std::to_string(model.NotConfirmedSaid()) + " times, not " +
                       std::to_string(notConfirmed));
    program.Expect(givenBack == model.GivenBackSaid(), "the give-back is said " +
                                                           std::to_string(model.GivenBackSaid()) + " times, not " +
                                                           std::to_string(givenBack));
    program.Expect(otherDrive == model.OtherDriveSaid(), "the other drive is named " +
                                                             std::to_string(model.OtherDriveSaid()) + " times, not " +
                                                             std::to_string(otherDrive));
    // On a noisy or silent line a command whose answer was lost (code 8),
    // with nothing to stop, and a read that failed may each be reported, once.
    int noiseReports = 0;
    if (m_act == Act::Noise || m_act == Act::Silence)
    {
        // The text after the number and the caller's prefix ("$1").
        const wxString unanswered = FindParameterErrorText(8)->GetText().AfterFirst('$').AfterFirst(' ');
        const wxString readFailed = AccessParametersText::ReadParameterListFailed.GetText().BeforeFirst('\n');
        const auto reports = [&](const wxString& box, const wxString& text) {
            return box.Contains(text) && !box.Contains(DocumentText::StopNotConfirmed.GetText());
        };
        for (const wxString& text : {unanswered, readFailed})
        {
            const int said = static_cast<int>(std::count_if(program.boxes.begin(), program.boxes.end(),
                                                            [&](const wxString& box) { return reports(box, text); }));
            program.Expect(said <= 1, "\"" + text.ToStdString() + "\" is said " + std::to_string(said) + " times");
        }
        // A failed read tells the answer it lacked in the same box.
        const auto report = [&](const wxString& box) { return reports(box, unanswered) || reports(box, readFailed); };
        noiseReports = static_cast<int>(std::count_if(program.boxes.begin(), program.boxes.end(), report));
    }
    // The drive's refusal of a Start is said once, as its error.
    const int refusals = static_cast<int>(program.boxes.size()) - notConfirmed - givenBack - otherDrive - noiseReports;
    if (model.RefusalSaid() > 0)
        program.Expect(refusals == model.RefusalSaid(), "the refusal is said " +
                                                            std::to_string(model.RefusalSaid()) + " times, not " +
                                                            std::to_string(refusals));
    program.Expect(static_cast<int>(program.boxes.size()) ==
                       notConfirmed + givenBack + otherDrive + noiseReports + model.RefusalSaid(),
                   "no other box comes");
    // A question is asked once where it is asked at all; whether to write
    // every value only at Write.
    for (const wxString& question : program.questions)
    {
        const auto asked = std::count(program.questions.begin(), program.questions.end(), question);
        program.Expect(asked == 1, "the question \"" + question.ToStdString() + "\" is asked " +
                                       std::to_string(asked) + " times");
        program.Expect(m_act == Act::Write || question != ParameterText::WriteValuesQuestion.GetText(),
                       "whether to write every value is asked only at Write");
    }
    if (std::getenv("KQ_MODEL_VERBOSE"))
        for (const wxString& question : program.questions)
            std::cout << "  asked: " << question.utf8_str() << std::endl;

    // The second window reaches its drive whatever the line did, and shows
    // whose the drive is.
    if (model.SecondWindowOpen())
    {
        program.Expect(program.secondFrame != nullptr, "the second window is open");
        program.Expect(kqtest::RunEventsUntil(
                           [&] {
                               return program.secondDocument->IsLinkOnline() &&
                                      (shelltest::ManualShown(program.secondFrame) == "Manual") == model.SecondRuns();
                           },
                           WaitMs),
                       "the second window reaches its drive and shows it " +
                           std::string(model.SecondRuns() ? "under" : "not under") + " manual control");
    }

    if (!model.Open())
    {
        program.Expect(!program.DocumentIsOpen(), "the document is closed");
        return;
    }
    if (!model.Linked())
    {
        program.Expect(!program.Linked(), "the link is down");
        return;
    }
    program.Expect(program.Linked(), "the link stands");
    program.Expect(program.itemsWindow != nullptr, "the view's items live");
    // The screen shows what the drive holds within a refresh.
    std::string differs;
    const auto shows = [&] {
        std::ostringstream what;
        if (program.onOff->GetManualOverrideBox()->GetValue() != model.OnOffOverridden())
            what << " on/off override " << program.onOff->GetManualOverrideBox()->GetValue();
        if (program.setpoint->GetManualOverrideBox()->GetValue() != model.SetpointOverridden())
            what << " setpoint override " << program.setpoint->GetManualOverrideBox()->GetValue();
        if (program.input3 && program.input3->GetManualOverrideBox()->GetValue() != model.InputOverridden())
            what << " input override " << program.input3->GetManualOverrideBox()->GetValue();
        if (program.onOff->GetStartButton()->GetValue() != model.Runs())
            what << " Start pressed " << program.onOff->GetStartButton()->GetValue();
        if (model.OnOffOverridden() && !model.Owed() &&
            (program.onOff->GetStartButton()->IsEnabled() == model.Runs() ||
             program.onOff->GetStopButton()->IsEnabled() != model.Runs()))
            what << " Start enabled " << program.onOff->GetStartButton()->IsEnabled() << " Stop enabled "
                 << program.onOff->GetStopButton()->IsEnabled();
        if (model.SetpointKnown() && program.setpoint->GetCurrentSetpoint() != model.Setpoint())
            what << " setpoint " << program.setpoint->GetCurrentSetpoint();
        if ((shelltest::ManualShown(program.frame) == "Manual") != model.Holds())
            what << " status \"" << shelltest::ManualShown(program.frame).utf8_str() << "\"";
        // The screen against the drive itself: Start shows its run command;
        // the first family's on/off override and the PC's setpoint (per cent
        // of its 50 Hz) show what the drive holds.
        const bool running = drive.HasRunCommand();
        if (program.onOff->GetStartButton()->GetValue() != running)
            what << " Start pressed " << program.onOff->GetStartButton()->GetValue() << " at a drive with run "
                 << running;
        if (program.FirstFamily())
        {
            const std::string motor = drive.Tell();
            const bool remote = shelltest::NumberAfter(motor, "remote", -1) == 1;
            if (program.onOff->GetManualOverrideBox()->GetValue() != remote)
                what << " on/off override " << program.onOff->GetManualOverrideBox()->GetValue()
                     << " at a drive with remote " << remote;
            const double hertz = shelltest::NumberAfter(motor, "setpoint", -1.0) * 50.0 / 100.0;
            if (model.SetpointKnown() && std::abs(hertz - program.setpoint->GetCurrentSetpoint()) > 0.05)
                what << " setpoint " << program.setpoint->GetCurrentSetpoint() << " at a drive with " << hertz
                     << " Hz";
        }
        differs = what.str();
        return differs.empty();
    };
    const bool shown = kqtest::RunEventsUntil(shows, SoonMs);
    program.Expect(shown, "the screen shows what the drive holds:" + differs);
    if (!program.FirstFamily() && model.SetpointKnown())
    {
        program.Expect(std::abs(drive.HeldSetpoint() - model.Setpoint()) < 0.05,
                       "the drive holds the setpoint typed");
    }
}

// The acts that the generator offers, each with its variants; the model
// keeps those that the user can do at the moment.
std::vector<std::shared_ptr<const ModelCommand>> EveryAct()
{
    std::vector<std::shared_ptr<const ModelCommand>> acts;
    const auto add = [&](Act act, Act within = Act::Stop, double value = 0.0, Hand hand = Hand::Mouse) {
        acts.push_back(std::make_shared<Step>(act, within, value, hand));
    };
    for (Hand hand : {Hand::Mouse, Hand::Space})
        for (Act act : {Act::TickOnOff, Act::UntickOnOff, Act::TickSetpoint, Act::UntickSetpoint, Act::TickInput,
                        Act::UntickInput})
            add(act, Act::Stop, 0.0, hand);
    // The acts that decide the motor, and the faults that meet them, come
    // more often: the generator picks among the acts offered at the moment.
    for (int i = 0; i < 6; ++i)
    {
        add(Act::Start);
        add(Act::Stop);
    }
    for (int i = 0; i < 2; ++i)
    {
        add(Act::AllOff);
        for (Hand hand : {Hand::Mouse, Hand::Space})
            add(Act::UntickOnOff, Act::Stop, 0.0, hand);
    }
    for (int i = 0; i < 2; ++i)
    {
        add(Act::Refusal, Act::Stop);
        add(Act::Silence, Act::Stop);
    }
    for (double value : {15.0, 30.0})
        add(Act::TypeSetpoint, Act::Stop, value);
    add(Act::AllOff);
    add(Act::InputStart);
    add(Act::InputStop);
    add(Act::SwitchView);
    add(Act::SwitchView);
    add(Act::ReadEverything);
    add(Act::Write);
    add(Act::Disconnect);
    add(Act::Connect);
    add(Act::Close);
    add(Act::Restart);
    add(Act::Unplug);
    add(Act::CloseBox);
    add(Act::FileExit);
    add(Act::Terminated);
    add(Act::Fault);
    add(Act::Reset);
    add(Act::Reset);
    add(Act::OtherDrive);
    add(Act::SecondWindow);
    add(Act::CloseSecondWindow);
    for (Act within : {Act::Stop, Act::AllOff, Act::SwitchView, Act::Refusal, Act::Start})
        add(Act::Silence, within);
    for (Hand hand : {Hand::Mouse, Hand::Space})
        add(Act::Silence, Act::TickOnOff, 0.0, hand);
    for (Act within : {Act::Stop, Act::AllOff, Act::Start})
        add(Act::Refusal, within);
    // The all-off refused, with the screen shown after it: the override
    // shows what the drive still holds (its rows below catch what the
    // sequences meet too rarely).
    add(Act::Refusal, Act::AllOff);
    for (Act within : {Act::Stop, Act::AllOff, Act::ReadEverything})
        add(Act::Noise, within);
    return acts;
}

using Commands = std::vector<std::shared_ptr<const ModelCommand>>;

bool Generated(const ModelCommand& command, const ManualControlModel& model);
// The sequences run are written rows (else RapidCheck's, generated or shrunk).
bool writtenRows = false;

// What the model offers; a sequence that RapidCheck generates or shrinks
// keeps to the acts it takes now, a written row does not.
void Step::checkPreconditions(const ManualControlModel& model) const
{
    RC_PRE(model.Offers(m_act, m_within));
    RC_PRE(writtenRows || Generated(*this, model));
}

// The generator's act is one the sequences take now: every act is. A fault
// the model finds and that is not mended yet keeps its act out here, with its
// row disabled, so that the sequences go on finding the others.
bool Generated(const ModelCommand& /*command*/, const ManualControlModel& /*model*/)
{
    return true;
}

// The sequence's acts, each held against the model as the act went: the
// line's noise can take the program more than one way. An act that the way
// taken made impossible (the generator assumed the clean line's) is left
// out of a generated sequence; in a sequence written down it is a mistake.
void RunAll(const Commands& commands, ManualControlModel model, ModelProgram& program, bool written)
{
    for (const auto& command : commands)
    {
        if (!rc::state::isValidCommand(*command, model))
        {
            std::ostringstream act;
            command->show(act);
            program.Expect(!written, "the sequence's act " + act.str() + " is one the user can do then");
            continue;
        }
        command->run(model, program);
        model = program.model;
    }
}

// Each sequence that `sequence` gives runs on a program started anew, against
// the model from its start; a failure names the sequence (shrunk where
// RapidCheck generated it) and the seed.
void CheckSequences(Family family, const rc::detail::TestParams& params, const std::function<Commands()>& sequence,
                    bool written = false)
{
    const bool first = family == Family::Movrix;
    writtenRows = written;
    rc::detail::TestMetadata metadata;
    metadata.id = testing::UnitTest::GetInstance()->current_test_info()->name();
    metadata.description = metadata.id;
    // Shrinking runs the program once for each shorter sequence it tries: on
    // a loaded machine that can outlast the test's time. Past the budget,
    // counted from the first failure, a sequence is not run any more: the
    // shortest failing one found so far is the one told, as it stands, and
    // the report says how many shorter ones were left untried.
    const auto budget = std::chrono::seconds(EnvNumber("KQ_MODEL_SHRINK_SECONDS", 200));
    std::chrono::steady_clock::time_point firstFailure;
    int untried = 0;
    // A sequence has failed (set while one runs; a run that passes puts it back).
    bool failed = false;
    const auto result = rc::detail::checkTestable(
        [&] {
            const Commands commands = sequence();
            if (failed && std::chrono::steady_clock::now() - firstFailure > budget)
            {
                ++untried;
                return;
            }
            const bool failedBefore = failed;
            if (!failed)
                firstFailure = std::chrono::steady_clock::now();
            failed = true;
            ModelProgram program(family);
            const auto connecting = std::chrono::steady_clock::now();
            program.ConnectAtStart();
            if (std::getenv("KQ_MODEL_VERBOSE"))
                std::cout << "sequence of " << commands.size() << ", connected in "
                          << std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - connecting)
                                 .count()
                          << " ms" << std::endl;
            RunAll(commands, ManualControlModel(first), program, written);
            failed = failedBefore;
        },
        metadata, params);
    if (!result.template is<rc::detail::SuccessResult>())
    {
        std::ostringstream text;
        rc::detail::printResultMessage(result, text);
        if (untried > 0)
            text << "\nthe shrinking's budget of " << budget.count() << " s was spent: the sequence is told as it "
                 << "stood, " << untried << " shorter ones were not tried";
        ADD_FAILURE() << text.str() << "\nlast failure: " << lastFailure << "\nseed " << params.seed;
    }
}

// Random sequences of the acts that the model offers, as many and as long as
// the environment asks.
void RunSequences(Family family)
{
    const int cases = EnvNumber("KQ_MODEL_CASES", 4);
    const int steps = EnvNumber("KQ_MODEL_STEPS", 10);
    // The seeds printed go beyond an int.
    const char* given = std::getenv("KQ_MODEL_SEED");
    uint64_t seed = given && *given ? std::strtoull(given, nullptr, 10) : 0;
    if (seed == 0)
        seed = std::random_device()() | 1u;
    std::cout << "model test: seed " << seed << " (KQ_MODEL_SEED), " << cases << " sequences of up to " << steps
              << " acts" << std::endl;
    testing::Test::RecordProperty("seed", std::to_string(seed));

    const Commands acts = EveryAct();
    const ManualControlModel initial(family == Family::Movrix);
    rc::detail::TestParams params;
    params.seed = seed;
    currentRun = "seed " + std::to_string(seed) + " (KQ_MODEL_SEED)";
    params.maxSuccess = cases;
    params.maxSize = steps;
    CheckSequences(family, params, [&] {
        return *rc::gen::resize(steps, rc::state::gen::commands(initial, [&](const ManualControlModel& model) {
            Commands offered;
            for (const auto& act : acts)
                if (rc::state::isValidCommand(*act, model) && Generated(*act, model))
                    offered.push_back(act);
            return rc::gen::elementOf(offered);
        }));
    });
}

TEST(ManualControlModel, FirstFamily)
{
    RunSequences(Family::Movrix);
}

TEST(ManualControlModel, SecondFamilyStandard)
{
    RunSequences(Family::Nubraxo);
}

TEST(ManualControlModel, SecondFamilyESeries)
{
    RunSequences(Family::NubraxoE);
}

// The shortest sequences that the random ones found failing, each a row of its own.
struct FoundSequence
{
    const char* name;
    Family family;
    std::vector<Step> steps;
};

void PrintTo(const FoundSequence& row, std::ostream* out)
{
    *out << row.name;
}

const FoundSequence Found[] = {
    // The Disconnect tick of the frame outlived the drive closed while disconnected.
    {"FirstFamilyDisconnectAfterADriveClosedWhileDisconnected",
     Family::Movrix,
     {{Act::Disconnect}, {Act::Close}, {Act::Connect}, {Act::Disconnect}}},
    // Start and Stop follow the drive once a stop that the silent drive did
    // not hear has ended in the drive given back.
    {"FirstFamilyTogglesAfterAStopTheSilentDriveDidNotHear",
     Family::Movrix,
     {{Act::TickOnOff}, {Act::Start}, {Act::Silence, Act::Stop}, {Act::TickSetpoint}, {Act::TickOnOff}}},
    // A Disconnect after an all-off the drive refused sends the stop again:
    // with no override left, clearing them had sent nothing.
    {"SecondFamilyDisconnectAfterARefusedAllOff",
     Family::Nubraxo,
     {{Act::TickSetpoint}, {Act::TickOnOff}, {Act::UntickOnOff}, {Act::Refusal, Act::AllOff}, {Act::Disconnect}}},
    // A Stop the drive refuses leaves its motor running: the on/off shows it
    // so and offers the Stop again, which the drive then takes.
    {"FirstFamilyRefusedStop", Family::Movrix, {{Act::TickOnOff}, {Act::Start}, {Act::Refusal, Act::Stop}, {Act::Stop}}},
    {"SecondFamilyRefusedStop", Family::Nubraxo, {{Act::TickOnOff}, {Act::Start}, {Act::Refusal, Act::Stop}, {Act::Stop}}},
    {"ESeriesRefusedStop", Family::NubraxoE, {{Act::TickOnOff}, {Act::Start}, {Act::Refusal, Act::Stop}, {Act::Stop}}},
    // An all-off with nothing held is sent for good measure: unheard, it
    // owes nothing and says nothing of a stop or a give-back.
    {"FirstFamilyAllOffWithNothingHeldUnheard", Family::Movrix,
     {{Act::TickOnOff}, {Act::UntickOnOff}, {Act::Silence, Act::AllOff}}},
    {"SecondFamilyAllOffWithNothingHeldUnheard", Family::Nubraxo,
     {{Act::TickOnOff}, {Act::UntickOnOff}, {Act::Silence, Act::AllOff}}},
    // A Start without the on/off under the PC's override is not kept for a
    // later tick: the tick starts nothing.
    {"FirstFamilyStartWithoutTheOverride", Family::Movrix, {{Act::Start}, {Act::TickOnOff}}},
    {"SecondFamilyStartWithoutTheOverride", Family::Nubraxo, {{Act::Start}, {Act::TickOnOff}}},
    // An all-off the drive refused leaves its motor running: the on/off
    // shows the override it still holds, whatever the all-off's answer.
    {"FirstFamilyRefusedAllOff", Family::Movrix, {{Act::TickOnOff}, {Act::Start}, {Act::Refusal, Act::AllOff}}},
    {"SecondFamilyRefusedAllOff", Family::Nubraxo, {{Act::TickOnOff}, {Act::Start}, {Act::Refusal, Act::AllOff}}},
    // A give-back that the drive refuses when the link returns is said
    // unconfirmed and stays owed; the drive runs on until the All off.
    {"FirstFamilyRefusedGiveBackAtTheLinksReturn", Family::Movrix,
     {{Act::TickSetpoint}, {Act::TickOnOff}, {Act::Start}, {Act::Silence, Act::Refusal}, {Act::AllOff}}},
    {"SecondFamilyRefusedGiveBackAtTheLinksReturn", Family::Nubraxo,
     {{Act::TickSetpoint}, {Act::TickOnOff}, {Act::Start}, {Act::Silence, Act::Refusal}, {Act::AllOff}}},
    {"ESeriesRefusedGiveBackAtTheLinksReturn", Family::NubraxoE,
     {{Act::TickSetpoint}, {Act::TickOnOff}, {Act::Start}, {Act::Silence, Act::Refusal}, {Act::AllOff}}},
    // The on/off ticked while the line is silent, with the other drive on the
    // port run from a second window and nothing else held: the port is open,
    // so no "Communication port not available!", and no stop is said
    // unconfirmed for a tick that sent none.
    {"SecondFamilyTickLostBesideASecondWindow", Family::Nubraxo,
     {{Act::SecondWindow}, {Act::Silence, Act::TickOnOff}}},
    // All off while the line is silent, the first window holding nothing and
    // the second one running its drive: nothing was held or owed, so nothing
    // is said, least of all that the open port is not available.
    {"SecondFamilyAllOffWithNothingHeldBesideASecondWindow", Family::Nubraxo,
     {{Act::SecondWindow}, {Act::Silence, Act::AllOff}}},
    // SIGTERM while the drive, once under the PC's override, is disconnected
    // (given back at the Disconnect): nothing is held or owed, so no stop is
    // said unconfirmed (the half-hour run, seed 2377041283, shrunk to these acts).
    {"FirstFamilyTerminatedWhileDisconnected", Family::Movrix,
     {{Act::TickOnOff}, {Act::Disconnect}, {Act::Terminated}}},
    // A Start that the drive refuses leaves its motor standing: the on/off
    // shows it standing, with only Start offered.
    {"FirstFamilyRefusedStart", Family::Movrix, {{Act::TickOnOff}, {Act::Refusal, Act::Start}, {Act::Start}}},
    {"SecondFamilyRefusedStart", Family::Nubraxo, {{Act::TickOnOff}, {Act::Refusal, Act::Start}, {Act::Start}}},
    // The input that the cockpit's timer switched on stays on while the
    // Control view is shown, and goes off with the cockpit's new timer.
    {"FirstFamilyTimerInputOverAViewSwitch",
     Family::Movrix,
     {{Act::TickInput}, {Act::InputStart}, {Act::SwitchView}, {Act::SwitchView}}},
};

class ManualControlModelFound : public testing::TestWithParam<FoundSequence>
{
};

TEST_P(ManualControlModelFound, HoldsWhatTheModelSays)
{
    const FoundSequence& row = GetParam();
    rc::detail::TestParams params;
    params.maxSuccess = 1;
    currentRun = std::string("the row ") + row.name;
    params.disableShrinking = true;
    CheckSequences(row.family, params, [&] {
        Commands commands;
        for (const Step& step : row.steps)
            commands.push_back(std::make_shared<Step>(step));
        return commands;
    }, true);
}

INSTANTIATE_TEST_SUITE_P(Rows, ManualControlModelFound, testing::ValuesIn(Found),
                         [](const testing::TestParamInfo<FoundSequence>& info) { return info.param.name; });
}
