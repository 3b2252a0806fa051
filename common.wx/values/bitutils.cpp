/*
 * Stateless arithmetic on 64-bit integers: magnitudes and comparisons, masks and bit fields, bit
 * searches and order reversals. The field and bit setters get their masks from LowBitMask, which
 * answers an impossible range with 0 instead of shifting by an undefined amount. Sign-sensitive
 * work is done on unsigned values, where wrapping is defined.
 */
#include "common.wx/values/bitutils.h"

namespace kq
{
int64_t AbsInt64(int64_t v)
{
    // Negating as unsigned avoids signed overflow; the least int64_t has no positive counterpart
    // and comes back unchanged.
    return v < 0 ? static_cast<int64_t>(0 - static_cast<uint64_t>(v)) : v;
}

int SignOfInt64(int64_t v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

int SignOfUInt64(uint64_t v)
{
    return v != 0 ? 1 : 0;
}

uint64_t AbsDiffInt64(int64_t a, int64_t b)
{
    const uint64_t ua = static_cast<uint64_t>(a);
    const uint64_t ub = static_cast<uint64_t>(b);
    // The true distance can exceed the int64_t range, but the wrapped unsigned difference is
    // exact: from the least to the greatest value it is 2^64 - 1.
    return a >= b ? ua - ub : ub - ua;
}

uint64_t AbsDiffUInt64(uint64_t a, uint64_t b)
{
    return a >= b ? a - b : b - a;
}

int64_t MaxSigned(int64_t a, int64_t b)
{
    return a > b ? a : b;
}

int64_t MinSigned(int64_t a, int64_t b)
{
    return a < b ? a : b;
}

uint64_t MaxUnsigned(uint64_t a, uint64_t b)
{
    return a > b ? a : b;
}

uint64_t MinUnsigned(uint64_t a, uint64_t b)
{
    return a < b ? a : b;
}

int CompareSigned(int64_t a, int64_t b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

int CompareUnsigned(uint64_t a, uint64_t b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

int CompareSignedUnsigned(int64_t a, uint64_t b)
{
    // A negative a is settled first, since the cast would turn -1 into the largest unsigned value.
    return a < 0 ? -1 : CompareUnsigned(static_cast<uint64_t>(a), b);
}

int CompareUnsignedSigned(uint64_t a, int64_t b)
{
    return -CompareSignedUnsigned(b, a);
}

int64_t FitToBits(int n, int64_t value, bool* overflow)
{
    // Other widths pass the value through and leave the flag alone.
    if (n < 2 || n > 63)
        return value;
    const uint64_t bits = static_cast<uint64_t>(value);
    const uint64_t low = bits & LowBitMask(n);
    const bool negative = (low >> (n - 1)) & 1;
    // A negative n-bit value may come with all-zero or all-one bits above it
    // (0xFF and -1 both read as -1 in 8 bits); a non-negative one only with zeros.
    const uint64_t above = bits >> n;
    const bool fits = above == 0 || (negative && above == LowBitMask(64 - n));
    // The flag is only ever raised, so one flag can gather the result of several calls. In 8 bits,
    // 0x17F raises it and yields 127.
    if (!fits && overflow)
        *overflow = true;
    return static_cast<int64_t>(negative ? low | ~LowBitMask(n) : low);
}

uint64_t LowBitMask(int n, int shift)
{
    if (n <= 0)
        return 0;
    // Shifting by 64 is undefined, so the full mask is a case of its own.
    const uint64_t mask = n >= 64 ? ~uint64_t(0) : (uint64_t(1) << n) - 1;
    return shift >= 0 && shift < 64 ? mask << shift : 0;
}

bool TestBit(uint64_t v, int n)
{
    return n >= 0 && n < 64 && ((v >> n) & 1) != 0;
}

bool SetOrClearBit(uint64_t& v, int n, bool set)
{
    // A bit number outside 0 to 63 gives an empty mask, so v stays as it is and the result is
    // false.
    return SetOrClearMask(v, LowBitMask(1, n), set);
}

bool SetOrClearMask(uint64_t& v, uint64_t mask, bool set)
{
    if (mask == 0)
        return false;
    v = set ? v | mask : v & ~mask;
    return true;
}

uint64_t ExtractBits(uint64_t value, int shift, int n)
{
    if (shift < 0 || shift > 63)
        return 0;
    return (value >> shift) & LowBitMask(n);
}

bool InsertBits(uint64_t& target, int position, int width, uint64_t value)
{
    if (position < 0 || position > 63 || width <= 0 || position + width > 64)
        return false;
    // A value too wide for the field is refused, not cut, and the target stays untouched.
    if ((value & ~LowBitMask(width)) != 0)
        return false;
    const uint64_t mask = LowBitMask(width, position);
    // With target 0xFF, position 4, width 4 and value 0xA, the result is 0xAF.
    target = (target & ~mask) | (value << position);
    return true;
}

uint64_t SelectBits(uint64_t a, uint64_t b, uint64_t mask)
{
    return (a & ~mask) | (b & mask);
}

int CountOneBits(uint64_t v)
{
    return __builtin_popcountll(v);
}

int CountZeroBits(uint64_t v)
{
    return CountOneBits(~v);
}

int Parity(uint64_t v)
{
    return CountOneBits(v) & 1;
}

bool IsPowerOfTwo(uint64_t v)
{
    return v != 0 && (v & (v - 1)) == 0;
}

int HighestBitIndex(uint64_t v, int def)
{
    // The builtin is undefined for 0, hence the default.
    return v == 0 ? def : 63 - __builtin_clzll(v);
}

uint64_t HighestBitValue(uint64_t v, uint64_t def)
{
    return v == 0 ? def : uint64_t(1) << HighestBitIndex(v, 0);
}

int LowestBitIndex(uint64_t v, int def)
{
    return v == 0 ? def : __builtin_ctzll(v);
}

uint64_t LowestBitValue(uint64_t v, uint64_t def)
{
    // Only the lowest set bit survives the AND with the negation: 12 gives 4.
    return v == 0 ? def : v & (0 - v);
}

uint64_t ReverseBits(uint64_t v)
{
    uint64_t r = 0;
    // The lowest byte goes in first and so ends up highest, each byte mirrored on the way.
    for (int i = 0; i < 8; ++i)
        r = (r << 8) | ReverseByteBits(static_cast<uint8_t>(v >> (8 * i)));
    return r;
}

uint64_t ReverseNibbles(uint64_t v)
{
    // Reversing the bytes leaves each pair of nibbles in its old order; the next step swaps them.
    v = ReverseBytes(v);
    return ((v & 0x0F0F0F0F0F0F0F0FULL) << 4) | ((v >> 4) & 0x0F0F0F0F0F0F0F0FULL);
}

uint64_t ReverseBytes(uint64_t v)
{
    return __builtin_bswap64(v);
}

uint64_t ReverseWords(uint64_t v)
{
    return (v << 48) | ((v & 0xFFFF0000ULL) << 16) | ((v >> 16) & 0xFFFF0000ULL) | (v >> 48);
}

uint64_t SwapHalves(uint64_t v)
{
    return (v << 32) | (v >> 32);
}

uint8_t ReverseByteBits(uint8_t byte)
{
    static const uint8_t reversedNibble[16] = {0x0, 0x8, 0x4, 0xC, 0x2, 0xA, 0x6, 0xE,
                                               0x1, 0x9, 0x5, 0xD, 0x3, 0xB, 0x7, 0xF};
    // 0x12 becomes 0x48: the low nibble 2 mirrors to 4 and moves up, the high nibble 1 mirrors to
    // 8.
    return static_cast<uint8_t>((reversedNibble[byte & 0xF] << 4) | reversedNibble[byte >> 4]);
}
}
