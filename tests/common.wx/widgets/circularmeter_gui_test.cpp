/*
 * Checks how the meter rounds its limits to a scale and how its pointer follows a new value. Both
 * numbers live in the meter's settings: "display value" is the text and changes at once, while
 * "value" is the pointer's position and approaches it tick by tick. One test calls AnimationTick
 * itself to see exact steps; the timer tests run the event loop until the animation ends.
 */
#include <gtest/gtest.h>

#include "common.wx/widgets/circularmeter.h"
#include "support/guiwait.h"

#include <wx/frame.h>

#include <limits>

namespace
{
struct Meter
{
    explicit Meter(double lo = 0, double hi = 100)
    {
        frame = new wxFrame(nullptr, wxID_ANY, "meter", wxPoint(0, 0), wxSize(300, 300));
        kq::PropertyMap s;
        s.SetDouble("limit_lo", lo);
        s.SetDouble("limit_hi", hi);
        meter = new kqx::CircularMeter(s, frame, wxID_ANY, wxPoint(0, 0), wxSize(200, 200));
    }
    ~Meter() { frame->Destroy(); }
    // The fallback -1 tells a missing entry from a real 0.
    double Shown() const { return meter->GetSettings().GetDouble("display value", -1); }
    double Pointer() const { return meter->GetSettings().GetDouble("value", -1); }

    wxFrame* frame;
    kqx::CircularMeter* meter;
};

// The ends are rounded outwards: 0 to 75 becomes 0 to 80, and -50 to 100 becomes -100 to 100.
TEST(CircularMeter, DerivesItsScaleFromTheLimits)
{
    Meter m(0, 75);
    EXPECT_DOUBLE_EQ(0, m.meter->GetSettings().GetDouble("start value", -1));
    EXPECT_DOUBLE_EQ(80, m.meter->GetSettings().GetDouble("end value", -1));
    EXPECT_GT(m.meter->GetSettings().GetDouble("marker increment", 0), 0);
    kq::PropertyMap s;
    s.SetDouble("limit_lo", -50);
    s.SetDouble("limit_hi", 100);
    m.meter->SetValue(3);
    m.meter->SetSettings(s);
    EXPECT_DOUBLE_EQ(-100, m.meter->GetSettings().GetDouble("start value", 0));
    EXPECT_DOUBLE_EQ(100, m.meter->GetSettings().GetDouble("end value", 0));
    EXPECT_DOUBLE_EQ(3, m.Shown()) << "new settings without a value keep the shown value";
}

// SetValue already makes the first step, from 0 to 4. Each tick then covers 40 percent of the
// rest: 4 + 0.4 * 6 = 6.4, then 6.4 + 0.4 * 3.6 = 7.84.
TEST(CircularMeter, ThePointerMovesFortyPercentPerTickWhileTheTextShowsTheValueAtOnce)
{
    Meter m;
    m.meter->SetValue(10);
    EXPECT_DOUBLE_EQ(10, m.Shown());
    EXPECT_DOUBLE_EQ(4, m.Pointer());
    EXPECT_TRUE(m.meter->IsAnimating());
    m.meter->AnimationTick();
    EXPECT_DOUBLE_EQ(6.4, m.Pointer());
    m.meter->AnimationTick();
    EXPECT_DOUBLE_EQ(7.84, m.Pointer());
    int ticks = 0;
    // The limit of 200 ticks keeps a pointer that does not arrive from hanging the test.
    while (m.meter->IsAnimating() && ticks++ < 200)
        m.meter->AnimationTick();
    EXPECT_FALSE(m.meter->IsAnimating());
    EXPECT_EQ(10, m.Pointer());
    EXPECT_EQ(10, m.Shown());
}

// The pointer falls over 36, 21.6, 12.96 and so on. An arrival check relative to the target would
// have no tolerance left at 0.
TEST(CircularMeter, TheTimerStopsWhenThePointerArrivesAtZero)
{
    Meter m;
    m.meter->SetValue(60);
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return !m.meter->IsAnimating(); }, 5000));
    m.meter->SetValue(0);
    EXPECT_TRUE(m.meter->IsAnimating());
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return !m.meter->IsAnimating(); }, 5000))
        << "the pointer stands at " << m.meter->GetPointerPosition();
    EXPECT_EQ(0, m.Pointer());
}

// Comparisons with NaN are false, so a check of the distance alone would not end the animation. A
// step from NaN also stays NaN, which is why the next value is taken over directly.
TEST(CircularMeter, TheTimerStopsForATargetThatIsNoNumber)
{
    Meter m;
    m.meter->SetValue(std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return !m.meter->IsAnimating(); }, 2000));
    m.meter->SetValue(20);
    EXPECT_EQ(20, m.Pointer()) << "after a NaN the pointer jumps";
}
}
