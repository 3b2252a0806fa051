// The first family's communication thread on a real link: the stand-in
// protocol library and the drive emulator on a pseudo-terminal.
#include <gtest/gtest.h>

#include "common.wx/scope/scopedata.h"
#include "common.wx/scope/scoperawdata.h"
#include "core/connection.h"
#include "core/replyrecorder.h"
#include "movrix/movrixcomthread.h"
#include "movrix/movrixconnectcommand.h"
#include "movrix/movrixconnectinfowxevent.h"
#include "movrix/movrixoscilloscopecommand.h"
#include "movrix/movrixthreadsupport.h"
#include "movrix/movrixvaluewxevent.h"
#include "support/driveemulator.h"
#include "support/serialsupport.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace
{
const uint32_t DriveStateId = 0x10002;
const uint32_t FrequencyId = 0x70049;

// Whether the store has taken at least n records from the thread within the limit.
bool HeldAtLeast(kq::ScopeRawData& store, uint32_t n, std::chrono::seconds limit)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until)
    {
        store.TransferInput();
        if (store.GetHeldRecordCount() >= n)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

class MovrixComThreadWithEmulator : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(emulator.IsRunning());
        ASSERT_TRUE(ports.Link("COM5", emulator.Device()));
        thread.ExchangeReplyHandler(&replies);
        ASSERT_EQ(0, thread.Start());
    }
    // The next reply; null (and a failure) when it does not come or is of another class.
    template <typename Event>
    const Event* Next()
    {
        const size_t n = m_taken++;
        EXPECT_TRUE(replies.WaitFor(n + 1)) << "reply " << n << " did not come";
        const auto* event = n < replies.Count() ? dynamic_cast<const Event*>(&replies.At(n)) : nullptr;
        EXPECT_NE(nullptr, event) << "reply " << n << " is missing or of another class";
        return event;
    }

    kqtest::ScopedPortsFolder ports;
    kqtest::DriveEmulator emulator;
    fake::ReplyRecorder replies;
    MovrixComThread thread;

private:
    size_t m_taken = 0;
};
}

TEST_F(MovrixComThreadWithEmulator, ReadsActualValuesAndRecoversAfterTheDriveWasSilent)
{
    ASSERT_TRUE(PostMovrixConnect(&thread, "serial.spf:COM5", nullptr));
    const auto* connected = Next<MovrixConnectInfoWxEvent>();
    ASSERT_NE(nullptr, connected);
    ASSERT_EQ(0, connected->GetLinkState());
    EXPECT_EQ("2331700042318", thread.GetIdentityText());

    ASSERT_TRUE(RequestMovrixValue(&thread, DriveStateId));
    ASSERT_TRUE(RequestMovrixValue(&thread, FrequencyId));
    const auto* state = Next<MovrixValueWxEvent>();
    ASSERT_NE(nullptr, state);
    EXPECT_EQ(DriveStateId, state->GetValueId());
    EXPECT_EQ(0, state->GetResult());
    EXPECT_LE(state->GetAnswer().Load<uint32_t>(), 6u);
    const auto* frequency = Next<MovrixValueWxEvent>();
    ASSERT_NE(nullptr, frequency);
    EXPECT_EQ(FrequencyId, frequency->GetValueId());
    EXPECT_EQ(0, frequency->GetResult());
    EXPECT_TRUE(std::isfinite(frequency->GetAnswer().Load<double>()));

    // The drive falls silent: the read finds no answer and the link is lost, once.
    ASSERT_EQ("ok", emulator.Control("silence on"));
    ASSERT_TRUE(RequestMovrixValue(&thread, FrequencyId));
    const auto* unanswered = Next<MovrixValueWxEvent>();
    ASSERT_NE(nullptr, unanswered);
    EXPECT_EQ(7, unanswered->GetResult());
    const auto* lost = Next<MovrixConnectInfoWxEvent>();
    ASSERT_NE(nullptr, lost);
    EXPECT_EQ(3, lost->GetLinkState());
    EXPECT_FALSE(thread.GetConnection().IsOpen());

    // It answers again: the next read reconnects and the link is back.
    ASSERT_EQ("ok", emulator.Control("silence off"));
    ASSERT_TRUE(RequestMovrixValue(&thread, DriveStateId));
    const auto* again = Next<MovrixValueWxEvent>();
    ASSERT_NE(nullptr, again);
    EXPECT_EQ(DriveStateId, again->GetValueId());
    EXPECT_EQ(0, again->GetResult());
    const auto* back = Next<MovrixConnectInfoWxEvent>();
    ASSERT_NE(nullptr, back);
    EXPECT_EQ(0, back->GetLinkState());
    EXPECT_TRUE(thread.GetConnection().IsOpen());
    EXPECT_EQ(7u, replies.Count());
}

// A recording on a clock that moves only when the test moves it: the drive
// falls silent for a second of it and answers again. The samples after the
// gap come at the recording's interval again, with no burst that catches up
// on the missed ones, and the diagram's curve breaks at the gap.
TEST_F(MovrixComThreadWithEmulator, ARecordingResumedAfterTheDriveWasSilentKeepsItsIntervalAndBreaksAtTheGap)
{
    kqtest::ScopedClock clock;
    const int64_t tick = kqtest::ScopedClock::TicksPerMs;
    auto store = std::make_shared<kq::ScopeRawData>(1000, 4, true);
    store->SetChannelAssignment(0, FrequencyId);
    auto notifier = std::make_shared<mxtest::RecordingNotifier>();
    thread.SetScopeObjects(store, notifier);
    ASSERT_TRUE(PostMovrixConnect(&thread, "serial.spf:COM5", nullptr));
    const auto* connected = Next<MovrixConnectInfoWxEvent>();
    ASSERT_NE(nullptr, connected);
    ASSERT_EQ(0, connected->GetLinkState());
    ASSERT_TRUE(PostMovrixScopeStart(&thread, 10000, 20, false, false, false));
    ASSERT_EQ((std::vector<std::string>{"started 0"}), notifier->log.WaitFor(1));

    // The records the thread has taken, once there are at least n of them.
    const auto heldAtLeast = [&](uint32_t n) { return HeldAtLeast(*store, n, std::chrono::seconds(10)); };
    ASSERT_TRUE(heldAtLeast(1)) << "the first poll is due at the start";
    for (uint32_t n = 2; n <= 5; ++n)
    {
        clock.AdvanceMs(20);
        ASSERT_TRUE(heldAtLeast(n));
    }

    // Silent for a second: every poll meanwhile goes unanswered.
    ASSERT_EQ("ok", emulator.Control("silence on"));
    clock.AdvanceMs(1000);
    const std::vector<std::string> silent = notifier->log.WaitFor(3);
    ASSERT_EQ("link 0", silent[1]);
    ASSERT_EQ("error 7", silent[2]) << "the fourth unanswered poll in a row is told";
    ASSERT_EQ("ok", emulator.Control("silence off"));
    ASSERT_TRUE(heldAtLeast(6)) << "the first answer after the gap";
    // The clock stands still: no further poll is due, however late the last one was.
    EXPECT_TRUE(thread.WaitForWaiter());
    store->TransferInput();
    EXPECT_EQ(6u, store->GetHeldRecordCount()) << "no burst of polls catching up on the gap";
    for (uint32_t n = 7; n <= 8; ++n)
    {
        clock.AdvanceMs(20);
        ASSERT_TRUE(heldAtLeast(n));
    }
    EXPECT_TRUE(thread.WaitForWaiter());
    store->TransferInput();
    ASSERT_EQ(8u, store->GetHeldRecordCount());

    const uint32_t first = store->GetFirstIndex();
    const auto spacingMs = [&](uint32_t i) {
        return (store->GetRecordTag(first + i) - store->GetRecordTag(first + i - 1)) / tick;
    };
    for (uint32_t i : {1u, 2u, 3u, 4u, 6u, 7u})
        EXPECT_EQ(20, spacingMs(i)) << "record " << i;
    EXPECT_EQ(1000, spacingMs(5)) << "the gap";

    // The diagram's view of the records: its curve breaks at the gap only.
    kqx::ScopeData view(*store);
    view.SetSampleInterval(0.02);
    view.SetTimePerDiv(0.2);
    view.SetPlotSize(wxSize(1000, 400));
    view.Update();
    ASSERT_EQ(8u, view.GetPointCount());
    EXPECT_EQ(std::vector<uint32_t>({5}), view.GetCurveBreaks());
}

// The system time set back or forward an hour in the middle of a recording
// (a time service's step, a manual correction): the polls keep their
// interval, a timed recording keeps its end, and the records' real-time tags
// go on from the start's time without a gap or a step back.
TEST_F(MovrixComThreadWithEmulator, ARecordingKeepsItsIntervalWhenTheSystemTimeIsSetBackOrForward)
{
    const int64_t tick = kqtest::ScopedClock::TicksPerMs;
    auto store = std::make_shared<kq::ScopeRawData>(1000, 4, true);
    store->SetChannelAssignment(0, FrequencyId);
    auto notifier = std::make_shared<mxtest::RecordingNotifier>();
    thread.SetScopeObjects(store, notifier);
    ASSERT_TRUE(PostMovrixConnect(&thread, "serial.spf:COM5", nullptr));
    const auto* connected = Next<MovrixConnectInfoWxEvent>();
    ASSERT_NE(nullptr, connected);
    ASSERT_EQ(0, connected->GetLinkState());

    const auto heldAtLeast = [&](uint32_t n) { return HeldAtLeast(*store, n, std::chrono::seconds(5)); };
    // The notifier's calls once there are n: the last of them.
    const auto lastNote = [&](size_t n) {
        const std::vector<std::string> events = notifier->log.WaitFor(n);
        return events.size() == n ? events.back() : std::string("(none)");
    };
    size_t notes = 0;
    for (const int64_t shiftMs : {int64_t(-3600000), int64_t(3600000)})
    {
        SCOPED_TRACE(shiftMs);
        kqtest::ScopedClock clock;
        const int64_t start = kqtest::ScopedClock::DefaultStart;
        ASSERT_TRUE(PostMovrixScopeStart(&thread, 1000, 20, false, false, false));
        ASSERT_EQ("started 0", lastNote(++notes));
        ASSERT_TRUE(heldAtLeast(1)) << "the first poll is due at the start";
        for (uint32_t n = 2; n <= 6; ++n)
        {
            if (n == 4)
                clock.SetSystemTimeByMs(shiftMs);
            clock.AdvanceMs(20);
            ASSERT_TRUE(heldAtLeast(n)) << "record " << n;
        }
        EXPECT_TRUE(thread.WaitForWaiter());
        EXPECT_EQ(notes, notifier->log.Events().size()) << "the recording runs on";
        store->TransferInput();
        ASSERT_EQ(6u, store->GetHeldRecordCount());
        const uint32_t first = store->GetFirstIndex();
        EXPECT_EQ(start, store->GetRecordTag(first)) << "the start's real time";
        for (uint32_t i = 1; i < 6; ++i)
            EXPECT_EQ(20, (store->GetRecordTag(first + i) - store->GetRecordTag(first + i - 1)) / tick)
                << "record " << i;
        kqx::ScopeData view(*store);
        view.SetSampleInterval(0.02);
        view.SetTimePerDiv(0.1);
        view.SetPlotSize(wxSize(1000, 400));
        view.Update();
        EXPECT_TRUE(view.GetCurveBreaks().empty());

        // The end stays a second after the start: the poll at 1 s is the last.
        clock.AdvanceMs(1000 - 5 * 20);
        ASSERT_EQ("stopped 0", lastNote(++notes));
        store->TransferInput();
        EXPECT_EQ(7u, store->GetHeldRecordCount());
    }
}
