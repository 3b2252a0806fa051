// 64-bit integer and bit utilities. "def" is returned for a zero input where given.
#pragma once
#include <cstdint>

namespace kq
{
// The smallest value stays unchanged (its magnitude has no signed image).
int64_t AbsInt64(int64_t v);
int SignOfInt64(int64_t v);
int SignOfUInt64(uint64_t v);
uint64_t AbsDiffInt64(int64_t a, int64_t b);
uint64_t AbsDiffUInt64(uint64_t a, uint64_t b);
int64_t MaxSigned(int64_t a, int64_t b);
int64_t MinSigned(int64_t a, int64_t b);
uint64_t MaxUnsigned(uint64_t a, uint64_t b);
uint64_t MinUnsigned(uint64_t a, uint64_t b);
int CompareSigned(int64_t a, int64_t b);
int CompareUnsigned(uint64_t a, uint64_t b);
// A negative signed value is the smaller.
int CompareSignedUnsigned(int64_t a, uint64_t b);
int CompareUnsignedSigned(uint64_t a, int64_t b);

// For 2 <= n <= 63: the low n bits read as an n-bit two's-complement number.
// The flag (when given) is set when the bits above n do not fit: not all zero
// for a non-negative result, neither all zero nor all one for a negative one.
// Other n leave the value unchanged.
int64_t FitToBits(int n, int64_t value, bool* overflow = nullptr);
// (2^n - 1) << shift; all ones for n >= 64, 0 for n <= 0.
uint64_t LowBitMask(int n, int shift = 0);
bool TestBit(uint64_t v, int n);
// Set or clear bit n (mask) in place; false for an empty mask.
bool SetOrClearBit(uint64_t& v, int n, bool set);
bool SetOrClearMask(uint64_t& v, uint64_t mask, bool set);
uint64_t ExtractBits(uint64_t value, int shift, int n);
// Replaces the field; false (target unchanged) when position > 63, width is 0,
// the field passes bit 63 or the value needs more than width bits.
bool InsertBits(uint64_t& target, int position, int width, uint64_t value);
// Bits of b where the mask is 1, else bits of a.
uint64_t SelectBits(uint64_t a, uint64_t b, uint64_t mask);
int CountOneBits(uint64_t v);
int CountZeroBits(uint64_t v);
// XOR of all bits.
int Parity(uint64_t v);
bool IsPowerOfTwo(uint64_t v);
int HighestBitIndex(uint64_t v, int def);
uint64_t HighestBitValue(uint64_t v, uint64_t def);
int LowestBitIndex(uint64_t v, int def);
uint64_t LowestBitValue(uint64_t v, uint64_t def);
uint64_t ReverseBits(uint64_t v);
uint64_t ReverseNibbles(uint64_t v);
uint64_t ReverseBytes(uint64_t v);
uint64_t ReverseWords(uint64_t v);
uint64_t SwapHalves(uint64_t v);
uint8_t ReverseByteBits(uint8_t byte);
}
