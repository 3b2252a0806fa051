// The second family's communication thread against the emulator's drives:
// commands through the running thread, writes and restores, the link lost
// and back, and the software oscilloscope on a clock of the test's own.
#include <gtest/gtest.h>

#include "common.wx/scope/scoperawdata.h"
#include "core/inverterscopeeventnotifier.h"
#include "core/replyrecorder.h"
#include "nubraxo/nubraxocommands.h"
#include "nubraxo/nubraxocomthread.h"
#include "nubraxo/nubraxoconnectinfowxevent.h"
#include "nubraxo/nubraxoparametersetwxevent.h"
#include "nubraxo/nubraxorestoredefaultparamsetreplywxevent.h"
#include "nubraxo/nubraxovaluewxevent.h"
#include "support/nubraxoline.h"
#include "support/scopedclock.h"
#include "support/threadsupport.h"

#include <cstring>
#include <vector>

namespace
{
using kqtest::NubraxoLine;
using kqtest::ScopedClock;

// Null on a reply of another class, with the failure already noted; the test goes on, so callers
// assert the pointer before using it.
template <typename Event>
const Event* As(fake::ReplyRecorder& recorder, size_t n)
{
    const Event* event = dynamic_cast<const Event*>(&recorder.At(n));
    EXPECT_NE(nullptr, event) << "reply " << n << " has another class";
    return event;
}

// Copies the bytes because the offset need not be aligned for an int32_t. The value is taken in
// the byte order of the machine, and the caller makes sure that four bytes follow the offset.
int32_t Int32At(const uint8_t* bytes, size_t offset)
{
    int32_t value = 0;
    std::memcpy(&value, bytes + offset, sizeof(value));
    return value;
}

// A running thread with a reply recorder as its handler, stopped at the end.
struct RunningThread
{
    RunningThread()
    {
        // The handler is in place before the thread starts, so even the first reply has somewhere
        // to go.
        thread.ExchangeReplyHandler(&replies);
        EXPECT_EQ(0, thread.Start());
    }
    // Takes the handler away while both members still exist; after this body the thread is
    // destroyed first and the recorder second.
    ~RunningThread() { thread.ExchangeReplyHandler(nullptr); }

    // The next reply of the class, after the given number of replies.
    template <typename Event>
    const Event* Reply(size_t index)
    {
        // The index counts from the first reply of the whole test, not from the last one read, so
        // index 0 waits for one reply. If the wait fails, null comes back instead of an access
        // past the end.
        EXPECT_TRUE(replies.WaitFor(index + 1));
        return replies.Count() > index ? As<Event>(replies, index) : nullptr;
    }

    // Must stay declared ahead of the thread: members are destroyed in reverse order, and the
    // thread replies into this recorder.
    fake::ReplyRecorder replies;
    NubraxoComThread thread;
};

TEST(NubraxoComThreadWithEmulator, WritesReachParametersAndNothingElse)
{
    kqtest::ScopedPortsFolder ports;
    NubraxoLine line(ports, 11);
    RunningThread running;
    ASSERT_TRUE(PostNubraxoConnect(&running.thread, line.PortText(NubraxoLine::StandardDrive)));
    const NubraxoConnectInfoWxEvent* connected = running.Reply<NubraxoConnectInfoWxEvent>(0);
    ASSERT_TRUE(connected);
    ASSERT_EQ(0, connected->GetCode());

    // Parameter 0 of the standard series lies at (0, 0), where an id without coordinates would land.
    const struct
    {
        uint32_t id;
        int result;
    } writes[] = {{0x70058, 8}, {0x50033, 8}, {0x20000, 0}};
    // Reply 0 was the connect. Each round then adds two, the write's and the read's: 1 and 2, 3
    // and 4, 5 and 6.
    size_t reply = 1;
    for (const auto& write : writes)
    {
        ASSERT_TRUE(PostNubraxoSetParameter(&running.thread, write.id, 42, nullptr));
        const NubraxoParameterSetWxEvent* set = running.Reply<NubraxoParameterSetWxEvent>(reply++);
        ASSERT_TRUE(set);
        EXPECT_EQ(write.id, set->GetValueId());
        EXPECT_EQ(write.result, set->GetResult()) << std::hex << write.id;
        // Parameter 0 is read back after the refused writes too: their result code alone would not
        // show that the value had stayed away from it.
        ASSERT_TRUE(PostNubraxoRead(&running.thread, 0x20000));
        const NubraxoValueWxEvent* value = running.Reply<NubraxoValueWxEvent>(reply++);
        ASSERT_TRUE(value);
        ASSERT_EQ(0, value->GetResult());
        EXPECT_EQ(write.result == 0 ? 42 : 0, Int32At(value->GetBuffer().data(), 0)) << std::hex << write.id;
    }
}

TEST(NubraxoComThreadWithEmulator, AFailingRestoreIsReportedAndAGoodOneResetsTheDrive)
{
    kqtest::ScopedPortsFolder ports;
    NubraxoLine line(ports, 11);
    RunningThread running;
    ASSERT_TRUE(PostNubraxoConnect(&running.thread, line.PortText(NubraxoLine::StandardDrive)));
    ASSERT_TRUE(running.Reply<NubraxoConnectInfoWxEvent>(0));

    // Gives the drive an error that only a reset after a good restore is to clear. It is set
    // before the silence begins, and checked in the status read at the end.
    EXPECT_EQ("ok", line.Emulator().Control("fault 1 9"));
    EXPECT_EQ("ok", line.Emulator().Control("silence on"));
    // The restores answer to a recorder of their own, so their replies do not mix with the link
    // reports and values that go to the thread's handler.
    fake::ReplyRecorder restores;
    ASSERT_TRUE(PostNubraxoRestoreDefaultParamSet(&running.thread, &restores));
    ASSERT_TRUE(restores.WaitFor(1));
    const auto* failed = As<NubraxoRestoreDefaultParamSetReplyWxEvent>(restores, 0);
    ASSERT_TRUE(failed);
    EXPECT_EQ(7, failed->GetCode()) << "no answer";

    EXPECT_EQ("ok", line.Emulator().Control("silence off"));
    ASSERT_TRUE(PostNubraxoRestoreDefaultParamSet(&running.thread, &restores));
    ASSERT_TRUE(restores.WaitFor(2));
    const auto* restored = As<NubraxoRestoreDefaultParamSetReplyWxEvent>(restores, 1);
    ASSERT_TRUE(restored);
    EXPECT_EQ(0, restored->GetCode());
    ASSERT_TRUE(PostNubraxoRead(&running.thread, 0x70077));
    // The unanswered restore dropped the link and the good one found the drive
    // again; both changes reach the handler ahead of the value read after them.
    std::vector<int32_t> linkReports;
    const NubraxoValueWxEvent* status = nullptr;
    // Starts at 1, past the report of the first connect. Link reports are collected until the
    // value reply arrives, however many there are, so an extra or missing one shows up in the
    // comparison below and not as a reply of the wrong class.
    for (size_t n = 1; !status && running.replies.WaitFor(n + 1); ++n)
    {
        const wxEvent* reply = &running.replies.At(n);
        if (const auto* link = dynamic_cast<const NubraxoConnectInfoWxEvent*>(reply))
            linkReports.push_back(link->GetCode());
        else
            status = As<NubraxoValueWxEvent>(running.replies, n);
    }
    // 3 reports the link lost and 0 reports it back, in that order.
    EXPECT_EQ((std::vector<int32_t>{3, 0}), linkReports);
    ASSERT_TRUE(status);
    EXPECT_EQ(0x70058u, status->GetValueId());
    EXPECT_EQ(0, Int32At(status->GetBuffer().data(), 4)) << "the reset after the restore cleared the error";
}

// A drive that falls silent is lost at the first read it leaves unanswered,
// whatever value was asked for; the end of a refresh cycle (0x10002) finds
// the link closed and identifies the drive again once it answers.
TEST(NubraxoComThreadWithEmulator, ALostDriveIsReportedAndComesBack)
{
    kqtest::ScopedPortsFolder ports;
    NubraxoLine line(ports, 11);
    RunningThread running;
    ASSERT_TRUE(PostNubraxoConnect(&running.thread, line.PortText(NubraxoLine::EDrive)));
    ASSERT_TRUE(running.Reply<NubraxoConnectInfoWxEvent>(0));

    EXPECT_EQ("ok", line.Emulator().Control("silence on"));
    ASSERT_TRUE(PostNubraxoRead(&running.thread, 0x6000B));
    // The read's own reply comes before the report of the lost link, and the same holds on the way
    // back: the value replies are 1 and 3, the link reports 2 and 4.
    const NubraxoValueWxEvent* unanswered = running.Reply<NubraxoValueWxEvent>(1);
    ASSERT_TRUE(unanswered);
    EXPECT_EQ(7, unanswered->GetResult());
    const NubraxoConnectInfoWxEvent* lost = running.Reply<NubraxoConnectInfoWxEvent>(2);
    ASSERT_TRUE(lost);
    EXPECT_EQ(3, lost->GetCode());

    EXPECT_EQ("ok", line.Emulator().Control("silence off"));
    // The request itself succeeds with 0 because the drive answers again by now; the report that
    // follows tells the handler that the link is back.
    ASSERT_TRUE(PostNubraxoRead(&running.thread, 0x10002));
    const NubraxoValueWxEvent* check = running.Reply<NubraxoValueWxEvent>(3);
    ASSERT_TRUE(check);
    EXPECT_EQ(0, check->GetResult());
    const NubraxoConnectInfoWxEvent* back = running.Reply<NubraxoConnectInfoWxEvent>(4);
    ASSERT_TRUE(back);
    EXPECT_EQ(0, back->GetCode());
    EXPECT_EQ(0x1105, running.thread.GetDriveId()) << "identified again";
}

// The end of each refresh cycle asks the drive nothing while the link is up:
// on a slow line every request counts against the live values.
TEST(NubraxoComThreadWithEmulator, TheEndOfARefreshCycleSendsNoRequestWhileTheLinkIsUp)
{
    kqtest::ScopedPortsFolder ports;
    NubraxoLine line(ports, 11);
    RunningThread running;
    ASSERT_TRUE(PostNubraxoConnect(&running.thread, line.PortText(NubraxoLine::StandardDrive)));
    ASSERT_TRUE(running.Reply<NubraxoConnectInfoWxEvent>(0));
    // Taken only after the connect was reported, so the requests that identified the drive are
    // already counted. The later text must match this one exactly.
    const std::string before = line.Emulator().Control("stats");
    for (size_t i = 1; i <= 3; ++i)
    {
        ASSERT_TRUE(PostNubraxoRead(&running.thread, 0x10002));
        const NubraxoValueWxEvent* check = running.Reply<NubraxoValueWxEvent>(i);
        ASSERT_TRUE(check);
        EXPECT_EQ(0, check->GetResult());
    }
    EXPECT_EQ(before, line.Emulator().Control("stats")) << "nothing crossed the line";
}

// Writes each callback as a line of text into one log, so that a test can compare the order of
// different events as a single list, such as started, error, stopped.
class RecordingNotifier : public InverterScopeEventNotifier
{
public:
    void OnScopeStarted(int32_t result) override { log.Add("started " + std::to_string(result)); }
    void OnScopeStopped(int32_t result) override { log.Add("stopped " + std::to_string(result)); }
    void OnScopeError(int32_t code) override { log.Add("error " + std::to_string(code)); }
    void OnLinkStateChanged(int32_t state) override { log.Add("link " + std::to_string(state)); }
    void OnInternalScopeStateRead() override { log.Add("state"); }
    void OnInternalScopeInfoRead() override { log.Add("info"); }

    kqtest::EventLog log;
};

// The thread's steps run on the test's thread, the link on the emulator's standard drive.
struct ScopeFixture
{
    // The thread is never started: connecting and sampling happen inside the test's own calls, so
    // a tick runs only when the test asks for it. The tests make their ScopedClock before this
    // fixture, which therefore lives wholly under that clock.
    explicit ScopeFixture(NubraxoLine& line, int driveAddress = NubraxoLine::StandardDrive)
    {
        EXPECT_EQ(0, thread.Connect(line.PortText(driveAddress)));
        thread.SetScopeObjects(store, notifier);
    }

    // Channels are numbered by their place in the list: {0x6000D, 0x70101} puts 0x6000D on channel
    // 0 and 0x70101 on channel 1. The assignments are made before StartScope.
    ScopeFixture& Channels(std::initializer_list<int32_t> ids)
    {
        int channel = 0;
        for (int32_t id : ids)
            store->SetChannelAssignment(channel++, id);
        return *this;
    }

    std::shared_ptr<kq::ScopeRawData> store = std::make_shared<kq::ScopeRawData>(100, 4, true);
    std::shared_ptr<RecordingNotifier> notifier = std::make_shared<RecordingNotifier>();
    NubraxoComThread thread;
};

TEST(NubraxoSoftwareScope, TwoChannelsAreSampledAtTheRecordingsInterval)
{
    kqtest::ScopedPortsFolder ports;
    NubraxoLine line(ports, 12);
    ScopedClock clock;
    ScopeFixture scope(line);
    scope.Channels({0x6000D, 0x70101});
    // A recording of 1000 ms with a tick each 100 ms. The start itself samples nothing; the
    // records come from the ticks run below.
    ASSERT_EQ(0, scope.thread.StartScope(1000, 100, false, false, false));

    EXPECT_FALSE(scope.thread.RunDueScopeTick()) << "the first tick is due just after the start";
    clock.Advance(1);
    EXPECT_TRUE(scope.thread.RunDueScopeTick());
    clock.Advance(50 * ScopedClock::TicksPerMs);
    EXPECT_FALSE(scope.thread.RunDueScopeTick()) << "half an interval later";
    clock.Advance(50 * ScopedClock::TicksPerMs);
    EXPECT_TRUE(scope.thread.RunDueScopeTick());
    // Falling behind by two intervals (the drive was silent, the thread
    // busy): one tick, and the next a whole interval after it; the missed
    // one is not caught up.
    clock.Advance(200 * ScopedClock::TicksPerMs);
    // Counted from the start, the ticks so far ran one clock tick after 0 and 100 ms, and this one
    // runs just after 300 ms. The next is set a whole interval from now, which is why it is not
    // yet due at exactly 100 ms more and comes one clock tick later.
    EXPECT_TRUE(scope.thread.RunDueScopeTick());
    EXPECT_FALSE(scope.thread.RunDueScopeTick());
    clock.Advance(100 * ScopedClock::TicksPerMs);
    EXPECT_FALSE(scope.thread.RunDueScopeTick()) << "due just after the interval";
    clock.Advance(1);
    EXPECT_TRUE(scope.thread.RunDueScopeTick());

    // The tests move the input over before they count or read records.
    scope.store->TransferInput();
    ASSERT_EQ(4u, scope.store->GetHeldRecordCount());
    const uint32_t first = scope.store->GetFirstIndex();
    for (uint32_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(773.0, scope.store->GetSample(0, first + i, -1.0)) << "actual value 13";
        EXPECT_EQ(0.0, scope.store->GetSample(1, first + i, -1.0)) << "the status value of a drive at rest";
    }
    EXPECT_EQ(scope.store->GetRecordTag(first) + 100 * ScopedClock::TicksPerMs, scope.store->GetRecordTag(first + 1));
    // The extra clock tick comes from the late tick: the schedule was set anew from the time it
    // ran, and a tick runs only once its due time has passed.
    EXPECT_EQ(scope.store->GetRecordTag(first + 2) + 100 * ScopedClock::TicksPerMs + 1,
              scope.store->GetRecordTag(first + 3));

    clock.Advance(1000 * ScopedClock::TicksPerMs);
    // The tick that finds the duration over still counts as run, and it is the one that stops the
    // recording; time passing alone does not.
    EXPECT_TRUE(scope.thread.RunDueScopeTick());
    EXPECT_FALSE(scope.thread.IsScopeActive()) << "the duration has passed";
    EXPECT_EQ((std::vector<std::string>{"started 0", "stopped 0"}), scope.notifier->log.Events());
}

// The system time set back or forward an hour in the middle of a recording:
// the ticks keep their interval, the recording keeps its end, and the
// records' real-time tags go on from the start's time without a gap or a
// step back.
TEST(NubraxoSoftwareScope, ARecordingKeepsItsIntervalWhenTheSystemTimeIsSetBackOrForward)
{
    kqtest::ScopedPortsFolder ports;
    NubraxoLine line(ports, 12);
    // The line is shared by both passes, while the clock and the fixture are made anew, so the
    // second pass starts from an unshifted time and a new connection.
    for (const int64_t shiftMs : {int64_t(-3600000), int64_t(3600000)})
    {
        SCOPED_TRACE(shiftMs);
        ScopedClock clock;
        ScopeFixture scope(line);
        scope.Channels({0x6000D});
        ASSERT_EQ(0, scope.thread.StartScope(1000, 100, false, false, false));
        clock.Advance(1);
        ASSERT_TRUE(scope.thread.RunDueScopeTick());
        for (int n = 2; n <= 4; ++n)
        {
            // The shift falls between the second and third ticks, so one interval spans it, one
            // lies before it and one after it.
            if (n == 3)
                clock.SetSystemTimeByMs(shiftMs);
            clock.AdvanceMs(50);
            EXPECT_FALSE(scope.thread.RunDueScopeTick()) << "half an interval later, tick " << n;
            clock.AdvanceMs(50);
            ASSERT_TRUE(scope.thread.RunDueScopeTick()) << "tick " << n;
        }
        EXPECT_TRUE(scope.thread.IsScopeActive());
        scope.store->TransferInput();
        ASSERT_EQ(4u, scope.store->GetHeldRecordCount());
        const uint32_t first = scope.store->GetFirstIndex();
        // The tags start from the real time at the start of the recording, plus the one clock tick
        // that made the first tick due.
        EXPECT_EQ(ScopedClock::DefaultStart + 1, scope.store->GetRecordTag(first)) << "the real time of the first tick";
        for (uint32_t i = 1; i < 4; ++i)
            EXPECT_EQ(100 * ScopedClock::TicksPerMs,
                      scope.store->GetRecordTag(first + i) - scope.store->GetRecordTag(first + i - 1))
                << "record " << i;

        // The four ticks ran just after 0, 100, 200 and 300 ms. Adding 500 gives 800 ms, still
        // inside the recording; adding 200 more gives one clock tick past 1000 ms, and the
        // recording ends. An end measured by the shifted system time would come an hour off.
        clock.AdvanceMs(500);
        EXPECT_TRUE(scope.thread.RunDueScopeTick());
        EXPECT_TRUE(scope.thread.IsScopeActive()) << "800 ms after the start";
        clock.AdvanceMs(200);
        EXPECT_TRUE(scope.thread.RunDueScopeTick());
        EXPECT_FALSE(scope.thread.IsScopeActive()) << "a second after the start";
    }
}

TEST(NubraxoSoftwareScope, AFaultEndsAnEndlessRecordingATenthOfItsDurationLater)
{
    kqtest::ScopedPortsFolder ports;
    NubraxoLine line(ports, 12);
    ScopedClock clock;
    ScopeFixture scope(line);
    scope.Channels({0x70101, 0x70058});
    ASSERT_EQ(0, scope.thread.StartScope(1000, 100, true, true, false));
    // The first tick was due just after the start but runs at 100 ms, and the schedule keeps that
    // lag. So the ticks fall on 100 to 500 ms exactly, each with the next one due a moment later.
    for (int i = 0; i < 5; ++i)
    {
        clock.Advance(100 * ScopedClock::TicksPerMs);
        ASSERT_TRUE(scope.thread.RunDueScopeTick());
    }
    EXPECT_TRUE(scope.thread.IsScopeActive()) << "endless";

    EXPECT_EQ("ok", line.Emulator().Control("fault 1 5"));
    clock.Advance(100 * ScopedClock::TicksPerMs);
    ASSERT_TRUE(scope.thread.RunDueScopeTick()) << "the fault is seen: 100 ms are left";
    // The fault was seen at 600 ms, and a tenth of the 1000 ms duration puts the end at 700 ms.
    // This tick runs at exactly 700 ms, which is not past the end.
    clock.Advance(100 * ScopedClock::TicksPerMs);
    ASSERT_TRUE(scope.thread.RunDueScopeTick());
    EXPECT_TRUE(scope.thread.IsScopeActive()) << "not later than the end yet";
    clock.Advance(1);
    ASSERT_TRUE(scope.thread.RunDueScopeTick()) << "the next tick comes just after the end";
    EXPECT_FALSE(scope.thread.IsScopeActive());

    scope.store->TransferInput();
    // Five ticks before the fault, the one that saw it, the one at the end and the one just past
    // it: the tick that stops the recording stores its record too.
    ASSERT_EQ(8u, scope.store->GetHeldRecordCount());
    const uint32_t last = scope.store->GetLastIndex();
    EXPECT_EQ(0.0, scope.store->GetSample(1, last, -1.0)) << "a status channel other than the value samples 0";
}

TEST(NubraxoSoftwareScope, AChannelWithoutAReadRuleEndsTheRecording)
{
    kqtest::ScopedPortsFolder ports;
    NubraxoLine line(ports, 12);
    ScopedClock clock;
    ScopeFixture scope(line);
    // Channel 0 can be read and channel 1 cannot. The start accepts this, so the problem first
    // shows at a tick.
    scope.Channels({0x70101, 0x20001});
    ASSERT_EQ(0, scope.thread.StartScope(1000, 100, true, false, false));
    clock.Advance(1);
    EXPECT_TRUE(scope.thread.RunDueScopeTick());
    EXPECT_FALSE(scope.thread.IsScopeActive());
    scope.store->TransferInput();
    // No partial record is kept, although the first channel has a read rule.
    EXPECT_EQ(0u, scope.store->GetHeldRecordCount());
    // The error is reported between start and stop, so a listener learns the reason before the
    // recording ends.
    EXPECT_EQ((std::vector<std::string>{"started 0", "error 8", "stopped 0"}), scope.notifier->log.Events());
}

TEST(NubraxoSoftwareScope, ADriveOfNeitherSeriesCannotSampleActualValues)
{
    kqtest::ScopedPortsFolder ports;
    NubraxoLine line(ports, 12);
    ScopedClock clock;
    ScopeFixture scope(line, NubraxoLine::OtherDrive);
    scope.Channels({0x70101, 0x6000D});
    // Here the refusal comes from the start itself, unlike a channel without a read rule, which is
    // found only at the first tick.
    EXPECT_EQ(4251, scope.thread.StartScope(1000, 100, true, false, false));
    EXPECT_FALSE(scope.thread.IsScopeActive());
}
}
