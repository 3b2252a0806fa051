/*
 * Checks how a vertical bar graph divides its window into rectangles for bar, text, gap, margins
 * and side strips. Each table row gives a window, a text size and settings, and the resulting
 * rectangles are compared as short strings, so that a failure prints readable coordinates.
 * Separate tests cover sizes that give no layout and values whose product exceeds an int.
 */
#include <gtest/gtest.h>

#include "common.wx/widgets/bargraphlayout.h"

#include <ostream>

namespace
{
std::string Text(const wxRect& r)
{
    // Empty rectangles become "-" whatever their position, so the rows need not say where an
    // absent part would lie.
    if (r.width <= 0 || r.height <= 0)
        return "-";
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

kqx::BarGraphSettings Settings(int value, int maximum, int align = wxALIGN_CENTER)
{
    kqx::BarGraphSettings s;
    s.value = value;
    s.maximum = maximum;
    s.textAlign = align;
    return s;
}

TEST(BarGraphLayout, CalcLayout)
{
    // In the half way row the bar is 135 * 50 / 100 = 67 high, truncated, and stands on the bottom
    // margin at 185, so it starts at 118. The gap takes 103 to 118, the text 83 to 103, and the
    // top margin the 83 pixels left above.
    struct Row
    {
        const char* what;
        wxRect client;
        // A width of 0 stands for an empty text, whose height and gap are still taken from the
        // span of the bar.
        int tw, th;
        kqx::BarGraphSettings settings;
        // bar, text, gap, top margin, bottom margin, text left, text right, bar insets
        const char* bar;
        const char* text;
        const char* gap;
        // Reaches from the window's top down to the text, or to the bar when the text is empty, as
        // in "0,0 100x50".
        const char* top;
        const char* bottom;
        // The strips beside the text have its height; with a text 40 wide centred in 100, each is
        // (100 - 40) / 2 = 30 wide.
        const char* textLeft;
        const char* textRight;
        const char* barLeft;
    };
    // A 100 x 200 window: margins 15, gap 15, text 20 high; the span of the bar is 200 - 30 - 15 - 20 = 135.
    const Row rows[] = {
        {"value 0: text on the bottom margin", {0, 0, 100, 200}, 40, 20, Settings(0, 100), "-", "30,150 40x20",
         "0,170 100x15", "0,0 100x150", "0,185 100x15", "0,150 30x20", "70,150 30x20", "-"},
        {"half way", {0, 0, 100, 200}, 40, 20, Settings(50, 100), "20,118 60x67", "30,83 40x20", "0,103 100x15",
         "0,0 100x83", "0,185 100x15", "0,83 30x20", "70,83 30x20", "0,118 20x67"},
        {"above the maximum: full", {0, 0, 100, 200}, 40, 20, Settings(500, 100), "20,50 60x135", "30,15 40x20",
         "0,35 100x15", "0,0 100x15", "0,185 100x15", "0,15 30x20", "70,15 30x20", "0,50 20x135"},
        {"negative value: full", {0, 0, 100, 200}, 40, 20, Settings(-1, 100), "20,50 60x135", "30,15 40x20",
         "0,35 100x15", "0,0 100x15", "0,185 100x15", "0,15 30x20", "70,15 30x20", "0,50 20x135"},
        {"too low for margins", {0, 0, 100, 90}, 40, 20, Settings(100, 100), "20,35 60x55", "30,0 40x20",
         "0,20 100x15", "-", "-", "0,0 30x20", "70,0 30x20", "0,35 20x55"},
        {"narrow bar: no insets", {0, 0, 60, 200}, 40, 20, Settings(100, 100), "0,50 60x135", "10,15 40x20",
         "0,35 60x15", "0,0 60x15", "0,185 60x15", "0,15 10x20", "50,15 10x20", "-"},
        {"empty text: no gap, no strip, span still reduced", {0, 0, 100, 200}, 0, 20, Settings(100, 100),
         "20,50 60x135", "-", "-", "0,0 100x50", "0,185 100x15", "-", "-", "0,50 20x135"},
        {"text wider than the window", {0, 0, 100, 200}, 150, 20, Settings(0, 100), "-", "0,150 100x20",
         "0,170 100x15", "0,0 100x150", "0,185 100x15", "-", "-", "-"},
        {"right-aligned", {0, 0, 140, 200}, 40, 20, Settings(0, 100, wxALIGN_RIGHT), "-", "85,150 40x20",
         "0,170 140x15", "0,0 140x150", "0,185 140x15", "0,150 85x20", "125,150 15x20", "-"},
        {"centred", {0, 0, 140, 200}, 40, 20, Settings(0, 100, wxALIGN_CENTER_HORIZONTAL), "-", "50,150 40x20",
         "0,170 140x15", "0,0 140x150", "0,185 140x15", "0,150 50x20", "90,150 50x20", "-"},
        {"left-aligned", {0, 0, 140, 200}, 40, 20, Settings(0, 100, wxALIGN_LEFT), "-", "15,150 40x20",
         "0,170 140x15", "0,0 140x150", "0,185 140x15", "0,150 15x20", "55,150 85x20", "-"},
        {"maximum 0: no bar", {0, 0, 100, 200}, 40, 20, Settings(50, 0), "-", "30,150 40x20", "0,170 100x15",
         "0,0 100x150", "0,185 100x15", "0,150 30x20", "70,150 30x20", "-"},
        {"default maximum -1: no bar", {0, 0, 100, 200}, 40, 20, Settings(50, -1), "-", "30,150 40x20",
         "0,170 100x15", "0,0 100x150", "0,185 100x15", "0,150 30x20", "70,150 30x20", "-"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // A fresh layout for each row keeps rectangles of the row before from passing as results.
        kqx::BarGraphLayout l;
        ASSERT_TRUE(kqx::CalcBarGraphLayout(row.client, row.tw, row.th, row.settings, l));
        EXPECT_EQ(row.bar, Text(l.bar));
        EXPECT_EQ(row.text, Text(l.text));
        EXPECT_EQ(row.gap, Text(l.gap));
        EXPECT_EQ(row.top, Text(l.topMargin));
        EXPECT_EQ(row.bottom, Text(l.bottomMargin));
        EXPECT_EQ(row.textLeft, Text(l.textLeft));
        EXPECT_EQ(row.textRight, Text(l.textRight));
        EXPECT_EQ(row.barLeft, Text(l.barLeftInset));
    }
}

// Each call has one negative size among window width, window height, text width and text height,
// so each is tested alone.
TEST(BarGraphLayout, NegativeSizesGiveNoLayout)
{
    kqx::BarGraphLayout l;
    const kqx::BarGraphSettings s = Settings(1, 2);
    EXPECT_FALSE(kqx::CalcBarGraphLayout(wxRect(0, 0, -1, 10), 1, 1, s, l));
    EXPECT_FALSE(kqx::CalcBarGraphLayout(wxRect(0, 0, 10, -1), 1, 1, s, l));
    EXPECT_FALSE(kqx::CalcBarGraphLayout(wxRect(0, 0, 10, 10), -1, 1, s, l));
    EXPECT_FALSE(kqx::CalcBarGraphLayout(wxRect(0, 0, 10, 10), 1, -1, s, l));
}

TEST(BarGraphLayout, HugeValuesDoNotOverflow)
{
    kqx::BarGraphLayout l;
    kqx::BarGraphSettings s = Settings(2000000000, 2100000000);
    // The product is about 6e13, far beyond a 32-bit int, so multiplying in int before the
    // division would give a wrong height.
    ASSERT_TRUE(kqx::CalcBarGraphLayout(wxRect(0, 0, 100, 30000), 40, 20, s, l));
    EXPECT_EQ(28509, l.bar.height);  // 2e9 * (30000 - 30 - 15 - 20) / 2.1e9, truncated
}
}
