// The control panel's arithmetic: scale and table steps, the clamps of the
// positions, the window kept across a change of the time base, fitting a
// recording to the store and the settings read back.
#include <gtest/gtest.h>

#include "monitoring/oscilloscopesteps.h"

#include <cmath>
#include <limits>
#include <vector>

namespace
{
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();
}

TEST(OscilloscopeSteps, ScaleSteps)
{
    struct Case
    {
        double from, up, down;
    };
    const std::vector<Case> cases = {
        { 1, 2, 0.5 },  { 2, 5, 1 },     { 3, 5, 2 },      { 5, 10, 2 },   { 10, 20, 5 },
        { 0.3, 0.5, 0.2 }, { 0.1, 0.2, 0.05 }, { 700, 1000, 500 }, { 0, 1, 1 }, { -3, 1, 1 }, { NaN, 1, 1 },
        { Inf, 1, 1 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.from);
        EXPECT_NEAR(c.up, OscilloscopeSteps::ScaleStepUp(c.from), 1e-12);
        EXPECT_NEAR(c.down, OscilloscopeSteps::ScaleStepDown(c.from), 1e-12);
    }
}

TEST(OscilloscopeSteps, FieldsReadAsSeconds)
{
    struct Case
    {
        double value;
        const char* unit;
        double time;      // as a time per division with the "div" text "div"
        double duration;  // the unit without "/div" as a duration
    };
    const std::vector<Case> cases = {
        { 0.5, "s/", 0.5, 0.5 }, { 2, "min/", 120, 120 }, { 0.2, "h/", 720, 720 }, { 0.5, "d/", 43200, 43200 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.unit);
        EXPECT_DOUBLE_EQ(c.time, OscilloscopeSteps::TimeFieldSeconds(c.value, wxString(c.unit) + "div", "div"));
        wxString unit(c.unit);
        unit.RemoveLast();
        EXPECT_DOUBLE_EQ(c.duration, OscilloscopeSteps::DurationFieldSeconds(c.value, unit));
    }
    // Another language's "div" text leaves a unit of the former language as seconds.
    EXPECT_DOUBLE_EQ(2, OscilloscopeSteps::TimeFieldSeconds(2, "min/div", "Teil"));
}

TEST(OscilloscopeSteps, TimeTableSteps)
{
    struct Case
    {
        double t, interval;
        int up, down;
    };
    const std::vector<Case> cases = {
        { 0.005, 0.02, 0, 0 },     // below the table: the first row either way
        { 0.01, 0.02, 1, 0 },      // 0.01 is followed by 0.1 directly
        { 1, 0.02, 5, 3 },
        { 1.5, 0.02, 5, 4 },       // between rows: to the neighbours
        { 60, 0.02, 10, 8 },
        { 43200, 0.02, 18, 17 },
        { 50000, 0.02, 18, 18 },   // above the table: the last row up, the one below it down
        { 0.1, 1.0, 2, 5 },        // five intervals of 1 s: down stops at 2 s/div, moving a smaller value up
        { 6, 1.0, 7, 5 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(c.up, OscilloscopeSteps::TimeRowUp(c.t));
        EXPECT_EQ(c.down, OscilloscopeSteps::TimeRowDown(c.t, c.interval));
    }
}

TEST(OscilloscopeSteps, DurationTableStepsAndTheFittingTimeBase)
{
    struct Case
    {
        double d;
        int up, down, fit;
    };
    const std::vector<Case> cases = {
        { 0.5, 0, 0, 1 },   { 1, 1, 0, 1 },      { 7, 3, 2, 4 },       { 10, 4, 2, 4 },
        { 60, 6, 4, 6 },    { 125, 7, 6, 8 },    { 345600, 18, 17, 18 }, { 400000, 18, 18, 18 },
        { 433000, 18, 18, -1 },  // no row of ten divisions covers it
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.d);
        EXPECT_EQ(c.up, OscilloscopeSteps::DurationRowUp(c.d));
        EXPECT_EQ(c.down, OscilloscopeSteps::DurationRowDown(c.d));
        EXPECT_EQ(c.fit, OscilloscopeSteps::FitTimeRow(c.d));
    }
}

TEST(OscilloscopeSteps, PositionClamps)
{
    struct Case
    {
        double position, duration, timePerDiv, expected;
    };
    const std::vector<Case> cases = {
        { -60, 60, 1, -50 }, { -20, 60, 1, -20 }, { 3, 60, 1, 0 }, { -5, 10, 1, 0 },
        { -5, 60, 0, 0 },    { -5, 60, NaN, 0 },  { NaN, 60, 1, 0 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.position << " of " << c.duration << " s at " << c.timePerDiv);
        EXPECT_DOUBLE_EQ(c.expected, OscilloscopeSteps::ClampTimePosition(c.position, 10, c.duration, c.timePerDiv));
    }
    struct Channel
    {
        double position, expected;
    };
    for (const Channel& c : std::vector<Channel>{ { 7.5, 5 }, { -9, -5 }, { 2.5, 2.5 }, { NaN, 0 } })
        EXPECT_DOUBLE_EQ(c.expected, OscilloscopeSteps::ClampChannelPosition(c.position)) << c.position;
    for (double bad : { -3.0, 0.0, NaN, Inf })
        EXPECT_DOUBLE_EQ(1.0, OscilloscopeSteps::ValidValuePerDiv(bad)) << bad;
    EXPECT_DOUBLE_EQ(0.2, OscilloscopeSteps::ValidValuePerDiv(0.2));
}

TEST(OscilloscopeSteps, TheWindowKeptAcrossATimeBaseChange)
{
    struct Case
    {
        const char* what;
        double left, right, duration, newTimePerDiv, expected;
    };
    const std::vector<Case> cases = {
        { "the right edge at the end stays", 50, 60, 60, 2, 10 - 30 },
        { "the left edge at the start stays", 0, 10, 60, 2, 0 },
        { "the centre stays", 20, 30, 60, 2, 5 - 13 },
        { "a time base of 0 keeps nothing", 20, 30, 60, 0, 0 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(c.expected,
                         OscilloscopeSteps::KeptTimePosition(c.left, c.right, c.duration, c.newTimePerDiv, 10));
    }
}

// The recording fits the store: the interval is raised, or the duration
// shortened, by table steps; a 0 interval neither divides nor loops, and a
// store too small for even the shortest duration ends at it.
TEST(OscilloscopeSteps, FittingToTheCapacity)
{
    EXPECT_EQ(3001u, OscilloscopeSteps::EstimateSampleCount(60, 0.02));
    for (double bad : { 0.0, -0.02, NaN })
        EXPECT_EQ(0u, OscilloscopeSteps::EstimateSampleCount(60, bad)) << bad;
    EXPECT_EQ(0u, OscilloscopeSteps::EstimateSampleCount(NaN, 0.02));

    struct Raise
    {
        double duration, interval;
        uint32_t capacity;
        double expected;
    };
    for (const Raise& c : std::vector<Raise>{ { 60, 0.02, 0x60000, 0.02 },
                                              { 345600, 0.02, 0x60000, 1.0 },
                                              { 345600, 0.02, 100, 30.0 } })  // no further than the maximum
        EXPECT_DOUBLE_EQ(c.expected, OscilloscopeSteps::RaiseIntervalToFit(c.duration, c.interval, c.capacity, 30.0))
            << c.duration << " s in " << c.capacity;

    struct Shorten
    {
        double duration, interval;
        uint32_t capacity;
        int row;
    };
    for (const Shorten& c : std::vector<Shorten>{ { 60, 0.02, 0x60000, -1 },   // fits: no change
                                                  { 86400, 0.02, 0x60000, 12 }, // 2 h = 360001 records
                                                  { 600, 0.02, 10, 0 } })       // not even 1 s fits
        EXPECT_EQ(c.row, OscilloscopeSteps::ShortenDurationToFit(c.duration, c.interval, c.capacity))
            << c.duration << " s in " << c.capacity;
}

TEST(OscilloscopeSteps, LoadedDurationTexts)
{
    struct Case
    {
        double seconds, value;
        const char* unit;
    };
    const std::vector<Case> cases = {
        { 125, 2.1, "min" }, { 45.3, 45.3, "s" }, { 900, 15, "min" }, { 59.2, 60.0 / 60, "min" }, { 30, 30, "s" },
    };
    for (const Case& c : cases)
    {
        double value = 0;
        wxString unit;
        OscilloscopeSteps::DurationDisplay(c.seconds, value, unit);
        EXPECT_NEAR(c.value, value, 1e-12) << c.seconds;
        EXPECT_EQ(c.unit, unit) << c.seconds;
    }
}

TEST(OscilloscopeSteps, SettingsReadBackWithinTheirLimits)
{
    struct Case
    {
        double value, expected;
    };
    for (const Case& c : std::vector<Case>{ { 0.5, 0.5 }, { 0, 0.02 }, { -4, 0.02 }, { 99, 30 }, { NaN, 1 }, { Inf, 1 } })
        EXPECT_DOUBLE_EQ(c.expected, OscilloscopeSteps::ReadBack(c.value, 1, 0.02, 30)) << c.value;
}

// The internal oscilloscope's prescaler and threshold spin buttons step
// through their tables and stay at either end.
TEST(OscilloscopeSteps, PrescalerAndThresholdTableSteps)
{
    struct Case
    {
        bool prescaler, up;
        double from, to;
    };
    const std::vector<Case> cases = {
        { true, true, 1, 2 },         { true, true, 3, 5 },       { true, true, 10000, 10000 },
        { true, true, 0, 1 },         { true, false, 1, 1 },      { true, false, 7, 5 },
        { true, false, 10000, 5000 }, { true, false, 99999, 10000 },
        { false, false, 0.2, 0.2 },   { false, true, 0.2, 0.5 },  { false, false, 0.5, 0.2 },
        { false, true, NaN, 0.2 },    { false, true, 10000, 10000 }, { false, false, 3, 2 },
    };
    for (const Case& c : cases)
    {
        const double* table = c.prescaler ? OscilloscopeSteps::PrescalerTable : OscilloscopeSteps::ThresholdTable;
        const int rows = c.prescaler ? OscilloscopeSteps::PrescalerRows : OscilloscopeSteps::ThresholdRows;
        const int row = c.up ? OscilloscopeSteps::TableRowUp(table, rows, c.from)
                             : OscilloscopeSteps::TableRowDown(table, rows, c.from);
        EXPECT_DOUBLE_EQ(c.to, table[row]) << (c.prescaler ? "prescaler " : "threshold ") << (c.up ? "up from " : "down from ")
                                           << c.from;
    }
}
