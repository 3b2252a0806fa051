/*
 * Checks sampling periods and curve sizes, and tracks where the visible window starts in a curve.
 */
#include "control/graphcurvelimits.h"

#include "common.wx/scope/xypairarray.h"

#include <cmath>

namespace GraphCurveLimits
{
bool IsUsableSamplingPeriod(double seconds)
{
    return std::isfinite(seconds) && seconds >= MinSamplingPeriod;
}

bool CapacityForWindow(double windowSeconds, double periodSeconds, uint32_t& capacity)
{
    // 10 s at 0.25 s gives 40 points. A period of 0 gives infinity or NaN, which is refused before
    // the cast.
    const double points = std::trunc(windowSeconds / periodSeconds);
    if (!std::isfinite(points) || points < 0.0 || points > MaxCapacity)
        return false;
    capacity = static_cast<uint32_t>(points);
    return true;
}

uint32_t AdvanceWindowStart(const XYPairArray& curve, uint32_t previousStart, bool droppedOldest, double windowBegin)
{
    const uint32_t count = curve.GetCount();
    if (count == 0)
        return 0;
    uint32_t start = previousStart;
    // Dropping the oldest point shifts the others down: index 5 is now 4.
    if (droppedOldest && start > 0)
        --start;
    if (start >= count)
        start = count - 1;
    // Stops at the newest point even if it is older than the window.
    while (start + 1 < count && curve.GetX(start, windowBegin) < windowBegin)
        ++start;
    return start;
}
}
