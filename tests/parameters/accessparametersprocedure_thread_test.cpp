// The transfer procedures on communication threads over a drive played in
// memory: a read on a borrowed thread, the MMI read on an own connection
// (connect, read, disconnect, the thread ended) and a procedure that goes
// while its thread still answers. The replies wait in a queue until the test
// hands them over on its own thread, as the GUI thread takes them from the
// event loop; the timers are deadlines of that loop.
#include <gtest/gtest.h>

#include "core/replyrecorder.h"
#include "movrix/movrixconnectcommand.h"
#include "movrix/movrixconnectinfowxevent.h"
#include "movrix/movrixthreadsupport.h"
#include "parameters/accessparameterstexts.h"
#include "parameters/queuedprocedure.h"
#include "parameters/readmmidataprocedure.h"
#include "parameters/readparametersprocedure.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace
{
const wxString DrivePort = "serial.spf:COM5";

// A procedure whose replies wait for the test's loop.
template <typename Procedure>
class Queued : public kqtest::QueuedReplies<Procedure>
{
public:
    using kqtest::QueuedReplies<Procedure>::QueuedReplies;
    // As the dialog does: no reply may come while the queue goes.
    ~Queued() override { this->Release(); }
};

// The recording host whose timers are flags of the test's loop.
class LoopHost : public aptest::RecordingHost
{
public:
    void StartCloseTimer(int) override { closeTimer = true; }
    void StartAbortTimer(int) override { abortTimer = true; }
    void StopTimers() override { closeTimer = abortTimer = false; }

    // Starts the procedure and hands it its replies and timers until it ends;
    // false when it did not end in time.
    template <typename Procedure>
    bool Run(Queued<Procedure>& procedure)
    {
        procedure.Start();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!procedure.HasEnded())
        {
            if (std::chrono::steady_clock::now() > end)
                return false;
            if (closeTimer)
            {
                closeTimer = false;
                procedure.OnCloseTimer();
            }
            else if (!procedure.HandleQueued())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    bool closeTimer = false;
    bool abortTimer = false;
};

// A started thread over the drive, connected, its replies going to the recorder.
std::unique_ptr<MovrixComThread> ConnectedThread(kqtest::FakeSpfDrive& drive, fake::ReplyRecorder& replies)
{
    std::unique_ptr<MovrixComThread> thread = mxtest::MakeThread(drive);
    thread->ExchangeReplyHandler(&replies);
    EXPECT_TRUE(PostMovrixConnect(thread.get(), DrivePort, nullptr));
    EXPECT_EQ(0, thread->Start());
    EXPECT_TRUE(replies.WaitFor(1));
    return thread;
}

// The own connections of the procedures open threads over this drive.
kqtest::FakeSpfDrive* g_ownConnectionDrive = nullptr;

InverterComThread* CreateThreadOverTheDrive()
{
    return new MovrixComThread(std::make_unique<kqtest::FakeSpfConnection>(*g_ownConnectionDrive));
}

class ScopedOwnConnectionDrive
{
public:
    explicit ScopedOwnConnectionDrive(kqtest::FakeSpfDrive& drive)
    {
        g_ownConnectionDrive = &drive;
        InverterComThread::FamilyFactory factory;
        factory.create = &CreateThreadOverTheDrive;
        InverterComThread::SetFamilyFactory(InverterComThread::SpfFamily, factory);
    }
    ~ScopedOwnConnectionDrive()
    {
        InverterComThread::SetFamilyFactory(InverterComThread::SpfFamily, {});
        g_ownConnectionDrive = nullptr;
    }
    ScopedOwnConnectionDrive(const ScopedOwnConnectionDrive&) = delete;
    ScopedOwnConnectionDrive& operator=(const ScopedOwnConnectionDrive&) = delete;
};

class AccessProcedureThreads : public testing::Test
{
protected:
    void SetUp() override
    {
        drive.tables[74] = {0, 0, 0x28, 0x42};
        drive.tables[75] = {0, 0, 0xCC, 0x40};
        // MMI records 0 to 2; the drive holds no record 3.
        for (uint8_t number = 0; number < 3; ++number)
        {
            kqtest::Bytes record(60, 0);
            record[0] = number;
            drive.records[{90, number}] = record;
        }
    }

    kqtest::FakeSpfDrive drive;
    fake::ReplyRecorder replies;
    LoopHost host;
};
}

TEST_F(AccessProcedureThreads, AReadOnABorrowedThreadEndsCompleteAndGivesTheThreadBack)
{
    std::unique_ptr<MovrixComThread> thread = ConnectedThread(drive, replies);
    const kqx::ValueIdList ids = {0x7004A, 0x7004B, 0x7004A, 0x7004B};
    {
        Queued<ReadParametersProcedure> procedure(host, thread.get(), nullptr);
        procedure.SetIds(ids);
        ASSERT_TRUE(host.Run(procedure));
        EXPECT_EQ(std::vector<int>{5100}, host.ends);
        EXPECT_TRUE(host.errors.empty());
        EXPECT_EQ((kqx::ValueIdList{0x7004A, 0x7004B}), procedure.GetDoneIds());
        EXPECT_EQ(nullptr, thread->GetReplyHandler());
    }
    EXPECT_TRUE(thread->IsRunning());
}

TEST_F(AccessProcedureThreads, AProcedureThatGoesWhileItsThreadAnswersGetsNoReply)
{
    std::unique_ptr<MovrixComThread> thread = ConnectedThread(drive, replies);
    for (int round = 0; round < 20; ++round)
    {
        Queued<ReadParametersProcedure> procedure(host, thread.get(), nullptr);
        procedure.SetIds({0x7004A, 0x7004B});
        procedure.Start();
        // The read is on its way, or its answer already waits in the queue.
        if (round % 2)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_EQ(nullptr, thread->GetReplyHandler());
    // The thread goes on serving whoever takes it next.
    const size_t before = replies.Count();
    thread->ExchangeReplyHandler(&replies);
    ASSERT_TRUE(RequestMovrixValue(thread.get(), 0x7004A));
    EXPECT_TRUE(replies.WaitFor(before + 1));
    EXPECT_TRUE(host.ends.empty());
}

TEST_F(AccessProcedureThreads, AnOwnConnectionConnectsReadsDisconnectsAndEndsItsThread)
{
    ScopedOwnConnectionDrive own(drive);
    Queued<ReadMmiDataProcedure> procedure(host, DrivePort, nullptr);
    ASSERT_TRUE(host.Run(procedure));
    EXPECT_EQ(std::vector<int>{5100}, host.ends);
    EXPECT_TRUE(host.errors.empty());
    EXPECT_EQ(nullptr, procedure.GetThread());
    ASSERT_FALSE(host.messages.empty());
    EXPECT_EQ(AccessParametersText::Connect.GetText(), host.messages.front());
    EXPECT_NE(host.messages.end(), std::find(host.messages.begin(), host.messages.end(),
                                             AccessParametersText::ReadingMmiData.GetText()));
    EXPECT_EQ(AccessParametersText::Disconnect.GetText(), host.messages.back());
    EXPECT_FALSE(drive.CallsOf("Online").empty());
    EXPECT_FALSE(drive.online) << "disconnected at the end";
    EXPECT_EQ((kqx::ValueIdList{0xE0000, 0xE0001, 0xE0002}), procedure.GetDoneIds());
}

TEST_F(AccessProcedureThreads, AnOwnConnectionDestroyedInTheMiddleStopsItsThread)
{
    ScopedOwnConnectionDrive own(drive);
    for (int round = 0; round < 5; ++round)
    {
        Queued<ReadMmiDataProcedure> procedure(host, DrivePort, nullptr);
        procedure.Start();
        // Some replies handed over, then the procedure goes with its thread busy.
        for (int i = 0; i < round * 3; ++i)
        {
            procedure.HandleQueued();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    EXPECT_TRUE(host.ends.empty());
}
