// Classification of doubles, rounding helpers and floating-point constants.
#pragma once

namespace kq
{
bool IsNaN(double x);
bool IsEitherNaN(double x, double y);
bool IsFinite(double x);
bool IsPositiveInfinity(double x);
bool IsNegativeInfinity(double x);
bool IsQuietNaN(double x);
bool IsSignalingNaN(double x);
// A normal number of either sign (not zero, subnormal, infinite or NaN).
bool IsNormal(double x);
// 1.0 for positive numbers (subnormals and +infinity included), -1.0 for
// negative ones, 0.0 for either zero, NaN for NaN.
double Signum(double x);

// floor(x + 0.5).
double RoundHalfUp(double x);
// x rounded to seven significant digits; 0 stays 0.
float RoundToSevenDigits(float x);
double PowerOfTen(int n);
// x^(1/3) by the power function: NaN for negative x.
double CubeRoot(double x);
float CubeRootFloat(float x);
// a^b computed in double and narrowed.
float PowerFloat(float a, float b);
// low when x < low, high when x > high or NaN, else x.
double ClampValue(double x, double low, double high);
double MaxDouble(double a, double b);
double MinDouble(double a, double b);
// Infinities and NaN map to themselves; a finite x beyond +-FLT_MAX gives the
// infinity of its sign and sets the flag (when given).
float DoubleToFloat(double x, bool* overflow = nullptr);
// x with the sign bit cleared.
double AbsBits(double x);

double QuietNaN();
double PositiveInfinity();
double NegativeInfinity();
float FloatMin();
float FloatEpsilon();
double DoubleEpsilon();
}
