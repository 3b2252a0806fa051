#include <gtest/gtest.h>

#include "common.wx/scope/scopedata.h"
#include "common.wx/scope/scoperawdata.h"
#include "common.wx/scope/scopexml.h"

#include "common.wx/system/filetime.h"
#include "support/scopedclock.h"
#include "support/scopedlocale.h"

#include <cmath>
#include <random>
#include <vector>

namespace
{
constexpr int64_t TagsPerSecond = 10000000;

// A store of two channels, channel 0 assigned, and its view.
struct ScopeDataTest : testing::Test
{
    kq::ScopeRawData store{ 64, 2, true };
    kqx::ScopeData scope{ store };

    ScopeDataTest() { store.SetChannelAssignment(0, 7); }

    // One record a value, at the given seconds (default: 10 ms apart).
    void Add(const std::vector<double>& values, double secondsApart = 0.01)
    {
        for (std::size_t i = 0; i < values.size(); ++i)
        {
            const double record[] = { values[i] };
            ASSERT_TRUE(store.AddSamplesTagged(record, 1, int64_t(i * secondsApart * TagsPerSecond)));
        }
    }
};
}

TEST_F(ScopeDataTest, DefaultsAndOutOfRangeChannels)
{
    EXPECT_EQ(kqx::ScopeData::StateReady, scope.GetState());
    EXPECT_EQ(2u, scope.GetChannelCount());
    EXPECT_DOUBLE_EQ(0.02, scope.GetSampleInterval());
    EXPECT_DOUBLE_EQ(1.0, scope.GetDuration());
    EXPECT_DOUBLE_EQ(1.0, scope.GetValuePerDiv(1));
    EXPECT_EQ(*wxBLACK, scope.GetChannelInfo(1).GetColour());
    const int32_t counter = scope.Update();
    scope.SetChannelInfo(2, kqx::ScopeChannelInfo("x", "V", 1, *wxRED));
    scope.SetValuePerDiv(2, 5.0);
    EXPECT_EQ(counter, scope.Update());
    EXPECT_TRUE(scope.GetChannelInfo(2).GetName().empty());
    EXPECT_DOUBLE_EQ(0.0, scope.GetValuePerDiv(2));
    EXPECT_DOUBLE_EQ(0.0, scope.GetTopValue(2));
}

TEST_F(ScopeDataTest, AllocateTablesReturnsTheViewToItsDefaults)
{
    scope.SetComment("run 4");
    scope.SetSampleInterval(0.5);
    scope.SetValuePerDiv(0, 20.0);
    scope.SetChannelInfo(0, kqx::ScopeChannelInfo("Speed", "rpm", 1, *wxBLUE));
    scope.SetState(kqx::ScopeData::StateSampling);
    store.Init(8, 3, false);
    scope.AllocateTables();
    EXPECT_TRUE(scope.GetComment().empty());
    EXPECT_DOUBLE_EQ(0.02, scope.GetSampleInterval());
    EXPECT_EQ(kqx::ScopeData::StateReady, scope.GetState());
    EXPECT_DOUBLE_EQ(1.0, scope.GetValuePerDiv(2));
    EXPECT_TRUE(scope.GetChannelInfo(0).GetName().empty());
}

TEST_F(ScopeDataTest, StoppingSetsTheDurationFromTheSamples)
{
    struct Case
    {
        double span;
        double duration;
    };
    for (const Case& c : std::vector<Case>{ { 2.37, 3.0 }, { 2.04, 2.0 }, { 0.0, 0.0 } })
    {
        SCOPED_TRACE(c.span);
        store.Clear();
        scope.SetDuration(10.0);
        scope.SetState(kqx::ScopeData::StateSampling);
        Add({ 0.0, 1.0 }, c.span);
        scope.SetState(kqx::ScopeData::StateStopped);
        EXPECT_EQ(2u, scope.GetSampleCount());
        EXPECT_DOUBLE_EQ(c.duration, scope.GetDuration());
        // What the run was set to stays, until the store is emptied.
        EXPECT_DOUBLE_EQ(10.0, scope.GetSetDuration());
        scope.Clear();
        EXPECT_DOUBLE_EQ(0.0, scope.GetSetDuration());
        scope.SetState(kqx::ScopeData::StateReady);
    }
}

TEST_F(ScopeDataTest, AutoScalingStepsUntilTheSamplesFit)
{
    struct Case
    {
        std::vector<double> samples;
        double start;
        double position;
        double result;
    };
    const std::vector<Case> cases = {
        { { -1.2, 3.7 }, 1.0, 0.0, 1.0 },   // 5 above and below the centre take them in
        { { -1.2, 7.3 }, 1.0, 0.0, 2.0 },   // one step: top 10
        { { -60.0 }, 3.0, 0.0, 20.0 },      // 3 -> 5 -> 10 -> 20: bottom -100
        { { 1000.0 }, 1.0, 5.0, 1.0 },      // the top sits at 0: no step helps
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.result);
        store.Clear();
        scope.SetAutoScale(true);
        scope.SetValuePerDiv(0, c.start);
        scope.SetPosition(0, c.position);
        scope.Update();
        Add(c.samples);
        scope.Update();
        EXPECT_DOUBLE_EQ(c.result, scope.GetValuePerDiv(0));
        EXPECT_DOUBLE_EQ(1.0, scope.GetValuePerDiv(1)) << "inactive channels keep their scale";
    }
}

TEST_F(ScopeDataTest, AutoScalingOnlyWhenOnAndFromTheExtremesSeen)
{
    Add({ 7.3 });
    scope.Update();
    EXPECT_DOUBLE_EQ(1.0, scope.GetValuePerDiv(0));
    scope.SetAutoScale(true);
    const double more[] = { 30.0 };
    ASSERT_TRUE(store.AddSamplesTagged(more, 1, TagsPerSecond));
    scope.Update();
    EXPECT_DOUBLE_EQ(10.0, scope.GetValuePerDiv(0));
    scope.SetValuePerDiv(0, 1.0);
    scope.Update();
    EXPECT_DOUBLE_EQ(10.0, scope.GetValuePerDiv(0)) << "the extremes seen keep the scale up while on";
    scope.SetAutoScale(false);
    scope.SetValuePerDiv(0, 1.0);
    scope.Update();
    EXPECT_DOUBLE_EQ(1.0, scope.GetValuePerDiv(0));
}

TEST_F(ScopeDataTest, SampleTimesAndValues)
{
    Add({ 1.5, -0.25, 4.0 }, 0.5);
    scope.Update();
    const uint32_t first = store.GetFirstIndex();
    EXPECT_DOUBLE_EQ(0.5, scope.GetSampleTime(first + 1));
    EXPECT_DOUBLE_EQ(1.0, scope.GetLastSampleTime());
    EXPECT_DOUBLE_EQ(0.0, scope.GetSampleTime(first + 3));
    EXPECT_DOUBLE_EQ(-0.25, scope.GetValue(0, first + 1));
    EXPECT_DOUBLE_EQ(0.0, scope.GetValue(1, first + 1)) << "inactive channel";
    EXPECT_DOUBLE_EQ(0.0, scope.GetValue(0, first + 3));
}

namespace
{
// A plot of 101 x 101 pixels: 100 pixels span the 10 divisions each way.
constexpr int PlotSide = 101;
}

// x = floor(t (w - 1) / (10 time per division) + x0), y likewise from the
// sample; scales that would divide by 0 or infinity, samples that are not
// finite and pixels beyond any window are kept in bounds.
TEST_F(ScopeDataTest, PixelMapping)
{
    struct Case
    {
        const char* what;
        double timePerDiv;
        double valuePerDiv;
        double timePosition;
        double position;
        double sample;
        double seconds;
        int x;
        int y;
    };
    const double nan = std::nan("");
    const double inf = HUGE_VAL;
    const std::vector<Case> cases = {
        { "centre", 0.1, 1.0, 0.0, 0.0, 0.0, 0.0, 0, 50 },
        { "half way", 0.1, 1.0, 0.0, 0.0, 2.5, 0.5, 50, 25 },
        { "below the centre", 0.2, 0.5, 0.0, 0.0, -1.0, 1.0, 50, 70 },
        { "shifted up and right", 0.1, 1.0, 2.0, 1.0, 0.0, 0.0, 20, 40 },
        { "value per division 0", 0.1, 0.0, 0.0, 0.0, 2.5, 0.5, 50, 25 },
        { "value per division below 0", 0.1, -3.0, 0.0, 0.0, 2.5, 0.5, 50, 25 },
        { "value per division not finite", 0.1, nan, 0.0, 0.0, 2.5, 0.5, 50, 25 },
        { "time per division 0", 0.0, 1.0, 0.0, 0.0, 2.5, 0.5, 50, 25 },
        { "time per division infinite", inf, 1.0, 0.0, 0.0, 2.5, 0.5, 50, 25 },
        { "sample not a number", 0.1, 1.0, 0.0, 0.0, nan, 0.5, 50, 50 },
        { "sample infinite", 0.1, 1.0, 0.0, 0.0, -inf, 0.5, 50, 50 },
        { "sample beyond any window", 0.1, 1.0, 0.0, 0.0, 1e300, 0.5, 50, -1000000 },
        { "time beyond any window", 0.1, 1e-300, 0.0, 0.0, -1e-290, 1e5, 1000000, 1000000 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        scope.Clear();
        scope.SetTimePerDiv(0.1);
        scope.SetTimePerDiv(c.timePerDiv);
        scope.SetValuePerDiv(0, c.valuePerDiv);
        scope.SetPositionX(c.timePosition);
        scope.SetPosition(0, c.position);
        scope.SetPlotSize(wxSize(PlotSide, PlotSide));
        const double records[][1] = { { 0.0 }, { c.sample } };
        ASSERT_TRUE(store.AddSamplesTagged(records[0], 1, 0));
        ASSERT_TRUE(store.AddSamplesTagged(records[1], 1, int64_t(c.seconds * TagsPerSecond)));
        scope.Update();
        ASSERT_EQ(2u, scope.GetPointCount());
        EXPECT_EQ(wxPoint(c.x, c.y), scope.GetPoints(0)[1]);
        EXPECT_EQ(wxPoint(int(c.timePosition * 10), 50 - int(c.position * 10)), scope.GetOrigin(0));
    }
}

TEST_F(ScopeDataTest, AutoScalingStepsAlongTheOneTwoFiveSeries)
{
    struct Case
    {
        double from;
        double to;
    };
    for (const Case& c : std::vector<Case>{ { 1, 2 }, { 2, 5 }, { 5, 10 }, { 3, 5 }, { 0.3, 0.5 }, { 7, 10 },
                                            { 0.02, 0.05 }, { 10, 20 } })
    {
        SCOPED_TRACE(c.from);
        scope.Clear();
        scope.SetAutoScale(true);
        scope.SetValuePerDiv(0, c.from);
        Add({ 5.01 * c.from }); // just above the top
        scope.Update();
        EXPECT_DOUBLE_EQ(c.to, scope.GetValuePerDiv(0));
    }
}

TEST_F(ScopeDataTest, RollModeOnlyWhileNothingIsHeld)
{
    Add({ 1.0 });
    scope.Update();
    const int32_t counter = scope.Update();
    scope.SetRollMode(true);
    EXPECT_FALSE(scope.GetRollMode());
    EXPECT_EQ(counter, scope.Update());
    scope.Clear();
    scope.SetRollMode(true);
    EXPECT_TRUE(scope.GetRollMode());
}

TEST_F(ScopeDataTest, SearchesFindTheNearestRecord)
{
    // Records at 0, 1 and 2 s, drawn at x 0, 50 and 100.
    scope.SetTimePerDiv(0.2);
    scope.SetPlotSize(wxSize(PlotSide, PlotSide));
    Add({ 0.0, 0.0, 0.0 }, 1.0);
    scope.Update();
    const int64_t first = store.GetFirstIndex();
    struct Case
    {
        double seconds;
        int x;
        int64_t found; // -1 or the offset from the first record
    };
    const std::vector<Case> cases = {
        { 0.5, 25, 1 },  // a tie: the later one
        { 0.49, 24, 0 }, { 1.6, 80, 2 }, { 2.0, 100, 2 }, { -0.01, -1, -1 }, { 2.01, 101, -1 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.seconds);
        const int64_t expected = c.found < 0 ? -1 : first + c.found;
        EXPECT_EQ(expected, scope.FindIndexByTime(c.seconds));
        EXPECT_EQ(expected, scope.FindPointByX(c.x));
    }
}

TEST_F(ScopeDataTest, TagSearchComparesUnsigned)
{
    const uint64_t high = uint64_t(1) << 63;
    const double record[] = { 0.0 };
    ASSERT_TRUE(store.AddSamplesTagged(record, 1, int64_t(high - 0x10)));
    ASSERT_TRUE(store.AddSamplesTagged(record, 1, int64_t(high + 0x10)));
    scope.Update();
    const int64_t first = store.GetFirstIndex();
    EXPECT_EQ(first, scope.FindIndexByTag(high - 1));
    EXPECT_EQ(first + 1, scope.FindIndexByTag(high)) << "a tie";
    EXPECT_EQ(first + 1, scope.FindIndexByTag(high + 0x10));
    EXPECT_EQ(-1, scope.FindIndexByTag(high + 0x11));
    EXPECT_EQ(-1, scope.FindIndexByTag(0));
    EXPECT_DOUBLE_EQ(0x20 * 1e-7, scope.GetLastSampleTime());
}

// A recording the drive interrupted: where samples are missing the curve
// breaks (no line joins the points on either side), after the records
// and their view were taken over at once or in steps. One missed sample
// is joined over; so are records farther apart than the interval when
// the drive could not keep up with it throughout.
TEST_F(ScopeDataTest, TheCurveBreaksWhereSamplesAreMissing)
{
    struct Case
    {
        const char* what;
        double interval;
        std::vector<double> seconds;
        std::vector<uint32_t> breaks;
    };
    const std::vector<Case> cases = {
        { "even", 0.02, { 0, 0.02, 0.04, 0.06, 0.08 }, {} },
        { "silent for a second", 0.02, { 0, 0.02, 0.04, 0.06, 1.06, 1.08, 1.10 }, { 4 } },
        { "one sample missed", 0.02, { 0, 0.02, 0.06, 0.08 }, {} },
        { "two samples missed", 0.02, { 0, 0.02, 0.08, 0.10 }, { 2 } },
        { "twice", 0.02, { 0, 0.02, 0.5, 0.52, 0.54, 2.0, 2.02 }, { 2, 5 } },
        { "a record alone between two gaps", 0.02, { 0, 0.02, 0.5, 1.0, 1.02 }, { 2, 3 } },
        { "the drive slower than the interval", 0.002, { 0, 0.0084, 0.0168, 0.0252, 0.0336 }, {} },
        { "the slower drive silent", 0.002, { 0, 0.0084, 0.0168, 0.5168, 0.5252 }, { 3 } },
    };
    for (const Case& c : cases)
    {
        for (bool stepwise : { false, true })
        {
            SCOPED_TRACE(std::string(c.what) + (stepwise ? ", in steps" : ""));
            scope.Clear();
            scope.SetSampleInterval(c.interval);
            scope.SetTimePerDiv(0.5);
            scope.SetPlotSize(wxSize(1000, 400));
            for (std::size_t i = 0; i < c.seconds.size(); ++i)
            {
                const double record[] = { double(i) };
                ASSERT_TRUE(store.AddSamplesTagged(record, 1, std::llround(c.seconds[i] * TagsPerSecond)));
                if (stepwise)
                    scope.Update();
            }
            scope.Update();
            ASSERT_EQ(c.seconds.size(), scope.GetPointCount());
            EXPECT_EQ(c.breaks, scope.GetCurveBreaks());
        }
    }
}

// The breaks stay at their records when roll mode drops the oldest ones.
TEST_F(ScopeDataTest, TheBreaksFollowTheRecordsRollModeKeeps)
{
    // 20 ms apart, silent for 0.3 s before records 10 and 30.
    const auto secondsOf = [](int i) { return 0.02 * i + (i >= 10 ? 0.3 : 0.0) + (i >= 30 ? 0.3 : 0.0); };
    scope.SetRollMode(true);
    scope.SetDuration(0.7);
    scope.SetPlotSize(wxSize(1000, 400));
    int next = 0;
    const auto add = [&](int end) {
        for (; next < end; ++next)
        {
            const double record[] = { double(next) };
            ASSERT_TRUE(store.AddSamplesTagged(record, 1, std::llround(secondsOf(next) * TagsPerSecond)));
        }
    };
    add(25);
    scope.Update();
    // 0.7 s before the newest record (0.78 s): from record 4 (0.08 s) on.
    ASSERT_EQ(4u, store.GetFirstIndex());
    EXPECT_EQ(std::vector<uint32_t>({ 6 }), scope.GetCurveBreaks());
    add(40);
    scope.Update();
    // From record 19 (0.68 s) on: the first gap has gone, the second is 11 records in.
    ASSERT_EQ(19u, store.GetFirstIndex());
    EXPECT_EQ(std::vector<uint32_t>({ 11 }), scope.GetCurveBreaks());
}

// A trace with a gap, saved and opened again, still breaks there, and its
// CSV export's times jump over the gap.
TEST(ScopeDataGap, ASavedTraceKeepsItsGapAndItsCsvTimesJumpOverIt)
{
    kq::ScopeRawData store(16, 1, true);
    kqx::ScopeData scope(store);
    scope.SetUnassignedValue(-1);
    scope.SetChannelAssignment(0, 0x70049);
    for (const double seconds : { 0.0, 0.02, 0.04, 2.04, 2.06 })
    {
        const double record[] = { seconds * 10 };
        store.AddSamplesTagged(record, 1, std::llround(seconds * TagsPerSecond));
    }
    scope.SetState(kqx::ScopeData::StateStopped);
    const XmlNode tree = XmlNode::ParseString(
        [&] {
            XmlNode parent = XmlNode::CreateRoot("Device");
            EXPECT_TRUE(kqx::WriteScopeXml(parent, scope));
            return parent.ToText();
        }().wc_str(),
        "Device");
    kq::ScopeRawData otherStore(4, 1, false);
    kqx::ScopeData reopened(otherStore);
    ASSERT_TRUE(kqx::ReadScopeXml(tree, reopened));
    reopened.SetPlotSize(wxSize(800, 400));
    reopened.FitPoints();
    ASSERT_EQ(5u, reopened.GetPointCount());
    EXPECT_EQ(std::vector<uint32_t>({ 3 }), reopened.GetCurveBreaks());
    EXPECT_EQ("0.000000,0.000000\n0.020000,0.200000\n0.040000,0.400000\n2.040000,20.400000\n2.060000,20.600000\n",
              reopened.ExportCsv(",", "\""));
}

// Channels 0 and 2 of 4: the time and two samples a line, "%f" with a point
// under a decimal-comma locale too, a missing sample as 0.
TEST(ScopeDataCsv, ExportsTheActiveChannels)
{
    kq::ScopeRawData store(16, 4, true);
    kqx::ScopeData scope(store);
    scope.SetUnassignedValue(-1);
    scope.SetChannelAssignment(0, 0x20001);
    scope.SetChannelAssignment(2, 0x30005);
    const double first[] = { 1.5, -0.25 };
    const double second[] = { 70.0, std::nan("") };
    store.AddSamplesTagged(first, 2, 1000);
    store.AddSamplesTagged(second, 2, 1000 + TagsPerSecond / 2);
    scope.Update();
    const kqtest::ScopedThreadLocale german(kqtest::DecimalCommaLocale);
    ASSERT_TRUE(german.IsOk());
    EXPECT_EQ("0.000000,1.500000,-0.250000\n0.500000,70.000000,0.000000\n", scope.ExportCsv(",", "\""));
    EXPECT_EQ("0.000000\t1.500000\t-0.250000\n0.500000\t70.000000\t0.000000\n", scope.ExportCsv("\t", "\""));
    scope.Clear();
    EXPECT_EQ("", scope.ExportCsv(",", "\""));
}

namespace
{
uint64_t g_now = 0;
uint64_t FakeNow()
{
    return g_now;
}

// Every point of the active channels, oldest first.
std::vector<wxPoint> ActivePoints(const kqx::ScopeData& scope)
{
    std::vector<wxPoint> points;
    for (uint32_t channel : scope.GetActiveChannels())
        points.insert(points.end(), scope.GetPoints(channel), scope.GetPoints(channel) + scope.GetPointCount());
    return points;
}
}

// The incremental Update must leave exactly the points that a fresh view
// computes over the same records, whatever changed between the batches:
// scales, positions, time base, plot size, records discarded by roll mode
// while sampling and after, a store emptied and refilled behind the view.
TEST(ScopeDataIncremental, EqualsAFreshView)
{
    struct Scenario
    {
        const char* what;
        bool roll;
        kqx::ScopeData::ScopeState state;
    };
    const std::vector<Scenario> scenarios = {
        { "no roll mode", false, kqx::ScopeData::StateSampling },
        { "roll mode while sampling", true, kqx::ScopeData::StateSampling },
        { "roll mode after sampling", true, kqx::ScopeData::StateReady },
    };
    // Both clocks read the same: the store's current tag is the fake now.
    kq::SetFileTimeSource(FakeNow);
    kq::SetSteadyTimeSource(FakeNow);
    std::mt19937 random(20261215);
    const auto uniform = [&random](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    const auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (const Scenario& s : scenarios)
    {
        SCOPED_TRACE(s.what);
        kq::ScopeRawData store(256, 4, true);
        kqx::ScopeData scope(store);
        scope.SetUnassignedValue(0);
        for (uint32_t channel : { 0u, 1u, 3u })
            scope.SetChannelAssignment(channel, int32_t(0x20000 + channel));
        scope.SetRollMode(s.roll);
        scope.SetDuration(1.0);
        scope.SetState(s.state);
        wxSize plot(640, 480);
        scope.SetPlotSize(plot);
        int64_t tag = 5000000;
        for (int step = 0; step < 400; ++step)
        {
            SCOPED_TRACE(step);
            for (int n = pick(0, 40); n > 0; --n)
            {
                const double record[] = { uniform(-50, 50), pick(0, 20) == 0 ? std::nan("") : uniform(-2, 2),
                                          uniform(0, 1000) };
                tag += pick(1, 200000);
                // Now and then the drive falls silent for a while.
                if (pick(0, 60) == 0)
                    tag += pick(1000000, 5000000);
                store.AddSamplesTagged(record, 3, tag);
            }
            g_now = uint64_t(tag) + uint64_t(pick(0, 3000000));
            switch (pick(0, 9))
            {
            case 0:
                scope.SetValuePerDiv(uint32_t(pick(0, 3)), uniform(0.1, 20));
                break;
            case 1:
                scope.SetPosition(uint32_t(pick(0, 3)), uniform(-6, 6));
                break;
            case 2:
                scope.SetTimePerDiv(uniform(0.01, 1));
                break;
            case 3:
                scope.SetPositionX(uniform(-3, 3));
                break;
            case 4:
                plot = wxSize(pick(200, 1200), pick(200, 800));
                scope.SetPlotSize(plot);
                break;
            case 5:
                if (!s.roll && pick(0, 3) == 0)
                    store.Clear(); // a new recording started by the communication thread
                break;
            default:
                break;
            }
            if (step == 399)
                scope.SetState(kqx::ScopeData::StateStopped);
            scope.Update();

            kqx::ScopeData fresh(store);
            for (uint32_t channel = 0; channel < 4; ++channel)
            {
                fresh.SetValuePerDiv(channel, scope.GetValuePerDiv(channel));
                fresh.SetPosition(channel, scope.GetPosition(channel));
            }
            fresh.SetTimePerDiv(scope.GetTimePerDiv());
            fresh.SetPositionX(scope.GetPositionX());
            fresh.SetPlotSize(plot);
            fresh.Update();
            ASSERT_EQ(store.GetHeldRecordCount(), scope.GetPointCount());
            ASSERT_EQ(ActivePoints(fresh), ActivePoints(scope));
            ASSERT_EQ(fresh.GetCurveBreaks(), scope.GetCurveBreaks());
        }
        if (s.roll)
        {
            EXPECT_GT(store.GetFirstIndex(), 1000u) << "roll mode discarded records";
            EXPECT_LT(scope.GetLastSampleTime(), 1.0 + 0.05 + 0.02);
        }
    }
    kq::SetFileTimeSource(nullptr);
    kq::SetSteadyTimeSource(nullptr);
}

// Roll mode while sampling keeps the records of its duration up to now, and
// draws them without a break, when the system time is set back or forward an
// hour in the middle of the recording.
TEST(ScopeDataRolling, KeepsItsDurationWhenTheSystemTimeIsSetBackOrForward)
{
    for (const int64_t shiftMs : { int64_t(-3600000), int64_t(3600000) })
    {
        SCOPED_TRACE(shiftMs);
        kqtest::ScopedClock clock;
        kq::ScopeRawData store(256, 1, true);
        kqx::ScopeData scope(store);
        store.SetChannelAssignment(0, 7);
        scope.SetRollMode(true);
        scope.SetDuration(1.0);
        scope.SetSampleInterval(0.02);
        scope.SetPlotSize(wxSize(1000, 400));
        scope.SetState(kqx::ScopeData::StateSampling);
        for (int i = 0; i < 150; ++i)
        {
            SCOPED_TRACE(i);
            if (i == 100)
                clock.SetSystemTimeByMs(shiftMs);
            const double record[] = { double(i) };
            ASSERT_TRUE(store.AddSamples(record, 1));
            scope.Update();
            ASSERT_NEAR(std::min(0.02 * i, 1.0), scope.GetLastSampleTime(), 0.06);
            ASSERT_TRUE(scope.GetCurveBreaks().empty());
            clock.AdvanceMs(20);
        }
    }
}
