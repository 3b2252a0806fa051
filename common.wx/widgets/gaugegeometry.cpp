/*
 * Computes dial positions, scale marks and pointer motion with plain functions; only
 * MeterAnimation keeps state between calls. GaugeAngle maps a value to an angle, and GaugePoint
 * maps an angle to a pixel. PlanGaugeScale walks a scale, numbers each step with GaugeTickIndex
 * and picks its tick with ClassifyGaugeTick. ComputeMeterScale derives ends, increment and factors
 * from two limits. For a moving pointer, Step comes before Settle, because Settle tests the step
 * that Step has left.
 */
#include "common.wx/widgets/gaugegeometry.h"

#include "common.wx/values/tolerance.h"

#include <algorithm>
#include <cmath>

namespace kqx
{
namespace
{
constexpr double GaugeRelative = 1.0 / 8388608.0;        // 2^-23
constexpr double GaugeAbsolute = 1.1754943508222875e-38;  // 2^-126
}

int RoundHalfAwayFromZero(double x)
{
    // The cast cuts toward zero, so the half takes the sign of x: 2.5 becomes 3 and -2.5 becomes
    // -3.
    return x > 0 ? static_cast<int>(x + 0.5) : static_cast<int>(x - 0.5);
}

double GaugeDegreesToRadians(double degrees)
{
    return degrees * 0.017453292519943295;
}

double GaugeAngle(double v, double sv, double ev, double sa, double ea)
{
    // Linear and not clamped: 25 on a scale of 0 to 100 between the angles -2 and 2 gives -1, and
    // a value off the scale gives an angle beyond its ends. Equal sv and ev would divide by zero,
    // so the scale has to be checked first.
    return sa + (v - sv) * (ea - sa) / (ev - sv);
}

wxPoint GaugePoint(double cx, double cy, double r, double theta, double* ox, double* oy)
{
    const double x = cx + r * std::sin(theta);
    // Pixel rows grow downward, hence the minus: theta 0 gives (cx, cy - r), a quarter turn gives
    // (cx + r, cy).
    const double y = cy - r * std::cos(theta);
    // Floor rounds halves upward for negative coordinates too: -2.5 becomes -2, where
    // RoundHalfAwayFromZero gives -3.
    const wxPoint p(static_cast<int>(std::floor(x + 0.5)), static_cast<int>(std::floor(y + 0.5)));
    if (ox != nullptr)
        *ox = p.x - x;
    if (oy != nullptr)
        *oy = p.y - y;
    return p;
}

int GaugeRadius(int windowWidth)
{
    return windowWidth / 2 - 1;
}

bool IsGaugeScaleValid(double sv, double ev)
{
    return std::isfinite(sv) && std::isfinite(ev) && !kq::IsLessOrNearlyEqual(ev, sv, GaugeRelative, GaugeAbsolute);
}

bool IsGaugePointerShown(double value)
{
    return std::isfinite(value);
}

double ClampGaugePointer(double value, double sv, double ev)
{
    // A scale from 0 to 200 has a margin of 4, so the pointer may stand between -4 and 204.
    const double margin = std::fabs(ev - sv) * 0.02;
    return kq::ClampWithTolerance(value, sv - margin, ev + margin, GaugeRelative, GaugeAbsolute);
}

bool IsGaugeTextClear(const wxRect& text, const GaugePointerSweep& sweep)
{
    const double r = sweep.r;
    const double travel = std::fabs(sweep.ea - sweep.sa) * 0.02;
    const double low = std::min(sweep.sa, sweep.ea) - travel;
    const double high = std::max(sweep.sa, sweep.ea) + travel;
    // Half the band and a pixel and a half of air on either side.
    const double halfWidth = sweep.width / 2.0 + 2.5;
    // The pointer is a band from the centre outward: it crosses a rectangle
    // that does not hold the centre only through the rectangle's edge, so
    // the points of the edge decide.
    if (text.Contains(wxPoint(sweep.r, sweep.r)))
        return false;
    // Tests one edge point by its distance d and angle from the centre. Near the rim or the hub it
    // fails; beyond the pointer's tip it passes at any angle; in between, its angle must lie
    // outside the sweep.
    auto clear = [&](double x, double y) {
        const double dx = x - r;
        const double dy = y - r;
        const double d = std::hypot(dx, dy);
        if (d > r - 1 || d <= sweep.hub + 3)
            return false;
        if (d > sweep.length + halfWidth)
            return true;
        // The half band at distance d covers asin(halfWidth / d) to either side. Closer in than
        // halfWidth the asin has no value, and a margin of half a turn blocks every direction.
        const double margin = d > halfWidth ? std::asin(halfWidth / d) : M_PI;
        const double angle = std::atan2(dx, -dy);
        // atan2 yields angles from -pi to pi, while a sweep may run past that. With a sweep end at
        // 4, a point at -2.5 is hit only as -2.5 + 2 pi, about 3.78.
        for (const double turn : {-2 * M_PI, 0.0, 2 * M_PI})
            if (angle + turn >= low - margin && angle + turn <= high + margin)
                return false;
        return true;
    };
    const int left = text.GetLeft();
    const int right = text.GetRight() + 1;
    const int top = text.GetTop();
    const int bottom = text.GetBottom() + 1;
    for (int x = left; x <= right; ++x)
        if (!clear(x, top) || !clear(x, bottom))
            return false;
    for (int y = top; y <= bottom; ++y)
        if (!clear(left, y) || !clear(right, y))
            return false;
    return true;
}

uint32_t GaugeTickIndex(double v, double inc)
{
    // Adding 0.1 eight times gives slightly less than 0.8; the extra thousandth still makes that
    // index 8 instead of 7. The absolute value makes the indices mirror around zero.
    const double q = std::floor((std::fabs(v) + inc / 1000.0) / inc);
    // The index counts modulo 2^32, like an unsigned 32-bit counter.
    const double wrapped = std::fmod(q, 4294967296.0);
    // A NaN, as from a zero inc, fails both comparisons and gives 0 instead of an undefined cast.
    return wrapped >= 0 && wrapped < 4294967296.0 ? static_cast<uint32_t>(wrapped) : 0;
}

GaugeTick ClassifyGaugeTick(uint32_t n, const GaugeScaleRules& rules)
{
    // The order decides when several factors divide n: with 10, 5 and 1, index 20 is thick, 15
    // medium and 7 thin. Testing for 0 first avoids a remainder by zero.
    if (rules.thickFactor != 0 && n % rules.thickFactor == 0)
        return GaugeTick::Thick;
    if (rules.mediumFactor != 0 && n % rules.mediumFactor == 0)
        return GaugeTick::Medium;
    if (rules.thinFactor != 0 && n % rules.thinFactor == 0)
        return GaugeTick::Thin;
    return GaugeTick::None;
}

bool IsGaugeZero(double v, double inc)
{
    return kq::IsNearlyZero(std::fabs(v), 0, inc / 1000.0);
}

void PlanGaugeScale(double sv, double ev, double inc, int radius, double scaleRadius, GaugeScaleRules rules,
                    std::vector<GaugeMark>& marks)
{
    marks.clear();
    inc = std::fabs(inc);
    if (!IsGaugeScaleValid(sv, ev) || !std::isfinite(inc) || kq::IsNearlyZero(inc, 0, GaugeAbsolute))
        return;
    // A step so small that the scale would have more ticks than pixels is a
    // setting error; it is not drawn rather than stalling every paint.
    if ((ev - sv) / inc > GaugeMaxSteps)
        return;
    // The rules are passed by value, so this change stays within the call.
    if (radius < 50)
        rules.thinFactor = 0;
    // The tolerance keeps the last tick when repeated additions overshoot slightly: 0.1 added
    // three times lands just above 0.3.
    for (double v = sv; kq::IsLessOrNearlyEqual(v, ev, GaugeRelative, GaugeAbsolute); v += inc)
    {
        const uint32_t n = GaugeTickIndex(v, inc);
        const GaugeTick kind = ClassifyGaugeTick(n, rules);
        double length = 0;
        switch (kind)
        {
        case GaugeTick::None:
            continue;
        case GaugeTick::Thick:
            length = rules.thickLength;
            break;
        case GaugeTick::Medium:
            length = rules.mediumLength;
            break;
        case GaugeTick::Thin:
            length = rules.thinLength;
            break;
        }
        if (length > scaleRadius)
            continue;
        // A number needs a tick: an index that textFactor divides but no tick factor does has been
        // skipped above.
        marks.push_back({v, kind, rules.textFactor != 0 && n % rules.textFactor == 0});
    }
}

MeterScale ComputeMeterScale(double lo, double hi, int height, int zeroDotWidth)
{
    MeterScale scale;
    const double a = std::max(std::fabs(lo), std::fabs(hi));
    if (a == 0 || !std::isfinite(a))
        return scale;
    // Splits the larger magnitude into a power of ten f and a factor m: 250 gives f = 100 and m =
    // 2.5.
    double f = std::pow(10.0, std::floor(std::log10(a)));
    double m = a / f;
    // A magnitude at a power of ten moves one decade down: 100 becomes f = 10 and m = 10, so the
    // scale still ends at 100 but has finer steps.
    if (m < 1.001)
    {
        f /= 10;
        m *= 10;
    }
    double g = 0;
    if (m <= 1.2)
        g = 1.2;
    else if (m <= 1.5)
        g = 1.5;
    else if (m <= 3)
        g = std::ceil(2 * m) / 2;
    else
        g = std::ceil(m);
    // Both ends use the same g, so limits of -30 and 250 give a scale from -250 to 250, while a
    // side without a limit beyond zero ends at 0.
    scale.end = hi > 0 ? f * g : 0;
    scale.start = lo < 0 ? -f * g : 0;
    // The room for one f decides the subdivision. Limits 0 and 250 at height 200 give p = 423.9 /
    // 2.5, about 170, hence an increment of 10 with a thick tick every 100.
    double p = height * 3.14 * 0.9 * 0.75 / ((scale.end - scale.start) / f);
    uint32_t k = 1;
    if (p > 40)
    {
        scale.increment = 0.1 * f;
        scale.thinFactor = 1;
        scale.mediumFactor = 5;
        scale.thickFactor = 10;
        k = 10;
    }
    else if (p > 25)
    {
        scale.increment = 0.2 * f;
        scale.thinFactor = 1;
        scale.mediumFactor = 0;
        scale.thickFactor = 5;
        k = 5;
    }
    else if (p > 5)
    {
        scale.increment = 0.5 * f;
        scale.thinFactor = 0;
        scale.mediumFactor = 1;
        scale.thickFactor = 2;
        k = 2;
    }
    else
    {
        scale.increment = f;
        scale.thinFactor = 0;
        scale.mediumFactor = 0;
        scale.thickFactor = 1;
        k = 1;
    }
    // A short scale spans little more than one f, so numbers are planned per increment rather than
    // per f. Limits 0 and 110 at height 200 give p of about 35 per increment of 10; with a
    // zeroDotWidth of 12 every second tick is numbered.
    if (g <= 1.5)
    {
        p /= k;
        k = 1;
    }
    const double t = zeroDotWidth;
    if (p > 5 * t)
        scale.textFactor = k;
    else if (p > 2 * t)
        scale.textFactor = 2 * k;
    else if (p > t && (g >= 5 || g <= 1.5))
        scale.textFactor = 5 * k;
    else
        scale.textFactor = 10 * k;
    const double s = scale.textFactor * scale.increment;
    // Decimals needed for the distance s between two numbers: 0.5 gives 1, 0.02 gives 2, and 1 or
    // more gives 0.
    scale.precision = s < 1 ? static_cast<int32_t>(-std::floor(std::log10(s))) : 0;
    return scale;
}

void MeterAnimation::Step()
{
    // A NaN position has no distance to close, so the pointer jumps to the target.
    if (std::isnan(position))
    {
        step = 0;
        position = target;
        return;
    }
    // From 0 toward 100 the positions are 40, 64, 78.4 and so on; the target is approached but
    // needs Settle to be reached exactly.
    step = 0.4 * (target - position);
    position += step;
}

bool MeterAnimation::Settle()
{
    bool arrived = false;
    if (!std::isfinite(target))
        arrived = true;
    else
    {
        // The relative test alone never holds for a target of zero: the step's
        // own threshold then serves as the distance's too.
        const double distance = std::fabs(position - target);
        const double tolerance = std::max(0.001 * std::fabs(target), 0.0001);
        // Both tests must hold: for a target of 50 the distance may already be below 0.05 while
        // the last step is still too large to stop.
        arrived = distance < tolerance && std::fabs(step) < 0.0001;
    }
    if (arrived)
    {
        position = target;
        step = 0;
    }
    return arrived;
}
}
