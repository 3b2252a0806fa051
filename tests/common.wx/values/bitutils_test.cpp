/*
 * Checks the 64-bit integer helpers against fixed results, mostly at the limits where plain C++
 * operators overflow, wrap or are undefined. The tests share no state; within the mask test,
 * however, the changing calls build on the value left by the ones before.
 */
#include <gtest/gtest.h>

#include "common.wx/values/bitutils.h"

#include <vector>

using namespace kq;

// The low n bits are read with their top bit as the sign: -129 ends in 0x7F and gives 127.
// Overflow is reported when the dropped bits held information, so 0xFF is accepted as -1 but 0x17F
// is not. Widths of 1 and 64 return the input unchanged.
TEST(BitUtils, FitToBitsReadsTheLowBitsAsTwosComplement)
{
    struct Case
    {
        int n;
        int64_t in;
        int64_t out;
        bool overflow;
    };
    const std::vector<Case> cases = {
        {8, 0xFF, -1, false},   {8, 0x17F, 127, true}, {8, -1, -1, false},  {8, 0x7F, 127, false},
        {8, -129, 127, true},   {8, -128, -128, false}, {16, 0xFFFF, -1, false}, {63, INT64_MIN, 0, true},
        {64, 0xFF, 0xFF, false}, {1, 5, 5, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.n) + " bits of " + std::to_string(c.in));
        // Reset for each case, so that a flag set by an earlier one cannot show up here.
        bool overflow = false;
        EXPECT_EQ(c.out, FitToBits(c.n, c.in, &overflow));
        EXPECT_EQ(c.overflow, overflow);
    }
}

TEST(BitUtils, SignedAndUnsignedArithmeticWithoutOverflow)
{
    // The positive counterpart, 2^63, does not fit into int64_t, so the value stays as it is.
    EXPECT_EQ(INT64_MIN, AbsInt64(INT64_MIN));
    EXPECT_EQ(5, AbsInt64(-5));
    // The distance is returned unsigned because the widest one, 2^64 - 1, has no signed form.
    EXPECT_EQ(uint64_t(UINT64_MAX), AbsDiffInt64(INT64_MIN, INT64_MAX));
    EXPECT_EQ(3u, AbsDiffUInt64(2, 5));
    EXPECT_EQ(-1, SignOfInt64(-7));
    EXPECT_EQ(1, SignOfUInt64(7));
    EXPECT_EQ(0, SignOfUInt64(0));
    // The built-in comparison would convert -1 to UINT64_MAX and call it the larger one.
    EXPECT_EQ(-1, CompareSignedUnsigned(-1, 0));
    EXPECT_EQ(1, CompareUnsignedSigned(0, -1));
    EXPECT_EQ(-1, CompareUnsignedSigned(1, 2));
    EXPECT_EQ(0, CompareSignedUnsigned(7, 7));
    EXPECT_EQ(-3, MinSigned(-3, 2));
    EXPECT_EQ(2, MaxSigned(-3, 2));
    EXPECT_EQ(UINT64_MAX, MaxUnsigned(UINT64_MAX, 1));
    EXPECT_EQ(1u, MinUnsigned(UINT64_MAX, 1));
    EXPECT_EQ(1, CompareSigned(2, -3));
    EXPECT_EQ(-1, CompareUnsigned(2, 3));
}

TEST(BitUtils, MasksFieldsAndSingleBits)
{
    EXPECT_EQ(0u, LowBitMask(0, 4));
    EXPECT_EQ(0xF0u, LowBitMask(4, 4));
    // A full mask needs its own care, since shifting a 64-bit value by 64 is undefined.
    EXPECT_EQ(UINT64_MAX, LowBitMask(64));
    EXPECT_EQ(0xABu, ExtractBits(0xABCD, 8, 8));
    EXPECT_EQ(0xABCDu, ExtractBits(0xABCD, 0, 64));

    uint64_t v = 0;
    EXPECT_TRUE(SetOrClearBit(v, 63, true));
    EXPECT_TRUE(TestBit(v, 63));
    EXPECT_FALSE(SetOrClearBit(v, 64, true));
    EXPECT_FALSE(SetOrClearMask(v, 0, true));
    EXPECT_TRUE(SetOrClearMask(v, uint64_t(1) << 63, false));
    // Zero after clearing bit 63 also proves that the two refused calls, for bit 64 and for an
    // empty mask, set nothing.
    EXPECT_EQ(0u, v);

    uint64_t target = 0xFFFF;
    // The arguments are position, count and value: four bits from bit 4 turn 0xFFFF into 0xFF5F. A
    // value too wide for its field is refused, not cut.
    EXPECT_TRUE(InsertBits(target, 4, 4, 0x5));
    EXPECT_EQ(0xFF5Fu, target);
    EXPECT_FALSE(InsertBits(target, 4, 4, 0x10));  // needs five bits
    EXPECT_FALSE(InsertBits(target, 62, 4, 1));    // passes bit 63
    EXPECT_FALSE(InsertBits(target, 64, 1, 1));
    EXPECT_FALSE(InsertBits(target, 0, 0, 0));
    EXPECT_TRUE(InsertBits(target, 0, 64, 7));
    EXPECT_EQ(7u, target);
    EXPECT_EQ(0xF00Fu, SelectBits(0xF00F, 0x0FF0, 0x00F0) & 0xF00F);
    // Bits under the mask 0x00F0 come from the second value, the others from the first.
    EXPECT_EQ(0xF0FFu, SelectBits(0xF00F, 0x0FF0, 0x00F0));
}

TEST(BitUtils, CountsAndHighestLowestBits)
{
    EXPECT_EQ(3, CountOneBits(0b1011));
    EXPECT_EQ(61, CountZeroBits(0b1011));
    EXPECT_EQ(1, Parity(0b1011));
    EXPECT_EQ(0, Parity(0b11));
    EXPECT_TRUE(IsPowerOfTwo(64));
    EXPECT_FALSE(IsPowerOfTwo(0));
    EXPECT_FALSE(IsPowerOfTwo(6));
    // The second argument is what comes back for 0, which has no bit to report. 0b1010000 has bits
    // 6 and 4 set.
    EXPECT_EQ(6, HighestBitIndex(0b1010000, -1));
    EXPECT_EQ(-1, HighestBitIndex(0, -1));
    EXPECT_EQ(64u, HighestBitValue(0b1010000, 0));
    EXPECT_EQ(4, LowestBitIndex(0b1010000, -1));
    EXPECT_EQ(16u, LowestBitValue(0b1010000, 0));
    EXPECT_EQ(99u, LowestBitValue(0, 99));
}

TEST(BitUtils, Reversals)
{
    EXPECT_EQ(0x80u, ReverseByteBits(0x01));
    EXPECT_EQ(0x2Cu, ReverseByteBits(0x34));
    EXPECT_EQ(uint64_t(1) << 63, ReverseBits(1));
    EXPECT_EQ(0x3000000000000001u, ReverseBits(0x800000000000000Cu));
    // The order of the digits is reversed, not the bits inside them; the next lines do the same
    // with 8-bit and 16-bit units and swap the 32-bit halves.
    EXPECT_EQ(0x0FEDCBA987654321u, ReverseNibbles(0x123456789ABCDEF0u));
    EXPECT_EQ(0xF0DEBC9A78563412u, ReverseBytes(0x123456789ABCDEF0u));
    EXPECT_EQ(0xDEF09ABC56781234u, ReverseWords(0x123456789ABCDEF0u));
    EXPECT_EQ(0x9ABCDEF012345678u, SwapHalves(0x123456789ABCDEF0u));
}
