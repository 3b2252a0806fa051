/*
 * Checks tolerant number comparison, from single bands up to the comparator objects. A tolerance
 * is the relative part times the value's magnitude plus the absolute part; a number within that
 * distance of the reference, ends included, counts as equal, and NaN yields NotComparable.
 * DoubleTolerance and FloatTolerance are global records shared by these tests, so the test that
 * changes them has to reset them before it ends.
 */
#include <gtest/gtest.h>

#include "common.wx/values/numbercomparator.h"
#include "common.wx/values/tolerance.h"

#include <cfloat>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace kq;

namespace
{
const double Inf = INFINITY;
const double NaN = NAN;
}

TEST(Tolerance, CompareWithToleranceUsesTheBandAroundTheSecondValue)
{
    struct Case
    {
        const Tolerance* record;
        double x, y;
        int expected;
    };
    // With the default records, 1 + 2^-52 lies one epsilon from 1 and is equal, while 1 + 2^-50
    // lies four epsilons away and is not. For floats epsilon is about 1.19e-7, so a difference of
    // 1e-7 is absorbed and one of 1e-6 is not.
    const std::vector<Case> cases = {
        {&DoubleTolerance, 1.0, 1.0 + std::ldexp(1, -52), 0},
        {&DoubleTolerance, 1.0, 1.0 + std::ldexp(1, -50), -1},
        {&DoubleTolerance, 1.0 + std::ldexp(1, -50), 1.0, 1},
        {&DoubleTolerance, 0.0, 1e-310, 0},  // the absolute part covers subnormal differences
        {&DoubleTolerance, DBL_MAX, DBL_MAX, 0},
        {&DoubleTolerance, -DBL_MAX, -DBL_MAX, 0},
        {&DoubleTolerance, NaN, 1.0, NotComparable},
        {&DoubleTolerance, 1.0, NaN, NotComparable},
        {&FloatTolerance, 1.0, 1.0000001, 0},
        {&FloatTolerance, 1.0, 1.000001, -1},
        // An infinity has tolerance 0 and its band is clamped: equal infinities are not equal.
        {&DoubleTolerance, Inf, Inf, 1},
        {&DoubleTolerance, -Inf, -Inf, -1},
        {&DoubleTolerance, 1.0, Inf, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.x) + " vs " + std::to_string(c.y));
        EXPECT_EQ(c.expected, CompareWithTolerance(*c.record, c.x, c.y));
    }
}

TEST(Tolerance, PredicatesFollowTheThreeWayResult)
{
    const double y = 1.0;
    const double inside = 1.0 + std::ldexp(1, -53);
    const double above = 1.0 + std::ldexp(1, -50);
    EXPECT_TRUE(IsGreater(DoubleTolerance, above, y));
    EXPECT_FALSE(IsGreater(DoubleTolerance, inside, y));
    EXPECT_TRUE(IsGreaterOrEqual(DoubleTolerance, inside, y));
    EXPECT_TRUE(IsLess(DoubleTolerance, y, above));
    EXPECT_TRUE(IsLessOrEqual(DoubleTolerance, inside, y));
    EXPECT_TRUE(IsNotEqual(DoubleTolerance, above, y));
    // IsNotEqual needs a comparable pair. Unlike the built-in !=, it is false for NaN, so a false
    // result must not be read as equal.
    EXPECT_FALSE(IsNotEqual(DoubleTolerance, NaN, y));
    EXPECT_TRUE(IsNearlyEqualDouble(inside, y));
    EXPECT_TRUE(IsNearlyZeroDouble(DBL_MIN));
    EXPECT_FALSE(IsNearlyZeroDouble(2 * DBL_MIN));
    EXPECT_EQ(NotComparable, SignWithTolerance(DoubleTolerance, NaN));
    EXPECT_EQ(0, SignWithTolerance(FloatTolerance, 1e-40));
    EXPECT_EQ(-1, SignWithTolerance(FloatTolerance, -1.0));
    // Both values are smaller than FLT_MIN, so each has sign 0 and their written signs do not
    // matter. Two NaNs give the same NotComparable result but have no sign, so they do not match.
    EXPECT_TRUE(HaveSameSignWithTolerance(FloatTolerance, 1e-40, -1e-40));
    EXPECT_FALSE(HaveSameSignWithTolerance(FloatTolerance, NaN, NaN));
}

TEST(Tolerance, BandsFromBoundsWidenOrNarrowEachEnd)
{
    ToleranceBand band{};
    // The bounds may come in either order: 2 and 1 become low 1 and high 2. A flag of 1 moves its
    // end outwards by the tolerance, 0 moves it inwards.
    ASSERT_TRUE(MakeBandFromBounds(FloatTolerance, 2.0, 1.0, 1, 1, band));
    EXPECT_DOUBLE_EQ(1.0 - ToleranceOf(FloatTolerance, 1.0), band.low);
    EXPECT_DOUBLE_EQ(2.0 + ToleranceOf(FloatTolerance, 2.0), band.high);
    ASSERT_TRUE(MakeBandFromBounds(FloatTolerance, 1.0, 2.0, 0, 0, band));
    EXPECT_DOUBLE_EQ(1.0 + ToleranceOf(FloatTolerance, 1.0), band.low);
    EXPECT_DOUBLE_EQ(2.0 - ToleranceOf(FloatTolerance, 2.0), band.high);
    // At an infinite end the flag decides whether infinity itself belongs to the band: 1 keeps
    // -Inf as low, 0 pulls high down to DBL_MAX.
    ASSERT_TRUE(MakeBandFromBounds(DoubleTolerance, -Inf, Inf, 1, 0, band));
    EXPECT_EQ(-Inf, band.low);
    EXPECT_EQ(DBL_MAX, band.high);
    // Failure leaves the band invalid rather than holding the preceding bounds, so a caller that
    // ignores the false result gets NotComparable from it.
    EXPECT_FALSE(MakeBandFromBounds(DoubleTolerance, NaN, 1.0, 1, 1, band));
    EXPECT_FALSE(IsBandValid(band));
    EXPECT_EQ(NotComparable, CompareToBand(band, 0.0));

    ASSERT_FALSE(MakeBandAround(DoubleTolerance, NaN, band));
    ASSERT_TRUE(MakeBandAround(DoubleTolerance, 10.0, band));
    EXPECT_EQ(0, CompareToBand(band, band.low));
    EXPECT_EQ(0, CompareToBand(band, band.high));
    EXPECT_TRUE(IsOutsideBand(band, 11.0));
    // Relative scaling alone would give an infinite tolerance, and Inf - Inf would turn the low
    // end of the band into NaN.
    EXPECT_EQ(0, ToleranceOf(DoubleTolerance, Inf));
}

TEST(Tolerance, RecordsCanBeChangedAndReset)
{
    // The signs are dropped, so the record holds 0.5 and 2. At 1.0 the tolerance is 0.5 * 1 + 2 =
    // 2.5, which puts 3.5 exactly on the upper end of the band, where it still compares as equal.
    SetDoubleTolerance(-0.5, -2.0);
    EXPECT_EQ(0.5, DoubleTolerance.relative);
    EXPECT_EQ(2.0, AbsoluteOf(DoubleTolerance));
    EXPECT_EQ(0, CompareWithTolerance(DoubleTolerance, 3.5, 1.0));
    ResetDoubleTolerance();
    EXPECT_EQ(DBL_EPSILON, DoubleTolerance.relative);
    EXPECT_EQ(DBL_MIN, DoubleTolerance.absolute);
    SetFloatTolerance(DoubleTolerance);
    EXPECT_EQ(DBL_EPSILON, FloatTolerance.relative);
    ResetFloatTolerance();
    EXPECT_EQ(double(FLT_EPSILON), FloatTolerance.relative);
    EXPECT_EQ(double(FLT_MIN), FloatTolerance.absolute);
}

// Every pair of kinds, through both the free comparisons and the comparators.
TEST(Tolerance, MixedKindsCompareByTheirRow)
{
    const int64_t big = (int64_t(1) << 53) + 1;
    struct Case
    {
        const char* name;
        // This is computed while the table is being built; viaComparator runs later in the loop,
        // under the trace that names the row.
        int direct;
        std::function<int()> viaComparator;
        int expected;
    };
    // Integer pairs are compared by true value: cast to uint64, -1 would equal the maximum.
    // Against a double, 2^53+1 rounds to 2^53 and is equal. Against a float, the band at 16777216
    // is about 2 wide on each side and absorbs the difference of 1. 0.1 and 0.1f differ by about
    // 1.5e-9, outside the double band but inside the float one.
    const std::vector<Case> cases = {
        {"int64 -1 vs uint64 max", CompareNumbers(int64_t(-1), UINT64_MAX),
         [] { return NewInt64Comparator(-1)->CompareWithUInt64(UINT64_MAX); }, -1},
        {"uint64 0 vs int64 -5", CompareNumbers(uint64_t(0), int64_t(-5)),
         [] { return NewUInt64Comparator(0)->CompareWithInt64(-5); }, 1},
        {"int64 2^53+1 vs double 2^53", CompareNumbers(big, std::ldexp(1, 53)),
         [big] { return NewInt64Comparator(big)->CompareWithDouble(std::ldexp(1, 53)); }, 0},
        {"int64 2^53+1 vs int64 2^53", CompareNumbers(big, int64_t(1) << 53),
         [big] { return NewInt64Comparator(big)->CompareWithInt64(int64_t(1) << 53); }, 1},
        {"uint64 max vs uint64 max-1", CompareNumbers(UINT64_MAX, UINT64_MAX - 1),
         [] { return NewUInt64Comparator(UINT64_MAX)->CompareWithUInt64(UINT64_MAX - 1); }, 1},
        {"int64 vs float uses the float band", CompareNumbers(int64_t(16777217), 16777216.0f),
         [] { return NewInt64Comparator(16777217)->CompareWithFloat(16777216.0f); }, 0},
        {"uint64 vs float", CompareNumbers(uint64_t(3), 2.0f),
         [] { return NewUInt64Comparator(3)->CompareWithFloat(2.0f); }, 1},
        {"double vs float uses the double band", CompareNumbers(0.1, 0.1f),
         [] { return NewDoubleComparator(0.1)->CompareWithFloat(0.1f); }, -1},
        {"float vs double uses the double band", CompareNumbers(0.1f, 0.1),
         [] { return NewFloatComparator(0.1f)->CompareWithDouble(0.1); }, 1},
        {"float vs float", CompareNumbers(1.0f, 1.0000001f),
         [] { return NewFloatComparator(1.0f)->CompareWithFloat(1.0000001f); }, 0},
        {"float vs int64", CompareNumbers(2.0f, int64_t(2)),
         [] { return NewFloatComparator(2.0f)->CompareWithInt64(2); }, 0},
        {"float vs uint64", CompareNumbers(2.0f, uint64_t(3)),
         [] { return NewFloatComparator(2.0f)->CompareWithUInt64(3); }, -1},
        {"double vs uint64", CompareNumbers(-1.0, uint64_t(0)),
         [] { return NewDoubleComparator(-1.0)->CompareWithUInt64(0); }, -1},
        {"double vs int64", CompareNumbers(2.5, int64_t(2)),
         [] { return NewDoubleComparator(2.5)->CompareWithInt64(2); }, 1},
        {"uint64 vs double", CompareNumbers(uint64_t(1), 1.0),
         [] { return NewUInt64Comparator(1)->CompareWithDouble(1.0); }, 0},
        {"int64 vs uint64 above 2^63", CompareNumbers(INT64_MAX, uint64_t(1) << 63),
         [] { return NewInt64Comparator(INT64_MAX)->CompareWithUInt64(uint64_t(1) << 63); }, -1},
        {"NaN", CompareNumbers(NaN, int64_t(0)), [] { return NewDoubleComparator(NAN)->CompareWithInt64(0); },
         NotComparable},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, c.direct);
        EXPECT_EQ(c.expected, c.viaComparator());
    }
}

TEST(Tolerance, ExplicitTolerancePredicates)
{
    const double rel = 0.1, abs = 0.5;  // tol(10) = 1.5, tol(20) = 2.5
    EXPECT_EQ(1.5, ToleranceFrom(-10, rel, abs));
    EXPECT_TRUE(IsNearlyEqual(11.5, 10, rel, abs));
    EXPECT_FALSE(IsNearlyEqual(11.6, 10, rel, abs));
    EXPECT_TRUE(IsNearlyZero(-0.5, rel, abs));
    EXPECT_FALSE(IsNearlyZero(0.6, rel, abs));
    EXPECT_TRUE(IsGreaterOrNearlyEqual(8.5, 10, rel, abs));
    EXPECT_TRUE(IsLessOrNearlyEqual(11.5, 10, rel, abs));
    EXPECT_TRUE(IsGreaterBeyondTolerance(11.6, 10, rel, abs));
    EXPECT_FALSE(IsGreaterBeyondTolerance(11.5, 10, rel, abs));
    EXPECT_TRUE(IsLessBeyondTolerance(8.4, 10, rel, abs));
    // The range is widened by each end's own tolerance, to 8.5 and 22.5. The strict form narrows
    // it instead, to between 11.5 and 17.5, and 17.5 itself is out.
    EXPECT_TRUE(IsInRangeWithTolerance(22.5, 10, 20, rel, abs));
    EXPECT_FALSE(IsInRangeWithTolerance(8.4, 10, 20, rel, abs));
    EXPECT_TRUE(IsStrictlyInsideWithTolerance(11.6, 10, 20, rel, abs));
    EXPECT_FALSE(IsStrictlyInsideWithTolerance(17.5, 10, 20, rel, abs));
    // Clamping leaves a value alone if it is outside the range but within tolerance of it: 8.5
    // stays 8.5, while 8.4 becomes the bound 10 and 22.6 the bound 20.
    EXPECT_EQ(10, ClampWithTolerance(8.4, 10, 20, rel, abs));
    EXPECT_EQ(8.5, ClampWithTolerance(8.5, 10, 20, rel, abs));
    EXPECT_EQ(20, ClampWithTolerance(22.6, 10, 20, rel, abs));
    EXPECT_TRUE(HaveSameSign(0.0, -1.0));
    EXPECT_FALSE(HaveSameSign(1.0, -1.0));
}
