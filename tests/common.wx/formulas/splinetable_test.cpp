#include <gtest/gtest.h>

#include "common.wx/formulas/splinefunction.h"
#include "common.wx/formulas/splinetableset.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace
{
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Default = -99.0;

// The drive simulator's built-in curve, y = x^2 with the sign of x.
const wchar_t* SignedSquare = L"-1;-1|-0.75;-0.5625|-0.5;-0.25|-0.25;-0.0625|0;0|0.25;0.0625|0.5;0.25|0.75;0.5625|1.0;1.0";
}

TEST(SplineTable, ReadsTextsAndKeepsThePairsBeforeAMalformedOne)
{
    struct Case
    {
        const wchar_t* text;
        bool ok;
        // The table afterwards at x = -1 and x = 3 (the default when empty).
        double atMinusOne;
        double atThree;
    };
    const Case cases[] = {
        { L"0;0|1;1", true, -1.0, 3.0 },
        { L" 0 ; 0 | 1 ; 1 |", true, -1.0, 3.0 },
        { L"0;0|1;1|  ", true, -1.0, 3.0 },
        { L"", true, Default, Default },
        { L"0;0|1", false, 0.0, 0.0 },
        { L"0,0|1;1", false, Default, Default },
        { L"0;0 1;1", false, 0.0, 0.0 },
        { L"0;0||1;1", false, 0.0, 0.0 },
        { L"0;0|;1", false, 0.0, 0.0 },
        { L"|", false, Default, Default },
        { L"0;0|1;1 x", false, -1.0, 3.0 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "text '" << wxString(c.text) << "'");
        SplineTable table;
        EXPECT_EQ(c.ok, table.SetText(c.text));
        EXPECT_DOUBLE_EQ(c.atMinusOne, table.Evaluate(-1.0, Default));
        EXPECT_DOUBLE_EQ(c.atThree, table.Evaluate(3.0, Default));
    }
}

TEST(SplineTable, NulInsideTheTextIsMalformed)
{
    SplineTable table;
    EXPECT_FALSE(table.SetText(wxString(L"0;0|1;1\0junk", 12)));
    EXPECT_DOUBLE_EQ(3.0, table.Evaluate(3.0, Default));
}

TEST(SplineTable, SetTextReplacesAndAppendTextAdds)
{
    SplineTable table;
    ASSERT_TRUE(table.SetText("0;0|1;1"));
    EXPECT_DOUBLE_EQ(2.0, table.Evaluate(2.0, Default));
    EXPECT_TRUE(table.AppendText(""));
    EXPECT_DOUBLE_EQ(2.0, table.Evaluate(2.0, Default));
    // A third point turns the line into a curve through all three points.
    ASSERT_TRUE(table.AppendText("2;0"));
    EXPECT_NEAR(0.0, table.Evaluate(2.0, Default), 1e-6);
    EXPECT_NEAR(1.0, table.Evaluate(1.0, Default), 1e-6);
    ASSERT_TRUE(table.SetText("5;7"));
    EXPECT_DOUBLE_EQ(7.0, table.Evaluate(-100.0, Default));
    EXPECT_TRUE(table.SetText(""));
    EXPECT_DOUBLE_EQ(Default, table.Evaluate(0.0, Default));
}

TEST(SplineTable, FewPointsGiveLinesOverEveryX)
{
    struct Case
    {
        const wchar_t* text;
        double x;
        double y;
    };
    const Case cases[] = {
        { L"2;5", -1e300, 5.0 },
        { L"2;5", 2.0, 5.0 },
        { L"2;5", 1e300, 5.0 },
        { L"0;0|2;4", -1.0, -2.0 },
        { L"0;0|2;4", 3.0, 6.0 },
        { L"2;4|0;0", 1.0, 2.0 }, // two points in either order
        { L"1;3|1;8", 50.0, 3.0 }, // same x: the first point's y
        // A vertical first step leaves the left end line flat instead of
        // dividing by zero.
        { L"0;0|0;1|1;2", -1.0, 0.0 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << wxString(c.text) << " at " << c.x);
        SplineTable table;
        ASSERT_TRUE(table.SetText(c.text));
        EXPECT_DOUBLE_EQ(c.y, table.Evaluate(c.x, Default));
    }
}

TEST(SplineTable, CurveRunsThroughTheSupportPointsAndStaysBetweenThem)
{
    SplineTable table;
    ASSERT_TRUE(table.SetText(SignedSquare));
    for (int i = -4; i <= 4; ++i)
    {
        const double x = i / 4.0;
        SCOPED_TRACE(x);
        // The inversion stops within a millionth of the chord around the root.
        EXPECT_NEAR(std::copysign(x * x, x), table.Evaluate(x, Default), 1e-6);
        // Odd curve, rising between its points.
        const double mid = x + 0.125;
        if (i < 4)
        {
            EXPECT_NEAR(-table.Evaluate(-mid, Default), table.Evaluate(mid, Default), 1e-9);
            EXPECT_GT(table.Evaluate(mid, Default), table.Evaluate(x, Default));
            EXPECT_LT(table.Evaluate(mid, Default), table.Evaluate(x + 0.25, Default));
        }
    }
    // -1 itself belongs to the left end line.
    EXPECT_DOUBLE_EQ(-1.0, table.Evaluate(-1.0, Default));
}

TEST(SplineTable, EndsAreStraightLinesThatContinueTheCurve)
{
    SplineTable table;
    ASSERT_TRUE(table.SetText(SignedSquare));
    const double y2 = table.Evaluate(2.0, Default);
    const double y3 = table.Evaluate(3.0, Default);
    const double y5 = table.Evaluate(5.0, Default);
    EXPECT_NEAR(2.0 * (y3 - y2), y5 - y3, 1e-9);
    // The line's slope is the curve's slope at its end (about 1.9 here).
    const double endSlope = (table.Evaluate(1.0, Default) - table.Evaluate(0.999, Default)) / 0.001;
    EXPECT_NEAR(endSlope, y3 - y2, 1e-3);
    EXPECT_NEAR(-y2, table.Evaluate(-2.0, Default), 1e-9);
    EXPECT_DOUBLE_EQ(y3 + 1e6 * (y3 - y2), table.Evaluate(3.0 + 1e6, Default));
}

TEST(SplineTable, UnevenPointsAreMetAtEverySupportPoint)
{
    SplineTable table;
    ASSERT_TRUE(table.SetText("0;1|0.5;3|3;2|4;5|7;0|8;-2"));
    const double xs[] = { 0.0, 0.5, 3.0, 4.0, 7.0, 8.0 };
    const double ys[] = { 1.0, 3.0, 2.0, 5.0, 0.0, -2.0 };
    for (size_t i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(xs[i]);
        EXPECT_NEAR(ys[i], table.Evaluate(xs[i], Default), 1e-4);
    }
}

TEST(SplineTable, XThatNoPieceCoversGivesTheDefault)
{
    SplineTable empty;
    EXPECT_DOUBLE_EQ(Default, empty.Evaluate(0.0, Default));
    SplineTable table;
    ASSERT_TRUE(table.SetText(SignedSquare));
    for (double x : { NaN, std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity() })
    {
        SCOPED_TRACE(x);
        EXPECT_DOUBLE_EQ(Default, table.Evaluate(x, Default));
    }
}

TEST(SplineTable, DegenerateTablesEndWithNaNInsteadOfHanging)
{
    // A repeated point has a chord of length 0: its pieces cannot be inverted.
    for (const wchar_t* text : { L"0;0|0;0|1;1", L"0;0|1;1|1;1|2;2" })
    {
        SCOPED_TRACE(wxString(text));
        SplineTable table;
        ASSERT_TRUE(table.SetText(text));
        EXPECT_TRUE(std::isnan(table.Evaluate(0.5, Default)));
    }
}

TEST(SplineFunction, NewtonGivesUpWithNaNWhereItCannotConverge)
{
    // x(t) = (t - 1)^3 - 2 (t - 1) + 2 on a chord of 2: from the start at t = 1
    // Newton's method for x = 0 jumps between t = 1 and t = 2 for ever.
    kq::SplineFunction cycling;
    cycling.h = 2.0;
    cycling.ax = 1.0;
    cycling.bx = -3.0;
    cycling.cx = 1.0;
    cycling.dx = 3.0;
    cycling.cy = 1.0;
    EXPECT_TRUE(std::isnan(cycling.Evaluate(0.0)));
    // The same piece still answers where Newton converges: x(t) = 2 at t = 1.
    EXPECT_NEAR(1.0, cycling.Evaluate(2.0), 1e-5);

    // A flat x(t) drives t to infinity at once.
    kq::SplineFunction flat;
    flat.h = 1.0;
    flat.cy = 1.0;
    EXPECT_TRUE(std::isnan(flat.Evaluate(0.5)));
}

TEST(SplineTableSet, TableNumbersAboveNineAreRefused)
{
    SplineTableSet set;
    EXPECT_FALSE(set.SetTable(10, "0;0|1;1"));
    EXPECT_FALSE(set.AppendText(10, "0;0"));
    EXPECT_FALSE(set.AddPoint(10, 0.0, 0.0));
    EXPECT_DOUBLE_EQ(Default, set.Evaluate(10, 0.0, Default));

    EXPECT_TRUE(set.SetTable(9, "0;0|1;2"));
    EXPECT_TRUE(set.AddPoint(0, 0.0, 4.0));
    EXPECT_TRUE(set.AppendText(3, "0;1|1;1"));
    EXPECT_DOUBLE_EQ(6.0, set.Evaluate(9, 3.0, Default));
    EXPECT_DOUBLE_EQ(4.0, set.Evaluate(0, 3.0, Default));
    EXPECT_DOUBLE_EQ(1.0, set.Evaluate(3, 3.0, Default));
    EXPECT_DOUBLE_EQ(Default, set.Evaluate(5, 3.0, Default));
    EXPECT_FALSE(set.SetTable(9, "0;0|x"));
    EXPECT_DOUBLE_EQ(0.0, set.Evaluate(9, 3.0, Default));
}
