// The graph items on real windows over a document of the test family: the
// time graph's sampling, window and means with a test clock, the formula XY
// graph's plot, the XY time graph's trace, and the values they refuse.
#include <gtest/gtest.h>

#include "common.wx/ui/kqxconsole.h"
#include "common.wx/widgets/xygraphcontrol.h"
#include "control/controlitemfactory.h"
#include "control/controlitemtimegraph.h"
#include "control/controlitemxygraph.h"
#include "control/controlitemxytimegraph.h"
#include "control/xygraphwithmeanvalue.h"
#include "core/fakedocument.h"
#include "support/guiwait.h"
#include "support/scopedlocale.h"
#include "support/testsupport.h"

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
// The first two ids feed the curves, the others hold the window, the pause control and the written
// means. Some tests reuse them as plain numbers, such as Window for a ymax of 400. The ids 0x60099
// and 0x90099 are used below without ever being set, to stand for a missing parameter.
const uint32_t Frequency = 0x60001;
const uint32_t Current = 0x60002;
const uint32_t Window = 0x90001;
const uint32_t Control = 0x90002;
const uint32_t Mean1 = 0x90011;
const uint32_t Mean2 = 0x90012;

// Values stay text, as in a control file, so that each item's own parsing and its refusals are
// part of what is tested.
kq::PropertyMap Attributes(std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    kq::PropertyMap map;
    map.SetString("width", "300");
    map.SetString("height", "150");
    for (const auto& p : pairs)
        map.SetString(p.first, p.second);
    return map;
}

// The items are children of the pane and work on the document, so TearDown removes the frame while
// the document member still exists. The drive is declared before the document because the document
// is constructed from it.
class GraphItemsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "graph items", wxPoint(30, 30), wxSize(700, 400));
        pane = new wxPanel(frame);
        // A fatal failure here skips the test body, so no test runs on a window that never
        // appeared.
        ASSERT_TRUE(kqtest::ShowAndWait(frame));
    }
    void TearDown() override
    {
        // wxWidgets deletes a top-level window later, from the event loop, so the flush is needed
        // to let that happen before the fixture's members go.
        frame->Destroy();
        kqtest::FlushEvents();
    }
    // Stores a value without telling anyone: an item sees it at its next read. Use Change where
    // the item has to react by itself. The modified mark is cleared so that the value does not
    // count as an edit.
    void Set(uint32_t id, const wxString& key, const kq::TypedValue& value)
    {
        document.GetParameters()->CreateAndSetProperty(id, key, value, kq::CreateOrSet, nullptr);
        document.GetParameters()->ClearModified(id);
    }
    // A document value changed as the family's reply handling does: stored, then notified.
    void Change(uint32_t id, const kq::TypedValue& value)
    {
        Set(id, "value", value);
        document.NotifyKey(id);
        kqtest::FlushEvents();
    }
    template <class Item>
    Item* Create(const wxString& type, const kq::PropertyMap& attributes)
    {
        ControlItem* item = CreateControlItem(type, attributes, &document, pane);
        EXPECT_NE(nullptr, item);
        // The cast also checks that the factory built the wanted class; another class gives null.
        return dynamic_cast<Item*>(item);
    }
    ControlItemTimeGraph* CreateTimeGraph(const kq::PropertyMap& attributes)
    {
        auto* item = Create<ControlItemTimeGraph>("TimeGraph", attributes);
        // The clock reads nowMs at each call, so a test moves time by assigning to it and needs no
        // real waiting.
        item->SetClock([this] { return nowMs; });
        return item;
    }
    static void Menu(wxWindow* item, int id)
    {
        // The event goes straight to the item's handler and is processed before this returns, so
        // the new pause state can be checked on the next line without running events.
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(item);
        item->GetEventHandler()->ProcessEvent(event);
    }
    // The fallback is -1, the same value the tests store beforehand, so a written mean of 0 can be
    // told from one that was never written.
    double Mean(uint32_t id) { return document.GetParameterDouble(id, "value", -1.0); }

    kqtest::ScopedProgramFolder folder{true};
    kqtest::ScopedConfig config;
    kqtest::ExpectMessageBoxes boxes;
    fake::Drive drive;
    fake::FakeDocument document{drive};
    wxFrame* frame = nullptr;
    wxPanel* pane = nullptr;
    int64_t nowMs = 1000;
};

std::vector<double> Xs(const kqx::XYGraphCurve& curve)
{
    std::vector<double> xs;
    // NaN equals nothing, so an index that fell back to the default would break every comparison
    // with expected values.
    for (uint32_t i = 0; i < curve.GetCount(); ++i)
        xs.push_back(curve.GetX(i, NAN));
    return xs;
}
}

// A one-second window sampled every 0.4 s by a curve of four points: the
// first window grows from 0, then the plot scrolls, the oldest point drops out
// and the means cover the visible window only.
TEST_F(GraphItemsTest, TheTimeGraphScrollsItsWindowAndWritesTheMeansOfTheVisiblePoints)
{
    Set(Frequency, "value", 0.0);
    // These two properties of the curve's parameter become the y range that is checked in each
    // step.
    Set(Frequency, "scale_lo", -50.0);
    Set(Frequency, "scale_hi", 50.0);
    Set(Window, "value", 1.0);
    Set(Mean1, "value", -1.0);
    Set(Mean2, "value", -1.0);
    // A window of 1 s at 0.25 s gives 1 / 0.25 = 4 points of capacity. The test clock steps by 0.4
    // s or more, so the window runs past points before the curve is full.
    auto* item = CreateTimeGraph(Attributes({{"id1", "0x60001"}, {"id2", "0x60099"}, {"idTime", "0x90001"},
                                             {"idmean1", "0x90011"}, {"idmean2", "0x90012"},
                                             {"samplingRate", "0.25"}}));
    ASSERT_TRUE(item->IsValid()) << item->GetErrorText();
    EXPECT_TRUE(item->IsPaused());
    Menu(item, ControlItemTimeGraph::PauseCommandId);
    ASSERT_FALSE(item->IsPaused());
    // At 2200 the window is 0.2 to 1.2, the first point inside is 0.4 at index 1, and the mean is
    // (20 + 30 + 40) / 3 = 30. At 3400 the point 0.4 has dropped out, the window starts at 1.4,
    // the first point inside is 1.6 at index 2, and the mean is (50 + 60) / 2 = 55.
    const struct
    {
        int64_t ms;
        double value;
        std::vector<double> xs;
        double xMin, xMax;
        uint32_t windowStart;
        double mean;
    } steps[] = {
        {1000, 10.0, {0.0}, 0.0, 1.0, 0, 10.0},
        {1400, 20.0, {0.0, 0.4}, 0.0, 1.0, 0, 15.0},
        {1800, 30.0, {0.0, 0.4, 0.8}, 0.0, 1.0, 0, 20.0},
        {2200, 40.0, {0.0, 0.4, 0.8, 1.2}, 0.2, 1.2, 1, 30.0},
        {2600, 50.0, {0.4, 0.8, 1.2, 1.6}, 0.6, 1.6, 1, 40.0},
        {3400, 60.0, {0.8, 1.2, 1.6, 2.4}, 1.4, 2.4, 2, 55.0},
    };
    const XYGraphWithMeanValue& graph = *item->GetGraph();
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.ms);
        nowMs = step.ms;
        // Set sends no notification and the loop runs no events, so the Sample call below is the
        // only one that adds a point in this step.
        Set(Frequency, "value", step.value);
        item->Sample();
        const kqx::XYGraphCurve& curve = graph.GetCurve(0);
        // Fatal, because the loop below indexes the curve by the expected length.
        ASSERT_EQ(step.xs.size(), curve.GetCount());
        for (size_t i = 0; i < step.xs.size(); ++i)
            EXPECT_NEAR(step.xs[i], curve.GetX(static_cast<uint32_t>(i), NAN), 1e-9);
        EXPECT_NEAR(step.xMin, curve.xMin, 1e-9);
        EXPECT_NEAR(step.xMax, curve.xMax, 1e-9);
        EXPECT_EQ(-50.0, curve.yMin);
        EXPECT_EQ(50.0, curve.yMax);
        EXPECT_EQ(step.windowStart, item->GetWindowStart());
        EXPECT_DOUBLE_EQ(step.mean, Mean(Mean1));
        // A curve whose id names no parameter takes no point and has the mean 0.
        EXPECT_EQ(0u, graph.GetCurve(1).GetCount());
        EXPECT_EQ(0.0, Mean(Mean2));
    }
}

TEST_F(GraphItemsTest, TheWindowAndControlParametersResetTheAxisWhileTheMenuPauseKeepsIt)
{
    Set(Frequency, "value", 5.0);
    Set(Window, "value", 1.0);
    // A false control value makes the graph start paused; it has to be stored before the graph is
    // created.
    Set(Control, "value", false);
    auto* controlled = CreateTimeGraph(Attributes({{"id1", "0x60001"}, {"idTime", "0x90001"},
                                                   {"idControl", "0x90002"}}));
    auto* menuDriven = CreateTimeGraph(Attributes({{"id1", "0x60001"}}));
    ASSERT_TRUE(controlled->IsValid() && menuDriven->IsValid());
    EXPECT_TRUE(controlled->IsPaused());
    Menu(menuDriven, ControlItemTimeGraph::PauseCommandId);
    const kqx::XYGraphCurve& curve = controlled->GetGraph()->GetCurve(0);
    const kqx::XYGraphCurve& menuCurve = menuDriven->GetGraph()->GetCurve(0);
    // One notification of the marker key reaches both graphs, which lets the test compare a
    // running graph with a paused one at the same clock time.
    const auto marker = [&] {
        document.NotifyKey(ControlItemTimeGraph::SampleMarkerKey);
        kqtest::FlushEvents();
    };

    // Both graphs take a sample on one answer to the marker key; the paused one does not.
    marker();
    EXPECT_EQ(0u, curve.GetCount());
    EXPECT_EQ(std::vector<double>{0.0}, Xs(menuCurve));

    // The control parameter resumes: the axis restarts (the notification samples at once).
    nowMs = 1500;
    Change(Control, true);
    EXPECT_FALSE(controlled->IsPaused());
    EXPECT_EQ(std::vector<double>{0.0}, Xs(curve));
    nowMs = 2000;
    marker();
    EXPECT_EQ((std::vector<double>{0.0, 0.5}), Xs(curve));
    // Two points, from the markers at 1000 and 2000: the other graph's control parameter added
    // none here.
    EXPECT_EQ(2u, menuCurve.GetCount());

    // A window that is no positive number or would not fit is not taken: the curve stays.
    for (double bad : {0.0, -2.0, std::nan(""), 1e9})
    {
        SCOPED_TRACE(bad);
        Change(Window, bad);
        EXPECT_EQ(1.0, controlled->GetTimeWindow());
        // At least two rather than exactly two, which leaves room for samples that the
        // notifications themselves cause.
        EXPECT_LE(2u, curve.GetCount());
    }
    // A new window empties the curves and restarts the axis.
    nowMs = 2500;
    Change(Window, 2.0);
    EXPECT_EQ(2.0, controlled->GetTimeWindow());
    EXPECT_EQ(std::vector<double>{0.0}, Xs(curve));
    // 2 s over the default period of 0.05 s gives 40 points, so the new window also resizes the
    // curve.
    EXPECT_EQ(40u, curve.GetCapacity());

    // Pausing by the parameter keeps the curve; a true value restarts the axis even while running.
    Change(Control, false);
    EXPECT_TRUE(controlled->IsPaused());
    nowMs = 3000;
    marker();
    EXPECT_EQ(std::vector<double>{0.0}, Xs(curve));
    Change(Control, true);
    nowMs = 3500;
    marker();
    // The x axis counts in windows, not seconds: 500 ms after the restart at 3000, with a window
    // of 2 s, is 0.5 / 2 = 0.25. With the 1 s window above, both readings agree.
    EXPECT_EQ((std::vector<double>{0.0, 0.25}), Xs(curve));
    Change(Control, true);
    EXPECT_EQ(std::vector<double>{0.0}, Xs(curve));

    // The menu's pause and resume clear the curve but keep the time axis.
    Menu(menuDriven, ControlItemTimeGraph::PauseCommandId);
    EXPECT_TRUE(menuDriven->IsPaused());
    nowMs = 1000 + 45000;
    marker();
    // The four markers at 1000, 2000, 3000 and 3500 are still there and the one at 46000 was
    // ignored. The pause itself keeps the points; the resume below empties the curve.
    EXPECT_EQ(4u, menuCurve.GetCount());
    Menu(menuDriven, ControlItemTimeGraph::PauseCommandId);
    EXPECT_EQ(0u, menuCurve.GetCount());
    marker();
    ASSERT_EQ(1u, menuCurve.GetCount());
    // The axis still counts from the first sample at 1000: 45 s over the default window of 30 s is
    // 1.5. A restarted axis would give 0 here, as it does for the control parameter.
    EXPECT_DOUBLE_EQ(1.5, menuCurve.GetX(0, NAN));
    EXPECT_DOUBLE_EQ(0.5, menuCurve.xMin);
    EXPECT_DOUBLE_EQ(1.5, menuCurve.xMax);
}

// With curve 1 plotting nothing, the window start follows the first curve that
// took the points, and its mean covers the visible window.
TEST_F(GraphItemsTest, WithoutCurveOneTheWindowStartFollowsTheNextPlottedCurve)
{
    Set(Current, "value", 0.0);
    Set(Window, "value", 1.0);
    Set(Mean2, "value", -1.0);
    // There is no id1, so curve 1 stays empty and cannot supply the window start.
    auto* item = CreateTimeGraph(Attributes({{"id2", "0x60002"}, {"idTime", "0x90001"}, {"idmean2", "0x90012"},
                                             {"samplingRate", "0.25"}}));
    ASSERT_TRUE(item->IsValid()) << item->GetErrorText();
    Menu(item, ControlItemTimeGraph::PauseCommandId);
    for (int i = 0; i < 4; ++i)
    {
        nowMs = 1000 + 400 * i;
        Set(Current, "value", 10.0 * (i + 1));
        item->Sample();
    }
    EXPECT_EQ(0u, item->GetGraph()->GetCurve(0).GetCount());
    EXPECT_EQ(4u, item->GetGraph()->GetCurve(1).GetCount());
    // The points lie at 0, 0.4, 0.8 and 1.2 and the window starts at 0.2, so index 1 is the first
    // one visible and the mean is (20 + 30 + 40) / 3 = 30.
    EXPECT_EQ(1u, item->GetWindowStart());
    EXPECT_DOUBLE_EQ(30.0, Mean(Mean2));
}

// A slow timer's sample waits for the reads without blocking the window: a
// pause given meanwhile is answered and the waiting sample is dropped.
TEST_F(GraphItemsTest, ASlowTimersSampleWaitsWithoutBlockingAndAPauseMeanwhileDropsIt)
{
    Set(Frequency, "value", 3.0);
    auto* item = CreateTimeGraph(Attributes({{"id1", "0x60001"}, {"samplingRate", "2"}}));
    ASSERT_TRUE(item->IsValid()) << item->GetErrorText();
    EXPECT_EQ(2000, item->GetTimer().GetInterval());
    Menu(item, ControlItemTimeGraph::PauseCommandId);
    const kqx::XYGraphCurve& curve = item->GetGraph()->GetCurve(0);

    // At 2 s the call only starts the wait and returns without a point, unlike the 0.25 s graphs
    // above, whose points are there at once.
    item->Sample();
    EXPECT_TRUE(item->IsSampleDelayed());
    EXPECT_EQ(0u, curve.GetCount());
    Menu(item, ControlItemTimeGraph::PauseCommandId);
    // The delay has to end even though its sample is dropped. The flush after it lets a late point
    // arrive, so that the count of 0 means something.
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return !item->IsSampleDelayed(); }));
    kqtest::FlushEvents();
    EXPECT_EQ(0u, curve.GetCount());

    // The drop concerns that one sample only: after a resume the next delayed sample does reach
    // the curve.
    Menu(item, ControlItemTimeGraph::PauseCommandId);
    item->Sample();
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return curve.GetCount() == 1; }));
}

TEST_F(GraphItemsTest, BadSamplingRatesWindowsAndCapacitiesAreRefusedWithTheirAttribute)
{
    // Both serve as idTime sources below: one window far too large, one negative.
    Set(Window, "value", 1e7);
    Set(Control, "value", -5.0);
    // The cases sit on both sides of the limits: 0.001 s passes and 0.0009 s does not, and 1000001
    // samples is one too many. For idTime the message quotes the parameter's value, not its id.
    // The XY time graph reports an unusable rate as a missing attribute.
    const struct
    {
        const char* type;
        kq::PropertyMap attributes;
        const char* error;  // empty: valid
    } cases[] = {
        {"TimeGraph", Attributes({{"samplingRate", "0.001"}}), ""},
        {"TimeGraph", Attributes({}), ""},
        {"TimeGraph", Attributes({{"samplingRate", "0.0009"}}),
         "E1006 Control 'TimeGraph' has invalid value for attribute 'samplingRate': '0.0009'!"},
        {"TimeGraph", Attributes({{"samplingRate", "fast"}}),
         "E1006 Control 'TimeGraph' has invalid value for attribute 'samplingRate': 'fast'!"},
        // 1e7 s over 0.05 s: 200 million points a curve.
        {"TimeGraph", Attributes({{"idTime", "0x90001"}}),
         "E1006 Control 'TimeGraph' has invalid value for attribute 'idTime': '1e+07'!"},
        // A window that is no positive number is not taken.
        {"TimeGraph", Attributes({{"idTime", "0x90002"}}), ""},
        {"XYTimeGraph", Attributes({{"samplingRate", "0.001"}}), ""},
        {"XYTimeGraph", Attributes({{"samplingRate", "0.0009"}}), "E1009 Missing mandatory attribute 'samplingRate'!"},
        {"XYTimeGraph", Attributes({{"samplingRate", "often"}}), "E1009 Missing mandatory attribute 'samplingRate'!"},
        {"XYTimeGraph", Attributes({}), "E1009 Missing mandatory attribute 'samplingRate'!"},
        {"XYTimeGraph", Attributes({{"samplingRate", "0.1"}, {"samples", "1000001"}}),
         "E1006 Control 'XYTimeGraph' has invalid value for attribute 'samples': '1000001'!"},
        {"XYGraph", Attributes({{"samples", "1000001"}}),
         "E1006 Control 'XYGraph' has invalid value for attribute 'samples': '1000001'!"},
        {"XYGraph", Attributes({{"ymax", "parameter:0x90001"}}), ""},
        {"XYGraph", Attributes({{"ymax", "parameter:0x90099"}}),
         "E1006 Control 'XYGraph' has invalid value for attribute 'ymax': 'parameter:0x90099'!"},
        {"XYGraph", Attributes({{"ymax", "parameter:rated"}}),
         "E1006 Control 'XYGraph' has invalid value for attribute 'ymax': 'parameter:rated'!"},
        {"XYGraph", Attributes({{"ymax", "parameter:"}}),
         "E1006 Control 'XYGraph' has invalid value for attribute 'ymax': 'parameter:'!"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(wxString(c.type) + " " + c.attributes.GetText("samplingRate", "") +
                     c.attributes.GetText("ymax", "") + c.attributes.GetText("idTime", ""));
        ControlItem* item = CreateControlItem(c.type, c.attributes, &document, pane);
        // A refused item is still created and carries its error text, so callers have to ask
        // IsValid and not test for null.
        ASSERT_NE(nullptr, item);
        EXPECT_EQ(wxString(c.error).empty(), item->IsValid());
        EXPECT_EQ(std::string(c.error), item->GetErrorText().ToStdString());
        if (auto* timeGraph = dynamic_cast<ControlItemTimeGraph*>(item); timeGraph && item->IsValid())
        {
            // Holds for the negative window too: it is passed over and the default of 30 s stays.
            EXPECT_EQ(30.0, timeGraph->GetTimeWindow());
        }
        item->Destroy();
    }
}

TEST_F(GraphItemsTest, TheXYGraphComputesItsFormulasOverTheXInterval)
{
    Set(Frequency, "value", 2.0);
    Set(Window, "value", 400.0);
    // A formula is a list of stack steps split by "|", with x in register 0: "pushreg 0|push 3|*"
    // gives 3x. Samples include both ends, so 3 samples from 10 to 0 lie at 10, 5 and 0. One
    // sample spans no interval and plots nothing. A formula that does not compile empties only its
    // own curve.
    const struct
    {
        const char* name;
        kq::PropertyMap attributes;
        std::vector<double> xs1, ys1, xs2;
        double xMin, xMax, yMax;
    } cases[] = {
        {"two samples", Attributes({{"samples", "2"}, {"xmax", "10"}, {"formula1", "pushreg 0"}}), {0, 10}, {0, 10},
         {}, 0, 10, 1},
        {"falling x", Attributes({{"samples", "3"}, {"xmin", "10"}, {"xmax", "0"}, {"formula1", "push 1"}}),
         {10, 5, 0}, {1, 1, 1}, {}, 10, 0, 1},
        {"empty first formula", Attributes({{"samples", "2"}, {"formula2", "pushreg 0|push 3|*"}}), {}, {}, {0, 1},
         0, 1, 1},
        {"a variable", Attributes({{"samples", "2"}, {"formula1", "pushvar 0x60001|pushreg 0|*"}}), {0, 1}, {0, 2},
         {}, 0, 1, 1},
        {"ymax from a parameter", Attributes({{"samples", "2"}, {"ymax", "parameter:0x90001"}, {"formula1", "push 5"}}),
         {0, 1}, {5, 5}, {}, 0, 1, 400},
        {"one sample", Attributes({{"samples", "1"}, {"formula1", "push 5"}}), {}, {}, {}, 0, 1, 1},
        {"a formula that does not compile",
         Attributes({{"samples", "2"}, {"formula1", "pushreg 0|push 2|frobnicate"}, {"formula2", "push 1"}}), {}, {},
         {0, 1}, 0, 1, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* item = Create<ControlItemXYGraph>("XYGraph", c.attributes);
        ASSERT_TRUE(item && item->IsValid()) << (item ? item->GetErrorText() : "");
        // The curves are read straight after creation, so the first plot has to happen while the
        // item is being built.
        const kqx::XYGraphCurve& first = item->GetGraph()->GetCurve(0);
        EXPECT_EQ(c.xs1, Xs(first));
        std::vector<double> ys;
        for (uint32_t i = 0; i < first.GetCount(); ++i)
            ys.push_back(first.GetY(i, NAN));
        EXPECT_EQ(c.ys1, ys);
        EXPECT_EQ(c.xs2, Xs(item->GetGraph()->GetCurve(1)));
        EXPECT_EQ(c.xMin, first.xMin);
        EXPECT_EQ(c.xMax, first.xMax);
        EXPECT_EQ(c.yMax, first.yMax);
        item->Destroy();
    }
    // The broken formula is named in the error log.
    const wxArrayString& log = kqx::GetConsoleLog();
    // Only the last log line is read, so the case with the broken formula has to stay the last one
    // that logs anything.
    ASSERT_FALSE(log.empty());
    EXPECT_NE(wxNOT_FOUND, log.Last().Find("'formula1'")) << log.Last();
    EXPECT_NE(wxNOT_FOUND, log.Last().Find("frobnicate")) << log.Last();
}

TEST_F(GraphItemsTest, TheXYGraphReplotsWhenAVariableChangesAndTakesYmaxThen)
{
    Set(Frequency, "value", 2.0);
    Set(Window, "value", 400.0);
    // The formula ignores x, so each of the three points shows the variable's current value.
    auto* item = Create<ControlItemXYGraph>(
        "XYGraph", Attributes({{"samples", "3"}, {"ymax", "parameter:0x90001"}, {"formula1", "pushvar 0x60001"}}));
    ASSERT_TRUE(item->IsValid()) << item->GetErrorText();
    const kqx::XYGraphCurve& curve = item->GetGraph()->GetCurve(0);
    Change(Window, 230.0);
    EXPECT_EQ(400.0, curve.yMax);  // the ymax parameter alone replots nothing
    // The variable's change replots the curve, and ymax is read again on that occasion: 230 now
    // replaces 400.
    Change(Frequency, 7.0);
    ASSERT_EQ(3u, curve.GetCount());
    EXPECT_EQ(7.0, curve.GetY(2, NAN));
    EXPECT_EQ(230.0, curve.yMax);
}

TEST_F(GraphItemsTest, TheXYTimeGraphTracesTheFirstTwoPairsAndAResumeStartsAnew)
{
    Set(Frequency, "value", 25.0);
    Set(Current, "value", 3.5);
    auto* item = Create<ControlItemXYTimeGraph>(
        "XYTimeGraph", Attributes({{"samplingRate", "0.1"}, {"samples", "3"}, {"x1id", "0x60001"}, {"y1id", "0x60002"},
                                   {"x2id", "0x60001"}, {"y2id", "0x60099"}, {"x3id", "0x60001"}, {"y3id", "0x60002"},
                                   {"x4id", "0x60002"}, {"y4id", "0x60001"}, {"xmin", "-50"}, {"xmax", "50"}}));
    ASSERT_TRUE(item->IsValid()) << item->GetErrorText();
    EXPECT_EQ(100, item->GetTimer().GetInterval());
    const kqx::XYGraphControl& graph = *item->GetGraph();
    EXPECT_EQ(-50.0, graph.GetCurve(0).xMin);
    // Four ticks go into a curve of 3 points, so the x value 0 is pushed out when 30 comes in.
    for (int i = 0; i < 4; ++i)
    {
        Set(Frequency, "value", 10.0 * i);
        item->Tick();
    }
    // A full curve dropped its oldest point.
    EXPECT_EQ((std::vector<double>{10, 20, 30}), Xs(graph.GetCurve(0)));
    EXPECT_EQ(3.5, graph.GetCurve(0).GetY(2, NAN));
    // A y id that is no parameter gives NaN points, which are not drawn.
    ASSERT_EQ(3u, graph.GetCurve(1).GetCount());
    // The fallback is 0.0 here, unlike elsewhere, so that the NaN must come from the stored point
    // and not from a failed lookup.
    EXPECT_TRUE(std::isnan(graph.GetCurve(1).GetY(2, 0.0)));
    // Pairs 3 and 4 are never plotted.
    EXPECT_EQ(0u, graph.GetCurve(2).GetCount());
    EXPECT_EQ(0u, graph.GetCurve(3).GetCount());

    Menu(item, ControlItemXYTimeGraph::PauseCommandId);
    // A tick during the pause adds nothing, and the trace stays visible until the resume empties
    // it.
    item->Tick();
    EXPECT_EQ(3u, graph.GetCurve(0).GetCount());
    Menu(item, ControlItemXYTimeGraph::PauseCommandId);
    EXPECT_EQ(0u, graph.GetCurve(0).GetCount());
    item->Tick();
    EXPECT_EQ(1u, graph.GetCurve(0).GetCount());
}

TEST_F(GraphItemsTest, ASlowXYTimeGraphTickTakesItsPointsLaterWithoutBlocking)
{
    Set(Frequency, "value", 25.0);
    // 0.151 s is slow enough for a delayed tick, while the 0.1 s graph above took its points
    // within the call.
    auto* item = Create<ControlItemXYTimeGraph>(
        "XYTimeGraph", Attributes({{"samplingRate", "0.151"}, {"samples", "10"}, {"x1id", "0x60001"},
                                   {"y1id", "0x60001"}}));
    ASSERT_TRUE(item->IsValid()) << item->GetErrorText();
    const kqx::XYGraphCurve& curve = item->GetGraph()->GetCurve(0);
    // Compared with the count at this moment instead of 0, so points taken during creation do not
    // matter.
    const uint32_t before = curve.GetCount();
    item->Tick();
    EXPECT_TRUE(item->IsTickDelayed());
    EXPECT_EQ(before, curve.GetCount());
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return curve.GetCount() > before; }));
}

// A curve parameter without "scale_lo" and "scale_hi" gives a y range of zero
// width: the mean line is drawn where the shared mapping puts the raw value.
TEST_F(GraphItemsTest, TheMeanLineOfAZeroWidthRangeIsDrawnAtTheRawValue)
{
    Set(Frequency, "value", 0.0);
    Set(Window, "value", 1.0);
    Set(Mean1, "value", 0.0);
    // wxWidgets packs a colour number as blue, green, red, so 0x0000FF is pure red, the colour
    // counted below.
    auto* item = CreateTimeGraph(Attributes({{"id1", "0x60001"}, {"idTime", "0x90001"}, {"idmean1", "0x90011"},
                                             {"color1", "0x0000FF"}, {"width1", "1"}}));
    ASSERT_TRUE(item->IsValid()) << item->GetErrorText();
    Menu(item, ControlItemTimeGraph::PauseCommandId);
    // The points are 0.25 at x 0 and 0.75 at x 0.5, so the mean is 0.5 and the newest point lies
    // in the middle of the 1 s window.
    for (const auto& [ms, value] : {std::pair<int64_t, double>{1000, 0.25}, {1500, 0.75}})
    {
        nowMs = ms;
        Set(Frequency, "value", value);
        item->Sample();
    }
    XYGraphWithMeanValue& graph = *item->GetGraph();
    ASSERT_EQ(0.0, graph.GetCurve(0).yMax - graph.GetCurve(0).yMin);
    ASSERT_DOUBLE_EQ(0.5, graph.GetMean(0, NAN));
    wxBitmap bitmap(graph.GetSize());
    wxRect plot;
    {
        wxMemoryDC dc(bitmap);
        plot = graph.Draw(dc);
    }
    wxPoint meanPixel;
    // Maps the mean at the newest point with the same function the plot uses, so the expected row
    // follows the zero-width rule instead of repeating it here.
    ASSERT_TRUE(kqx::MapXYGraphPoint(plot, graph.GetCurve(0), 0.5, 0.5, meanPixel));
    const wxImage image = bitmap.ConvertToImage();
    const auto redPixelsInRow = [&](int row) {
        int count = 0;
        for (int x = plot.GetLeft(); x < plot.GetRight(); ++x)
            count += image.GetRed(x, row) == 255 && image.GetGreen(x, row) == 0 && image.GetBlue(x, row) == 0;
        return count;
    };
    // Dashes from the left edge to the newest point, half the plot's width.
    EXPECT_LT(plot.width / 8, redPixelsInRow(meanPixel.y));
    EXPECT_GT(plot.width / 20, redPixelsInRow(meanPixel.y - 3));
}

// The control files write numbers with a point: the graph items read their
// attributes and formula constants so under a decimal-comma locale, and leave
// the thread's locale as it was.
TEST_F(GraphItemsTest, NumbersAreReadWithAPointWhateverTheLocale)
{
    const kqtest::ScopedThreadLocale german(kqtest::DecimalCommaLocale);
    ASSERT_TRUE(german.IsOk());
    Set(Frequency, "value", 25.0);
    // With a null argument uselocale only asks for the thread's locale and changes nothing.
    const locale_t before = uselocale(nullptr);

    // A reader that expects a comma stops at the point, so 2.25 would become 2 and the factor 0.5
    // would become 0. Read correctly, the last point is 1.5 * 0.5 = 0.75.
    auto* xy = Create<ControlItemXYGraph>(
        "XYGraph", Attributes({{"samples", "2"}, {"xmin", "-0.5"}, {"xmax", "1.5"}, {"ymax", "2.25"},
                               {"formula1", "pushreg 0|push 0.5|*"}}));
    ASSERT_TRUE(xy->IsValid()) << xy->GetErrorText();
    const kqx::XYGraphCurve& curve = xy->GetGraph()->GetCurve(0);
    EXPECT_EQ(-0.5, curve.xMin);
    EXPECT_EQ(1.5, curve.xMax);
    EXPECT_EQ(2.25, curve.yMax);
    ASSERT_EQ(2u, curve.GetCount());
    EXPECT_EQ(0.75, curve.GetY(1, NAN));

    auto* xyTime = Create<ControlItemXYTimeGraph>(
        "XYTimeGraph", Attributes({{"samplingRate", "0.25"}, {"samples", "3"}, {"x1id", "0x60001"},
                                   {"y1id", "0x60001"}, {"ymin", "-2.5"}}));
    ASSERT_TRUE(xyTime->IsValid()) << xyTime->GetErrorText();
    EXPECT_EQ(250, xyTime->GetTimer().GetInterval());
    EXPECT_EQ(-2.5, xyTime->GetGraph()->GetCurve(0).yMin);

    auto* time = CreateTimeGraph(Attributes({{"samplingRate", "0.125"}, {"id1", "0x60001"}}));
    ASSERT_TRUE(time->IsValid()) << time->GetErrorText();
    // Read up to the point, 0.125 would be 0 and the graph would be refused; 125 ms shows that the
    // whole number was read.
    EXPECT_EQ(125, time->GetTimer().GetInterval());

    // Checked after all three items were built, so a locale switched for reading and not put back
    // by one of them shows here.
    EXPECT_EQ(before, uselocale(nullptr));
    EXPECT_STREQ(",", localeconv()->decimal_point);
}
