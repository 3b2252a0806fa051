/*
 * Exercises a sample store that works in two stages: adding a record puts it into an input ring,
 * and a transfer moves waiting records into the main buffer, which index, tag and sample reads
 * look at. Most tests therefore add, transfer and then read. Records in the main buffer are
 * addressed by an absolute index that stays with them while older ones are dropped, so a test asks
 * for the first index instead of assuming zero. Channels map to sample columns through their
 * assignments, and scale and offset show in the values read back.
 */
#include <gtest/gtest.h>

#include "common.wx/scope/scoperawdata.h"

#include "support/scopedclock.h"

#include <cmath>
#include <vector>

namespace
{
// Lies outside the samples these tests add, so a fallback read cannot pass for a stored value.
const double Default = -99.0;

// Adds records tagged with their numbers, one sample per channel: number + channel / 10.
void AddNumbered(kq::ScopeRawData& store, std::uint32_t from, std::uint32_t to)
{
    for (std::uint32_t i = from; i < to; ++i)
    {
        std::vector<double> values;
        for (std::uint32_t channel = 0; channel < store.GetChannelCount(); ++channel)
            values.push_back(i + channel / 10.0);
        // A failing ASSERT leaves just this helper, not the calling test, and it needs a function
        // returning void. The caller then goes on with fewer records.
        ASSERT_TRUE(store.AddSamplesTagged(values.data(), values.size(), i));
    }
}

// The tags of the held main records, oldest first.
std::vector<std::int64_t> HeldTags(const kq::ScopeRawData& store)
{
    std::vector<std::int64_t> tags;
    // Record tags are looked up by absolute index, which no longer starts at 0 once records have
    // been discarded.
    const std::uint32_t first = store.GetFirstIndex();
    for (std::uint32_t i = 0; i < store.GetHeldRecordCount(); ++i)
        tags.push_back(store.GetRecordTag(first + i));
    return tags;
}

using Tags = std::vector<std::int64_t>;
}

TEST(ScopeRawData, WithoutCapacityOrChannelsNothingIsStored)
{
    struct Case
    {
        std::uint32_t capacity;
        std::uint32_t channels;
    };
    for (const Case& c : { Case{ 0, 4 }, Case{ 16, 0 } })
    {
        SCOPED_TRACE(testing::Message() << c.capacity << " x " << c.channels);
        kq::ScopeRawData store(c.capacity, c.channels, true);
        double values[] = { 1.0, 2.0 };
        EXPECT_FALSE(store.AddSamplesTagged(values, 2, 5));
        store.TransferInput();
        // -1 is the tag that stands for "no record", so real tags must not use it.
        EXPECT_EQ(-1, store.GetRecordTag(0));
        EXPECT_EQ(-1, store.GetFirstTag());
        EXPECT_DOUBLE_EQ(Default, store.GetSample(0, 0, Default));
        EXPECT_EQ(0u, store.GetActiveChannelCount());
        EXPECT_EQ(c.channels, store.GetChannelCount());
        EXPECT_DOUBLE_EQ(Default, store.GetChannelScale(0, Default));
    }
}

TEST(ScopeRawData, ActiveChannelsFillTheColumnsInChannelOrder)
{
    kq::ScopeRawData store(8, 4, true);
    store.SetUnassignedValue(-1);
    EXPECT_EQ(0u, store.GetActiveChannelCount());
    EXPECT_FALSE(store.IsChannelActive(1));
    store.SetChannelAssignment(1, 100);
    store.SetChannelAssignment(3, 300);
    store.SetChannelAssignment(9, 900); // no such channel
    EXPECT_EQ(2u, store.GetActiveChannelCount());
    EXPECT_TRUE(store.IsChannelActive(3));
    EXPECT_FALSE(store.IsChannelActive(9));
    // The argument here is a column, not a channel: column 0 belongs to channel 1 and column 1 to
    // channel 3. Column 2 has no active channel and yields the unassigned value.
    EXPECT_EQ(100, store.GetActiveChannelAssignment(0));
    EXPECT_EQ(300, store.GetActiveChannelAssignment(1));
    EXPECT_EQ(-1, store.GetActiveChannelAssignment(2));
    EXPECT_EQ(300, store.GetChannelAssignment(3));
    EXPECT_EQ(-1, store.GetChannelAssignment(9));

    double values[] = { 1.5, 3.5 };
    ASSERT_TRUE(store.AddSamplesTagged(values, 2, 42));
    store.TransferInput();
    EXPECT_DOUBLE_EQ(1.5, store.GetSample(1, 0, Default));
    EXPECT_DOUBLE_EQ(3.5, store.GetSample(3, 0, Default));
    // Inactive channels read the last column, which two samples never reach.
    EXPECT_TRUE(std::isnan(store.GetSample(0, 0, Default)));
    // Channel 4 does not exist and gives the caller's default, whereas the existing but inactive
    // channel 0 gives NaN.
    EXPECT_DOUBLE_EQ(Default, store.GetSample(4, 0, Default));

    store.SetUnassignedValue(300); // every channel now inactive
    EXPECT_EQ(0u, store.GetActiveChannelCount());
    // Channel 1 held 100 before, so changing the unassigned value also overwrites existing
    // assignments.
    EXPECT_EQ(300, store.GetChannelAssignment(1));
}

TEST(ScopeRawData, AfterInitEveryChannelReadsColumnZero)
{
    kq::ScopeRawData store(8, 3, true);
    store.SetChannelAssignment(2, 7);
    // Drops the assignment just made for channel 2, so its column mapping must not survive either.
    store.Init(8, 3, true);
    EXPECT_EQ(0u, store.GetActiveChannelCount());
    double values[] = { 4.0, 5.0, 6.0 };
    ASSERT_TRUE(store.AddSamplesTagged(values, 3, 1));
    store.TransferInput();
    for (std::uint32_t channel = 0; channel < 3; ++channel)
        EXPECT_DOUBLE_EQ(4.0, store.GetSample(channel, 0, Default));
}

TEST(ScopeRawData, ScaleAndOffsetFollowTheChannelWhoseSamplesAColumnHolds)
{
    kq::ScopeRawData store(8, 4, true);
    store.SetUnassignedValue(-1);
    store.SetChannelAssignment(1, 100);
    store.SetChannelAssignment(3, 300);
    store.SetChannelScale(1, 2.0);
    store.SetChannelOffset(1, 1.0);
    store.SetChannelScale(3, 10.0);
    store.SetChannelScale(0, 1000.0); // inactive: must not touch channel 1's samples
    EXPECT_DOUBLE_EQ(2.0, store.GetChannelScale(1, Default));
    EXPECT_DOUBLE_EQ(1.0, store.GetChannelOffset(1, Default));
    EXPECT_DOUBLE_EQ(0.0, store.GetChannelOffset(3, Default));
    EXPECT_DOUBLE_EQ(Default, store.GetChannelOffset(4, Default));

    const double values[] = { 1.0, 1.0 };
    ASSERT_TRUE(store.AddSamplesTagged(values, 2, 1));
    store.TransferInput();
    // The scale is applied before the offset: 1.0 * 2.0 + 1.0 = 3.0, while the other order would
    // give 4.0.
    EXPECT_DOUBLE_EQ(3.0, store.GetSample(1, 0, Default));
    EXPECT_DOUBLE_EQ(10.0, store.GetSample(3, 0, Default));
}

TEST(ScopeRawData, ValuesBeyondTheChannelCountAreIgnored)
{
    kq::ScopeRawData store(8, 2, true);
    store.SetChannelAssignment(0, 1);
    store.SetChannelAssignment(1, 2);
    store.SetChannelScale(1, 2.0);
    const double values[] = { 1.0, 2.0, 3.0 };
    ASSERT_TRUE(store.AddSamplesTagged(values, 3, 1));
    store.TransferInput();
    EXPECT_DOUBLE_EQ(1.0, store.GetSample(0, 0, Default));
    EXPECT_DOUBLE_EQ(4.0, store.GetSample(1, 0, Default));
    // With two channels a record takes three words, its tag and two samples, so word 3 already
    // belongs to the second record. A third sample written without a bounds check would spill
    // over. All bits set equals the tag -1.
    EXPECT_EQ(~std::uint64_t(0), store.GetMainBuffer().GetStorage()[3]); // the next record stays empty
}

TEST(ScopeRawData, TransferTakesBothRunsOfAWrappedRingInOrder)
{
    kq::ScopeRawData store(4, 1, true);
    AddNumbered(store, 0, 3);
    store.TransferInput();
    // Empties the main buffer so that all three following records fit into its four places.
    store.DiscardBefore(3);
    AddNumbered(store, 3, 6); // positions 3, 0, 1
    store.TransferInput();
    EXPECT_EQ((Tags{ 3, 4, 5 }), HeldTags(store));
    EXPECT_EQ(3u, store.GetFirstIndex());
    EXPECT_EQ(5u, store.GetLastIndex());
    EXPECT_DOUBLE_EQ(4.0, store.GetSample(0, 4, Default));
}

TEST(ScopeRawData, RecordsOverwrittenInTheRingAreSkipped)
{
    kq::ScopeRawData store(4, 2, true);
    store.SetChannelAssignment(0, 1);
    store.SetChannelAssignment(1, 2);
    // Ten records pass through a ring of four without a transfer, so 0 to 5 are overwritten and 6
    // to 9 remain.
    AddNumbered(store, 0, 10);
    store.TransferInput();
    EXPECT_EQ((Tags{ 6, 7, 8, 9 }), HeldTags(store));
    // Overwritten records use up no index: 6 gets index 0, so index 2 is record 8, whose channel 1
    // holds 8 + 0.1.
    EXPECT_DOUBLE_EQ(8.1, store.GetSample(1, 2, Default));
}

TEST(ScopeRawData, FullMainBufferLeavesRecordsWaitingUnlessOldOnesMayGo)
{
    kq::ScopeRawData store(4, 1, true);
    AddNumbered(store, 0, 4);
    store.TransferNewRecords(false);
    AddNumbered(store, 4, 6);
    // The main buffer is full with 0 to 3 and may not drop any, so 4 and 5 stay in the ring for a
    // later transfer.
    store.TransferNewRecords(false);
    EXPECT_EQ((Tags{ 0, 1, 2, 3 }), HeldTags(store));

    // Now the two waiting records push out the two oldest, 0 and 1.
    store.TransferNewRecords(true);
    EXPECT_EQ((Tags{ 2, 3, 4, 5 }), HeldTags(store));
    // Absolute indices stay with their records.
    EXPECT_EQ(2u, store.GetFirstIndex());
    EXPECT_EQ(4, store.GetRecordTag(4));
    EXPECT_EQ(-1, store.GetRecordTag(1));
    EXPECT_DOUBLE_EQ(Default, store.GetSample(0, 1, Default));
    EXPECT_DOUBLE_EQ(5.0, store.GetSample(0, 5, Default));
}

TEST(ScopeRawData, DiscardBeforeDropsUpToAnAbsoluteIndex)
{
    kq::ScopeRawData store(8, 1, true);
    AddNumbered(store, 0, 5);
    store.TransferInput();
    store.DiscardBefore(2);
    EXPECT_EQ((Tags{ 2, 3, 4 }), HeldTags(store));
    store.DiscardBefore(1); // below the dropped records: nothing
    EXPECT_EQ((Tags{ 2, 3, 4 }), HeldTags(store));
    // An index past the end drops what is held but does not move the numbering ahead: the next
    // record gets index 5, not 100.
    store.DiscardBefore(100);
    EXPECT_EQ(0u, store.GetHeldRecordCount());
    AddNumbered(store, 5, 6);
    store.TransferInput();
    EXPECT_EQ(5u, store.GetFirstIndex());
    EXPECT_EQ(5, store.GetFirstTag());
}

TEST(ScopeRawData, ClearEmptiesBothBuffersAndDeviceBlocksSurviveInit)
{
    kq::ScopeRawData store(8, 1, true);
    store.SetScopeState(0x123456789ull, 7);
    kq::ScopeConfig config{};
    config[8] = 9;
    store.SetScopeConfig(config);
    kq::ScopeInfo info{};
    info[15] = 16;
    store.SetScopeInfo(info);
    AddNumbered(store, 0, 3);
    store.TransferInput();
    // Leaves two records waiting in the ring, so that Clear has something to empty in both
    // buffers. If it missed the ring, the next transfer would bring 3 and 4 back.
    AddNumbered(store, 3, 5);
    store.Clear();
    EXPECT_EQ(0u, store.GetHeldRecordCount());
    store.TransferInput();
    EXPECT_EQ(0u, store.GetHeldRecordCount());
    AddNumbered(store, 0, 1);
    store.TransferInput();
    EXPECT_EQ((Tags{ 0 }), HeldTags(store));

    // Capacity and channel count change here, yet state, config and info must read back as set
    // before both Clear and Init.
    store.Init(4, 2, true);
    EXPECT_EQ(0x123456789ull, store.GetScopeState().value);
    EXPECT_EQ(7u, store.GetScopeState().word);
    EXPECT_EQ(config, store.GetScopeConfig());
    EXPECT_EQ(info, store.GetScopeInfo());
    EXPECT_EQ(4u, store.GetCapacity());
}

TEST(ScopeRawData, WithoutInputRingRecordsCannotBeAdded)
{
    kq::ScopeRawData store(8, 2, true);
    store.Init(8, 3, false);
    double values[] = { 1.0, 2.0, 3.0 };
    EXPECT_FALSE(store.AddSamplesTagged(values, 3, 1));
    // The file reader fills the main storage directly.
    ScopeSampleBuffer& main = store.GetMainBuffer();
    // A record added straight to the main buffer is readable at once, without a transfer.
    ASSERT_TRUE(main.AddRecordTagged(values, 3, 11));
    EXPECT_EQ(11, store.GetFirstTag());
    EXPECT_DOUBLE_EQ(1.0, store.GetSample(2, 0, Default)); // no channel assigned: column 0
}

// Untagged records are stamped with the system time of the recording's start
// and the steady time since: a system time set back meanwhile moves no tag.
TEST(ScopeRawData, UntaggedRecordsAreStampedWithTheStartsTimeAndTheSteadyTimeSince)
{
    kqtest::ScopedClock clock(132000000000000000);
    kq::ScopeRawData store(4, 1, true);
    double value = 1.0;
    ASSERT_TRUE(store.AddSamples(&value, 1));
    clock.AdvanceMs(20);
    // One hour back. Stamping from the system time alone would put the second tag below the first.
    clock.SetSystemTimeByMs(-3600000);
    ASSERT_TRUE(store.AddSamples(&value, 1));
    store.TransferInput();
    EXPECT_EQ(132000000000000000, store.GetFirstTag());
    // Tags count 10000 units per millisecond, so the 20 ms of steady time add 200000.
    EXPECT_EQ(132000000000200000, store.GetRecordTag(store.GetLastIndex()));
    store.Clear();
    // The start plus 20 ms (200000) minus the hour (3600000 ms * 10000 = 36000000000): after Clear
    // the set-back system time does count.
    EXPECT_EQ(132000000000200000 - 36000000000, store.GetCurrentTag()) << "a new recording starts at the system time";
}
