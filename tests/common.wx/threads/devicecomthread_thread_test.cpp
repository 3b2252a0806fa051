/*
 * Exercises the communication thread's queues: commands, priority requests and normal requests,
 * served in that order. Most tests fill the queues before Start, so the order does not depend on
 * timing, then wait until the log holds the expected number of events, stop the thread and
 * compare. The log is written from the communication thread and from the test itself. Latches hold
 * a command at a known point where a test needs the thread or a lock to be busy.
 */
#include <gtest/gtest.h>

#include "common.wx/threads/devicecomthread.h"
#include "common.wx/threads/threadcommandprocessor.h"
#include "support/testcommands.h"
#include "support/threadsupport.h"

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
using kqtest::BlockingCommand;
using kqtest::NamedCommand;

using Events = std::vector<std::string>;

// Together these allow a stop up to 100 * 100 ms = 10 s.
const int StopTries = 100;
const int StopIntervalMs = 100;

// Commands of two other dynamic types.
class SetpointCommand : public NamedCommand
{
public:
    using NamedCommand::NamedCommand;
};

class ResetCommand : public NamedCommand
{
public:
    using NamedCommand::NamedCommand;
};

// Records the requests it serves (commands record themselves); while it serves
// the trigger id it queues a command from the communication thread itself.
class RecordingThread : public kqx::DeviceComThread
{
public:
    explicit RecordingThread(kqtest::EventLog& log, uint32_t trigger = 0) : m_log(log), m_trigger(trigger) {}
    // The thread has to end here, while this class still exists: it calls RunRequest and writes
    // through m_log, and by the time the base destructor runs both are out of reach.
    ~RecordingThread() override { StopAndWait(); }

    void Stop()
    {
        // A failed ASSERT leaves only this function, so the calling test goes on. Its void return
        // type is what allows ASSERT here.
        RequestStop();
        ASSERT_TRUE(WaitUntilStopped(StopTries, StopIntervalMs));
    }

protected:
    bool RunRequest(uint32_t id) override
    {
        m_log.Add("request " + std::to_string(id));
        // The default trigger 0 has no effect in these tests, as none of them requests id 0.
        if (id == m_trigger)
            AddCommand(std::make_unique<NamedCommand>(m_log, "queued meanwhile"), 50);
        return true;
    }

private:
    kqtest::EventLog& m_log;
    uint32_t m_trigger;
};

// Only the runs, in order.
Events Runs(const Events& events)
{
    Events runs;
    for (const std::string& event : events)
    {
        // rfind with position 0 matches only at the start, which makes it a prefix test.
        if (event.rfind("deleted", 0) != 0)
            runs.push_back(event);
    }
    return runs;
}

bool Contains(const Events& events, const std::string& event)
{
    return std::find(events.begin(), events.end(), event) != events.end();
}
}

TEST(DeviceComThread, ItemsQueuedBeforeTheStartRunCommandFirstThenPriorityThenNormal)
{
    // Declared before the thread and so destroyed after it, because the thread and its commands
    // write to the log until they are gone.
    kqtest::EventLog log;
    RecordingThread thread(log);
    using Q = kqx::DeviceComThread;
    // An id waits at most once per queue, but may wait in both: request 1 is added three times and
    // runs twice. Queue values other than the two constants, here 0 and 5, end up behind the
    // normal requests.
    EXPECT_TRUE(thread.AddRequest(1, Q::NormalQueue, 50));
    EXPECT_TRUE(thread.AddRequest(2, 0, 50));
    EXPECT_TRUE(thread.AddRequest(1, Q::NormalQueue, 50));
    EXPECT_TRUE(thread.AddRequest(7, Q::PriorityQueue, 50));
    EXPECT_TRUE(thread.AddRequest(1, Q::PriorityQueue, 50));
    EXPECT_TRUE(thread.AddRequest(3, 5, 50));
    EXPECT_TRUE(thread.AddCommand(std::make_unique<NamedCommand>(log, "a"), 50));

    ASSERT_EQ(0, thread.Start());
    const Events expected{"ran a", "request 7", "request 1", "request 1", "request 2", "request 3"};
    // One event more than the runs, for the deletion of command a.
    EXPECT_EQ(expected, Runs(log.WaitFor(expected.size() + 1)));
    // Idle now: the owner may hand it over.
    EXPECT_TRUE(thread.WaitForWaiter());
    thread.Stop();
    // Compared again after the stop, so that a late extra run would show.
    EXPECT_EQ(expected, Runs(log.Events()));
}

TEST(DeviceComThread, ACommandQueuedWhileARequestRunsGoesBeforeTheNextRequest)
{
    kqtest::EventLog log;
    RecordingThread thread(log, 7);
    thread.AddRequests({7, 8}, kqx::DeviceComThread::PriorityQueue, 50);
    thread.AddRequest(9, kqx::DeviceComThread::NormalQueue, 50);
    ASSERT_EQ(0, thread.Start());
    // The command is queued while 7 is being served and still overtakes 8, because the queues are
    // looked at afresh after each item.
    const Events expected{"request 7", "ran queued meanwhile", "request 8", "request 9"};
    log.WaitFor(expected.size() + 1);
    thread.Stop();
    EXPECT_EQ(expected, Runs(log.Events()));
}

TEST(DeviceComThread, AddRequestsQueuesEachIdOnceAndAcceptsAnEmptyList)
{
    kqtest::EventLog log;
    RecordingThread thread(log);
    EXPECT_TRUE(thread.AddRequests({}, kqx::DeviceComThread::NormalQueue, 50));
    EXPECT_TRUE(thread.AddRequests({5, 6, 5}, kqx::DeviceComThread::NormalQueue, 50));
    ASSERT_EQ(0, thread.Start());
    log.WaitFor(2);
    // Two events are there as soon as 6 has run; only the idle thread proves that the second 5 was
    // not queued.
    ASSERT_TRUE(thread.WaitForWaiter());
    thread.Stop();
    EXPECT_EQ((Events{"request 5", "request 6"}), log.Events());
}

TEST(DeviceComThread, ReplaceOrAddReplacesAQueuedCommandOfTheSameTypeInPlace)
{
    kqtest::EventLog log;
    RecordingThread thread(log);
    thread.AddCommand(std::make_unique<SetpointCommand>(log, "setpoint 1"), 50);
    thread.AddCommand(std::make_unique<NamedCommand>(log, "read"), 50);
    // The match is by exact type: "read" is of the base class and stays. The new command takes the
    // old one's place, so it still runs before "read", whereas the reset finds no match and goes
    // to the end.
    EXPECT_TRUE(thread.ReplaceOrAddCommand(std::make_unique<SetpointCommand>(log, "setpoint 2")));
    // The replaced command is deleted at once, without having run.
    EXPECT_EQ((Events{"deleted setpoint 1"}), log.Events());
    EXPECT_TRUE(thread.ReplaceOrAddCommand(std::make_unique<ResetCommand>(log, "reset")));

    ASSERT_EQ(0, thread.Start());
    const Events expected{"ran setpoint 2", "ran read", "ran reset"};
    // One deletion for the replaced command, then a run and a deletion for each of the three
    // others: 1 + 2 * 3 = 7.
    log.WaitFor(1 + 2 * expected.size());
    thread.Stop();
    EXPECT_EQ(expected, Runs(log.Events()));
    EXPECT_FALSE(Contains(log.Events(), "ran setpoint 1"));
}

TEST(DeviceComThread, ClearQueuesDeletesQueuedCommandsWithoutRunningThem)
{
    kqtest::EventLog log;
    RecordingThread thread(log);
    thread.AddCommand(std::make_unique<NamedCommand>(log, "dropped"), 50);
    thread.AddRequest(1, kqx::DeviceComThread::PriorityQueue, 50);
    thread.AddRequest(2, kqx::DeviceComThread::NormalQueue, 50);
    EXPECT_TRUE(thread.ClearQueues());
    EXPECT_EQ((Events{"deleted dropped"}), log.Events());

    ASSERT_EQ(0, thread.Start());
    // Clearing leaves the queues usable, and the new request would come after any leftover.
    thread.AddRequest(3, kqx::DeviceComThread::NormalQueue, 50);
    log.WaitFor(2);
    thread.Stop();
    EXPECT_EQ((Events{"deleted dropped", "request 3"}), log.Events());
}

TEST(DeviceComThread, ACommandNotQueuedInTimeIsDeleted)
{
    kqtest::EventLog log;
    kqtest::Latch inside;
    kqtest::Latch release;
    RecordingThread thread(log);
    thread.AddCommand(std::make_unique<BlockingCommand>(inside, release), 50);
    // Clearing deletes the blocking command while it holds the list's lock.
    std::thread clearer([&] { thread.ClearQueues(); });
    // Until the clearing thread is inside the deletion the lock may be free, and the commands
    // below could be queued after all.
    ASSERT_TRUE(inside.Wait());
    // The caller has given up ownership, so a command that finds no place is deleted before the
    // call returns.
    EXPECT_FALSE(thread.AddCommand(std::make_unique<NamedCommand>(log, "late"), 50));
    EXPECT_FALSE(thread.ReplaceOrAddCommand(std::make_unique<NamedCommand>(log, "later")));
    EXPECT_EQ((Events{"deleted late", "deleted later"}), log.Events());
    // Has to come before the join, as the clearing thread cannot finish until the latch opens.
    release.Open();
    clearer.join();
}

TEST(DeviceComThread, TheStepsOfOnePassInTheBaseClass)
{
    kqtest::EventLog log;
    // Never started, so each step runs on the test's own thread and its result can be checked
    // directly.
    kqx::DeviceComThread thread;
    EXPECT_FALSE(thread.ProcessNext());
    kqx::DeviceComThread* ranOn = nullptr;
    thread.AddCommand(std::make_unique<NamedCommand>(log, "c", &ranOn), 50);
    EXPECT_TRUE(thread.AddRequest(4, kqx::DeviceComThread::NormalQueue, 50));
    EXPECT_TRUE(thread.AddRequest(4, kqx::DeviceComThread::PriorityQueue, 50));

    // The command goes first, runs with its thread and is deleted right after.
    EXPECT_TRUE(thread.ProcessNext());
    EXPECT_EQ(&thread, ranOn);
    EXPECT_EQ((Events{"ran c", "deleted c"}), log.Events());

    // The same id waits in both queues; a request taken from its queue counts
    // as work although this class drops it.
    EXPECT_TRUE(thread.ProcessSecondQueueRequest());
    // This step looks at one queue only; the same id in the other one is left for ProcessNext.
    EXPECT_FALSE(thread.ProcessSecondQueueRequest());
    EXPECT_TRUE(thread.ProcessNext());
    EXPECT_FALSE(thread.ProcessNext());
}

// Before a stop on purpose: the commands already queued (a stop, an all-off)
// still run, the reads are dropped; a thread stuck in a command ends the wait
// with its time.
TEST(DeviceComThread, FinishQueuedCommandsRunsTheCommandsAndDropsTheReads)
{
    kqtest::EventLog log;
    RecordingThread thread(log);
    kqtest::Latch inside;
    kqtest::Latch release;
    ASSERT_TRUE(thread.AddCommand(std::make_unique<BlockingCommand>(inside, release), 50));
    ASSERT_EQ(0, thread.Start());
    // The first command has left the queue and is running by now, so what follows piles up behind
    // it.
    ASSERT_TRUE(inside.Wait());
    thread.AddRequest(1, kqx::DeviceComThread::NormalQueue, 50);
    thread.AddRequest(2, kqx::DeviceComThread::PriorityQueue, 50);
    ASSERT_TRUE(thread.AddCommand(std::make_unique<NamedCommand>(log, "stop"), 50));
    ASSERT_TRUE(thread.AddCommand(std::make_unique<NamedCommand>(log, "all off"), 50));

    // Running out of time does not discard the waiting commands; the second call still sees them
    // run.
    EXPECT_FALSE(thread.FinishQueuedCommands(100)) << "stuck in the first command";
    // Opened from another thread, so that the release can come while the call below is already
    // waiting.
    std::thread releaser([&release] { release.Open(); });
    EXPECT_TRUE(thread.FinishQueuedCommands(kqtest::GenerousTimeoutMs));
    releaser.join();
    EXPECT_EQ((Events{"ran stop", "ran all off"}), Runs(log.Events()));
    thread.Stop();
    // An empty queue counts as finished even without a thread, but a command queued after the stop
    // can only wait out the time.
    EXPECT_TRUE(thread.FinishQueuedCommands(100)) << "nothing waits";
    EXPECT_TRUE(thread.AddCommand(std::make_unique<NamedCommand>(log, "late"), 50));
    EXPECT_FALSE(thread.FinishQueuedCommands(100)) << "no thread runs it any more";
}
