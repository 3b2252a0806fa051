// The arithmetic of the window helpers on plain rectangles, against
// arrangements of displays that the test machine does not have.
#include <gtest/gtest.h>

#include "common.wx/ui/kqxwindowgeometry.h"

using namespace kqx::geometry;

// The tested part leaves out a fifth of the width on either side and the lowest fifth of the
// height. A width of 7 loses 7 / 5 = 1 on each side and leaves 5, while a height of 9 becomes 9 *
// 4 / 5 = 7.
TEST(WindowGeometryArithmetic, OnDisplayTestRectKeepsTheMiddleAndTheUpperPart)
{
    const struct
    {
        wxRect window;
        wxRect test;
    } cases[] = {
        {{0, 0, 1000, 500}, {200, 0, 600, 400}},
        {{-50, 20, 7, 9}, {-49, 20, 5, 7}},  // divisions truncate
        {{10, 10, 4, 4}, {10, 10, 4, 3}},
        {{0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.test, DisplayTestRect(c.window)) << c.window.x << "," << c.window.width;
}

// Starts from the parent's centre less 100 pixels: 100 + 800 / 2 - 100 = 400 across and 100 + 600
// / 2 - 100 = 300 down. The limits apply afterwards: 1800 + 300 = 2100 is cut to 1920 - 101 =
// 1819. An area less than 100 pixels wide or high gives wxDefaultPosition, which leaves the choice
// to the toolkit.
TEST(WindowGeometryArithmetic, PositionNearTheParent)
{
    const wxRect area(0, 0, 1920, 1040);
    const struct
    {
        wxRect parent;
        wxRect area;
        wxPoint position;
    } cases[] = {
        {{100, 100, 800, 600}, area, {400, 300}},
        {{100, 100, 100, 100}, area, {120, 120}},              // small parents: 20 pixels in
        {{1800, 950, 800, 600}, area, {1819, 939}},            // kept 100 pixels off the right and bottom
        {{-500, -400, 200, 200}, area, {0, 0}},                // and inside the left and top
        {{2000, 0, 800, 600}, {1920, 0, 1280, 1024}, {2300, 200}},  // second display
        {{100, 100, 800, 600}, {0, 0, 99, 1040}, wxDefaultPosition},
        {{100, 100, 800, 600}, {0, 0, 1920, 99}, wxDefaultPosition},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.position, PositionNearParent(c.parent, c.area)) << c.parent.x << "," << c.parent.y;
}

// A dialog may end at most 51 pixels before the right and bottom edges, so 400 pixels of width
// allow x up to 1920 - 51 - 400 = 1469. The same rule puts the oversized dialog at 1920 - 51 -
// 2500 = -631, and nothing brings it back to the left edge.
TEST(WindowGeometryArithmetic, DialogKeptInsideTheWorkArea)
{
    const wxRect area(0, 0, 1920, 1040);
    const struct
    {
        wxPoint position;
        wxSize size;
        wxPoint placed;
    } cases[] = {
        {{1700, 900}, {400, 300}, {1469, 689}},
        {{100, 100}, {400, 300}, {100, 100}},
        {{1469, 689}, {400, 300}, {1469, 689}},          // exactly 51 inside stays
        {{100, 100}, {2500, 1500}, {-631, -511}},        // larger than the area: no correction to the left or top
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.placed, KeepDialogInsideArea(c.position, c.size, area)) << c.position.x;
}

// The window is held on the display of the reference rectangle, or without one on the first area
// it touches. The same window at x = 1800 thus goes to 1920 - 300 = 1620 for a reference on the
// left and to 1920 for one on the right.
TEST(WindowGeometryArithmetic, KeepOnDisplay)
{
    const wxRect left(0, 0, 1920, 1040);
    const wxRect right(1920, 0, 1280, 1000);
    const std::vector<wxRect> two = {left, right};
    const wxRect inLeft(100, 100, 50, 50);
    const wxRect inRight(2000, 100, 50, 50);
    // Only the position changes, even for a window larger than the area. There the left and top
    // limits have to be applied last, or the 2000 pixel window would end up at -80. A window that
    // touches no area goes 10 pixels into the first one, and an empty list changes nothing.
    const struct
    {
        const char* name;
        wxRect window;
        const wxRect* reference;
        std::vector<wxRect> areas;
        wxRect placed;
    } cases[] = {
        {"on a display", {100, 100, 300, 200}, nullptr, two, {100, 100, 300, 200}},
        {"over the right edge of the reference's display", {1800, 100, 300, 200}, &inLeft, two,
         {1620, 100, 300, 200}},
        {"over the edge, pulled onto the reference's other display", {1800, 100, 300, 200}, &inRight, two,
         {1920, 100, 300, 200}},
        {"no reference: the first display it touches", {1800, 950, 300, 200}, nullptr, two, {1620, 840, 300, 200}},
        {"on no display at all", {5000, 5000, 300, 200}, nullptr, two, {10, 10, 300, 200}},
        {"larger than the area: left and top win", {-10, -10, 2000, 1100}, &inLeft, {left}, {0, 0, 2000, 1100}},
        {"no displays", {5000, 5000, 300, 200}, nullptr, {}, {5000, 5000, 300, 200}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.placed, KeepOnAreas(c.window, c.reference, c.areas)) << c.name;
}

// The display is chosen by the part that DisplayTestRect gives. At x = -120 and 660 wide this part
// starts at -120 + 132 = 12, inside the left display, so the window moves to x = 0. At x = 1700 it
// runs from 1832 to 2228, across both displays, and the rectangle stays as stored. Unlike
// KeepOnAreas, this also cuts the size to the area.
TEST(WindowGeometryArithmetic, AStoredRectangleIsBroughtOntoItsDisplay)
{
    const wxRect left(0, 0, 1920, 1040);
    const wxRect right(1920, 0, 1280, 1000);
    const std::vector<wxRect> two = {left, right};
    const struct
    {
        const char* name;
        wxRect stored;
        wxRect placed;
    } cases[] = {
        {"wholly on a display", {100, 100, 660, 600}, {100, 100, 660, 600}},
        {"a fifth over the left edge", {-120, 100, 660, 600}, {0, 100, 660, 600}},
        {"over the bottom of the left display", {100, 700, 660, 400}, {100, 640, 660, 400}},
        {"over the right edge of the right display", {2640, 100, 660, 600}, {2540, 100, 660, 600}},
        {"larger than the right display", {1900, 0, 1500, 1200}, {1920, 0, 1280, 1000}},
        {"its test part on no single display", {1700, 100, 660, 600}, {1700, 100, 660, 600}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.placed, FitOntoAreas(c.stored, two)) << c.name;
}

// The centred place is (1280 - 1100) / 2 = 90 and (1024 - 850) / 2 = 87, and each window already
// opened adds 28 pixels both ways. With four opened, 90 + 4 * 28 + 1100 = 1302 passes the right
// edge, so the fifth goes back to the centre. Below a panel the area's own top counts: 30 + 72 =
// 102.
TEST(WindowGeometryArithmetic, AWindowWithoutAStoredPlaceOpensWhollyOnTheWorkAreaCascaded)
{
    const wxRect screen(0, 0, 1280, 1024);
    const wxRect belowAPanel(0, 30, 1280, 994);
    const struct
    {
        const char* name;
        wxSize size;
        wxRect area;
        int opened;
        wxRect placed;
    } cases[] = {
        {"the first, centred", {1100, 850}, screen, 0, {90, 87, 1100, 850}},
        {"the second, a step down and right", {1100, 850}, screen, 1, {118, 115, 1100, 850}},
        {"the fifth, back at the centre: no more room", {1100, 850}, screen, 4, {90, 87, 1100, 850}},
        {"below a panel", {1100, 850}, belowAPanel, 0, {90, 102, 1100, 850}},
        {"larger than the area: cut to it", {1400, 1100}, screen, 2, {0, 0, 1280, 1024}},
    };
    for (const auto& c : cases)
    {
        const wxRect placed = OpeningRect(c.size, c.area, c.opened);
        EXPECT_EQ(c.placed, placed) << c.name;
        // Whatever the size and the count, the result has to lie wholly inside the area; this
        // holds for rows added later too.
        EXPECT_TRUE(c.area.Contains(placed)) << c.name;
    }
}

// The mean is taken with one and a half times the height and truncated: for 100 x 301 that is (100
// + 451) / 2 = 275. At 599 x 400 the mean (599 + 600) / 2 truncates back to 599. A negative mean
// becomes 0.
TEST(WindowGeometryArithmetic, NarrowDialogsGetTheMeanWidth)
{
    const struct
    {
        wxSize size;
        wxSize adjusted;
    } cases[] = {
        {{300, 400}, {450, 400}},
        {{600, 400}, {600, 400}},
        {{599, 400}, {599, 400}},
        {{100, 301}, {275, 301}},
        {{-300, 10}, {0, 10}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.adjusted, AdjustedDialogSize(c.size)) << c.size.x << "x" << c.size.y;
}
