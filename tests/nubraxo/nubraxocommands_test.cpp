// The second family's commands on a thread whose steps the test runs itself,
// on a link without a drive: what is queued, replaced and replied where.
#include <gtest/gtest.h>

#include "core/replyrecorder.h"
#include "nubraxo/nubraxocommands.h"
#include "nubraxo/nubraxocomthread.h"
#include "nubraxo/nubraxoresetdrivereplywxevent.h"
#include "nubraxo/nubraxosendsetpointcommand.h"
#include "nubraxo/nubraxosendsetpointreplywxevent.h"
#include "nubraxo/nubraxovaluewxevent.h"

#include <cmath>
#include <limits>

namespace
{
// A reply of another class fails the test but does not end it, and null comes back, so callers
// check the pointer before they use it.
template <typename Event>
const Event* As(fake::ReplyRecorder& recorder, size_t n)
{
    const Event* event = dynamic_cast<const Event*>(&recorder.At(n));
    EXPECT_NE(nullptr, event) << "reply " << n << " has another class";
    return event;
}

// Stands in for the thread's own loop, on the test's thread. The short-circuit sets the order:
// after each step the search starts again at the commands, and the second queue gets a turn only
// when there is neither a command nor a request in the first. It ends once all three report
// nothing to do.
void RunAll(NubraxoComThread& thread)
{
    while (thread.ExecuteNextCommand() || thread.ProcessFirstQueueRequest() || thread.ProcessSecondQueueRequest())
    {
    }
}

TEST(NubraxoCommands, AWaitingSetpointIsReplacedByTheNewerOne)
{
    NubraxoComThread thread;
    fake::ReplyRecorder setpoints;
    fake::ReplyRecorder resets;
    ASSERT_TRUE(PostNubraxoSendSetpoint(&thread, &setpoints, 100.0));
    ASSERT_TRUE(PostNubraxoResetDrive(&thread, &resets));
    // Nothing has run yet, so the setpoint of 100 still waits, with the reset queued behind it.
    // The replacement has to find it past that other command.
    ASSERT_TRUE(PostNubraxoSendSetpoint(&thread, &setpoints, 1499.9));
    RunAll(thread);
    EXPECT_EQ(1u, setpoints.Count()) << "only the second setpoint ran";
    EXPECT_EQ(1u, resets.Count()) << "other commands are not replaced";
    EXPECT_FALSE(PostNubraxoSendSetpoint(nullptr, &setpoints, 1.0));
}

TEST(NubraxoCommands, TheSetpointTheDriveGets)
{
    // The fraction is cut off toward zero, so -0.5 gives 0 and not -1. Converting NaN or a value
    // outside the range to an integer is undefined in C++, so these need results of their own: 0
    // for NaN, and the nearest limit for 1e12 and -1e12.
    const std::pair<double, int32_t> cases[] = {
        {1499.9, 1499},
        {-1499.9, -1499},
        {-0.5, 0},
        {0.99999999, 1}, // single precision rounds it up before the truncation
        {std::nan(""), 0},
        {1e12, std::numeric_limits<int32_t>::max()},
        {-1e12, std::numeric_limits<int32_t>::min()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.second, NubraxoSendSetpointCommand::ToSpeedReference(c.first)) << c.first;
}

TEST(NubraxoCommands, RepliesGoToTheCommandsHandlerElseToTheThreads)
{
    NubraxoComThread thread;
    fake::ReplyRecorder threadHandler;
    fake::ReplyRecorder own;
    thread.ExchangeReplyHandler(&threadHandler);

    ASSERT_TRUE(PostNubraxoResetDrive(&thread, &own));
    // A read is posted without a handler of its own, so its reply falls to the thread's handler.
    ASSERT_TRUE(PostNubraxoRead(&thread, 0x10001));
    RunAll(thread);
    ASSERT_EQ(1u, own.Count());
    EXPECT_NE(nullptr, As<NubraxoResetDriveReplyWxEvent>(own, 0));
    ASSERT_EQ(1u, threadHandler.Count());
    const NubraxoValueWxEvent* value = As<NubraxoValueWxEvent>(threadHandler, 0);
    ASSERT_TRUE(value);
    EXPECT_EQ(0x10001u, value->GetValueId());
    EXPECT_EQ(0, value->GetResult()) << "the end-of-read key needs no drive";
    // The recorders were declared after the thread and are destroyed before it, so the thread must
    // let go of its handler first.
    thread.ExchangeReplyHandler(nullptr);
}

TEST(NubraxoCommands, ReadsAreQueuedAndAnsweredUnderTheirGroup)
{
    NubraxoComThread thread;
    fake::ReplyRecorder replies;
    thread.ExchangeReplyHandler(&replies);
    ASSERT_TRUE(PostNubraxoRead(&thread, 0x70077));
    ASSERT_TRUE(PostNubraxoRead(&thread, 0x70101)) << "the same group is queued once";
    // Posted last but answered first. Its result of 8 is that of an id without a read rule.
    ASSERT_TRUE(PostNubraxoReadPriority(&thread, 0x180000));
    RunAll(thread);
    ASSERT_EQ(2u, replies.Count());
    const NubraxoValueWxEvent* noRule = As<NubraxoValueWxEvent>(replies, 0);
    ASSERT_TRUE(noRule);
    EXPECT_EQ(0x180000u, noRule->GetValueId()) << "the priority queue goes first";
    EXPECT_EQ(8, noRule->GetResult());
    const NubraxoValueWxEvent* status = As<NubraxoValueWxEvent>(replies, 1);
    ASSERT_TRUE(status);
    // The one reply left for both reads carries the id of their group, which is neither 0x70077
    // nor 0x70101.
    EXPECT_EQ(0x70058u, status->GetValueId());
    EXPECT_NE(0, status->GetResult()) << "no drive behind the link";
    thread.ExchangeReplyHandler(nullptr);
}

TEST(NubraxoCommands, TheFamilyIsReachedThroughItsPortTexts)
{
    RegisterNubraxoFamily();
    std::unique_ptr<InverterComThread> thread(InverterComThread::CreateForPort("serial.drivesupport:COM3[2]"));
    EXPECT_NE(nullptr, dynamic_cast<NubraxoComThread*>(thread.get()));
    // The factory is registered with the class and not with a thread, so it would outlast this
    // test; an empty one takes its place.
    InverterComThread::SetFamilyFactory(InverterComThread::DriveSupportFamily, {});
}
}
