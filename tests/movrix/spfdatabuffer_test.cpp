/*
 * Checks the bounds of the 250-byte buffer used for drive data and the starting state of an answer
 * record. The length field, not the size of the array, decides what may be read: CopyIn stores
 * bytes but leaves length alone, so the caller has to set it before CopyOut or the typed getters
 * give anything. A refused copy returns 4200, a refused getter its fallback value and a refused
 * setter false.
 */
#include <gtest/gtest.h>

#include "movrix/spfanswerrecord.h"
#include "movrix/spfdatabuffer.h"

#include <cstring>

TEST(SpfDataBuffer, CopiesNeedEnoughValidBytes)
{
    SpfDataBuffer buffer(0xEE);
    EXPECT_EQ(0, buffer.length);
    EXPECT_EQ(0xEE, buffer.data[249]);

    const uint8_t bytes[] = {1, 2, 3, 4, 5};
    EXPECT_EQ(0, buffer.CopyIn(bytes, sizeof(bytes)));
    EXPECT_EQ(0, buffer.length) << "the caller sets the length";
    uint8_t out[5] = {};
    EXPECT_EQ(4200, buffer.CopyOut(out, 1)) << "no valid bytes yet";
    buffer.length = 5;
    EXPECT_EQ(0, buffer.CopyOut(out, 5));
    EXPECT_EQ(0, std::memcmp(bytes, out, 5));
    EXPECT_EQ(4200, buffer.CopyOut(out, 6));
    EXPECT_EQ(4200, buffer.CopyOut(nullptr, 1));
    EXPECT_EQ(4200, buffer.CopyIn(nullptr, 1));
    uint8_t large[251] = {};
    EXPECT_EQ(4200, buffer.CopyIn(large, 251));
    // The length claims more than the 250 bytes that exist, so comparing with it alone would let
    // this copy through; the array size has to limit it too.
    buffer.length = 255;
    EXPECT_EQ(4200, buffer.CopyOut(large, 251)) << "never beyond the data area";
}

TEST(SpfDataBuffer, ValuesAreReadOnlyWithinTheValidBytes)
{
    SpfDataBuffer buffer;
    // Low byte first: 0x34, 0x12 is 0x1234, and the last four bytes are 0x3F800000, which is 1.0f.
    // Indexes count values and not bytes, so GetFloat(1) uses bytes 4 to 7 and fails while length
    // is 7.
    const uint8_t bytes[] = {0x34, 0x12, 0x78, 0x56, 0x00, 0x00, 0x80, 0x3F};
    buffer.CopyIn(bytes, sizeof(bytes));
    buffer.length = 7;
    EXPECT_EQ(0x1234, buffer.GetUInt16(0));
    EXPECT_EQ(0x5678, buffer.GetUInt16(1));
    EXPECT_EQ(0, buffer.GetUInt16(3)) << "bytes 6-7 are not all valid";
    EXPECT_EQ(0x56781234u, buffer.GetUInt32(0));
    EXPECT_EQ(0u, buffer.GetUInt32(1));
    EXPECT_EQ(-1.0f, buffer.GetFloat(1, -1.0f));
    EXPECT_FALSE(buffer.SetFloat(1, 2.0f));
    buffer.length = 8;
    EXPECT_EQ(1.0f, buffer.GetFloat(1, -1.0f));
    EXPECT_TRUE(buffer.SetFloat(1, 2.0f));
    EXPECT_EQ(2.0f, buffer.GetFloat(1, 0.0f));

    buffer.length = 250;
    buffer.data[248] = 0xCD;
    buffer.data[249] = 0xAB;
    EXPECT_EQ(0xABCD, buffer.GetUInt16(124)) << "the last word is readable";
    EXPECT_EQ(0u, buffer.GetUInt32(62)) << "offset 248 holds no 32-bit value";
    EXPECT_FALSE(buffer.SetFloat(62, 1.0f));
    EXPECT_EQ(0, buffer.GetUInt16(static_cast<size_t>(1) << 62)) << "no wrap-around";

    buffer.length = 3;
    EXPECT_FALSE(buffer.SetFirstUInt32(7));
    buffer.length = 4;
    EXPECT_TRUE(buffer.SetFirstUInt32(7));
    EXPECT_EQ(7u, buffer.GetUInt32(0));
}

TEST(SpfDataBuffer, EqualsComparesTheValidBytesOnly)
{
    SpfDataBuffer a(1);
    SpfDataBuffer b(2);
    // Two empty buffers are equal although their fill bytes differ.
    EXPECT_TRUE(a.Equals(b));
    a.length = b.length = 3;
    EXPECT_FALSE(a.Equals(b));
    // Buffer a was filled with 1, so now the first three bytes agree while those behind them still
    // differ.
    std::memset(b.data, 1, 3);
    EXPECT_TRUE(a.Equals(b));
    b.length = 4;
    EXPECT_FALSE(a.Equals(b));
    SpfDataBuffer copy = a;
    EXPECT_TRUE(copy.Equals(a));
    copy.Clear(9);
    EXPECT_EQ(0, copy.length);
    EXPECT_EQ(9, copy.data[0]);
}

TEST(SpfAnswerRecord, AFreshRecordHasDoneNothingYet)
{
    // The result starts at 1 and not at 0, so a record nobody has worked on cannot pass for a
    // success.
    SpfAnswerRecord record;
    EXPECT_EQ(1, record.result);
    EXPECT_EQ(0u, record.id);
    EXPECT_EQ(0, record.variant);
    EXPECT_EQ(0u, record.Load<uint32_t>());
    record.Store(2.5);
    EXPECT_EQ(2.5, record.Load<double>());
    SpfAnswerRecord copy = record;
    EXPECT_EQ(0, std::memcmp(record.data, copy.data, sizeof(record.data)));
}
