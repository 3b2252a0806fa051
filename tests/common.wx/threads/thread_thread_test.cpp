/*
 * Exercises the event and the two thread base classes through small subclasses whose hooks count,
 * block and log. Latches hold a thread's body at a known point, so that what the owner sees from
 * outside is settled when it is checked. A thread that was started is asked to stop and waited for
 * before its object goes, either by the test or by the destructor of the subclass.
 */
#include <gtest/gtest.h>

#include "common.wx/threads/signalablethread.h"
#include "common.wx/threads/thread.h"
#include "common.wx/threads/win32event.h"
#include "support/threadsupport.h"

#include <atomic>
#include <thread>
#include <unistd.h>

namespace
{
// Owners wait generously for the stop before they delete a thread.
const int StopTries = 100;
// With 100 tries this allows a stop about ten seconds before the test fails.
const int StopIntervalMs = 100;

// Counts the calls of its hooks and can be held inside OnStart. The counters are atomic because
// the thread writes them while the test may be reading.
class HookThread : public kqx::Thread
{
public:
    // The stop has to happen in this destructor. After it the counters, latches and overridden
    // hooks are gone, and a body still running would use them.
    ~HookThread() override { StopAndWait(); }
    std::atomic<int> starts{0};
    std::atomic<int> ends{0};
    kqtest::Latch inStart;
    kqtest::Latch leaveStart;
    // A plain bool that the new thread reads, so it must be set before Start.
    bool blockInStart = false;

protected:
    void OnStart() override
    {
        ++starts;
        inStart.Open();
        if (blockInStart)
            leaveStart.Wait();
    }
    void OnEnd() override { ++ends; }
};

// Busy until released, then the ordinary signal loop. Records whether a signal
// given while it was busy ends its first wait at once, and whether the second
// wait still finds one.
class BusyThread : public kqx::SignalableThread
{
public:
    // Stops here for the same reason as HookThread: the body uses the latch and the log of this
    // class.
    ~BusyThread() override { StopAndWait(); }
    kqtest::Latch release;
    kqtest::EventLog log;

protected:
    bool Work() override
    {
        release.Wait();
        // A wait of 0 only asks whether a signal is pending. The first call uses it up, so the
        // second one must find none.
        log.Add(WaitForSignal(0) ? "signalled" : "quiet");
        log.Add(WaitForSignal(0) ? "signalled" : "quiet");
        return SignalableThread::Work();
    }
};
}

TEST(Win32Event, APendingSetEndsTheNextWaitAndSeveralCountAsOne)
{
    kqx::Win32Event event;
    EXPECT_FALSE(event.Wait(0));
    event.Set();
    // The event is set already, so this adds nothing: one wait succeeds and the next one fails.
    event.Set();
    EXPECT_TRUE(event.Wait(0));
    EXPECT_FALSE(event.Wait(0));
    event.Set();
    event.Reset();
    EXPECT_FALSE(event.Wait(0));
}

TEST(Win32Event, OneSetReleasesOneWaiter)
{
    kqx::Win32Event event;
    kqtest::EventLog released;
    std::thread first([&] { event.Wait(); released.Add("one"); });
    std::thread second([&] { event.Wait(); released.Add("one"); });
    event.Set();
    // The second Set must not come before one waiter is through. Two Sets in a row could merge
    // into one and leave the other thread waiting forever.
    EXPECT_EQ(1u, released.WaitFor(1).size());
    event.Set();
    EXPECT_EQ(2u, released.WaitFor(2).size());
    first.join();
    second.join();
    // Had one Set released both waiters, the other would still be pending.
    EXPECT_FALSE(event.Wait(0));
}

TEST(Thread, ASecondStartIsRefusedAndTheBodyRunsOnce)
{
    HookThread thread;
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(0u, thread.GetThreadId());
    ASSERT_EQ(0, thread.Start());
    EXPECT_EQ(kqx::Thread::AlreadyStarted, thread.Start());
    ASSERT_TRUE(thread.inStart.Wait());
    thread.RequestStop();
    ASSERT_TRUE(thread.WaitUntilStopped(StopTries, StopIntervalMs));
    // A thread that has ended cannot be started again either; an object is good for one run.
    EXPECT_EQ(kqx::Thread::AlreadyStarted, thread.Start());
    EXPECT_EQ(1, thread.starts.load());
    EXPECT_EQ(1, thread.ends.load());
    EXPECT_NE(0u, thread.GetThreadId());
    EXPECT_NE(static_cast<uint32_t>(gettid()), thread.GetThreadId());
}

TEST(Thread, AStopRequestedBeforeStartStillRunsBothHooksOnce)
{
    HookThread thread;
    thread.RequestStop();
    EXPECT_TRUE(thread.IsStopRequested());
    ASSERT_EQ(0, thread.Start());
    // The early request shortens the run but does not skip it: the body still passes through
    // OnStart and OnEnd.
    ASSERT_TRUE(thread.WaitUntilStopped(StopTries, StopIntervalMs));
    EXPECT_EQ(1, thread.starts.load());
    EXPECT_EQ(1, thread.ends.load());
}

TEST(Thread, RunsFromStartUntilTheBodyHasEnded)
{
    HookThread thread;
    thread.blockInStart = true;
    ASSERT_EQ(0, thread.Start());
    // Running at once, so that an owner never takes a thread whose body has not
    // begun yet for stopped.
    EXPECT_TRUE(thread.IsRunning());
    EXPECT_FALSE(thread.WaitUntilStopped(1, 1));
    EXPECT_TRUE(thread.WaitUntilRunning(1, 1));
    // Requested while OnStart is still held, so the stop is already pending when the body gets
    // past it.
    thread.RequestStop();
    thread.leaveStart.Open();
    ASSERT_TRUE(thread.WaitUntilStopped(StopTries, StopIntervalMs));
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_FALSE(thread.WaitUntilRunning(0, 1));
}

TEST(Thread, AThreadThatCouldNotBeCreatedCannotBeStartedAgain)
{
    HookThread refused;
    // One byte is too small for a stack, so the thread cannot be created. The failed attempt still
    // uses up the object, as the second Start shows.
    refused.SetStackSize(1);
    EXPECT_EQ(5, refused.Start());
    EXPECT_FALSE(refused.IsRunning());
    EXPECT_EQ(kqx::Thread::AlreadyStarted, refused.Start());
    EXPECT_EQ(0, refused.starts.load());

    HookThread sized;
    sized.SetStackSize(512 * 1024);
    ASSERT_EQ(0, sized.Start());
    EXPECT_TRUE(sized.inStart.Wait());
    sized.RequestStop();
    ASSERT_TRUE(sized.WaitUntilStopped(StopTries, StopIntervalMs));
}

TEST(Thread, WaitUntilStoppedOnANeverStartedThread)
{
    HookThread thread;
    EXPECT_TRUE(thread.WaitUntilStopped(1, 1));
    // Zero tries give false even for a thread that does not run, so a caller needs at least one.
    EXPECT_FALSE(thread.WaitUntilStopped(0, 1));
}

TEST(SignalableThread, WaitForWaiterFailsWhileTheBodyIsBusyAndSucceedsWhenItIdles)
{
    BusyThread thread;
    ASSERT_EQ(0, thread.Start());
    // The body is held by the latch and not waiting for a signal, so this has to give up.
    EXPECT_FALSE(thread.WaitForWaiter());
    thread.release.Open();
    EXPECT_TRUE(thread.WaitForWaiter());
    EXPECT_TRUE(thread.HasWaiter());
    thread.RequestStop();
    ASSERT_TRUE(thread.WaitUntilStopped(StopTries, StopIntervalMs));
    EXPECT_FALSE(thread.HasWaiter());
}

TEST(SignalableThread, ASignalGivenWhileBusyEndsTheNextWaitAtOnce)
{
    BusyThread thread;
    ASSERT_EQ(0, thread.Start());
    // Neither signal can be consumed before the latch opens. They merge into one, which gives one
    // "signalled" and then "quiet".
    thread.Signal();
    thread.Signal();
    thread.release.Open();
    EXPECT_EQ((std::vector<std::string>{"signalled", "quiet"}), thread.log.WaitFor(2));
    thread.RequestStop();
    ASSERT_TRUE(thread.WaitUntilStopped(StopTries, StopIntervalMs));
}

TEST(SignalableThread, DestroyingARunningThreadStopsItFirst)
{
    auto thread = std::make_unique<BusyThread>();
    ASSERT_EQ(0, thread->Start());
    thread->release.Open();
    ASSERT_TRUE(thread->WaitForWaiter());
    // The body is blocked on the event: the destructor must wake and join it
    // before the event goes.
    thread.reset();
}
