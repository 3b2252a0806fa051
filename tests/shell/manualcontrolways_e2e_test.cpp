// The ways into and out of manual control, one table: a drive of each family
// (the first, the second's standard and E series) that the PC took over one
// way (override and Start, a typed setpoint, the cockpit's timer on digital
// input 3, found under the PC's control at connect running or standing) and
// that the user leaves, or loses, another way. The rows are chosen so that
// each pair of family, way in and way out meets at least once, not every
// combination. After each row the drive, as the emulator tells it, stands,
// or the program said it may not; nothing starts without Start; and no box
// tells of a give-back that did not happen. The rows of a family share one
// emulator, and a program start and a connect wherever the way out leaves the
// program and the link: a row that finds the drive under the PC's control
// connects anew, and a row that ends the program starts it again. Every wait
// is on a condition: the table runs in minutes on two cores.
#include <gtest/gtest.h>

#include "applicationtestsupport.h"
#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/widgets/awxled.h"
#include "control/controlitempconoff.h"
#include "control/controlitempushbutton.h"
#include "control/controlitemtimer.h"
#include "control/controlitemwithled.h"
#include "core/documenttexts.h"
#include "manualcontroldrive.h"
#include "manualcontrolwindows.h"
#include "shell/developertools.h"
#include "support/documentwait.h"
#include "support/manualcontrolids.h"

#include <wx/tglbtn.h>
#include <wx/weakref.h>

#include <signal.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <sstream>

namespace
{
using namespace kqx::ParamKey;
using shelltest::EmulatedDrive;
using shelltest::Family;
using shelltest::ItemOf;

using namespace kqtest::manualcontrol;
const uint32_t Input3Id = 0xD000D;
const int ReadTimeoutMs = 60000;
const int WaitMs = shelltest::ManualControlWaitMs;
// What the drive and the program do within a second or two when all is well:
// a row that fails ends soon.
const int SoonMs = 10000;
// Answers of the emulator after a row's way out, in which a start nobody
// asked for would have reached the drive: a few rounds of the program's polls.
const long SettleAnswers = 6;

enum class Take
{
    OverrideAndStart,
    TypedSetpoint,
    Input3Timer,
    FoundRunning,
    FoundStanding
};

enum class End
{
    Stop,
    UntickOnOff,
    UntickSetpoint,
    TickAgain,
    AllOffCockpit,
    AllOffControlView,
    ReadAllAfterStop,
    ReadAllAfterStopNoisy,
    WriteAfterStop,
    WriteAfterStopNoisy,
    Disconnect,
    DeviceClose,
    CloseBox,
    FileExit,
    Terminated,
    WaitingTool,
    Silence,
    Refusal,
    OtherDrive
};

const char* const FamilyNames[] = {"First", "SecondStandard", "SecondE"};
const char* const TakeNames[] = {"OverrideAndStart", "TypedSetpoint", "Input3Timer", "FoundRunning", "FoundStanding"};
const char* const EndNames[] = {"Stop",           "UntickOnOff",     "UntickSetpoint",        "TickAgain",
                                "AllOffCockpit",  "AllOffControlView", "ReadAllAfterStop",    "ReadAllAfterStopNoisy",
                                "WriteAfterStop", "WriteAfterStopNoisy", "Disconnect",        "DeviceClose",
                                "CloseBox",       "FileExit",        "Terminated",            "WaitingTool",
                                "Silence",        "Refusal",         "OtherDrive"};
constexpr int Families = 3;
constexpr int Takes = 5;
constexpr int Ends = 19;

struct Way
{
    Family family;
    Take take;
    End end;
    std::string name;
};

// Whether the emulator and the program offer the combination: the timer on
// digital input 3 is the first family's cockpit's, and only the first
// family's emulated drive refuses a write.
bool Offered(int family, Take take, End end)
{
    if (family != 0 && (take == Take::Input3Timer || end == End::Refusal))
        return false;
    return true;
}

// Every way in meets every way out once; the family of each row is the one
// that meets the most pairs not met yet, so that each family meets each way
// in and each way out.
std::vector<Way> Pairwise()
{
    std::set<std::pair<int, int>> familyTake;
    std::set<std::pair<int, int>> familyEnd;
    std::vector<Way> rows;
    for (int e = 0; e < Ends; ++e)
        for (int t = 0; t < Takes; ++t)
        {
            const Take take = static_cast<Take>(t);
            const End end = static_cast<End>(e);
            int best = -1;
            int bestScore = -1;
            for (int k = 0; k < Families; ++k)
            {
                // Start with another family at each row, so that ties spread.
                const int f = (e + t + k) % Families;
                if (!Offered(f, take, end))
                    continue;
                const int score = (familyTake.count({f, t}) ? 0 : 1) + (familyEnd.count({f, e}) ? 0 : 1);
                if (score > bestScore)
                {
                    best = f;
                    bestScore = score;
                }
            }
            familyTake.insert({best, t});
            familyEnd.insert({best, e});
            rows.push_back({static_cast<Family>(best), take, end,
                            std::string(FamilyNames[best]) + TakeNames[t] + EndNames[e]});
        }
    // A family that the choices above left without a way out (or in) gets a
    // row of its own for it.
    for (int f = 0; f < Families; ++f)
        for (int e = 0; e < Ends; ++e)
            for (int t = 0; t < Takes; ++t)
            {
                const bool needEnd = !familyEnd.count({f, e});
                const bool needTake = !familyTake.count({f, t});
                if (!(needEnd && (needTake || t == Takes - 1)) && !(needTake && e == Ends - 1))
                    continue;
                if (!Offered(f, static_cast<Take>(t), static_cast<End>(e)))
                    continue;
                familyTake.insert({f, t});
                familyEnd.insert({f, e});
                rows.push_back({static_cast<Family>(f), static_cast<Take>(t), static_cast<End>(e),
                                std::string(FamilyNames[f]) + TakeNames[t] + EndNames[e]});
            }
    return rows;
}

bool FindsAtConnect(Take take)
{
    return take == Take::FoundRunning || take == Take::FoundStanding;
}
// The way out ends the program, or leaves another drive's window on the port:
// the rows after it start the program again.
bool EndsProgram(End end)
{
    return end == End::FileExit || end == End::CloseBox || end == End::Terminated || end == End::OtherDrive;
}
// The way out ends the document's link to the drive: the next row connects anew.
bool EndsLink(End end)
{
    return EndsProgram(end) || end == End::DeviceClose || end == End::Disconnect || end == End::OtherDrive;
}

// Whether the rows meet every pair of values of two axes that the emulator
// and the program offer: family and way in, family and way out, way in and way out.
std::vector<std::string> PairsNotMet(const std::vector<Way>& rows)
{
    std::set<std::string> met;
    for (const Way& way : rows)
    {
        const int f = static_cast<int>(way.family);
        const int t = static_cast<int>(way.take);
        const int e = static_cast<int>(way.end);
        met.insert(std::string(FamilyNames[f]) + "+" + TakeNames[t]);
        met.insert(std::string(FamilyNames[f]) + "+" + EndNames[e]);
        met.insert(std::string(TakeNames[t]) + "+" + EndNames[e]);
    }
    std::vector<std::string> missing;
    for (int f = 0; f < Families; ++f)
        for (int t = 0; t < Takes; ++t)
            for (int e = 0; e < Ends; ++e)
            {
                if (!Offered(f, static_cast<Take>(t), static_cast<End>(e)))
                    continue;
                for (const std::string& pair : {std::string(FamilyNames[f]) + "+" + TakeNames[t],
                                                std::string(FamilyNames[f]) + "+" + EndNames[e],
                                                std::string(TakeNames[t]) + "+" + EndNames[e]})
                    if (!met.count(pair) &&
                        std::find(missing.begin(), missing.end(), pair) == missing.end())
                        missing.push_back(pair);
            }
    return missing;
}

// The rows of one family that one emulator works through in turn; a row that
// ends the program is followed by a new start of it.
struct Session
{
    Family family;
    std::vector<Way> rows;
    std::string name;
};

void PrintTo(const Session& session, std::ostream* out)
{
    for (const Way& way : session.rows)
        *out << way.name << " ";
}

// At most this many rows share an emulator: the table spreads over the test
// program's shards, which CTest runs side by side.
constexpr size_t RowsPerSession = 12;

// Each row that finds the drive at connect heads a run of rows on one link,
// each way out that ends the link closes one; the other rows fill the runs.
// The runs of a family fill sessions of a few rows each.
std::vector<Session> Sessions()
{
    const std::vector<Way> rows = Pairwise();
    std::vector<Session> sessions;
    for (int f = 0; f < Families; ++f)
    {
        std::vector<std::vector<Way>> runs;
        std::vector<bool> closed;
        std::vector<Way> fillers;
        for (const Way& way : rows)
            if (static_cast<int>(way.family) == f && FindsAtConnect(way.take))
            {
                runs.push_back({way});
                closed.push_back(EndsLink(way.end));
            }
        for (const Way& way : rows)
        {
            if (static_cast<int>(way.family) != f || FindsAtConnect(way.take))
                continue;
            if (!EndsLink(way.end))
            {
                fillers.push_back(way);
                continue;
            }
            const auto open = std::find(closed.begin(), closed.end(), false);
            if (open == closed.end())
            {
                runs.push_back({way});
                closed.push_back(true);
            }
            else
            {
                runs[open - closed.begin()].push_back(way);
                *open = true;
            }
        }
        if (runs.empty())
        {
            runs.push_back({});
            closed.push_back(false);
        }
        // The fillers go before each run's last row when it ends the link.
        for (size_t i = 0; i < fillers.size(); ++i)
        {
            std::vector<Way>& run = runs[i % runs.size()];
            const bool last = closed[i % runs.size()] && !run.empty();
            run.insert(last ? run.end() - 1 : run.end(), fillers[i]);
        }
        size_t total = 0;
        for (const std::vector<Way>& run : runs)
            total += run.size();
        const size_t parts = (total + RowsPerSession - 1) / RowsPerSession;
        const size_t perPart = parts ? (total + parts - 1) / parts : total;
        Session current{static_cast<Family>(f), {}, {}};
        int number = 0;
        for (const std::vector<Way>& run : runs)
        {
            if (!current.rows.empty() && current.rows.size() + run.size() > perPart)
            {
                current.name = std::string(FamilyNames[f]) + "Part" + std::to_string(++number);
                sessions.push_back(current);
                current.rows.clear();
            }
            current.rows.insert(current.rows.end(), run.begin(), run.end());
        }
        if (!current.rows.empty())
        {
            current.name = std::string(FamilyNames[f]) + "Part" + std::to_string(++number);
            sessions.push_back(current);
        }
    }
    return sessions;
}

class ManualControlWays : public testing::TestWithParam<Session>
{
protected:
    ~ManualControlWays() override { application.reset(); }

    void SetUp() override
    {
        // A tool that this machine lacks: its start fails while the port is the tool's.
        folder.Write("developer", "tools.csv", "Name;Type;Command\nFlasher;wait;developer/flasher.sh\n");
        ASSERT_NO_FATAL_FAILURE(StartProgram());
    }

    // The program started anew (after a row that ended it).
    void StartProgram()
    {
        document = nullptr;
        frame = nullptr;
        application.reset();
        application = std::make_unique<shelltest::ScopedApplication>();
        // Disconnect is offered from the OEM level on, the tools at the developer level.
        shelltest::WriteAccessLevel(*application, 5);
        ASSERT_TRUE(application->Start());
        // The warning before manual control is continued (the program's start installs its dialog).
        m_warning.Install();
    }

    // The drive connected and read, as a new document; one that the row
    // finds under the PC's control is left so by a program killed before.
    void Connect()
    {
        CleanLine();
        if (document && DocumentIsOpen())
        {
            // The document's close, as Device > Close sends it (also where a
            // row left the document without its link, and the entry is off).
            wxCommandEvent close(wxEVT_MENU, MainFrameId::Close);
            frame->ProcessWindowEvent(close);
            ASSERT_TRUE(kqtest::RunEventsUntil([this] { return !DocumentIsOpen(); }, WaitMs)) << "closed";
        }
        document = nullptr;
        frame = nullptr;
        if (FindsAtConnect(row->take))
        {
            ASSERT_NO_FATAL_FAILURE(drive.LeaveRunningUnderPCControl(row->take == Take::FoundRunning));
            if (row->take == Take::FoundRunning)
            {
                ASSERT_TRUE(kqtest::RunEventsUntil([this] { return drive.HasRunCommand(); }, SoonMs))
                    << drive.Tell();
            }
        }
        ASSERT_TRUE(shelltest::ConnectAsNewDocument(*application, drive.PortText(), document, frame, ReadTimeoutMs))
            << drive.Tell();
        window = frame;
        ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    }

    // After a row that kept the link: the line clean again, manual control
    // ended with "all off", the drive given back.
    void CleanLine()
    {
        drive.Control("silence off");
        drive.Control("corrupt 0");
        if (drive.GetFamily() == Family::Movrix)
            drive.Control("fail 186 off");
    }
    bool Reset()
    {
        CleanLine();
        if (!document || !DocumentIsOpen() || !document->GetComThread() ||
            !kqtest::RunEventsUntil([this] { return document->IsLinkOnline(); }, WaitMs))
            return false;
        document->SetParameterAttribute(PushButtonId, Value, kq::TypedValue(true), true, nullptr, 0);
        const bool ended = kqtest::RunEventsUntil(
            [this] { return !Active() && !drive.HasRunCommand() && !document->IsManualOverride(); }, SoonMs);
        kqtest::FlushEvents();
        boxes.clear();
        return ended;
    }

    bool DocumentIsOpen() const { return kqtest::IsDocumentOpen(document); }

    // The boxes: a close's questions are answered as by a user who keeps
    // nothing, an unconfirmed stop with Close; what the drive and the screen
    // showed while each was open is kept.
    int Answer(const kqx::MessageBoxRequest& box)
    {
        Box shown{box.message, Active(), -1, -1};
        if (onOff && onOffWindow)
        {
            shown.enableTicked = onOff->GetManualOverrideBox()->GetValue();
            shown.startEnabled = onOff->GetStartButton()->IsEnabled();
        }
        boxes.push_back(shown);
        return shelltest::AnswerKeepingNothing(box);
    }

    // What the PC took over is on at the drive: the run command, or the timer's input.
    bool Active()
    {
        if (row && row->take == Take::Input3Timer)
            return drive.Inputs() != "ok 0";
        return drive.HasRunCommand();
    }

    // The items of the view the user works in: the Control pane, or the cockpit.
    bool ShowView(bool cockpit)
    {
        std::vector<ControlItem*> items;
        if (!shelltest::ShowViewItems(frame, cockpit, items))
            return false;
        onOff = ItemOf<ControlItemPCOnOff>(items, RemoteOnOffId);
        onOffWindow = onOff;
        setpoint = ItemOf<ControlItemPCSetpoint>(items, PCSetpointId);
        allOff = ItemOf<ControlItemPushButton>(items, PushButtonId);
        input3 = ItemOf<ControlItemWithLed>(items, Input3Id);
        timer = nullptr;
        for (ControlItem* item : items)
            if (auto* found = dynamic_cast<ControlItemTimer*>(item))
                timer = found;
        return onOff && setpoint && allOff;
    }

    // An override box ticked (the warning is continued).
    static void Tick(kqx::CheckBox* box)
    {
        if (box->GetValue())
            return;
        kqtest::Click(box);
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return box->GetValue(); }, SoonMs)) << "ticked";
    }
    void TakeControl();
    void CheckRow(bool wasActive);
    void EndControl();
    void Stop();
    void Untick(bool onOffBox);
    std::string Boxes() const
    {
        std::ostringstream text;
        for (const Box& box : boxes)
            text << "\n  box \"" << box.message.utf8_str() << "\" (drive " << (box.active ? "active" : "stands")
                 << ", Enable " << box.enableTicked << ", Start enabled " << box.startEnabled << ")";
        return text.str();
    }

    struct Box
    {
        wxString message;
        bool active;
        int enableTicked;
        int startEnabled;
    };
    // Answers the boxes until the program has ended.
    struct Responder
    {
        explicit Responder(ManualControlWays* test)
            : previous(kqx::SetMessageBoxResponder(
                  [test](const kqx::MessageBoxRequest& box) { return test->Answer(box); }))
        {
        }
        ~Responder() { kqx::SetMessageBoxResponder(previous); }
        kqx::MessageBoxResponder previous;
    };
    kqtest::ScopedProgramFolder folder{true};
    std::vector<Box> boxes;
    Responder responder{this};
    kqtest::ScopedPortsFolder ports;
    EmulatedDrive drive{GetParam().family, ports};
    // The row at work.
    const Way* row = nullptr;
    std::unique_ptr<shelltest::ScopedApplication> application;
    InverterDocument* document = nullptr;
    MainFrame* frame = nullptr;
    wxWeakRef<wxWindow> window;
    ControlItemPCOnOff* onOff = nullptr;
    wxWeakRef<wxWindow> onOffWindow;
    ControlItemPCSetpoint* setpoint = nullptr;
    ControlItemPushButton* allOff = nullptr;
    ControlItemWithLed* input3 = nullptr;
    ControlItemTimer* timer = nullptr;
    // The rows so far that put another drive in the drive's place.
    int otherDrives = 0;

private:
    shelltest::ControlWarningContinued m_warning;
};

void ManualControlWays::TakeControl()
{
    const Way& way = *row;
    ASSERT_TRUE(ShowView(way.take == Take::Input3Timer)) << "on/off, setpoint and all off";
    switch (way.take)
    {
    case Take::OverrideAndStart:
    case Take::TypedSetpoint: {
        ASSERT_NO_FATAL_FAILURE(Tick(onOff->GetManualOverrideBox()));
        ASSERT_NO_FATAL_FAILURE(Tick(setpoint->GetManualOverrideBox()));
        if (way.take == Take::TypedSetpoint)
            shelltest::TypeSetpoint(setpoint, "20");
        else
            ASSERT_EQ(0, document->SetParameterAttribute(PCSetpointId, Value, kq::TypedValue(20.0), true, nullptr, 0));
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return setpoint->GetCurrentSetpoint() == 20.0; }, WaitMs));
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return onOff->GetStartButton()->IsEnabled(); }, WaitMs));
        kqtest::Click(onOff->GetStartButton());
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return drive.HasRunCommand(); }, SoonMs)) << drive.Tell();
        break;
    }
    case Take::Input3Timer:
        ASSERT_TRUE(input3 && timer) << "the cockpit's timer and its input";
        ASSERT_NO_FATAL_FAILURE(Tick(input3->GetManualOverrideBox()));
        kqtest::Click(timer->GetButton(TimerCountdown::Button::StartTimer));
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return drive.Inputs() == "ok 4"; }, SoonMs)) << drive.Inputs();
        break;
    case Take::FoundRunning:
        ASSERT_TRUE(drive.HasRunCommand()) << "connecting changes nothing at the drive: " << drive.Tell();
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return shelltest::ManualShown(frame) == "Manual"; }, SoonMs));
        break;
    case Take::FoundStanding:
        ASSERT_FALSE(drive.HasRunCommand()) << drive.Tell();
        break;
    }
}

void ManualControlWays::Stop()
{
    if (row->take == Take::Input3Timer)
        kqtest::Click(timer->GetButton(TimerCountdown::Button::Stop));
    else if (onOff->GetStopButton()->IsEnabled())
        kqtest::Click(onOff->GetStopButton());
}

void ManualControlWays::Untick(bool onOffBox)
{
    kqx::CheckBox* box = row->take == Take::Input3Timer ? input3->GetManualOverrideBox()
                         : onOffBox                          ? onOff->GetManualOverrideBox()
                                                             : setpoint->GetManualOverrideBox();
    if (!box->GetValue())
        return;
    kqtest::Click(box);
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return !box->GetValue(); }, SoonMs)) << "the box unticks";
}

void ManualControlWays::EndControl()
{
    const Way& way = *row;
    const bool nubraxo = way.family != Family::Movrix;
    switch (way.end)
    {
    case End::Stop:
        Stop();
        break;
    case End::UntickOnOff:
    case End::UntickSetpoint:
        Untick(way.end == End::UntickOnOff);
        break;
    case End::TickAgain: {
        Untick(true);
        // The untick has reached the drive (or the program has said it may not).
        kqtest::RunEventsUntil([this] { return !Active() || !boxes.empty(); }, SoonMs);
        kqtest::FlushEvents();
        kqx::CheckBox* box =
            way.take == Take::Input3Timer ? input3->GetManualOverrideBox() : onOff->GetManualOverrideBox();
        Tick(box);
        break;
    }
    case End::AllOffCockpit:
    case End::AllOffControlView:
        ASSERT_TRUE(ShowView(way.end == End::AllOffCockpit));
        kqtest::Click(allOff->GetButton());
        break;
    case End::ReadAllAfterStop:
    case End::ReadAllAfterStopNoisy:
    case End::WriteAfterStop:
    case End::WriteAfterStopNoisy: {
        const bool noisy = way.end == End::ReadAllAfterStopNoisy || way.end == End::WriteAfterStopNoisy;
        const bool read = way.end == End::ReadAllAfterStop || way.end == End::ReadAllAfterStopNoisy;
        if (noisy)
        {
            ASSERT_EQ("ok", drive.Control("corrupt 6"));
        }
        Stop();
        kqtest::RunEventsUntil([] { return false; }, 300);
        // Device > Read everything or Write, as the menu sends it: the
        // command returns when its dialogs have ended.
        shelltest::ModalWatchdog watchdog(ReadTimeoutMs / 2);
        wxCommandEvent command(wxEVT_MENU, read ? MainFrameId::ReadAll : MainFrameId::WriteValues);
        frame->ProcessWindowEvent(command);
        for (const wxString& ended : watchdog.Ended())
            ADD_FAILURE() << "a dialog held the program until the test ended it: " << ended;
        if (noisy)
        {
            EXPECT_EQ("ok", drive.Control("corrupt 0"));
        }
        break;
    }
    case End::Disconnect:
        ASSERT_TRUE(kqtest::ChooseMenu(frame, {"Device", "Disconnect"}));
        EXPECT_TRUE(kqtest::RunEventsUntil([this] { return !document->GetComThread(); }, SoonMs));
        break;
    case End::DeviceClose:
        ASSERT_TRUE(kqtest::ChooseMenu(frame, {"Device", "Close"}));
        break;
    case End::CloseBox:
        frame->Close();
        break;
    case End::FileExit:
        ASSERT_TRUE(kqtest::ChooseMenu(frame, {"File", "Exit"}));
        break;
    case End::Terminated: {
        // The system ends the program: it must be caught, or the program
        // (here the test) would end at once without a word to the drive.
        struct sigaction current = {};
        sigaction(SIGTERM, nullptr, &current);
        if (current.sa_handler == SIG_DFL || current.sa_handler == SIG_IGN)
        {
            FAIL() << "SIGTERM is not caught: the program would end with the drive as it is";
        }
        raise(SIGTERM);
        break;
    }
    case End::WaitingTool: {
        // Extra > Tools > Flasher, as the menu sends it: the command returns
        // when the tool's start has ended and the link is taken up again.
        wxCommandEvent run(wxEVT_MENU, DeveloperTools::FirstMenuId);
        frame->ProcessWindowEvent(run);
        EXPECT_TRUE(kqtest::RunEventsUntil([this] { return document->IsLinkOnline(); }, SoonMs));
        break;
    }
    case End::Silence:
    case End::OtherDrive:
        ASSERT_EQ("ok", drive.Control("silence on"));
        EXPECT_TRUE(kqtest::RunEventsUntil([this] { return !document->IsLinkOnline(); }, WaitMs))
            << "the program sees the link lost";
        if (way.end == End::OtherDrive)
        {
            // Another serial number at each such row: a row before may have left one already.
            ++otherDrives;
            ASSERT_TRUE(drive.ChangeSerialNumber(nubraxo ? "770011" + std::to_string(20 + otherDrives)
                                                         : "23317000999" + std::to_string(10 + otherDrives)));
        }
        ASSERT_EQ("ok", drive.Control("silence off"));
        // The link is taken up again and the lost drive given back, or the
        // other drive is found and said.
        if (way.end == End::OtherDrive)
            kqtest::RunEventsUntil([this] { return !boxes.empty(); }, WaitMs);
        else
            kqtest::RunEventsUntil([this] { return document->IsLinkOnline() && !boxes.empty(); }, 2 * SoonMs);
        kqtest::FlushEvents();
        break;
    case End::Refusal:
        ASSERT_EQ("ok", drive.Control("fail 186 5"));
        kqtest::Click(allOff->GetButton());
        EXPECT_TRUE(kqtest::RunEventsUntil([this] { return !boxes.empty(); }, SoonMs)) << "the refusal is said";
        EXPECT_EQ("ok", drive.Control("fail 186 off"));
        break;
    }
}
}

void ManualControlWays::CheckRow(bool wasActive)
{
    const Way& way = *row;
    if (way.end == End::DeviceClose || way.end == End::CloseBox || way.end == End::FileExit ||
        way.end == End::Terminated)
    {
        EXPECT_TRUE(kqtest::RunEventsUntil([this] { return !DocumentIsOpen(); }, SoonMs)) << "closed";
    }

    const wxString notConfirmed = DocumentText::StopNotConfirmed.GetText();
    const auto saidItMayRun = [&] {
        return std::any_of(boxes.begin(), boxes.end(),
                           [&](const Box& box) { return box.message.Contains(notConfirmed); });
    };
    if (way.end == End::OtherDrive)
    {
        // Another drive answers in the lost one's place: nothing is sent to it.
        EXPECT_EQ(wasActive, Active()) << drive.Tell() << Boxes();
    }
    else if (way.end == End::UntickSetpoint && way.take != Take::Input3Timer)
    {
        // The drive runs on at its own setpoint: the screen shows it running.
        kqtest::RunEventsUntil([this] { return Active() == onOff->GetStartButton()->GetValue(); }, SoonMs);
        EXPECT_EQ(Active(), onOff->GetStartButton()->GetValue()) << drive.Tell() << Boxes();
    }
    else
    {
        EXPECT_TRUE(kqtest::RunEventsUntil([&] { return !Active() || saidItMayRun(); }, SoonMs))
            << drive.Tell() << " " << drive.Inputs() << Boxes();
        if (way.end == End::Refusal)
        {
            EXPECT_TRUE(saidItMayRun()) << Boxes();
            // While the warning is open the screen shows what the drive holds.
            for (const Box& box : boxes)
                if (box.active && way.take != Take::Input3Timer && box.enableTicked >= 0)
                {
                    EXPECT_TRUE(box.enableTicked == 1 && box.startEnabled == 0) << Boxes();
                }
        }
    }
    // Nothing starts without Start: a start still queued would reach the
    // drive within a few rounds of the program's polls. Without a link
    // nothing more reaches it.
    if (!Active())
    {
        const bool linked = DocumentIsOpen() && document->GetComThread() && document->IsLinkOnline();
        const long from = drive.Answers();
        EXPECT_FALSE(kqtest::RunEventsUntil(
            [&] { return Active() || (linked ? drive.Answers() >= from + SettleAnswers : true); }, SoonMs) &&
                     Active())
            << drive.Tell() << Boxes();
    }
    // No box tells of a give-back that did not happen.
    // (A noisy line may lose the link for real.)
    const wxString givenBack = DocumentText::GivenBackOnReturn.GetText();
    if (way.end != End::Silence && way.end != End::ReadAllAfterStopNoisy && way.end != End::WriteAfterStopNoisy)
    {
        for (const Box& box : boxes)
            EXPECT_NE(givenBack, box.message) << Boxes();
    }
}

TEST_P(ManualControlWays, TheDriveStandsOrTheProgramSaysItMayNot)
{
    bool connected = false;
    for (const Way& way : GetParam().rows)
    {
        SCOPED_TRACE(way.name);
        row = &way;
        const wxLongLong rowStart = wxGetLocalTimeMillis();
        if (!connected || FindsAtConnect(way.take))
        {
            Connect();
            if (!document || !DocumentIsOpen() || document->GetState() != InverterDocument::StateReady)
                FAIL() << "no drive to go on with";
            // A row before that left the drive the PC's (a program ended
            // unasked) is not this row's: it is given back first.
            if (!FindsAtConnect(way.take) && document->HoldsDrive() && !Reset())
                FAIL() << "the drive is not given back before the row: " << drive.Tell();
        }
        const wxLongLong connectedAt = wxGetLocalTimeMillis();
        bool done = false;
        [&] {
            ASSERT_NO_FATAL_FAILURE(TakeControl());
            const bool wasActive = Active();
            ASSERT_NO_FATAL_FAILURE(EndControl());
            CheckRow(wasActive);
            done = true;
        }();
        // Where the table's time goes, in the test report: the connect and the row itself.
        RecordProperty(way.name, std::to_string((connectedAt - rowStart).GetValue()) + " + " +
                                     std::to_string((wxGetLocalTimeMillis() - connectedAt).GetValue()) + " ms");
        boxes.clear();
        if (EndsProgram(way.end))
        {
            // The program is started again for the rows after it.
            ASSERT_NO_FATAL_FAILURE(StartProgram());
            connected = false;
            continue;
        }
        // A row that kept the link leaves the next one a drive given back;
        // any other connects anew.
        connected = done && !EndsLink(way.end) && Reset();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPair, ManualControlWays, testing::ValuesIn(Sessions()),
                         [](const testing::TestParamInfo<Session>& info) { return info.param.name; });

// The rows meet every pair of the axes' values that the emulator and the
// program offer, and each row is in one session.
TEST(ManualControlWaysRows, EveryPairOfFamilyWayInAndWayOutMeets)
{
    const std::vector<Way> rows = Pairwise();
    const std::vector<std::string> missing = PairsNotMet(rows);
    EXPECT_TRUE(missing.empty()) << missing.front();
    size_t inSessions = 0;
    for (const Session& session : Sessions())
    {
        inSessions += session.rows.size();
        EXPECT_LE(session.rows.size(), RowsPerSession) << session.name;
    }
    EXPECT_EQ(rows.size(), inSessions);
}
