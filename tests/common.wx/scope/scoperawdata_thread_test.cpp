// The store shared by an adding thread and a transferring, reading and
// discarding thread, as the communication thread and the GUI share it.
#include <gtest/gtest.h>

#include "common.wx/scope/scoperawdata.h"

#include <atomic>
#include <cmath>
#include <thread>

namespace
{
const std::uint32_t Channels = 4;

// The samples of a record follow from its tag, so a record mixed from two
// writes shows.
void SamplesFor(std::int64_t tag, double* values)
{
    for (std::uint32_t channel = 0; channel < Channels; ++channel)
        values[channel] = double(tag) * 4.0 + channel;
}

struct Received
{
    std::uint64_t records = 0;
    std::int64_t lastTag = -1;
    bool ok = true;
};

// Reads every held record once, checks it and discards it. A record whose tag
// is gone by the time its samples are read was cleared meanwhile: skipped.
// With gapless, every record must follow its predecessor directly.
void ReadAndDiscard(kq::ScopeRawData& store, Received& received, bool gapless)
{
    const std::uint32_t first = store.GetFirstIndex();
    const std::uint32_t held = store.GetHeldRecordCount();
    for (std::uint32_t i = first; i < first + held; ++i)
    {
        const std::int64_t tag = store.GetRecordTag(i);
        double samples[Channels];
        for (std::uint32_t channel = 0; channel < Channels; ++channel)
            samples[channel] = store.GetSample(channel, i, NAN);
        if (tag == -1 || store.GetRecordTag(i) != tag)
            break;
        double expected[Channels];
        SamplesFor(tag, expected);
        for (std::uint32_t channel = 0; channel < Channels; ++channel)
        {
            if (samples[channel] != expected[channel])
            {
                ADD_FAILURE() << "record " << tag << " channel " << channel << " holds " << samples[channel];
                received.ok = false;
            }
        }
        if (tag <= received.lastTag || (gapless && tag != received.lastTag + 1))
        {
            ADD_FAILURE() << "record " << tag << " after " << received.lastTag;
            received.ok = false;
        }
        received.lastTag = tag;
        ++received.records;
    }
    if (held > 0)
        store.DiscardBefore(first + held);
}

void AssignAllChannels(kq::ScopeRawData& store)
{
    store.SetUnassignedValue(-1);
    for (std::uint32_t channel = 0; channel < Channels; ++channel)
        store.SetChannelAssignment(channel, std::int32_t(channel) + 1);
}
}

// The adder never gets a full ring ahead of the reader, so every record must
// arrive exactly once and in order, through many wraps of a small ring.
TEST(ScopeRawDataThreads, EveryRecordArrivesOnceWhenTheReaderKeepsUp)
{
    const std::uint32_t capacity = 64;
    const std::int64_t total = 100000;
    kq::ScopeRawData store(capacity, Channels, true);
    AssignAllChannels(store);
    std::atomic<std::int64_t> consumed{ 0 };
    std::atomic<bool> stop{ false };
    std::atomic<bool> done{ false };

    std::thread adder([&] {
        for (std::int64_t tag = 0; tag < total && !stop; ++tag)
        {
            while (tag - consumed.load(std::memory_order_acquire) >= capacity && !stop)
                std::this_thread::yield();
            double values[Channels];
            SamplesFor(tag, values);
            if (!store.AddSamplesTagged(values, Channels, tag))
                ADD_FAILURE() << "record " << tag << " refused";
        }
        done = true;
    });

    Received received;
    for (int round = 0; received.ok && received.records < std::uint64_t(total); ++round)
    {
        // After the adder finished, one round takes everything that is left.
        const bool finished = done.load();
        if (round % 3 == 0)
            store.TransferInput();
        else
            store.TransferNewRecords(round % 3 == 1);
        ReadAndDiscard(store, received, true);
        consumed.store(std::int64_t(received.records), std::memory_order_release);
        if (finished)
            break;
    }
    stop = true; // releases the adder when the reader stopped early
    adder.join();
    EXPECT_TRUE(received.ok);
    EXPECT_EQ(std::uint64_t(total), received.records);
    EXPECT_EQ(total - 1, received.lastTag);
}

// The adder runs flat out over a small ring and starts a new recording now and
// then; the reader loses records to overruns and clears, but each record it
// gets is whole, none comes twice, and the last one always arrives.
TEST(ScopeRawDataThreads, OverrunsAndClearsLoseRecordsButNeverMixOrRepeatThem)
{
    const std::uint32_t capacity = 16;
    const std::int64_t recordings = 40;
    const std::int64_t perRecording = 2000;
    kq::ScopeRawData store(capacity, Channels, true);
    AssignAllChannels(store);
    std::atomic<bool> done{ false };

    std::thread adder([&] {
        for (std::int64_t recording = 0; recording < recordings; ++recording)
        {
            store.Clear();
            store.SetScopeState(std::uint64_t(recording), std::uint32_t(recording));
            for (std::int64_t i = 0; i < perRecording; ++i)
            {
                const std::int64_t tag = recording * perRecording + i;
                double values[Channels];
                SamplesFor(tag, values);
                store.AddSamplesTagged(values, Channels, tag);
            }
        }
        done = true;
    });

    Received received;
    bool finished = false;
    while (!finished && received.ok)
    {
        finished = done.load();
        store.TransferNewRecords(received.records % 2 == 0);
        ReadAndDiscard(store, received, false);
        const kq::ScopeState state = store.GetScopeState();
        EXPECT_EQ(state.value, state.word);
    }
    adder.join();
    EXPECT_TRUE(received.ok);
    EXPECT_EQ(recordings * perRecording - 1, received.lastTag);
}
