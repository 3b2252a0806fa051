// The limits of the graph items and the start of a time graph's visible window.
#include <gtest/gtest.h>

#include "common.wx/scope/xypairarray.h"
#include "control/graphcurvelimits.h"

#include <limits>

namespace
{
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();
}

TEST(GraphCurveLimits, SamplingPeriodsBelowAMillisecondOrNoNumberAreRefused)
{
    const struct
    {
        double seconds;
        bool usable;
    } cases[] = {{0.001, true}, {0.05, true}, {3600.0, true}, {0.0009, false}, {0.0, false},
                 {-1.0, false}, {NaN, false}, {Inf, false}};
    for (const auto& c : cases)
        EXPECT_EQ(c.usable, GraphCurveLimits::IsUsableSamplingPeriod(c.seconds)) << c.seconds;
}

TEST(GraphCurveLimits, AWindowGivesItsPointsUpToTheLimitAndNoMore)
{
    const struct
    {
        double window;
        double period;
        bool taken;
        uint32_t capacity;
    } cases[] = {
        {30.0, 0.05, true, 600},
        {3600.0, 0.05, true, 72000},
        {0.01, 0.05, true, 0},          // a period longer than the window: no points
        {1000.0, 0.001, true, GraphCurveLimits::MaxCapacity},
        {1000.001, 0.001, false, 7},
        {1e12, 0.001, false, 7},        // would not even fit 32 bits
        {Inf, 0.05, false, 7},
        {NaN, 0.05, false, 7},
        {-30.0, 0.05, false, 7},
    };
    for (const auto& c : cases)
    {
        uint32_t capacity = 7;
        EXPECT_EQ(c.taken, GraphCurveLimits::CapacityForWindow(c.window, c.period, capacity)) << c.window;
        EXPECT_EQ(c.capacity, capacity) << c.window;
    }
}

TEST(GraphCurveLimits, TheWindowStartIsTheFirstPointInTheWindowAndNeverBeyondTheNewest)
{
    XYPairArray curve;
    curve.SetCapacity(4);
    for (double x : {0.4, 0.8, 1.2, 1.6})
        curve.Push(x, 0.0);
    XYPairArray empty;
    const struct
    {
        const XYPairArray* curve;
        uint32_t previous;
        bool dropped;
        double begin;
        uint32_t expected;
    } cases[] = {
        {&curve, 0, false, 0.6, 1},   // moves forward to the first point inside
        {&curve, 2, true, 0.6, 1},    // the dropped point moved every index down by one
        {&curve, 1, false, 0.0, 1},   // never moves back by itself
        {&curve, 0, false, 5.0, 3},   // stops at the newest point
        {&curve, 9, false, 0.0, 3},   // an index beyond the curve comes back to the newest point
        {&empty, 3, true, 0.5, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, GraphCurveLimits::AdvanceWindowStart(*c.curve, c.previous, c.dropped, c.begin))
            << c.previous << " " << c.begin;
}
