#include <gtest/gtest.h>

#include "common.wx/widgets/gaugegeometry.h"

#include <cmath>
#include <limits>

namespace
{
using kqx::GaugeMark;
using kqx::GaugeTick;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// The marks of a scale as text: "value:kind[#]" with T, M, t for thick, medium, thin and # for a number.
std::string Marks(double sv, double ev, double inc, int radius, kqx::GaugeScaleRules rules, double scaleRadius = 1000)
{
    std::vector<GaugeMark> marks;
    kqx::PlanGaugeScale(sv, ev, inc, radius, scaleRadius, rules, marks);
    std::string text;
    for (const GaugeMark& m : marks)
    {
        char kind = m.kind == GaugeTick::Thick ? 'T' : m.kind == GaugeTick::Medium ? 'M' : 't';
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%s%g:%c%s", text.empty() ? "" : " ", m.value, kind, m.number ? "#" : "");
        text += buffer;
    }
    return text;
}

kqx::GaugeScaleRules Rules(uint32_t thick, uint32_t medium, uint32_t thin, uint32_t text)
{
    kqx::GaugeScaleRules rules;
    rules.thickFactor = thick;
    rules.mediumFactor = medium;
    rules.thinFactor = thin;
    rules.textFactor = text;
    rules.thickLength = 6;
    rules.mediumLength = 4;
    rules.thinLength = 3;
    return rules;
}

TEST(GaugeScale, TicksAndNumbersCountFromZero)
{
    struct Row
    {
        double sv, ev, inc;
        int radius;
        kqx::GaugeScaleRules rules;
        const char* expected;
    };
    const Row rows[] = {
        // Thick ticks and numbers at -100, 0 and 100, whatever the start.
        {-100, 100, 50, 100, Rules(2, 0, 0, 2), "-100:T# 0:T# 100:T#"},
        {-100, 100, 50, 100, Rules(2, 1, 0, 1), "-100:T# -50:M# 0:T# 50:M# 100:T#"},
        {-100, 100, 10, 100, Rules(10, 0, 0, 10), "-100:T# 0:T# 100:T#"},
        // Medium every 5th, thin the rest; numbers every 2nd.
        {0, 1, 0.1, 100, Rules(10, 5, 1, 2),
         "0:T# 0.1:t 0.2:t# 0.3:t 0.4:t# 0.5:M 0.6:t# 0.7:t 0.8:t# 0.9:t 1:T#"},
        // A start off the grid of zero still counts from zero: 15 is index 3 of step 5.
        {15, 30, 5, 100, Rules(4, 2, 0, 4), "20:T# 30:M"},
        // Thin ticks only from a radius of 50 on.
        {0, 4, 1, 49, Rules(4, 2, 1, 0), "0:T 2:M 4:T"},
        {0, 4, 1, 50, Rules(4, 2, 1, 0), "0:T 1:t 2:M 3:t 4:T"},
        // The end counts within the tolerance of repeated additions.
        {0, 0.3, 0.1, 100, Rules(1, 0, 0, 1), "0:T# 0.1:T# 0.2:T# 0.3:T#"},
        // A zero step, an inverted, empty or non-finite scale: nothing.
        {0, 10, 0, 100, Rules(1, 0, 0, 1), ""},
        {10, 0, 1, 100, Rules(1, 0, 0, 1), ""},
        {5, 5, 1, 100, Rules(1, 0, 0, 1), ""},
        {NaN, 10, 1, 100, Rules(1, 0, 0, 1), ""},
        {0, Inf, 1, 100, Rules(1, 0, 0, 1), ""},
        {0, 10, NaN, 100, Rules(1, 0, 0, 1), ""},
        // A step that would give more ticks than any dial has pixels: not drawn.
        {0, 1e9, 1, 100, Rules(1, 0, 0, 1), ""},
        // A negative step counts by its size.
        {0, 2, -1, 100, Rules(1, 0, 0, 2), "0:T# 1:T 2:T#"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.expected, Marks(row.sv, row.ev, row.inc, row.radius, row.rules))
            << row.sv << ".." << row.ev << " step " << row.inc << " r " << row.radius;
}

TEST(GaugeScale, TickKindsLongerThanTheScaleRadiusAreLeftOutWithTheirNumbers)
{
    kqx::GaugeScaleRules rules = Rules(4, 2, 1, 2);
    rules.thickLength = 50;
    EXPECT_EQ("1:t 2:M# 3:t", Marks(0, 4, 1, 100, rules, 40));
}

TEST(GaugeScale, NumbersNearZeroReadZero)
{
    double v = -0.3;
    for (int i = 0; i < 3; ++i)
        v += 0.1;
    EXPECT_NE(0.0, v);
    EXPECT_TRUE(kqx::IsGaugeZero(v, 0.1));
    EXPECT_FALSE(kqx::IsGaugeZero(0.0002, 0.1));
    EXPECT_EQ(3u, kqx::GaugeTickIndex(0.30000000000000004, 0.1));
    EXPECT_EQ(2u, kqx::GaugeTickIndex(0.19999999999999998, 0.1));
}

TEST(GaugeGeometry, AnglesAndPoints)
{
    const double sa = kqx::GaugeDegreesToRadians(-135);
    const double ea = kqx::GaugeDegreesToRadians(135);
    EXPECT_DOUBLE_EQ(0, kqx::GaugeAngle(50, 0, 100, sa, ea)) << "the middle points up";
    EXPECT_DOUBLE_EQ(sa, kqx::GaugeAngle(0, 0, 100, sa, ea));
    EXPECT_EQ(wxPoint(100, 10), kqx::GaugePoint(100, 100, 90, 0));
    EXPECT_EQ(wxPoint(190, 100), kqx::GaugePoint(100, 100, 90, kqx::GaugeDegreesToRadians(90)));
    double ox = 0;
    double oy = 0;
    const wxPoint p = kqx::GaugePoint(10, 10, 5, kqx::GaugeDegreesToRadians(45), &ox, &oy);
    EXPECT_NEAR(p.x - (10 + 5 * std::sqrt(0.5)), ox, 1e-12);
    EXPECT_NEAR(p.y - (10 - 5 * std::sqrt(0.5)), oy, 1e-12);
    EXPECT_EQ(149, kqx::GaugeRadius(300));
    EXPECT_EQ(3, kqx::RoundHalfAwayFromZero(2.5));
    EXPECT_EQ(-3, kqx::RoundHalfAwayFromZero(-2.5));
}

TEST(GaugeGeometry, ThePointerStopsTwoPercentBeyondTheScaleAndNeedsAFiniteValue)
{
    EXPECT_DOUBLE_EQ(102, kqx::ClampGaugePointer(500, 0, 100));
    EXPECT_DOUBLE_EQ(-2, kqx::ClampGaugePointer(-500, 0, 100));
    EXPECT_DOUBLE_EQ(101, kqx::ClampGaugePointer(101, 0, 100));
    EXPECT_TRUE(kqx::IsGaugePointerShown(0));
    EXPECT_FALSE(kqx::IsGaugePointerShown(NaN));
    EXPECT_FALSE(kqx::IsGaugePointerShown(Inf));
    EXPECT_FALSE(kqx::IsGaugePointerShown(-Inf));
}

TEST(MeterScale, RangeFromTheLimits)
{
    struct Row
    {
        double lo, hi;
        double start, end;
    };
    const Row rows[] = {
        {0, 100, 0, 100}, {0, 75, 0, 80},       {0, 2.2, 0, 2.5}, {0, 1.1, 0, 1.2},
        {-50, 100, -100, 100}, {0, 0, 0, 0},    {-3, 0, -3, 0},   {0, 1000, 0, 1000},
        {NaN, 10, 0, 0},  {0, Inf, 0, 0},       {0, 14, 0, 15},   {0, 2.9, 0, 3},
    };
    for (const Row& row : rows)
    {
        const kqx::MeterScale scale = kqx::ComputeMeterScale(row.lo, row.hi, 200, 8);
        EXPECT_DOUBLE_EQ(row.start, scale.start) << row.lo << ".." << row.hi;
        EXPECT_DOUBLE_EQ(row.end, scale.end) << row.lo << ".." << row.hi;
    }
}

TEST(MeterScale, StepsFollowTheHeight)
{
    // p = height * 3.14 * 0.9 * 0.75 / (span / F): about the arc length of one F.
    struct Row
    {
        double lo, hi;
        int height, zeroDot;
        double increment;
        int thin, medium;
        unsigned thick, text;
        int precision;
    };
    const Row rows[] = {
        // 0..100: F = 10, p = 0.212 * height.
        {0, 100, 300, 8, 1, 1, 5, 10, 10, 0},   // p 63.6 > 40; numbers: p > 5t, k = 10
        {0, 100, 150, 8, 2, 1, 0, 5, 10, 0},    // p 31.8 > 25; 2t < p: 2k = 10
        {0, 100, 50, 8, 5, 0, 1, 2, 10, 0},     // p 10.6 > 5; t < p, G 10: 5k = 10
        {0, 100, 20, 8, 10, 0, 0, 1, 10, 0},    // p 4.2: one tick per F; p < t: 10k
        {0, 100, 300, 1, 1, 1, 5, 10, 10, 0},   // a narrow font changes nothing above 5t
        // 0..1.2: F = 1, G 1.2: p = 1.766 * height, divided by k and k = 1.
        {0, 1.2, 400, 8, 0.1, 1, 5, 10, 1, 1},  // p 706 / 10 = 70.6 > 5t: a number every 0.1
        {0, 1.2, 40, 8, 0.1, 1, 5, 10, 10, 0},  // p 7.06 < t: a number every 1
        {0, 1.2, 40, 1, 0.1, 1, 5, 10, 1, 1},   // with t = 1: p > 5t
        // -0.5..0.5: F = 0.1, G 5: span 10 F.
        {-0.5, 0.5, 300, 8, 0.01, 1, 5, 10, 10, 1},
    };
    for (const Row& row : rows)
    {
        const kqx::MeterScale s = kqx::ComputeMeterScale(row.lo, row.hi, row.height, row.zeroDot);
        SCOPED_TRACE(testing::Message() << row.lo << ".." << row.hi << " height " << row.height);
        EXPECT_DOUBLE_EQ(row.increment, s.increment);
        EXPECT_EQ(row.thin, s.thinFactor);
        EXPECT_EQ(row.medium, s.mediumFactor);
        EXPECT_EQ(row.thick, s.thickFactor);
        EXPECT_EQ(row.text, s.textFactor);
        EXPECT_EQ(row.precision, s.precision);
    }
}

TEST(MeterAnimation, ClosesFortyPercentPerStepAndEndsExactlyOnTheTarget)
{
    kqx::MeterAnimation a;
    a.target = 10;
    a.Step();
    EXPECT_DOUBLE_EQ(4, a.position);
    a.Step();
    EXPECT_DOUBLE_EQ(6.4, a.position);
    a.Step();
    EXPECT_DOUBLE_EQ(7.84, a.position);
    int steps = 0;
    while (!a.Settle() && steps < 1000)
    {
        a.Step();
        ++steps;
    }
    EXPECT_LT(steps, 100);
    EXPECT_EQ(10, a.position);
    EXPECT_EQ(0, a.step);
}

TEST(MeterAnimation, EndsForATargetOfZeroAndForTargetsThatAreNoNumber)
{
    for (double target : {0.0, NaN, Inf, -Inf})
    {
        kqx::MeterAnimation a;
        a.position = 50;
        a.target = target;
        int steps = 0;
        do
        {
            a.Step();
            ++steps;
        } while (!a.Settle() && steps < 1000);
        EXPECT_LT(steps, 100) << "target " << target;
        if (std::isnan(target))
        {
            EXPECT_TRUE(std::isnan(a.position));
        }
        else
        {
            EXPECT_EQ(target, a.position);
        }
    }
}

TEST(MeterAnimation, AfterANoNumberThePointerJumpsToTheNextTarget)
{
    kqx::MeterAnimation a;
    a.target = NaN;
    a.Step();
    a.Settle();
    a.target = 7;
    a.Step();
    EXPECT_EQ(7, a.position);
    EXPECT_EQ(0, a.step);
    EXPECT_TRUE(a.Settle());
}
}
