/*
 * Checks double classification, sign, rounding, powers, clamping and narrowing to float on literal
 * inputs. NaN results go through std::isnan, since NaN compares unequal even to itself. The tests
 * share no state, so their order is free.
 */
#include <gtest/gtest.h>

#include "common.wx/values/floatingpoint.h"

#include <cfloat>
#include <cmath>
#include <limits>

using namespace kq;

TEST(FloatingPoint, ClassifiesDoubles)
{
    const double sNaN = std::numeric_limits<double>::signaling_NaN();
    EXPECT_TRUE(IsNaN(QuietNaN()));
    EXPECT_TRUE(IsQuietNaN(QuietNaN()));
    EXPECT_FALSE(IsSignalingNaN(QuietNaN()));
    EXPECT_TRUE(IsSignalingNaN(sNaN));
    EXPECT_FALSE(IsQuietNaN(1.0));
    EXPECT_TRUE(IsEitherNaN(1.0, QuietNaN()));
    EXPECT_FALSE(IsEitherNaN(1.0, PositiveInfinity()));
    EXPECT_TRUE(IsPositiveInfinity(PositiveInfinity()));
    EXPECT_FALSE(IsPositiveInfinity(NegativeInfinity()));
    EXPECT_TRUE(IsNegativeInfinity(NegativeInfinity()));
    EXPECT_FALSE(IsFinite(PositiveInfinity()));
    EXPECT_TRUE(IsFinite(DBL_MAX));
    EXPECT_TRUE(IsNormal(-DBL_MIN));
    // Half of DBL_MIN is subnormal: nonzero and finite, yet not normal.
    EXPECT_FALSE(IsNormal(DBL_MIN / 2));
    EXPECT_FALSE(IsNormal(0.0));
}

TEST(FloatingPoint, SignumKeepsNaNAndCountsSubnormals)
{
    EXPECT_EQ(1.0, Signum(DBL_MIN / 4));
    EXPECT_EQ(1.0, Signum(PositiveInfinity()));
    EXPECT_EQ(-1.0, Signum(-3.0));
    EXPECT_EQ(0.0, Signum(-0.0));
    EXPECT_TRUE(std::isnan(Signum(QuietNaN())));
}

TEST(FloatingPoint, RoundingAndPowers)
{
    // Ties go toward positive infinity, so -2.5 gives -2 where std::round would give -3.
    EXPECT_EQ(-2.0, RoundHalfUp(-2.5));
    EXPECT_EQ(3.0, RoundHalfUp(2.5));
    EXPECT_EQ(0.0f, RoundToSevenDigits(0.0f));
    EXPECT_FLOAT_EQ(1.234568f, RoundToSevenDigits(1.2345678f));
    EXPECT_FLOAT_EQ(-123456.8f, RoundToSevenDigits(-123456.78f));
    EXPECT_EQ(1000.0, PowerOfTen(3));
    EXPECT_EQ(0.01, PowerOfTen(-2));
    EXPECT_DOUBLE_EQ(3.0, CubeRoot(27.0));
    // A negative argument gives NaN, unlike std::cbrt, which would return -2.
    EXPECT_TRUE(std::isnan(CubeRoot(-8.0)));
    EXPECT_FLOAT_EQ(2.0f, CubeRootFloat(8.0f));
    EXPECT_FLOAT_EQ(8.0f, PowerFloat(2.0f, 3.0f));
    EXPECT_EQ(FLT_MIN, FloatMin());
    EXPECT_EQ(FLT_EPSILON, FloatEpsilon());
    EXPECT_EQ(DBL_EPSILON, DoubleEpsilon());
}

TEST(FloatingPoint, ClampMinMaxAndAbs)
{
    EXPECT_EQ(1.0, ClampValue(0.0, 1.0, 2.0));
    EXPECT_EQ(2.0, ClampValue(3.0, 1.0, 2.0));
    EXPECT_EQ(1.5, ClampValue(1.5, 1.0, 2.0));
    // NaN ends at the upper bound, so the result is inside the range even then.
    EXPECT_EQ(2.0, ClampValue(QuietNaN(), 1.0, 2.0));
    EXPECT_EQ(2.0, MaxDouble(1.0, 2.0));
    EXPECT_EQ(1.0, MinDouble(1.0, 2.0));
    EXPECT_EQ(3.0, AbsBits(-3.0));
    // Checks the sign bit because -0.0 == 0.0 would hold for either zero.
    EXPECT_FALSE(std::signbit(AbsBits(-0.0)));
}

TEST(FloatingPoint, DoubleToFloatFlagsOnlyFiniteOverflow)
{
    struct Case
    {
        double in;
        float out;
        bool overflow;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // 1e39 is finite but above FLT_MAX (about 3.4e38), so it becomes infinite and is flagged.
    // HUGE_VAL is infinite already, so nothing overflows.
    for (const Case& c : {Case{1e39, inf, true}, Case{-1e39, -inf, true}, Case{HUGE_VAL, inf, false},
                          Case{0.5, 0.5f, false}, Case{FLT_MAX, FLT_MAX, false}})
    {
        SCOPED_TRACE(c.in);
        bool overflow = false;
        EXPECT_EQ(c.out, DoubleToFloat(c.in, &overflow));
        EXPECT_EQ(c.overflow, overflow);
    }
    EXPECT_TRUE(std::isnan(DoubleToFloat(QuietNaN())));
}
