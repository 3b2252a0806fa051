// The read-out of a drive's internal oscilloscope: the blocks of the recorded
// channels only, and the rings turned into records oldest first, with the
// faults of a damaged state block (ring start beyond the arrays, points
// without a time) kept out of the store.
#include "monitoring/internalscopefetch.h"

#include "common.wx/scope/scopedata.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace
{
const uint32_t PageBase = 0x200000;

kq::ScopeInfo Block(const std::function<float(uint32_t)>& value, uint32_t first)
{
    kq::ScopeInfo info{};
    for (uint32_t i = 0; i < 16; ++i)
    {
        const float v = value(first + i);
        std::memcpy(&info[i], &v, sizeof(v));
    }
    return info;
}

struct DriveRun
{
    // The time axis: by default 0.01 a point from the ring start on.
    std::function<float(uint32_t)> time;
    // Phase p's value at point i.
    float Value(uint32_t phase, uint32_t i) const { return phase == 0 ? time(i) : float(1000 * phase + i); }
};

class InternalScopeFetchTest : public ::testing::Test
{
protected:
    InternalScopeFetchTest() : raw(4000, 4, true), scope(raw)
    {
        // Channels 1 and 3 record signals 2 and 8.
        config = { 1, 0, 2, 0, 8, 0, 0, 0, 0 };
        scope.SetChannelAssignment(0, int32_t(26 << 16 | 2));
        scope.SetChannelAssignment(2, int32_t(26 << 16 | 8));
    }

    // Answers every request the fetch makes, as the drive would; the number of answers.
    uint32_t Fetch(uint32_t ringStart, const DriveRun& run)
    {
        kq::ScopeState state;
        state.value = uint64_t(PageBase) << 32 | 5;
        state.word = ringStart;
        fetch.Begin(config, state, BaseTime);
        DriveRun drive = run;
        if (!drive.time)
            drive.time = [=](uint32_t i) { return 0.01f * float((i + 2000 - (ringStart & 0xFFFF) % 2000) % 2000); };
        EXPECT_EQ(PageBase, fetch.GetPageBase());
        uint32_t answers = 0;
        for (bool done = false; !done && answers < 1000; ++answers)
        {
            const uint32_t phase = fetch.GetPhase();
            done = fetch.TakeBlock(Block([&](uint32_t i) { return drive.Value(phase, i); }, 16 * fetch.GetBlock()));
        }
        return answers;
    }

    static constexpr uint64_t BaseTime = 130000000000000000ull;
    kq::ScopeConfig config{};
    kq::ScopeRawData raw;
    kqx::ScopeData scope;
    InternalScopeFetch fetch;
};

// Channels 1 and 3: 125 blocks each of the time axis and the two channels;
// channels 2 and 4 take one answer each, which is dropped.
TEST_F(InternalScopeFetchTest, RecordedChannelsAreReadAndAddedInRingOrder)
{
    EXPECT_EQ(377u, Fetch(1500, DriveRun()));
    EXPECT_EQ(375u, fetch.GetStoredBlocks());
    ASSERT_TRUE(fetch.Convert(scope));
    raw.TransferInput();
    ASSERT_EQ(2000u, raw.GetHeldRecordCount());
    const uint32_t first = raw.GetFirstIndex();
    // Points 1500 ... 1999 first, then 0 ... 1499.
    struct Case
    {
        uint32_t record, point;
    };
    for (const Case& c : { Case{ 0, 1500 }, Case{ 499, 1999 }, Case{ 500, 0 }, Case{ 1999, 1499 } })
    {
        SCOPED_TRACE(c.record);
        EXPECT_EQ(1000.0 + c.point, raw.GetSample(0, first + c.record, NAN));
        EXPECT_EQ(3000.0 + c.point, raw.GetSample(2, first + c.record, NAN));
    }
    // The tags count from the base time by the time axis (a unit of it is
    // 10^6 tags): the oldest point at the base time.
    EXPECT_EQ(int64_t(BaseTime), raw.GetRecordTag(first));
    EXPECT_NEAR(double(raw.GetRecordTag(first + 1) - int64_t(BaseTime)), 0.01 * 1e6, 1.0);
}

TEST_F(InternalScopeFetchTest, ARingStartBeyondTheArraysAddsNothing)
{
    struct Case
    {
        uint32_t word;
        bool converted;
    };
    // Only the low 16 bits count.
    for (const Case& c : { Case{ 1999, true }, Case{ 2000, false }, Case{ 0xFFFF, false }, Case{ 0x10005, true } })
    {
        SCOPED_TRACE(c.word);
        raw.Clear();
        Fetch(c.word, DriveRun());
        EXPECT_EQ(c.converted, fetch.Convert(scope));
        raw.TransferInput();
        EXPECT_EQ(c.converted ? 2000u : 0u, raw.GetHeldRecordCount());
    }
}

// Points before the oldest one or without a time are no part of the run; a
// run without a time at its start counts from its first point with one. The
// tags stay ascending and in the signed 64-bit range that the store and its
// nearest-sample searches work with: a point whose tag would not follow the
// last one's, or lies out of that range, is left out too.
TEST_F(InternalScopeFetchTest, PointsWithoutATimeOrOutOfOrderOrRangeAreLeftOut)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* what;
        std::function<float(uint32_t)> time;
        uint32_t held;
        float firstPoint;
    };
    const Case cases[] = {
        { "a stopped run: no time before point 100", [=](uint32_t i) { return i < 100 ? nan : 0.01f * float(i); },
          1900, 100 },
        { "an older time after the start", [](uint32_t i) { return i == 7 ? -5.0f : 0.01f * float(i); }, 1999, 0 },
        { "infinite times", [](uint32_t i) { return i % 2 ? INFINITY : 0.01f * float(i); }, 1000, 0 },
        { "a time beyond 2^64 tags", [](uint32_t i) { return i == 9 ? 1e20f : 0.01f * float(i); }, 1999, 0 },
        { "a time past the signed tag range", [](uint32_t i) { return i == 9 ? 1e13f : 0.01f * float(i); }, 1999,
          0 },
        { "a time whose tag passes 2^64", [](uint32_t i) { return i == 9 ? 1.84e13f : 0.01f * float(i); }, 1999,
          0 },
        { "a time before the last one's", [](uint32_t i) { return i == 9 ? 0.05f : 0.01f * float(i); }, 1999, 0 },
        { "the last one's time again", [](uint32_t i) { return 0.01f * float(i == 9 ? 8 : i); }, 1999, 0 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        raw.Clear();
        DriveRun run;
        run.time = c.time;
        Fetch(0, run);
        ASSERT_TRUE(fetch.Convert(scope));
        raw.TransferInput();
        ASSERT_EQ(c.held, raw.GetHeldRecordCount());
        EXPECT_EQ(1000.0 + c.firstPoint, raw.GetSample(0, raw.GetFirstIndex(), NAN));
        EXPECT_EQ(int64_t(BaseTime), raw.GetRecordTag(raw.GetFirstIndex()));
        for (uint32_t index = raw.GetFirstIndex() + 1; index <= raw.GetLastIndex(); ++index)
            ASSERT_LT(raw.GetRecordTag(index - 1), raw.GetRecordTag(index)) << "record " << index;
    }
}
}
