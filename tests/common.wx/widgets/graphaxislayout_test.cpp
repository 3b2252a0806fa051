// The scales of a graph, laid out on text sizes alone: a time scale under the
// plot at round steps that follow the scrolling window, and one value scale
// per curve beside it, with its unit on top; no label on another, on the plot
// or outside the graph, and no scale where the graph is too small for one.
#include <gtest/gtest.h>

#include "common.wx/widgets/graphaxislayout.h"

#include <map>
#include <vector>

namespace
{
// Seven pixels a character, thirteen high: the size of a small window font.
wxSize Measure(const wxString& text)
{
    // A fixed size per character keeps the layout independent of the installed fonts: "10 s"
    // measures 28 by 13.
    return wxSize(7 * static_cast<int>(text.length()), 13);
}

// All four curves are shown, each with a range and a unit of its own, so a label can be traced to
// its curve. Only the time range varies with the caller.
kqx::GraphAxes TrendAxes(double from, double to)
{
    kqx::GraphAxes axes;
    axes.xShown = true;
    axes.xMin = from;
    axes.xMax = to;
    axes.xUnit = "s";
    const struct
    {
        double min, max;
        const char* unit;
    } curves[] = {{-60, 60, "Hz"}, {0, 20, "A"}, {0, 450, "V"}, {-50, 50, "Nm"}};
    for (unsigned k = 0; k < 4; ++k)
    {
        axes.curves[k].shown = true;
        axes.curves[k].min = curves[k].min;
        axes.curves[k].max = curves[k].max;
        axes.curves[k].unit = curves[k].unit;
    }
    return axes;
}

// Keeps the order of the layout, which the tests rely on: the unit comes first, then the numbers
// from lowest to highest. GraphAxisLabel::XAxis as the curve gives the time scale.
std::vector<wxString> TextsOf(const kqx::GraphAxisLayout& layout, int curve)
{
    std::vector<wxString> texts;
    for (const kqx::GraphAxisLabel& label : layout.labels)
        if (label.curve == curve)
            texts.push_back(label.text);
    return texts;
}
}

TEST(GraphAxisLayout, ScalesBesideAndUnderThePlotClearOfEachOther)
{
    struct Case
    {
        const char* what;
        wxSize client;
        double from, to;
        // The labels stay on multiples of the step, not on the ends of the window: 12.4 to 42.4 in
        // steps of 5 gives 15 to 40. In the graph 320 pixels wide, 0 to 30 goes in steps of 10
        // instead of 5.
        std::vector<wxString> times;
    } cases[] = {
        {"the first window", wxSize(600, 300), 0, 30, {"0 s", "5 s", "10 s", "15 s", "20 s", "25 s", "30 s"}},
        {"scrolled", wxSize(600, 300), 12.4, 42.4, {"15 s", "20 s", "25 s", "30 s", "35 s", "40 s"}},
        {"narrow", wxSize(320, 200), 0, 30, {"0 s", "10 s", "20 s", "30 s"}},
        {"a long window", wxSize(600, 300), 0, 600, {"0 s", "100 s", "200 s", "300 s", "400 s", "500 s", "600 s"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const kqx::GraphAxisLayout layout = kqx::GraphAxisLayout::Compute(c.client, TrendAxes(c.from, c.to), Measure);
        const wxRect client(c.client);
        EXPECT_TRUE(client.Contains(layout.plot));
        // The scales on both sides must leave the plot at least this width, also in the narrow
        // graph.
        EXPECT_GE(layout.plot.width, 100);
        std::map<int, int> units;
        for (size_t i = 0; i < layout.labels.size(); ++i)
        {
            const kqx::GraphAxisLabel& label = layout.labels[i];
            SCOPED_TRACE(label.text.ToStdString());
            EXPECT_TRUE(client.Contains(label.rect));
            EXPECT_FALSE(label.rect.Intersects(layout.plot));
            // Starting after i compares each pair once and keeps a label from being compared with
            // itself.
            for (size_t j = i + 1; j < layout.labels.size(); ++j)
                EXPECT_FALSE(label.rect.Intersects(layout.labels[j].rect)) << layout.labels[j].text;
            // The time scale lies below the plot, curves 0 and 1 to its left, 2 and 3 to its
            // right. GetBottom and GetRight of a wxRect name the last pixel inside, hence the
            // strict comparisons for the labels, while a mark may lie on the edge itself.
            if (label.curve == kqx::GraphAxisLabel::XAxis)
            {
                EXPECT_GT(label.rect.y, layout.plot.GetBottom());
                EXPECT_GE(label.mark, layout.plot.x);
                EXPECT_LE(label.mark, layout.plot.GetRight());
            }
            else if (label.curve < 2)
                EXPECT_LT(label.rect.GetRight(), layout.plot.x);
            else
                EXPECT_GT(label.rect.x, layout.plot.GetRight());
            if (label.unit)
                ++units[label.curve];
        }
        EXPECT_EQ(c.times, TextsOf(layout, kqx::GraphAxisLabel::XAxis));
        // One unit label for each value scale and none for the time scale, whose labels carry the
        // "s" in their own text.
        EXPECT_EQ((std::map<int, int>{{0, 1}, {1, 1}, {2, 1}, {3, 1}}), units);
        // Each value scale runs from its curve's minimum to its maximum.
        const std::vector<wxString> frequency = TextsOf(layout, 0);
        // Stops here if there are too few labels, because the second one is read by index below.
        ASSERT_GE(frequency.size(), 4u);
        EXPECT_EQ("Hz", frequency.front());
        EXPECT_EQ("-60", frequency[1]);
        EXPECT_EQ("60", frequency.back());
        EXPECT_EQ("450", TextsOf(layout, 2).back());
    }
}

TEST(GraphAxisLayout, TheValueLabelsSitOnTheirGridLines)
{
    const kqx::GraphAxisLayout layout = kqx::GraphAxisLayout::Compute(wxSize(600, 300), TrendAxes(0, 30), Measure);
    const wxRect& plot = layout.plot;
    std::vector<int> marks;
    for (const kqx::GraphAxisLabel& label : layout.labels)
    {
        // The unit stands on top of the scale and belongs to no grid line.
        if (label.curve != 1 || label.unit)
            continue;
        marks.push_back(label.mark);
        // The division drops the remainder: a label 13 high has its mark 6 pixels below its top.
        EXPECT_EQ(label.mark, label.rect.y + label.rect.height / 2) << label.text;
    }
    ASSERT_GE(marks.size(), 3u);
    // The lowest value on the plot's bottom line, the highest on its top line.
    EXPECT_EQ(plot.GetBottom(), marks.front());
    EXPECT_EQ(plot.y, marks.back());
}

TEST(GraphAxisLayout, NoScaleWithoutRoomOrRange)
{
    struct Case
    {
        const char* what;
        wxSize client;
        bool ranges;
    } cases[] = {
        {"a small graph", wxSize(90, 70), true},
        {"no range at all", wxSize(600, 300), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        kqx::GraphAxes axes = TrendAxes(0, 30);
        if (!c.ranges)
        {
            // Equal ends make a range empty; the time and all four curves are emptied, for example
            // -60 to -60.
            axes.xMax = axes.xMin;
            for (kqx::GraphAxes::Curve& curve : axes.curves)
                curve.max = curve.min;
        }
        const kqx::GraphAxisLayout layout = kqx::GraphAxisLayout::Compute(c.client, axes, Measure);
        EXPECT_TRUE(layout.labels.empty());
        // Without scales the plot takes the area that PlainPlot gives for the same size, so no
        // margin is kept for absent labels.
        EXPECT_EQ(kqx::GraphAxisLayout::PlainPlot(c.client), layout.plot);
    }
}

TEST(GraphAxisLayout, StepsAndDecimals)
{
    // The range divided by the count and rounded up to a round number: 30 / 8 = 3.75 gives 5, 30 /
    // 3 gives 10 as it is, and 1 / 6 gives 0.2. An empty range gives 0, which is no usable step.
    EXPECT_EQ(5.0, kqx::GraphScaleStep(30, 8));
    EXPECT_EQ(10.0, kqx::GraphScaleStep(30, 3));
    EXPECT_EQ(0.2, kqx::GraphScaleStep(1, 6));
    EXPECT_EQ(0.0, kqx::GraphScaleStep(0, 6));
    EXPECT_EQ(0, kqx::GraphScaleDecimals(12));
    EXPECT_EQ(1, kqx::GraphScaleDecimals(0.5));
    EXPECT_EQ(2, kqx::GraphScaleDecimals(0.25));
    // A value that does not come out even is cut to two significant digits: 1/3 needs two decimals
    // (0.33), 1.185 one (1.2), 45.3217 none (45) and 0.0123 three (0.012).
    EXPECT_EQ(2, kqx::GraphScaleDecimals(1.0 / 3.0));
    EXPECT_EQ(1, kqx::GraphScaleDecimals(1.185));
    EXPECT_EQ(1, kqx::GraphScaleDecimals(7.9068));
    EXPECT_EQ(0, kqx::GraphScaleDecimals(45.3217));
    EXPECT_EQ(3, kqx::GraphScaleDecimals(0.0123));
}
