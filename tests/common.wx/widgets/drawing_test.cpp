/*
 * Checks the drawing helpers that need no device context: cutting and resizing rectangles, making
 * pens and brushes, and turning a curve's points into one vertical run of pixels per column.
 * Nearly all of it is tables of input and expected result, with a loop that names the failing row.
 * For the curves, Passed() reduces the runs to the columns that hold pixels, so that a gap shows
 * as a missing column number.
 */
#include <gtest/gtest.h>

#include "common.wx/widgets/drawing.h"

#include <vector>

TEST(RectArithmetic, CuttingStrips)
{
    const wxRect start(10, 20, 30, 8);
    const struct
    {
        const char* name;
        // The four cutters share this signature, so one loop serves them. Each returns the strip
        // and shrinks the rectangle it was given: 5 off the right of x 10, width 30 gives a strip
        // at 35 and leaves a width of 25. The whole width may be cut, leaving 0. An amount that is
        // too large, zero or negative gives an empty strip at the rectangle's corner and leaves
        // the rectangle alone.
        wxRect (*cut)(wxRect&, int);
        int amount;
        wxRect strip;
        wxRect rest;
    } cases[] = {
        {"left", kqx::CutRectLeft, 5, {10, 20, 5, 8}, {15, 20, 25, 8}},
        {"right", kqx::CutRectRight, 5, {35, 20, 5, 8}, {10, 20, 25, 8}},
        {"top", kqx::CutRectTop, 3, {10, 20, 30, 3}, {10, 23, 30, 5}},
        {"bottom", kqx::CutRectBottom, 3, {10, 25, 30, 3}, {10, 20, 30, 5}},
        {"whole width", kqx::CutRectLeft, 30, {10, 20, 30, 8}, {40, 20, 0, 8}},
        {"top beyond the height", kqx::CutRectTop, 10, {10, 20, 0, 0}, start},
        {"right beyond the width", kqx::CutRectRight, 31, {10, 20, 0, 0}, start},
        {"nothing", kqx::CutRectBottom, 0, {10, 20, 0, 0}, start},
        {"negative", kqx::CutRectLeft, -1, {10, 20, 0, 0}, start},
    };
    for (const auto& c : cases)
    {
        wxRect rect = start;
        EXPECT_EQ(c.strip, c.cut(rect, c.amount)) << c.name;
        EXPECT_EQ(c.rest, rect) << c.name;
    }
}

TEST(RectArithmetic, SideStrips)
{
    // The side width is rounded down: 50 percent of 101 is 50, and 40 percent of 2 is 0. When it
    // comes to 0, both side strips are wholly zero, position included, and the middle is the full
    // rectangle.
    const struct
    {
        int percent;
        wxRect rect;
        wxRect left;
        wxRect middle;
        wxRect right;
    } cases[] = {
        {10, {0, 0, 100, 10}, {0, 0, 10, 10}, {10, 0, 80, 10}, {90, 0, 10, 10}},
        {1, {0, 0, 50, 10}, {0, 0, 0, 0}, {0, 0, 50, 10}, {0, 0, 0, 0}},  // a strip of 0 pixels
        {50, {5, 0, 101, 10}, {5, 0, 50, 10}, {55, 0, 0, 10}, {55, 0, 50, 10}},
        {40, {0, 0, 2, 10}, {0, 0, 0, 0}, {0, 0, 2, 10}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        wxRect left, middle, right;
        kqx::SplitRectSides(c.percent, c.rect, left, middle, right);
        EXPECT_EQ(c.left, left) << c.percent;
        EXPECT_EQ(c.middle, middle) << c.percent;
        EXPECT_EQ(c.right, right) << c.percent;
    }
}

TEST(RectArithmetic, InflateAndDeflate)
{
    wxRect rect(10, 10, 20, 20);
    // The amounts are for left, top, right and bottom, all different so that a mix-up shows: x
    // 10-1, y 10-2, width 20+1+3, height 20+2+4.
    kqx::InflateRect(rect, 1, 2, 3, 4);
    EXPECT_EQ(wxRect(9, 8, 24, 26), rect);
    kqx::DeflateRect(rect, 1, 2, 3, 4);
    EXPECT_EQ(wxRect(10, 10, 20, 20), rect);
}

TEST(PensAndBrushes, AnInvalidColourGivesTheTransparentOne)
{
    EXPECT_EQ(wxPENSTYLE_TRANSPARENT, kqx::MakePen(wxColour()).GetStyle());
    const wxPen pen = kqx::MakePen(*wxRED, 3, wxPENSTYLE_DOT);
    EXPECT_EQ(*wxRED, pen.GetColour());
    EXPECT_EQ(3, pen.GetWidth());
    EXPECT_EQ(wxPENSTYLE_DOT, pen.GetStyle());
    EXPECT_EQ(wxBRUSHSTYLE_TRANSPARENT, kqx::MakeBrush(wxColour()).GetStyle());
    EXPECT_EQ(wxBRUSHSTYLE_SOLID, kqx::MakeBrush(*wxBLUE).GetStyle());
}

namespace
{
// The runs as (column, top, bottom) of the columns the curve passes.
std::vector<std::vector<int>> Passed(const std::vector<kqx::ColumnRun>& runs)
{
    std::vector<std::vector<int>> passed;
    // The column number is kept in each entry because the empty columns are left out.
    for (size_t x = 0; x < runs.size(); ++x)
        if (!runs[x].IsEmpty())
            passed.push_back({int(x), runs[x].top, runs[x].bottom});
    return passed;
}
}

TEST(RasterizeColumns, EachColumnTakesItsPointsAndHalfTheStepsToItsNeighbours)
{
    // A step between neighbours is split at its middle: from row 1 to row 9 the first column gets
    // 1..5 and the second 5..9. On the line from (0,0) to (4,2) the borders between columns lie at
    // 0.25, 0.75, 1.25 and 1.75, rounded to 0, 1, 1 and 2. A step leaves from the last point of a
    // column, not from its extreme: in the row with both, column 1 reaches 8 but goes on from 5.
    const struct
    {
        const char* name;
        std::vector<wxPoint> points;
        std::vector<std::vector<int>> passed;
    } cases[] = {
        {"nothing", {}, {}},
        {"one point", {{3, 4}}, {{3, 4, 4}}},
        {"many points in a column: their extremes", {{0, 5}, {0, 2}, {0, 9}, {0, 4}}, {{0, 2, 9}}},
        {"a steep step to the next column, split halfway", {{0, 1}, {1, 9}}, {{0, 1, 5}, {1, 5, 9}}},
        {"and back up", {{1, 9}, {2, 1}}, {{1, 5, 9}, {2, 1, 5}}},
        {"a shallow line, a row or two a column",
         {{0, 0}, {4, 2}},
         {{0, 0, 0}, {1, 0, 1}, {2, 1, 1}, {3, 1, 2}, {4, 2, 2}}},
        {"a column's extremes and its steps together",
         {{0, 6}, {1, 3}, {1, 8}, {1, 5}, {2, 5}},
         {{0, 5, 6}, {1, 3, 8}, {2, 5, 5}}},
        {"columns left and right of the plot cut off", {{-5, 3}, {2, 3}, {9, 7}}, {{0, 3, 3}, {1, 3, 3}, {2, 3, 3}, {3, 3, 4}, {4, 4, 4}}},
        {"rows above and below the plot cut off", {{1, -50}, {1, 50}, {2, -5}, {2, -1}}, {{1, 0, 9}, {2, 0, 9}}},
        {"wholly above the plot", {{2, -9}, {2, -1}}, {}},
    };
    // Starts with the wrong size and filled runs, and is reused from case to case, so the function
    // must both resize it to the plot's width and clear what was there.
    std::vector<kqx::ColumnRun> runs(3, kqx::ColumnRun{0, 9});
    for (const auto& c : cases)
    {
        kqx::RasterizeColumns(c.points.data(), c.points.size(), wxSize(5, 10), runs);
        ASSERT_EQ(5u, runs.size()) << c.name;
        EXPECT_EQ(c.passed, Passed(runs)) << c.name;
    }
}

// Where the curve breaks (samples missing) no step joins the points on
// either side; each point keeps its own pixel.
TEST(RasterizeColumns, NoStepCrossesABreak)
{
    const struct
    {
        const char* name;
        // Indices of the points at which the curve starts anew. With 2, the step from (1,2) to
        // (3,6) is dropped: column 2 stays empty, column 1 ends at its own row 2 and column 3
        // begins at 6 instead of 5.
        std::vector<uint32_t> breaks;
        std::vector<std::vector<int>> passed;
    } cases[] = {
        {"no break", {}, {{0, 1, 2}, {1, 2, 3}, {2, 3, 5}, {3, 5, 7}, {4, 7, 8}}},
        {"a break before the third point", {2}, {{0, 1, 2}, {1, 2, 2}, {3, 6, 7}, {4, 7, 8}}},
        {"a point alone between two breaks", {2, 3}, {{0, 1, 2}, {1, 2, 2}, {3, 6, 6}, {4, 8, 8}}},
        {"breaks beyond the points are none", {9}, {{0, 1, 2}, {1, 2, 3}, {2, 3, 5}, {3, 5, 7}, {4, 7, 8}}},
    };
    const std::vector<wxPoint> points = {{0, 1}, {1, 2}, {3, 6}, {4, 8}};
    std::vector<kqx::ColumnRun> runs;
    for (const auto& c : cases)
    {
        kqx::RasterizeColumns(points.data(), points.size(), wxSize(5, 10), runs, c.breaks);
        EXPECT_EQ(c.passed, Passed(runs)) << c.name;
    }
}
