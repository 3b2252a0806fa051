/*
 * Checks a record buffer that works either as a ring, which overwrites its oldest records, or as a
 * linear store, which refuses records once full; the third constructor argument chooses. A record
 * is one 64-bit tag slot followed by one double per channel, so two channels make a stride of
 * three slots. The tests write numbered records, then compare what the index, tag, sample and span
 * queries report, and in places look at the raw slots. Indices behave differently in the two
 * modes: a ring's keep growing with the written count, while a linear buffer's start again at 0
 * after a discard.
 */
#include <gtest/gtest.h>

#include "common.wx/scope/scopesamplebuffer.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// Fallback handed to GetSample. No test writes this value, so getting it back means that the
// record or column was not there.
const double Default = -99.0;

// Adds records whose tags are their own indices and whose samples are
// index + column / 10, the first n of them.
void AddNumbered(ScopeSampleBuffer& buffer, std::uint32_t from, std::uint32_t to)
{
    for (std::uint32_t i = from; i < to; ++i)
    {
        std::vector<double> values;
        // Record 4 of a two-channel buffer gets 4.0 and 4.1, so a value read back tells both its
        // record and its column.
        for (std::uint32_t column = 0; column < buffer.GetChannelCount(); ++column)
            values.push_back(i + column / 10.0);
        // A failed ASSERT leaves only this helper; the calling test goes on with fewer records
        // than it asked for.
        ASSERT_TRUE(buffer.AddRecordTagged(values.data(), values.size(), i));
    }
}

// A NaN compares unequal even to itself, so NaN samples are compared by their bits. Copying the
// bytes avoids reading a double through a pointer of another type.
std::uint64_t BitsOf(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
}

TEST(ScopeSampleBuffer, WithoutCapacityItHasNoStorageAndRefusesRecords)
{
    ScopeSampleBuffer buffer(0, 3, true);
    const double values[] = { 1.0, 2.0, 3.0 };
    EXPECT_EQ(nullptr, buffer.GetStorage());
    EXPECT_FALSE(buffer.AddRecordTagged(values, 3, 7));
    EXPECT_TRUE(buffer.IsEmpty());
    EXPECT_EQ(ScopeSampleBuffer::NoIndex, buffer.GetFirstIndex());
    EXPECT_EQ(ScopeSampleBuffer::NoIndex, buffer.GetLastIndex());
    EXPECT_EQ(-1, buffer.GetFirstTag());
    EXPECT_DOUBLE_EQ(Default, buffer.GetSample(0, 0, Default));
    ScopeSampleSpan span;
    EXPECT_FALSE(buffer.GetSpan(0, span));
}

TEST(ScopeSampleBuffer, ClearedRecordsHoldTagMinusOneAndQuietNaN)
{
    ScopeSampleBuffer buffer(3, 2, false);
    AddNumbered(buffer, 0, 2);
    buffer.Reset();
    // The stride is three slots: the tag, then two samples. The third record was never written,
    // yet it must look the same as the two that were reset.
    const std::uint64_t* slots = buffer.GetStorage();
    for (int record = 0; record < 3; ++record)
    {
        EXPECT_EQ(~std::uint64_t(0), slots[record * 3]);
        EXPECT_EQ(0x7FF8000000000000u, slots[record * 3 + 1]);
        EXPECT_EQ(0x7FF8000000000000u, slots[record * 3 + 2]);
    }
    EXPECT_TRUE(buffer.IsEmpty());
    EXPECT_EQ(0u, buffer.GetDroppedCount());
}

TEST(ScopeSampleBuffer, RingKeepsTheNewestRecordsAndSpansSkipTheOverwrittenOnes)
{
    ScopeSampleBuffer ring(4, 2, true);
    AddNumbered(ring, 0, 6);
    EXPECT_EQ(6u, ring.GetWrittenCount());
    EXPECT_EQ(4u, ring.GetHeldCount());
    // A ring can take a record at any time, so its free space stays at the full capacity and it
    // does not report itself full, although four records are held.
    EXPECT_EQ(4u, ring.GetFreeSpace());
    EXPECT_FALSE(ring.IsFull());
    EXPECT_EQ(2u, ring.GetFirstIndex());
    EXPECT_EQ(5u, ring.GetLastIndex());
    EXPECT_FALSE(ring.IsIndexValid(1));
    EXPECT_TRUE(ring.IsIndexValid(2));
    EXPECT_FALSE(ring.IsIndexValid(6));
    EXPECT_EQ(-1, ring.GetTag(1));
    EXPECT_EQ(2, ring.GetFirstTag());
    EXPECT_EQ(5, ring.GetLastTag());
    EXPECT_DOUBLE_EQ(4.1, ring.GetSample(4, 1, Default));
    EXPECT_EQ(4u, ring.GetAvailableFrom(0));
    EXPECT_EQ(1u, ring.GetAvailableFrom(5));
    EXPECT_EQ(0u, ring.GetAvailableFrom(6));

    ScopeSampleSpan span;
    // Index 0 is gone, so the span begins at index 2, the oldest held, and reports two skipped.
    // Index 2 lies in place 2 of 4, which leaves two records before the storage ends.
    ASSERT_TRUE(ring.GetSpan(0, span));
    EXPECT_EQ(2u, span.skipped);
    EXPECT_EQ(2u, span.start);
    EXPECT_EQ(2u, span.count);
    EXPECT_EQ(ring.GetStorage() + 2 * 3, span.first);
    // Index 4 wraps to place 0 (4 modulo 4). Start plus count of the previous span, 2 + 2, is thus
    // the index to ask for next.
    ASSERT_TRUE(ring.GetSpan(4, span));
    EXPECT_EQ(0u, span.skipped);
    EXPECT_EQ(4u, span.start);
    EXPECT_EQ(2u, span.count);
    EXPECT_EQ(ring.GetStorage(), span.first);
    // Index 6 is the next one to be written; the failed call also sets the count to 0.
    EXPECT_FALSE(ring.GetSpan(6, span));
    EXPECT_EQ(0u, span.count);

    ring.DiscardFront(2); // a ring discards nothing
    EXPECT_EQ(6u, ring.GetWrittenCount());
}

TEST(ScopeSampleBuffer, RecordsTakeAtMostOneValuePerColumnAndKeepTheRest)
{
    // With room for one record, the second must land on the storage of the first.
    ScopeSampleBuffer ring(1, 3, true);
    const double many[] = { 1.0, 2.0, 3.0, 4.0 };
    ASSERT_TRUE(ring.AddRecordTagged(many, 4, 10));
    EXPECT_DOUBLE_EQ(3.0, ring.GetSample(0, 2, Default));
    EXPECT_DOUBLE_EQ(Default, ring.GetSample(0, 3, Default));
    // The next record reuses the same storage and writes only column 0.
    const double one[] = { 9.0 };
    ASSERT_TRUE(ring.AddRecordTagged(one, 1, 11));
    EXPECT_DOUBLE_EQ(9.0, ring.GetSample(1, 0, Default));
    // Column 1 still shows 2.0 from the overwritten record, because a short record leaves the
    // columns it has no value for untouched.
    EXPECT_DOUBLE_EQ(2.0, ring.GetSample(1, 1, Default));
    EXPECT_EQ(11, ring.GetTag(1));

    ScopeSampleBuffer fresh(2, 3, false);
    ASSERT_TRUE(fresh.AddRecordTagged(one, 1, 1));
    EXPECT_EQ(BitsOf(std::nan("")), BitsOf(fresh.GetSample(0, 1, Default)));
}

TEST(ScopeSampleBuffer, LinearBufferRefusesWhenFullAndDiscardsFromTheFront)
{
    ScopeSampleBuffer buffer(4, 1, false);
    AddNumbered(buffer, 0, 4);
    EXPECT_TRUE(buffer.IsFull());
    EXPECT_EQ(0u, buffer.GetFreeSpace());
    const double value = 1.0;
    EXPECT_FALSE(buffer.AddRecordTagged(&value, 1, 99));

    // The records left move down: the one with tag 2 was at index 2 and is now read at index 1.
    buffer.DiscardFront(1);
    EXPECT_EQ(3u, buffer.GetWrittenCount());
    EXPECT_EQ(1u, buffer.GetDroppedCount());
    EXPECT_EQ(1, buffer.GetFirstTag());
    EXPECT_EQ(3, buffer.GetLastTag());
    EXPECT_DOUBLE_EQ(2.0, buffer.GetSample(1, 0, Default));

    EXPECT_EQ(0u, buffer.MakeRoom(2)); // one free: one more goes
    EXPECT_EQ(2u, buffer.GetDroppedCount());
    EXPECT_EQ(2, buffer.GetFirstTag());
    // Two records are free by now, and that is the number returned; the call before, which had to
    // drop one, returned 0.
    EXPECT_EQ(2u, buffer.MakeRoom(1));

    // Only two records are left, so the dropped count rises from 2 to 4 and not to 12.
    buffer.DiscardFront(10);
    EXPECT_TRUE(buffer.IsEmpty());
    EXPECT_EQ(4u, buffer.GetDroppedCount());
}

TEST(ScopeSampleBuffer, AppendSpanCopiesWhatFitsAndRefusesOtherLayouts)
{
    ScopeSampleBuffer ring(8, 2, true);
    AddNumbered(ring, 0, 5);
    ScopeSampleSpan span;
    ASSERT_TRUE(ring.GetSpan(0, span));

    // Three of the span's five records fit, tags 0 to 2.
    ScopeSampleBuffer main(3, 2, false);
    EXPECT_EQ(3u, main.AppendSpan(0, span));
    EXPECT_EQ(3u, main.GetWrittenCount());
    EXPECT_EQ(2, main.GetLastTag());
    EXPECT_DOUBLE_EQ(2.1, main.GetSample(2, 1, Default));
    EXPECT_EQ(0u, main.AppendSpan(3, span)); // full: nothing more, from the span start

    ScopeSampleBuffer otherLayout(8, 3, false);
    EXPECT_EQ(0u, otherLayout.AppendSpan(0, span));
    EXPECT_TRUE(otherLayout.IsEmpty());
    // Capacity and channels match the source here, so the refusal comes from the destination being
    // a ring.
    ScopeSampleBuffer anotherRing(8, 2, true);
    EXPECT_EQ(0u, anotherRing.AppendSpan(0, span));
}

TEST(ScopeSampleBuffer, SetRecordCountAcceptsOnlyWhatTheStorageHolds)
{
    ScopeSampleBuffer buffer(4, 1, false);
    AddNumbered(buffer, 0, 2);
    buffer.DiscardFront(1);
    // The count is set without adding records: one is held before, four after, and the dropped
    // count starts again at 0.
    EXPECT_TRUE(buffer.SetRecordCount(4));
    EXPECT_EQ(4u, buffer.GetWrittenCount());
    EXPECT_EQ(0u, buffer.GetDroppedCount());
    EXPECT_FALSE(buffer.SetRecordCount(5));
    // A refused count leaves the buffer empty; the four records from before are not kept.
    EXPECT_EQ(0u, buffer.GetWrittenCount());

    buffer.SetCapacity(6);
    EXPECT_EQ(6u, buffer.GetCapacity());
    EXPECT_EQ(1u, buffer.GetChannelCount());
    AddNumbered(buffer, 0, 6);
    EXPECT_TRUE(buffer.IsFull()); // still linear
}
