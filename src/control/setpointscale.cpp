/*
 * Maps setpoints to slider positions and back and works out the keyboard's targets, under four
 * limits that may leave a forbidden gap on each side of zero. For valid limits ValueToPosition and
 * PositionToValue undo each other apart from truncation, provided both get the same dead zone.
 * KeyTarget hands its steps to StepUp and StepDown, which stop at the edges of the gap and at
 * zero. The limits are only read here.
 */
#include "control/setpointscale.h"

#include "common.wx/values/tolerance.h"

#include <cmath>

namespace
{
// The single-precision tolerance of the drive's values.
constexpr double Relative = 1.1920928955078125e-07;    // 2^-23
constexpr double Absolute = 1.1754943508222875e-38;    // 2^-126

bool NearlyEqual(double x, double target)
{
    return kq::IsNearlyEqual(x, target, Relative, Absolute);
}

bool NearlyZero(double x)
{
    return kq::IsNearlyZero(x, Relative, Absolute);
}

bool AtLeast(double x, double target)
{
    return kq::IsGreaterOrNearlyEqual(x, target, Relative, Absolute);
}

bool AtMost(double x, double target)
{
    return kq::IsLessOrNearlyEqual(x, target, Relative, Absolute);
}

bool InRange(double x, double low, double high)
{
    return kq::IsInRangeWithTolerance(x, low, high, Relative, Absolute);
}
}

bool SetpointScale::IsValid() const
{
    const Limits& l = m_limits;
    // A NaN limit fails its comparisons and so makes the scale invalid too.
    return l.lo <= l.minNeg && l.minNeg <= 0.0 && 0.0 <= l.minPos && l.minPos <= l.hi;
}

int SetpointScale::DeadZone(int clientWidth)
{
    if (clientWidth <= 0)
        return 0;
    // 20 pixels in slider units, halved: a width of 400 gives 400000 / 400 / 2 = 500, which is 10
    // pixels on each side of the centre.
    return ((SliderMax - SliderMin) * 20 / clientWidth) / 2;
}

int SetpointScale::ValueToPosition(double value, int dz) const
{
    if (!IsValid())
        return 0;
    const Limits& l = m_limits;
    if (value >= 0.0)
    {
        // A value inside the gap rests at the centre. So does a side whose two limits coincide,
        // since the division below would be by zero.
        if (AtMost(value, l.minPos) || NearlyEqual(l.minPos, l.hi))
            return 0;
        // With minPos 10, hi 100 and a dead zone of 100, the value 55 gives 100 + 9900 * 45 / 90 =
        // 5050.
        return static_cast<int>(dz + (SliderMax - dz) * (value - l.minPos) / (l.hi - l.minPos));
    }
    if (AtLeast(value, l.minNeg) || NearlyEqual(l.minNeg, l.lo))
        return 0;
    return static_cast<int>(SliderMin + (-dz - SliderMin) * (value - l.lo) / (l.minNeg - l.lo));
}

double SetpointScale::PositionToValue(int p, int dz) const
{
    if (!IsValid() || (-dz < p && p < dz))
        return 0.0;
    const Limits& l = m_limits;
    if (p >= 0)
    {
        // A slider 20 pixels wide has a dead zone of 10000, which would make the divisor below
        // zero.
        if (SliderMax == dz)
            return 0.0;
        // Measured back from hi, so the right end gives hi itself and the dead zone's edge gives
        // minPos: 5050 in the example above gives 100 - 4950 * 90 / 9900 = 55.
        return l.hi - (SliderMax - p) * (l.hi - l.minPos) / (SliderMax - dz);
    }
    if (-dz == SliderMin)
        return 0.0;
    return l.minNeg + (p + dz) * (l.minNeg - l.lo) / (-dz - SliderMin);
}

double SetpointScale::RoundAndClamp(double value) const
{
    // Halves go upward for both signs: 2.25 becomes 2.3, but -2.25 becomes -2.2.
    const double r = std::floor(value * 10.0 + 0.5) / 10.0;
    const Limits& l = m_limits;
    // Zero is settled before the limits apply, or a request for 0 would be raised to minPos.
    if (NearlyZero(r))
        return 0.0;
    if (r >= 0.0)
        return r < l.minPos ? l.minPos : std::min(r, l.hi);
    return r < l.lo ? l.lo : std::min(r, l.minNeg);
}

double SetpointScale::StepUp(double c, double d) const
{
    const Limits& l = m_limits;
    // This must come before the range test below, which would find minNeg again and hold the
    // setpoint there.
    if (NearlyEqual(c, l.minNeg) && !NearlyZero(l.minNeg))
        return 0.0;
    double n = c + d;
    // With minNeg -10, a step of 5 from -12 would reach -7; it stops at -10, and the next step
    // gives 0.
    if (!NearlyZero(l.minNeg) && InRange(l.minNeg, c, n))
        return l.minNeg;
    // From zero the step's size doesn't matter when there is a gap: the result is minPos. Testing
    // for zero first also keeps the crossing test below from returning 0 for ever.
    if (NearlyZero(c))
    {
        if (!NearlyZero(l.minPos))
            n = l.minPos;
    }
    else if (InRange(0.0, c, n))
        return 0.0;
    return AtLeast(n, l.hi) ? l.hi : n;
}

// Mirrors StepUp: with minPos 10 and minNeg -10, steps of 5 from 12 give 10, 0, -10 and then -15.
double SetpointScale::StepDown(double c, double d) const
{
    const Limits& l = m_limits;
    if (NearlyEqual(c, l.minPos) && !NearlyZero(l.minPos))
        return 0.0;
    const double n = c - d;
    if (!NearlyZero(l.minPos) && InRange(l.minPos, n, c))
        return l.minPos;
    if (NearlyZero(c))
    {
        if (!NearlyZero(l.minNeg))
            return l.minNeg;
    }
    else if (InRange(0.0, n, c))
        return 0.0;
    return AtMost(n, l.lo) ? l.lo : n;
}

double SetpointScale::KeyStep(bool shift, bool ctrl)
{
    if (shift && ctrl)
        return 25.0;
    if (shift)
        return 10.0;
    if (ctrl)
        return 5.0;
    return 1.0;
}

bool SetpointScale::KeyTarget(Key key, double current, double step, double& target) const
{
    switch (key)
    {
    case Key::Zero:
        target = 0.0;
        return true;
    case Key::Half:
        // Zero counts as positive: with limits of -100 and 100 the target is 50 from 0 and -50
        // from -40.
        target = (current < 0.0 ? m_limits.lo : m_limits.hi) / 2.0;
        return true;
    case Key::End:
        target = m_limits.hi;
        return true;
    case Key::Home:
        target = m_limits.lo;
        return true;
    case Key::Right:
        // Arrow keys take a fraction of the step: at 25 (Shift and Ctrl), Right adds 2.5, Up 12.5
        // and PageUp 25.
        target = StepUp(current, step * 0.1);
        return true;
    case Key::Up:
        target = StepUp(current, step * 0.5);
        return true;
    case Key::PageUp:
        target = StepUp(current, step);
        return true;
    case Key::Left:
        target = StepDown(current, step * 0.1);
        return true;
    case Key::Down:
        target = StepDown(current, step * 0.5);
        return true;
    case Key::PageDown:
        target = StepDown(current, step);
        return true;
    case Key::Other:
        break;
    }
    return false;
}
