// Tolerance rules for comparing numbers: two process-wide tolerance records,
// the band around a value, three-way comparison of any two numeric kinds and
// predicates with an explicit tolerance.
//
// Three-way results are -1, 0 or 1; NotComparable (INT_MAX) when NaN takes part.
#pragma once
#include <climits>
#include <cstdint>

namespace kq
{
constexpr int NotComparable = INT_MAX;

// Relative part (times the magnitude of the reference value) and absolute part (added).
struct Tolerance
{
    double relative;
    double absolute;
};

// 2^-52 relative and DBL_MIN absolute; applies whenever a double takes part.
extern Tolerance DoubleTolerance;
// 2^-23 relative and FLT_MIN absolute; applies between floats and integers.
extern Tolerance FloatTolerance;

// The setters store the magnitudes of their arguments.
void SetDoubleTolerance(double relative, double absolute);
void SetDoubleTolerance(const Tolerance& other);
void SetFloatTolerance(double relative, double absolute);
void SetFloatTolerance(const Tolerance& other);
void ResetDoubleTolerance();
void ResetFloatTolerance();
double AbsoluteOf(const Tolerance& record);

// A closed interval; a bound that is NaN makes the band invalid.
struct ToleranceBand
{
    double low;
    double high;
};

ToleranceBand NewBand(double low, double high);

// |v| * relative + absolute for a finite v, 0 for infinities and NaN.
double ToleranceOf(const Tolerance& record, double v);
double LowerWithTolerance(const Tolerance& record, double v);
double UpperWithTolerance(const Tolerance& record, double v);
// The band v +- tolerance, clamped to +-DBL_MAX; false (and an invalid band) for NaN.
bool MakeBandAround(const Tolerance& record, double v, ToleranceBand& band);
// The band between a and b (either order). A kind of 1 widens that end by the
// tolerance (and keeps an infinity), any other kind narrows it (an infinity
// becomes +-DBL_MAX). False for NaN.
bool MakeBandFromBounds(const Tolerance& record, double a, double b, int lowKind, int highKind,
                        ToleranceBand& band);
// -1 below, 1 above, 0 inside (bounds included), NotComparable for NaN.
int CompareToBand(const ToleranceBand& band, double x);
bool IsOutsideBand(const ToleranceBand& band, double x);
bool IsBandValid(const ToleranceBand& band);

// x against the band around y.
int CompareWithTolerance(const Tolerance& record, double x, double y);
bool IsGreater(const Tolerance& record, double x, double y);
bool IsGreaterOrEqual(const Tolerance& record, double x, double y);
bool IsLess(const Tolerance& record, double x, double y);
bool IsLessOrEqual(const Tolerance& record, double x, double y);
bool IsNotEqual(const Tolerance& record, double x, double y);
bool IsNearlyEqualDouble(double x, double y);
bool IsNearlyZeroDouble(double x);
// NotComparable for NaN; -1 at or below -absolute, 1 at or above absolute, else 0.
int SignWithTolerance(const Tolerance& record, double x);
bool HaveSameSignWithTolerance(const Tolerance& record, double x, double y);

// Sign of a - b for any two numeric kinds. Two integers compare exactly (a
// negative signed value is below every unsigned one); otherwise in double
// with the band around b: DoubleTolerance when a double takes part, else
// FloatTolerance.
int CompareNumbers(int64_t a, int64_t b);
int CompareNumbers(int64_t a, uint64_t b);
int CompareNumbers(int64_t a, double b);
int CompareNumbers(int64_t a, float b);
int CompareNumbers(uint64_t a, int64_t b);
int CompareNumbers(uint64_t a, uint64_t b);
int CompareNumbers(uint64_t a, double b);
int CompareNumbers(uint64_t a, float b);
int CompareNumbers(double a, int64_t b);
int CompareNumbers(double a, uint64_t b);
int CompareNumbers(double a, double b);
int CompareNumbers(double a, float b);
int CompareNumbers(float a, int64_t b);
int CompareNumbers(float a, uint64_t b);
int CompareNumbers(float a, double b);
int CompareNumbers(float a, float b);

// Predicates with an explicit tolerance tol(t) = |t| * relative + absolute
// around the target t (no finiteness test).
double ToleranceFrom(double v, double relative, double absolute);
bool IsNearlyEqual(double x, double target, double relative, double absolute);
bool IsNearlyZero(double x, double relative, double absolute);
bool IsGreaterOrNearlyEqual(double x, double target, double relative, double absolute);
bool IsLessOrNearlyEqual(double x, double target, double relative, double absolute);
bool IsGreaterBeyondTolerance(double x, double target, double relative, double absolute);
bool IsLessBeyondTolerance(double x, double target, double relative, double absolute);
bool IsInRangeWithTolerance(double x, double low, double high, double relative, double absolute);
bool IsStrictlyInsideWithTolerance(double x, double low, double high, double relative, double absolute);
double ClampWithTolerance(double x, double low, double high, double relative, double absolute);
// Both >= 0 or both <= 0.
bool HaveSameSign(double x, double y);
}
