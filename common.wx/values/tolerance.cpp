/*
 * Compares numbers with a margin for rounding error. A tolerance record becomes a band around the
 * second operand, and the first operand is then placed below, inside or above it, so swapping the
 * operands can change the answer near an edge. The CompareNumbers overloads choose between exact
 * integer comparison and one of two global records. Those records are read at call time, so a
 * setter or reset affects every later comparison that uses them. The closing predicates work from
 * their arguments alone and read no shared state.
 */
#include "common.wx/values/tolerance.h"

#include <cfloat>
#include <cmath>

namespace kq
{
namespace
{
constexpr Tolerance DefaultDouble{DBL_EPSILON, DBL_MIN};
constexpr Tolerance DefaultFloat{FLT_EPSILON, FLT_MIN};

// Both operands must have the same signedness; with mixed ones a negative number would turn into a
// huge unsigned one before the test.
template <typename A, typename B>
int CompareExact(A a, B b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}
}

Tolerance DoubleTolerance = DefaultDouble;
Tolerance FloatTolerance = DefaultFloat;

void SetDoubleTolerance(double relative, double absolute)
{
    // A negative part could turn the band inside out, with low above high, so the signs are
    // dropped.
    DoubleTolerance = {std::fabs(relative), std::fabs(absolute)};
}

void SetDoubleTolerance(const Tolerance& other)
{
    SetDoubleTolerance(other.relative, other.absolute);
}

void SetFloatTolerance(double relative, double absolute)
{
    FloatTolerance = {std::fabs(relative), std::fabs(absolute)};
}

void SetFloatTolerance(const Tolerance& other)
{
    SetFloatTolerance(other.relative, other.absolute);
}

void ResetDoubleTolerance()
{
    DoubleTolerance = DefaultDouble;
}

void ResetFloatTolerance()
{
    FloatTolerance = DefaultFloat;
}

double AbsoluteOf(const Tolerance& record)
{
    return record.absolute;
}

ToleranceBand NewBand(double low, double high)
{
    return {low, high};
}

double ToleranceOf(const Tolerance& record, double v)
{
    // An infinite v must not reach the product: inf * 0 is NaN, and an infinite tolerance would
    // make inf - inf, again NaN, in the band.
    return std::isfinite(v) ? std::fabs(v) * record.relative + record.absolute : 0.0;
}

double LowerWithTolerance(const Tolerance& record, double v)
{
    return v - ToleranceOf(record, v);
}

double UpperWithTolerance(const Tolerance& record, double v)
{
    return v + ToleranceOf(record, v);
}

bool MakeBandAround(const Tolerance& record, double v, ToleranceBand& band)
{
    if (std::isnan(v))
    {
        band = {NAN, NAN};
        return false;
    }
    const double tol = ToleranceOf(record, v);
    // Both tests are rearranged so that they cannot overflow themselves. With v = -DBL_MAX and tol
    // = 1e300, v - tol would pass the largest double, but tol - DBL_MAX is merely greater than v,
    // so low becomes -DBL_MAX.
    band.low = tol - DBL_MAX > v ? -DBL_MAX : v - tol;
    band.high = v > DBL_MAX - tol ? DBL_MAX : v + tol;
    return true;
}

bool MakeBandFromBounds(const Tolerance& record, double a, double b, int lowKind, int highKind,
                        ToleranceBand& band)
{
    if (std::isnan(a) || std::isnan(b))
    {
        band = {NAN, NAN};
        return false;
    }
    // With a = 10, b = 2, relative 0, absolute 0.5, lowKind 1 and highKind 0 the band is 1.5 to
    // 9.5: the low end lets in values just below 2, while 10 itself is now outside.
    const double low = std::fmin(a, b);
    const double high = std::fmax(a, b);
    if (std::isinf(low) && low < 0)
        band.low = lowKind == 1 ? -INFINITY : -DBL_MAX;
    else
        band.low = lowKind == 1 ? low - ToleranceOf(record, low) : low + ToleranceOf(record, low);
    if (std::isinf(high) && high > 0)
        band.high = highKind == 1 ? INFINITY : DBL_MAX;
    else
        band.high = highKind == 1 ? high + ToleranceOf(record, high) : high - ToleranceOf(record, high);
    return true;
}

int CompareToBand(const ToleranceBand& band, double x)
{
    if (std::isnan(band.low) || std::isnan(band.high) || std::isnan(x))
        return NotComparable;
    if (x > band.high)
        return 1;
    if (x < band.low)
        return -1;
    return 0;
}

bool IsOutsideBand(const ToleranceBand& band, double x)
{
    const int r = CompareToBand(band, x);
    return r == -1 || r == 1;
}

bool IsBandValid(const ToleranceBand& band)
{
    return !std::isnan(band.low) && !std::isnan(band.high);
}

int CompareWithTolerance(const Tolerance& record, double x, double y)
{
    ToleranceBand band;
    // The result can be ignored: for a NaN y the band holds NaN bounds, which CompareToBand
    // reports as NotComparable.
    MakeBandAround(record, y, band);
    return CompareToBand(band, x);
}

bool IsGreater(const Tolerance& record, double x, double y)
{
    return CompareWithTolerance(record, x, y) == 1;
}

bool IsGreaterOrEqual(const Tolerance& record, double x, double y)
{
    // NotComparable is a large positive number, so a plain r >= 0 would accept NaN.
    const int r = CompareWithTolerance(record, x, y);
    return r == 1 || r == 0;
}

bool IsLess(const Tolerance& record, double x, double y)
{
    return CompareWithTolerance(record, x, y) == -1;
}

bool IsLessOrEqual(const Tolerance& record, double x, double y)
{
    const int r = CompareWithTolerance(record, x, y);
    return r == -1 || r == 0;
}

bool IsNotEqual(const Tolerance& record, double x, double y)
{
    const int r = CompareWithTolerance(record, x, y);
    return r == -1 || r == 1;
}

bool IsNearlyEqualDouble(double x, double y)
{
    return CompareWithTolerance(DoubleTolerance, x, y) == 0;
}

bool IsNearlyZeroDouble(double x)
{
    // No relative part is used, because it would scale with a target of 0. With the default record
    // 1e-300 is therefore not nearly zero. NaN fails both tests.
    return -DoubleTolerance.absolute <= x && x <= DoubleTolerance.absolute;
}

int SignWithTolerance(const Tolerance& record, double x)
{
    if (std::isnan(x))
        return NotComparable;
    if (x <= -record.absolute)
        return -1;
    if (x >= record.absolute)
        return 1;
    return 0;
}

bool HaveSameSignWithTolerance(const Tolerance& record, double x, double y)
{
    const int sx = SignWithTolerance(record, x);
    // Two NaN operands would have equal results, so NotComparable is excluded first; a NaN in y
    // alone already differs from sx.
    return sx != NotComparable && sx == SignWithTolerance(record, y);
}

int CompareNumbers(int64_t a, int64_t b)
{
    return CompareExact(a, b);
}

int CompareNumbers(int64_t a, uint64_t b)
{
    // The sign is tested before the cast, since -1 would become 2^64 - 1 and compare as the larger
    // number.
    return a < 0 ? -1 : CompareExact(static_cast<uint64_t>(a), b);
}

int CompareNumbers(int64_t a, double b)
{
    return CompareWithTolerance(DoubleTolerance, static_cast<double>(a), b);
}

int CompareNumbers(int64_t a, float b)
{
    // With the default record, 10000001 against 10000000.0f gives 0, because the tolerance is
    // about 1.19; 10000002 gives 1.
    return CompareWithTolerance(FloatTolerance, static_cast<double>(a), b);
}

int CompareNumbers(uint64_t a, int64_t b)
{
    return b < 0 ? 1 : CompareExact(a, static_cast<uint64_t>(b));
}

int CompareNumbers(uint64_t a, uint64_t b)
{
    return CompareExact(a, b);
}

int CompareNumbers(uint64_t a, double b)
{
    return CompareWithTolerance(DoubleTolerance, static_cast<double>(a), b);
}

int CompareNumbers(uint64_t a, float b)
{
    return CompareWithTolerance(FloatTolerance, static_cast<double>(a), b);
}

int CompareNumbers(double a, int64_t b)
{
    return CompareWithTolerance(DoubleTolerance, a, static_cast<double>(b));
}

int CompareNumbers(double a, uint64_t b)
{
    return CompareWithTolerance(DoubleTolerance, a, static_cast<double>(b));
}

int CompareNumbers(double a, double b)
{
    return CompareWithTolerance(DoubleTolerance, a, b);
}

int CompareNumbers(double a, float b)
{
    // The float is widened but still judged by the finer record: by default 0.1 against 0.1f gives
    // -1, as the float is really about 0.1000000015.
    return CompareWithTolerance(DoubleTolerance, a, b);
}

int CompareNumbers(float a, int64_t b)
{
    return CompareWithTolerance(FloatTolerance, a, static_cast<double>(b));
}

int CompareNumbers(float a, uint64_t b)
{
    return CompareWithTolerance(FloatTolerance, a, static_cast<double>(b));
}

int CompareNumbers(float a, double b)
{
    return CompareWithTolerance(DoubleTolerance, a, b);
}

int CompareNumbers(float a, float b)
{
    return CompareWithTolerance(FloatTolerance, a, b);
}

double ToleranceFrom(double v, double relative, double absolute)
{
    return std::fabs(v) * relative + absolute;
}

bool IsNearlyEqual(double x, double target, double relative, double absolute)
{
    const double tol = ToleranceFrom(target, relative, absolute);
    return target - tol <= x && x <= target + tol;
}

bool IsNearlyZero(double x, double relative, double absolute)
{
    return std::fabs(x) <= absolute;
}

bool IsGreaterOrNearlyEqual(double x, double target, double relative, double absolute)
{
    return x >= target - ToleranceFrom(target, relative, absolute);
}

bool IsLessOrNearlyEqual(double x, double target, double relative, double absolute)
{
    return x <= target + ToleranceFrom(target, relative, absolute);
}

bool IsGreaterBeyondTolerance(double x, double target, double relative, double absolute)
{
    return x > target + ToleranceFrom(target, relative, absolute);
}

bool IsLessBeyondTolerance(double x, double target, double relative, double absolute)
{
    return x < target - ToleranceFrom(target, relative, absolute);
}

bool IsInRangeWithTolerance(double x, double low, double high, double relative, double absolute)
{
    return IsGreaterOrNearlyEqual(x, low, relative, absolute) && IsLessOrNearlyEqual(x, high, relative, absolute);
}

bool IsStrictlyInsideWithTolerance(double x, double low, double high, double relative, double absolute)
{
    // Both ends move inwards: for 0 to 10 with relative 0 and absolute 0.5, x must lie strictly
    // between 0.5 and 9.5.
    return low + ToleranceFrom(low, relative, absolute) < x && x < high - ToleranceFrom(high, relative, absolute);
}

// The result may lie slightly outside low and high, because a value within tolerance of an end is
// kept. For 0 to 10 with relative 0 and absolute 0.5, 10.3 stays 10.3 and 10.6 becomes 10. NaN is
// returned unchanged.
double ClampWithTolerance(double x, double low, double high, double relative, double absolute)
{
    if (IsLessBeyondTolerance(x, low, relative, absolute))
        return low;
    if (IsGreaterBeyondTolerance(x, high, relative, absolute))
        return high;
    return x;
}

bool HaveSameSign(double x, double y)
{
    // Zero goes with either sign, and NaN with none.
    return (x >= 0 && y >= 0) || (x <= 0 && y <= 0);
}
}
