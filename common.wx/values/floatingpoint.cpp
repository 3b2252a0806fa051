/*
 * Classifies, rounds, clamps and narrows floating-point numbers and supplies their limits. The
 * functions keep no state and mostly wrap the standard library. The two tests for the kind of NaN
 * also read the raw bits through BitsOf, since isnan does not tell quiet from signaling.
 */
#include "common.wx/values/floatingpoint.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace kq
{
namespace
{
// The top bit of the 52-bit fraction. Ordinary numbers such as 1.5 have it set too, so it means
// something only after isnan has said yes.
constexpr uint64_t QuietBit = uint64_t(1) << 51;

uint64_t BitsOf(double x)
{
    uint64_t bits;
    // memcpy reads the pattern without breaking the aliasing rules, as a pointer cast would.
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}
}

bool IsNaN(double x)
{
    return std::isnan(x);
}

bool IsEitherNaN(double x, double y)
{
    return std::isnan(x) || std::isnan(y);
}

bool IsFinite(double x)
{
    return std::isfinite(x);
}

bool IsPositiveInfinity(double x)
{
    return std::isinf(x) && x > 0;
}

bool IsNegativeInfinity(double x)
{
    return std::isinf(x) && x < 0;
}

bool IsQuietNaN(double x)
{
    return std::isnan(x) && (BitsOf(x) & QuietBit) != 0;
}

bool IsSignalingNaN(double x)
{
    return std::isnan(x) && (BitsOf(x) & QuietBit) == 0;
}

bool IsNormal(double x)
{
    return std::isnormal(x);
}

double Signum(double x)
{
    if (std::isnan(x))
        return x;
    if (x > 0)
        return 1.0;
    if (x < 0)
        return -1.0;
    return 0.0;
}

double RoundHalfUp(double x)
{
    // Halves go towards positive infinity: 2.5 gives 3, -2.5 gives -2.
    return std::floor(x + 0.5);
}

float RoundToSevenDigits(float x)
{
    // Zero must leave here, as its logarithm is minus infinity.
    if (x == 0)
        return 0;
    // The scale leaves seven digits before the point: 1234.5678 has exponent 3, so it is
    // multiplied by 1000, rounded to 1234568 and divided back to 1234.568.
    const double scale = std::pow(10.0, 6 - std::floor(std::log10(std::fabs(x))));
    return static_cast<float>(std::floor(x * scale + 0.5) / scale);
}

double PowerOfTen(int n)
{
    return std::pow(10.0, n);
}

double CubeRoot(double x)
{
    return std::pow(x, 1.0 / 3.0);
}

float CubeRootFloat(float x)
{
    return static_cast<float>(CubeRoot(x));
}

float PowerFloat(float a, float b)
{
    return static_cast<float>(std::pow(static_cast<double>(a), static_cast<double>(b)));
}

double ClampValue(double x, double low, double high)
{
    if (x < low)
        return low;
    if (x <= high)
        return x;
    return high;
}

double MaxDouble(double a, double b)
{
    // A comparison with NaN is false, so b is returned when either argument is NaN; the order of
    // the arguments matters then. MinDouble behaves alike.
    return a > b ? a : b;
}

double MinDouble(double a, double b)
{
    return a < b ? a : b;
}

float DoubleToFloat(double x, bool* overflow)
{
    // Tested before the cast, since narrowing a finite value out of range is undefined. The flag
    // is never reset here, so the caller must clear it first.
    if (std::isfinite(x) && std::fabs(x) > FLT_MAX)
    {
        if (overflow)
            *overflow = true;
        return x > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(x);
}

double AbsBits(double x)
{
    return std::fabs(x);
}

double QuietNaN()
{
    return std::numeric_limits<double>::quiet_NaN();
}

double PositiveInfinity()
{
    return std::numeric_limits<double>::infinity();
}

double NegativeInfinity()
{
    return -std::numeric_limits<double>::infinity();
}

float FloatMin()
{
    return FLT_MIN;
}

float FloatEpsilon()
{
    return FLT_EPSILON;
}

double DoubleEpsilon()
{
    return DBL_EPSILON;
}
}
