// The first family's communication thread at work over a drive played in
// memory: the order in which it serves its queues, the link state it posts,
// and stopping it while it is busy. Between two exchanges the drive is
// changed only while the thread waits idle for work.
#include <gtest/gtest.h>

#include "common.wx/scope/scoperawdata.h"
#include "movrix/movrixcommandreplywxevent.h"
#include "movrix/movrixconnectcommand.h"
#include "movrix/movrixconnectinfowxevent.h"
#include "movrix/movrixinternalscopecommand.h"
#include "movrix/movrixoscilloscopecommand.h"
#include "movrix/movrixrebootcommand.h"
#include "movrix/movrixsendcommandcommand.h"
#include "movrix/movrixthreadsupport.h"
#include "movrix/movrixvaluewxevent.h"
#include "support/testcommands.h"

#include <algorithm>
#include <chrono>
#include <string>

namespace
{
using kqtest::Bytes;

const wxString DrivePort = "serial.spf:COM5";
const uint32_t SentinelId = 0x7004B;

// The recorded replies in short: "connect 0", "command 7/3" (tag/result), "value 90000/0".
std::vector<std::string> Describe(fake::ReplyRecorder& recorder)
{
    std::vector<std::string> lines;
    for (size_t n = 0; n < recorder.Count(); ++n)
    {
        const wxCommandEvent& event = recorder.At(n);
        if (const auto* info = dynamic_cast<const MovrixConnectInfoWxEvent*>(&event))
            lines.push_back("connect " + std::to_string(info->GetLinkState()));
        else if (const auto* reply = dynamic_cast<const MovrixCommandReplyWxEvent*>(&event))
            lines.push_back("command " + std::to_string(reply->GetTag()) + "/" + std::to_string(reply->GetResult()));
        else if (const auto* value = dynamic_cast<const MovrixValueWxEvent*>(&event))
            lines.push_back(wxString::Format("value %x/%d", value->GetValueId(), value->GetResult()).ToStdString());
        else
            lines.push_back("other");
    }
    return lines;
}

class MovrixComThreadTest : public testing::Test
{
protected:
    void SetUp() override
    {
        drive.tables[88] = {3, 0, 0, 0};
        drive.tables[115] = Bytes(16, 0);
        drive.tables[74] = {0, 0, 0x28, 0x42};
        drive.tables[75] = {0, 0, 0xCC, 0x40};
        thread = mxtest::MakeThread(drive);
        thread->ExchangeReplyHandler(&replies);
    }
    // Queues a read after everything queued so far and waits for its answer:
    // commands come first and the normal queue keeps its order, so all that
    // was queued before has then been served.
    void Sentinel()
    {
        const auto answers = [&] {
            const std::vector<std::string> lines = Describe(replies);
            return std::count_if(lines.begin(), lines.end(),
                                 [](const std::string& line) { return line.rfind("value 7004b/", 0) == 0; });
        };
        const auto before = answers();
        ASSERT_TRUE(RequestMovrixValue(thread.get(), SentinelId));
        // The count is taken before the look, so an answer that arrives in
        // between ends the wait at once.
        for (size_t seen = replies.Count(); answers() == before; seen = replies.Count())
            ASSERT_TRUE(replies.WaitFor(seen + 1));
    }

    kqtest::FakeSpfDrive drive;
    fake::ReplyRecorder replies;
    std::unique_ptr<MovrixComThread> thread;
};
}

TEST_F(MovrixComThreadTest, ServesCommandsInPostingOrderThenPriorityThenNormalReads)
{
    ASSERT_TRUE(RequestMovrixValue(thread.get(), 0x7004A));
    ASSERT_TRUE(PostMovrixConnect(thread.get(), DrivePort, nullptr));
    ASSERT_TRUE(RequestMovrixValueUrgent(thread.get(), 0x7004B));
    ASSERT_TRUE(PostMovrixSendCommand(thread.get(), 5, 1));
    ASSERT_TRUE(PostMovrixSendCommand(thread.get(), 5, 2));
    ASSERT_EQ(0, thread->Start());
    ASSERT_TRUE(replies.WaitFor(5));
    EXPECT_EQ((std::vector<std::string>{"connect 0", "command 1/0", "command 2/0", "value 7004b/0", "value 7004a/0"}),
              Describe(replies));
}

TEST_F(MovrixComThreadTest, ReadsOfOneGroupWaitingTogetherAreServedOnce)
{
    ASSERT_TRUE(PostMovrixConnect(thread.get(), DrivePort, nullptr));
    for (uint32_t id : {0x90001u, 0x90003u, 0x90000u, 0x10002u, 0x10002u})
        ASSERT_TRUE(RequestMovrixValue(thread.get(), id));
    ASSERT_EQ(0, thread->Start());
    Sentinel();
    EXPECT_EQ((std::vector<std::string>{"connect 0", "value 90000/0", "value 10002/0", "value 7004b/0"}),
              Describe(replies));
}

TEST_F(MovrixComThreadTest, ClearingTheQueuesDeletesWhatWaitsWithoutRunningIt)
{
    kqtest::EventLog log;
    ASSERT_TRUE(thread->AddCommand(std::make_unique<kqtest::NamedCommand>(log, "first"), 50));
    ASSERT_TRUE(PostMovrixSendCommand(thread.get(), 5, 1));
    ASSERT_TRUE(RequestMovrixValue(thread.get(), 0x10002));
    ASSERT_TRUE(RequestMovrixValueUrgent(thread.get(), 0x10002));
    EXPECT_TRUE(thread->ClearQueues());
    EXPECT_EQ((std::vector<std::string>{"deleted first"}), log.Events());
    ASSERT_EQ(0, thread->Start());
    Sentinel();
    // The link state follows the read that opened the link.
    ASSERT_TRUE(replies.WaitFor(2));
    EXPECT_EQ((std::vector<std::string>{"value 7004b/0", "connect 0"}), Describe(replies));
}

TEST_F(MovrixComThreadTest, PostsTheLinkStateOnceForEachChange)
{
    // Posted before the start, the connect is served before the sentinel's read.
    ASSERT_TRUE(PostMovrixConnect(thread.get(), DrivePort, nullptr));
    ASSERT_EQ(0, thread->Start());
    Sentinel();

    // The drive goes: the first exchange loses it, the reconnects fail.
    drive.nextCodes = {3};
    drive.onlineResult = 3;
    for (uint32_t tag = 2; tag <= 4; ++tag)
        ASSERT_TRUE(PostMovrixSendCommand(thread.get(), 5, tag));
    Sentinel();
    // It comes back: the first exchange reconnects.
    drive.onlineResult = 0;
    ASSERT_TRUE(RequestMovrixValue(thread.get(), 0x10002));
    Sentinel();
    EXPECT_EQ((std::vector<std::string>{"connect 0", "value 7004b/0", "command 2/3", "connect 3", "command 3/3",
                                        "command 4/3", "value 7004b/3", "value 10002/0", "connect 0",
                                        "value 7004b/0"}),
              Describe(replies));
}

TEST_F(MovrixComThreadTest, RepliesGoToTheCommandsHandlerElseToTheThreads)
{
    fake::ReplyRecorder own;
    ASSERT_TRUE(PostMovrixConnect(thread.get(), DrivePort, &own));
    ASSERT_TRUE(PostMovrixReboot(thread.get(), 7, &own));
    ASSERT_EQ(0, thread->Start());
    // The reboot tells the thread's handler that the link went.
    ASSERT_TRUE(replies.WaitFor(1));
    EXPECT_EQ((std::vector<std::string>{"connect 3"}), Describe(replies));
    ASSERT_TRUE(own.WaitFor(1));
    EXPECT_EQ((std::vector<std::string>{"connect 0"}), Describe(own));

    // Stopped, the reboot gives up its wait at once and answers nothing.
    thread->RequestStop();
    EXPECT_TRUE(thread->WaitUntilStopped(200, 50));
    EXPECT_EQ(1u, own.Count());
    EXPECT_EQ(1u, replies.Count());
}

TEST_F(MovrixComThreadTest, StopsAndGoesWhileBusyWithCommandsReadsAndTheScope)
{
    drive.records[{MovrixComThread::ScopeTable, 0}] = Bytes(8, 0);
    auto store = std::make_shared<kq::ScopeRawData>(1000, 4, true);
    store->SetChannelAssignment(0, 0x7004A);
    thread->SetScopeObjects(store, std::make_shared<mxtest::RecordingNotifier>());
    ASSERT_TRUE(PostMovrixConnect(thread.get(), DrivePort, nullptr));
    ASSERT_TRUE(PostMovrixScopeStart(thread.get(), 1000, 1, true, false, false));
    ASSERT_EQ(0, thread->Start());
    RequestAllMovrixParameters(thread.get());
    for (uint32_t n = 0; n < 40; ++n)
    {
        RequestMovrixValueUrgent(thread.get(), 0x70000 + n);
        PostMovrixSendCommand(thread.get(), 5, n);
    }
    ASSERT_TRUE(replies.WaitFor(10));
    thread.reset();
    EXPECT_FALSE(drive.online);
}

TEST_F(MovrixComThreadTest, BetweenPollsTheThreadBlocksInAWaitAndStillServesReads)
{
    // The clock stands still: after the first poll the next one stays 5 ms ahead.
    kqtest::ScopedClock clock;
    drive.records[{MovrixComThread::ScopeTable, 0}] = Bytes(8, 0);
    auto store = std::make_shared<kq::ScopeRawData>(1000, 4, true);
    store->SetChannelAssignment(0, 0x7004A);
    auto notifier = std::make_shared<mxtest::RecordingNotifier>();
    thread->SetScopeObjects(store, notifier);
    ASSERT_TRUE(PostMovrixConnect(thread.get(), DrivePort, nullptr));
    ASSERT_TRUE(PostMovrixScopeStart(thread.get(), 1000, 5, true, false, false));
    ASSERT_EQ(0, thread->Start());
    ASSERT_EQ((std::vector<std::string>{"started 0"}), notifier->log.WaitFor(1));
    // A loop that yields instead of waiting spins on a core until the poll.
    EXPECT_TRUE(thread->WaitForWaiter());
    Sentinel();
    store->TransferInput();
    EXPECT_EQ(1u, store->GetHeldRecordCount());
}

// The internal oscilloscope's state is asked for every 200 ms: on a slow line
// a read that waits is not joined by another, while a command of another kind
// keeps its place. A read after the served one is served.
TEST_F(MovrixComThreadTest, OneInternalScopeStateReadWaitsAtATime)
{
    auto store = std::make_shared<kq::ScopeRawData>(1000, 4, true);
    auto notifier = std::make_shared<mxtest::RecordingNotifier>();
    thread->SetScopeObjects(store, notifier);
    ASSERT_TRUE(PostMovrixConnect(thread.get(), DrivePort, nullptr));
    ASSERT_TRUE(PostMovrixInternalScopeCommand(thread.get(), InternalScopeReadStatus, notifier, 0, 0.0, 0, 0));
    ASSERT_TRUE(PostMovrixInternalScopeDataRequest(thread.get(), 0x1000, 0, 0));
    ASSERT_TRUE(PostMovrixInternalScopeCommand(thread.get(), InternalScopeReadStatus, notifier, 0, 0.0, 0, 0));
    ASSERT_TRUE(PostMovrixInternalScopeCommand(thread.get(), InternalScopeReadStatus, notifier, 0, 0.0, 0, 0));
    ASSERT_EQ(0, thread->Start());
    Sentinel();
    const auto stateReads = [&] {
        const auto events = notifier->log.Events();
        return std::count(events.begin(), events.end(), "state");
    };
    EXPECT_EQ(1, stateReads());

    ASSERT_TRUE(PostMovrixInternalScopeCommand(thread.get(), InternalScopeReadStatus, notifier, 0, 0.0, 0, 0));
    Sentinel();
    EXPECT_EQ(2, stateReads());
}

// The GUI thread compares the drive's serial number with the one it owes
// parameters to while the thread may be connecting to the drive again and
// reading its identification anew.
TEST_F(MovrixComThreadTest, TheDrivesIdentityIsAskedWhileTheThreadIdentifiesItAgain)
{
    // Every command loses the drive: the next one connects and identifies it again.
    drive.failingTables[3] = 3;
    const uint32_t commands = 40;
    ASSERT_TRUE(PostMovrixConnect(thread.get(), DrivePort, nullptr));
    for (uint32_t tag = 1; tag <= commands; ++tag)
        ASSERT_TRUE(PostMovrixSendCommand(thread.get(), 5, tag));
    ASSERT_EQ(0, thread->Start());
    // The connect's answer, then per command its answer and the lost link.
    const size_t expected = 1 + 2 * commands;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (replies.Count() < expected && std::chrono::steady_clock::now() < deadline)
    {
        const wxString serial = thread->GetIdentityText();
        EXPECT_TRUE(serial.empty() || serial == "2331700042318") << serial;
        const uint8_t board = thread->GetBoardType();
        EXPECT_TRUE(board == 0 || board == SPF::BoardQS) << int(board);
    }
    ASSERT_TRUE(replies.WaitFor(expected));
    EXPECT_EQ("2331700042318", thread->GetIdentityText());
}

// Besides the serial number, the document takes over the firmware version,
// the feature byte, the availability of the parameters and the drive's name
// when the connect reply arrives; the thread may meanwhile be identifying
// the drive anew.
TEST_F(MovrixComThreadTest, TheWholeIdentityIsTakenOverWhileTheThreadIdentifiesTheDriveAgain)
{
    drive.failingTables[3] = 3;
    const uint32_t commands = 40;
    ASSERT_TRUE(PostMovrixConnect(thread.get(), DrivePort, nullptr));
    for (uint32_t tag = 1; tag <= commands; ++tag)
        ASSERT_TRUE(PostMovrixSendCommand(thread.get(), 5, tag));
    ASSERT_EQ(0, thread->Start());
    const size_t expected = 1 + 2 * commands;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (replies.Count() < expected && std::chrono::steady_clock::now() < deadline)
    {
        const uint32_t version = thread->GetFirmwareVersion();
        EXPECT_TRUE(version == 0 || version == 0x3005Cu) << version;
        const wxString name = thread->GetDriveName();
        EXPECT_TRUE(name.empty() || name == "Pump P3") << name;
        // One copy holds one identification whole: none yet, or the drive's.
        const SPF::Connection::Identity identity = thread->CopyIdentity();
        const bool known = !GetSerialNumberText(identity.identification).empty();
        EXPECT_EQ(known ? 0x3005Cu : 0u, identity.GetFirmwareVersion());
        EXPECT_EQ(known ? "Pump P3" : "", identity.GetDriveName());
        EXPECT_EQ(known ? 4 : 0, identity.featureByte);
        EXPECT_EQ(known, identity.availability[3].all());
        EXPECT_EQ(!known, identity.availability[3].none());
    }
    ASSERT_TRUE(replies.WaitFor(expected));
    EXPECT_EQ(0x3005Cu, thread->GetFirmwareVersion());
    EXPECT_EQ("Pump P3", thread->GetDriveName());
}
