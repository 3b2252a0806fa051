// A stop pressed just before the document's thread changes hands, on a drive
// of each family at the drive emulator, the motor running under manual
// control: a transfer dialog takes the thread while the stop still waits in
// its list behind a read that the noisy line makes the drive repeat, or the
// user disconnects before the stop's answer was handled; and the give-back
// queued as a lost link returns, with a write dialog taking the thread right
// after. The drive is asked afterwards: the motor stands, and the window that
// pressed Stop hears the drive's own answer (a failure only where the stop
// was never sent, and the drive is then given back as soon as the thread
// returns).
#include <gtest/gtest.h>

#include "common.wx/parameters/parameterkeys.h"
#include "core/communicationpauseguard.h"
#include "core/communicationtiming.h"
#include "core/documenttestsupport.h"
#include "core/documenttexts.h"
#include "core/inverterparameterobjectvector.h"
#include "core/replyrecorder.h"
#include "movrix/movrixcomthread.h"
#include "movrix/movrixdocumenttestsupport.h"
#include "nubraxo/nubraxocomthread.h"
#include "nubraxo/nubraxodocumenttestsupport.h"
#include "support/driveemulator.h"
#include "support/guiwait.h"
#include "support/manualcontrolids.h"
#include "support/nubraxoline.h"
#include "support/serialsupport.h"
#include "support/testsupport.h"

#include <wx/utils.h>

#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>

using namespace kqx::ParamKey;

namespace
{
using namespace kqtest::manualcontrol;
const int StopAnswered = 7;
const int32_t CommunicationThreadError = 4;

// One family's document on its drive at the emulator.
class DriveAtEmulator
{
public:
    virtual ~DriveAtEmulator() = default;
    virtual InverterDocument& Document() = 0;
    virtual kqtest::DriveEmulator& Emulator() = 0;
    // Connects and reads the drive: the document is online.
    virtual void ReadToOnline() = 0;
    // Hands the document its replies until the condition holds; false after the time-out.
    virtual bool HandleRepliesUntil(const std::function<bool()>& condition) = 0;
    // Hands the replies that have come so far to the document.
    virtual void HandleReplies() = 0;
    // Whether the drive holds a run command, as the emulator tells it; -1 when it does not say.
    virtual int Run() = 0;
    // The drive runs on its own sources again: no run command of the PC, and
    // the PC's control released where the drive tells it.
    virtual bool OnItsOwnSources() { return Run() == 0; }
    // A value whose read keeps the thread busy while the line is noisy.
    virtual uint32_t ReadId() const = 0;
};

class FirstFamilyDrive : public DriveAtEmulator
{
public:
    explicit FirstFamilyDrive(kqtest::ScopedPortsFolder& ports) { m_linked = ports.Link("COM5", m_emulator.Device()); }
    InverterDocument& Document() override { return m_doc; }
    kqtest::DriveEmulator& Emulator() override { return m_emulator; }
    void ReadToOnline() override
    {
        ASSERT_TRUE(m_linked);
        mxtest::ConnectOnline(m_doc, "serial.spf:COM5", m_states);
    }
    bool HandleRepliesUntil(const std::function<bool()>& condition) override
    {
        return mxtest::HandleRepliesUntil(m_doc, condition);
    }
    void HandleReplies() override { m_doc.HandleQueued(); }
    int Run() override { return kqtest::MotorAt(m_emulator).run; }
    bool OnItsOwnSources() override
    {
        const kqtest::EmulatedMotor motor = kqtest::MotorAt(m_emulator);
        return motor.run == 0 && motor.remote == 0;
    }
    uint32_t ReadId() const override { return 0x70058; }

private:
    kqtest::DriveEmulator m_emulator;
    bool m_linked = false;
    fake::ReplyRecorder m_states;
    mxtest::TestMovrixDocument m_doc{[] { return new MovrixComThread; }};
};

class SecondFamilyDrive : public DriveAtEmulator
{
public:
    explicit SecondFamilyDrive(kqtest::ScopedPortsFolder& ports) : m_line(ports, 15) {}
    InverterDocument& Document() override { return m_doc; }
    kqtest::DriveEmulator& Emulator() override { return m_line.Emulator(); }
    void ReadToOnline() override { nxtest::ReadToOnline(m_doc, m_line.PortText(kqtest::NubraxoLine::StandardDrive)); }
    bool HandleRepliesUntil(const std::function<bool()>& condition) override
    {
        return nxtest::HandleRepliesUntil(m_doc, condition);
    }
    void HandleReplies() override { m_doc.HandleQueued(); }
    int Run() override
    {
        std::istringstream words(Emulator().Control("status " + std::to_string(kqtest::NubraxoLine::StandardDrive)));
        std::string word;
        int run = -1;
        while (words >> word)
            if (word == "run")
                words >> run;
        return run;
    }
    uint32_t ReadId() const override { return 0x6000F; }

private:
    kqtest::NubraxoLine m_line;
    nxtest::TestNubraxoDocument m_doc;
};

struct Family
{
    bool nubraxo;
    const char* name;
};

const Family Families[] = {{false, "FirstFamily"}, {true, "SecondFamily"}};

void PrintTo(const Family& family, std::ostream* out)
{
    *out << family.name;
}

class StopAtHandOver : public testing::TestWithParam<Family>
{
protected:
    void SetUp() override
    {
        if (GetParam().nubraxo)
        {
            RegisterNubraxoFamily();
            drive = std::make_unique<SecondFamilyDrive>(ports);
        }
        else
        {
            RegisterMovrixFamily();
            drive = std::make_unique<FirstFamilyDrive>(ports);
        }
        ASSERT_TRUE(drive->Emulator().IsRunning());
        ASSERT_NO_FATAL_FAILURE(drive->ReadToOnline());
    }

    InverterDocument& Doc() { return drive->Document(); }
    // Manual control of the run command (and of the second family's PC
    // setpoint, which goes with it), then the motor started: the drive runs.
    void RunUnderManualControl()
    {
        fake::ScopedControlWarning warning(WarningContinue);
        if (GetParam().nubraxo)
        {
            ASSERT_EQ(0, Doc().SetParameterAttribute(PCSetpointId, ManualOverride, kq::TypedValue(true), true,
                                                     nullptr, -1));
        }
        ASSERT_EQ(0, Doc().SetParameterAttribute(RemoteOnOffId, ManualOverride, kq::TypedValue(true), true, nullptr,
                                                 -1));
        ASSERT_EQ(0, Doc().SetParameterAttribute(RemoteOnOffId, Value, kq::TypedValue(true), true, nullptr, -1));
        ASSERT_TRUE(drive->HandleRepliesUntil([&] { return drive->Run() == 1; })) << "the motor runs";
    }
    // Stop, as the window's button sends it: the window waits for its answer.
    void PressStop()
    {
        ASSERT_EQ(0, Doc().SetParameterAttribute(RemoteOnOffId, Value, kq::TypedValue(false), true, &stopWindow,
                                                 StopAnswered));
    }
    // The thread is busy with a read that the noisy line makes the drive
    // repeat: two answers are lost, each after the stand-in's wait for it.
    void KeepTheThreadBusy()
    {
        ASSERT_EQ("ok", drive->Emulator().Control("corrupt 2").substr(0, 2));
        const auto received = [&] {
            std::istringstream words(drive->Emulator().Control("stats"));
            std::string word;
            unsigned long long bytes = 0;
            while (words >> word)
                if (word == "received")
                    words >> bytes;
            return bytes;
        };
        const unsigned long long before = received();
        ASSERT_TRUE(Doc().ReadParameterPriority(drive->ReadId()));
        // The read has reached the line: the stop queued now waits behind it.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kqtest::GenerousTimeoutMs);
        while (received() == before)
        {
            ASSERT_LT(std::chrono::steady_clock::now(), end) << "the read goes out";
            wxMilliSleep(2);
        }
    }
    // The answer that the window which pressed Stop heard.
    long StopAnswer()
    {
        EXPECT_TRUE(drive->HandleRepliesUntil([&] { return stopWindow.Count() > 0; })) << "the window hears";
        EXPECT_EQ(1u, stopWindow.Count());
        return stopWindow.Count() > 0 ? stopWindow.At(0).GetExtraLong() : -1;
    }
    bool MotorStands()
    {
        return drive->HandleRepliesUntil([&] { return drive->Run() == 0; });
    }

    kqtest::ScopedProgramFolder folder{true};
    kqtest::ScopedConfig config;
    fake::ScopedAccessLevel access{3};
    kqtest::ExpectMessageBoxes boxes;
    kqtest::ScopedPortsFolder ports;
    std::unique_ptr<DriveAtEmulator> drive;
    fake::ReplyRecorder stopWindow;
};

// How long the thread may still send what is queued before it changes hands.
class ScopedCommandFinish
{
public:
    explicit ScopedCommandFinish(int ms)
    {
        CommunicationTiming timing = CommunicationTiming::Get();
        timing.commandFinishMs = ms;
        m_previous = CommunicationTiming::Set(timing);
    }
    ~ScopedCommandFinish() { CommunicationTiming::Set(m_previous); }
    ScopedCommandFinish(const ScopedCommandFinish&) = delete;
    ScopedCommandFinish& operator=(const ScopedCommandFinish&) = delete;

private:
    CommunicationTiming m_previous;
};
}

TEST_P(StopAtHandOver, AStopQueuedWhenADialogTakesTheThreadGoesOutBeforeIt)
{
    ASSERT_NO_FATAL_FAILURE(RunUnderManualControl());
    ASSERT_NO_FATAL_FAILURE(KeepTheThreadBusy());
    ASSERT_NO_FATAL_FAILURE(PressStop());
    CommunicationPauseGuard guard(nullptr);
    guard.PauseByDetach(&Doc());
    ASSERT_NE(nullptr, guard.GetThread());
    EXPECT_EQ(0, drive->Run()) << "the stop reached the drive before the dialog had the thread";
    EXPECT_TRUE(guard.Resume());
    EXPECT_EQ(0, StopAnswer());
    EXPECT_TRUE(MotorStands());
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_P(StopAtHandOver, AStopThatCouldNotGoOutBeforeTheHandOverGivesTheDriveBackWhenTheThreadReturns)
{
    ASSERT_NO_FATAL_FAILURE(RunUnderManualControl());
    ASSERT_NO_FATAL_FAILURE(KeepTheThreadBusy());
    ASSERT_NO_FATAL_FAILURE(PressStop());
    {
        // The line is too slow for the stop to go out in time.
        ScopedCommandFinish finish(10);
        CommunicationPauseGuard guard(nullptr);
        guard.PauseByDetach(&Doc());
        ASSERT_NE(nullptr, guard.GetThread());
        EXPECT_TRUE(guard.Resume());
    }
    EXPECT_EQ(CommunicationThreadError, StopAnswer()) << "this stop was not sent";
    EXPECT_TRUE(drive->HandleRepliesUntil([&] { return drive->OnItsOwnSources(); })) << "the drive is given back";
    // The drive now runs on its own sources, which the user is told once it
    // has answered every write of the give-back.
    EXPECT_TRUE(kqtest::RunEventsUntil([&] {
        drive->HandleReplies();
        return !boxes.Boxes().empty();
    }));
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ(DocumentText::GivenBackOnReturn.GetText(), boxes.Boxes()[0].message);
}

TEST_P(StopAtHandOver, AStopConfirmedJustBeforeADisconnectIsReportedConfirmed)
{
    ASSERT_NO_FATAL_FAILURE(RunUnderManualControl());
    ASSERT_NO_FATAL_FAILURE(PressStop());
    // The user disconnects before the stop's answer was handled; the
    // thread sends the stop before it stops.
    Doc().Disconnect();
    EXPECT_EQ(0, drive->Run());
    EXPECT_EQ(0, StopAnswer()) << "the drive confirmed the stop";
    EXPECT_FALSE(Doc().GetParameters()->IsPropertyModified(RemoteOnOffId, Value)) << "the drive took it";
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_P(StopAtHandOver, AGiveBackQueuedAsTheLinkReturnsGoesOutBeforeAWriteDialogTakesTheThread)
{
    ASSERT_NO_FATAL_FAILURE(RunUnderManualControl());
    ASSERT_EQ("ok", drive->Emulator().Control("silence on").substr(0, 2));
    ASSERT_TRUE(Doc().ReadParameterPriority(drive->ReadId()));
    ASSERT_TRUE(drive->HandleRepliesUntil([&] { return !Doc().IsLinkOnline(); })) << "the link is lost";
    ASSERT_EQ("ok", drive->Emulator().Control("silence off").substr(0, 2));
    ASSERT_TRUE(Doc().ReadParameterPriority(drive->ReadId()));
    ASSERT_TRUE(drive->HandleRepliesUntil([&] { return !Doc().IsManualOverride(); })) << "the drive is given back";
    // The write of what was edited meanwhile takes the thread at once.
    CommunicationPauseGuard guard(nullptr);
    guard.PauseByDetach(&Doc());
    ASSERT_NE(nullptr, guard.GetThread());
    EXPECT_EQ(0, drive->Run()) << "the whole give-back reached the drive before the dialog had the thread";
    EXPECT_TRUE(guard.Resume());
    EXPECT_TRUE(MotorStands());
    EXPECT_TRUE(boxes.Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(BothFamilies, StopAtHandOver, testing::ValuesIn(Families),
                         [](const testing::TestParamInfo<Family>& info) { return std::string(info.param.name); });
