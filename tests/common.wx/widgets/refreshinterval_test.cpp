/*
 * Checks in one table that a refresh interval in seconds is raised to its minimum and then turned
 * into whole milliseconds.
 */
#include <gtest/gtest.h>

#include "common.wx/widgets/refreshtimerctrl.h"

#include <climits>
#include <limits>

namespace
{
TEST(RefreshInterval, ClampedToTheMinimumAndTruncatedToMilliseconds)
{
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double Inf = std::numeric_limits<double>::infinity();
    struct Row
    {
        double interval, minimum;
        double applied;
        int ms;
    };
    const Row rows[] = {
        {0.5, 0.001, 0.5, 500},  {0.0015, 0.001, 0.0015, 1}, {0.001, 0.001, 0.001, 1},
        {2.5, 0.001, 2.5, 2500}, {0.1, 0.2, 0.2, 200},       {NaN, 0.25, 0.25, 250},
        {-4, 0.001, 0.001, 1},   {Inf, 0.001, Inf, INT_MAX}, {1e12, 0.001, 1e12, INT_MAX},
    };
    for (const Row& row : rows)
    {
        // 0.0015 s gives 1 ms, as the fraction is cut off. NaN becomes the minimum, and 1e12 s
        // exceeds the int range and stops at INT_MAX.
        const double applied = kqx::ClampRefreshInterval(row.interval, row.minimum);
        EXPECT_DOUBLE_EQ(row.applied, applied) << row.interval;
        EXPECT_EQ(row.ms, kqx::RefreshPeriodMs(applied)) << row.interval;
    }
}
}
