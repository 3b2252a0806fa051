// The limits that the graph items put on what their attributes and parameters
// ask for: a sampling period the timers can keep, and curves whose storage
// stays within reason.
#pragma once
#include <cstdint>

class XYPairArray;

namespace GraphCurveLimits
{
// Points a curve may hold: four curves of this many points take 64 MB.
constexpr uint32_t MaxCapacity = 1000000;
// The shortest sampling period in seconds.
constexpr double MinSamplingPeriod = 0.001;

// A finite period of at least the shortest one.
bool IsUsableSamplingPeriod(double seconds);
// The points of one window (window / period, truncated); false, leaving the
// capacity alone, when that is no finite count up to MaxCapacity.
bool CapacityForWindow(double windowSeconds, double periodSeconds, uint32_t& capacity);
// The index of the first point of the curve at or after windowBegin, starting
// the search from the previous start, moved down by one when the curve dropped
// its oldest point; never beyond the curve's newest point (0 without points).
uint32_t AdvanceWindowStart(const XYPairArray& curve, uint32_t previousStart, bool droppedOldest, double windowBegin);
}
