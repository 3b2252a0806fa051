#include <gtest/gtest.h>

#include "common.wx/widgets/xygraphcontrol.h"

#include <limits>

namespace
{
TEST(XYGraphMapping, ValuesToPixels)
{
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double Inf = std::numeric_limits<double>::infinity();
    // The mapping rectangle of a 110 x 110 client area.
    const wxRect target(5, 5, 99, 99);
    kqx::XYGraphCurve defaults;
    kqx::XYGraphCurve flat;
    flat.xMin = flat.xMax = 2;
    flat.yMin = flat.yMax = 2;
    kqx::XYGraphCurve wide;
    wide.xMin = 0;
    wide.xMax = 1000;
    wide.yMin = 0;
    wide.yMax = 10;
    struct Row
    {
        const kqx::XYGraphCurve* curve;
        double x, y;
        bool mapped;
        wxPoint pixel;
    };
    const Row rows[] = {
        {&defaults, -1, -1, true, {5, 103}},
        {&defaults, 1, 1, true, {104, 4}},
        {&defaults, 0, 0, true, {54, 54}},
        {&defaults, 3, -3, true, {203, 202}},  // outside: mapped linearly, clipped by the drawing
        {&wide, 500, 5, true, {54, 54}},
        {&wide, 999, 0.1, true, {103, 103}},  // 98.9 and 0.99 truncate toward zero
        {&flat, 0.5, 0.25, true, {54, 79}},   // a range of zero width scales the raw value
        {&defaults, NaN, 0, false, {}},
        {&defaults, 0, NaN, false, {}},
        {&defaults, Inf, 0, false, {}},
        {&defaults, 1e300, 0, true, {5 + 1000000, 54}},  // held where the drawing context still copes
        {&defaults, 0, -1e300, true, {54, 103 + 1000000}},
    };
    for (const Row& row : rows)
    {
        wxPoint pixel(-7, -7);
        EXPECT_EQ(row.mapped, kqx::MapXYGraphPoint(target, *row.curve, row.x, row.y, pixel)) << row.x << "," << row.y;
        if (row.mapped)
        {
            EXPECT_EQ(row.pixel, pixel) << row.x << "," << row.y;
        }
    }
}
}
