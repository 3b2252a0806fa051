// The setpoint arithmetic: slider positions and values both ways with the
// dead zone, rounding and clamping, and the keyboard's steps.
#include <gtest/gtest.h>

#include "control/setpointscale.h"

namespace
{
using Key = SetpointScale::Key;
// The four limits run from the largest negative value over the smallest negative and the smallest
// positive one to the largest positive one. Here both smallest values are 0, so there is no gap
// around zero.
const SetpointScale::Limits Plain{-100.0, 0.0, 0.0, 100.0};
// Between -10 and 10 only 0 itself is a setpoint here.
const SetpointScale::Limits WithMinimums{-100.0, -10.0, 10.0, 100.0};

TEST(SetpointScaleTest, DeadZoneIsAboutTenPixelsEachSide)
{
    // Positions run from -10000 to 10000, so ten pixels are 200000 / width, cut down to a whole
    // number: 200000 / 300 gives 666. A width of zero or less gives no dead zone.
    struct Case
    {
        int width;
        int deadZone;
    } cases[] = {{200, 1000}, {300, 666}, {1000, 200}, {0, 0}, {-5, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(SetpointScale::DeadZone(c.width), c.deadZone) << c.width;
}

TEST(SetpointScaleTest, ValueAndPositionBothWays)
{
    // Each side's values are spread over what the dead zone leaves of that half. In Plain, 50 with
    // a dead zone of 1000 lands at 1000 + 0.5 * 9000 = 5500; in WithMinimums, 55 without one lands
    // at (55 - 10) / 90 * 10000 = 5000.
    struct Case
    {
        SetpointScale::Limits limits;
        int deadZone;
        double value;
        int position;
    } cases[] = {
        {Plain, 0, 50.0, 5000},         {Plain, 0, -50.0, -5000},     {Plain, 1000, 100.0, 10000},
        {Plain, 1000, -100.0, -10000},  {Plain, 1000, 50.0, 5500},    {Plain, 1000, -50.0, -5500},
        {WithMinimums, 0, 55.0, 5000},  {WithMinimums, 0, -55.0, -5000},
        {WithMinimums, 1000, 10.0, 0},  {WithMinimums, 1000, 100.0, 10000},
    };
    for (const Case& c : cases)
    {
        const SetpointScale scale(c.limits);
        EXPECT_EQ(scale.ValueToPosition(c.value, c.deadZone), c.position) << c.value;
        // The centre has no way back: the smallest value 10 goes to position 0, but position 0
        // reads as the value 0.
        if (c.position != 0)
        {
            EXPECT_NEAR(scale.PositionToValue(c.position, c.deadZone), c.value, 1e-9) << c.position;
        }
    }
}

TEST(SetpointScaleTest, CentreStandsForTheSmallestValuesAndTheDeadZone)
{
    const SetpointScale scale(WithMinimums);
    EXPECT_EQ(scale.ValueToPosition(5.0, 1000), 0);
    EXPECT_EQ(scale.ValueToPosition(-5.0, 1000), 0);
    // 999 is still inside the dead zone; its edge at 1000 already gives the smallest value.
    for (int p : {-999, 0, 999})
        EXPECT_EQ(scale.PositionToValue(p, 1000), 0.0) << p;
    EXPECT_NEAR(scale.PositionToValue(1000, 1000), 10.0, 1e-9);
    EXPECT_NEAR(scale.PositionToValue(-1000, 1000), -10.0, 1e-9);
}

TEST(SetpointScaleTest, InvalidLimitsKeepTheSliderCentred)
{
    // In turn: a negative limit above zero, a smallest negative value above zero, a smallest
    // positive value above the largest, and a largest positive value below zero.
    const SetpointScale::Limits invalid[] = {{10.0, 0.0, 0.0, 100.0}, {-100.0, 5.0, 0.0, 100.0},
                                             {-100.0, 0.0, 200.0, 100.0}, {-100.0, 0.0, 0.0, -200.0}};
    for (const auto& limits : invalid)
    {
        const SetpointScale scale(limits);
        EXPECT_FALSE(scale.IsValid());
        EXPECT_EQ(scale.ValueToPosition(50.0, 0), 0);
        EXPECT_EQ(scale.PositionToValue(5000, 0), 0.0);
    }
    // No negative range: everything left of the centre is 0.
    const SetpointScale positiveOnly({0.0, 0.0, 0.0, 100.0});
    EXPECT_EQ(positiveOnly.PositionToValue(-10000, 1000), 0.0);
    EXPECT_EQ(positiveOnly.PositionToValue(-5000, 1000), 0.0);
}

TEST(SetpointScaleTest, RoundsToOneDecimalAndClamps)
{
    // A value short of the smallest one is lifted to it on its own side, 3 to 10 and -3 to -10,
    // while 0 stays 0.
    struct Case
    {
        SetpointScale::Limits limits;
        double typed;
        double written;
    } cases[] = {
        {Plain, 42.46, 42.5},         {Plain, 0.04, 0.0},          {Plain, -0.04, 0.0},
        {Plain, 150.0, 100.0},        {Plain, -150.0, -100.0},     {Plain, -42.46, -42.5},
        {WithMinimums, 3.0, 10.0},    {WithMinimums, -3.0, -10.0}, {WithMinimums, 0.0, 0.0},
        {WithMinimums, 55.55, 55.6},
    };
    // This comparison takes 0.0 and -0.0 as equal, so the sign of the zero that -0.04 rounds to is
    // left open.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(SetpointScale(c.limits).RoundAndClamp(c.typed), c.written) << c.typed;
}

TEST(SetpointScaleTest, KeysStepWithoutJumpingOverZeroOrTheSmallestValues)
{
    // The step depends on the modifiers alone: 30 to 29.5 without any, 20 to 22.5 with Ctrl, -50
    // to -40 with Shift. A step that would enter the gap stops at its edge, so -15 goes to -10 and
    // not to -5. Half takes half the limit on the side of the current value.
    struct Case
    {
        Key key;
        bool shift, ctrl;
        double current;
        double target;
    } cases[] = {
        {Key::Right, false, false, 0.0, 10.0},    {Key::Left, false, false, 0.0, -10.0},
        {Key::Left, false, false, 10.0, 0.0},     {Key::Right, false, false, -10.0, 0.0},
        {Key::PageUp, true, false, -50.0, -40.0}, {Key::PageUp, true, false, -15.0, -10.0},
        {Key::PageDown, true, false, 15.0, 10.0}, {Key::Up, false, true, 20.0, 22.5},
        {Key::PageUp, true, true, 90.0, 100.0},   {Key::PageDown, true, true, -90.0, -100.0},
        {Key::Down, false, false, 30.0, 29.5},    {Key::Half, false, false, -20.0, -50.0},
        {Key::Half, false, false, 20.0, 50.0},    {Key::End, false, false, 3.0, 100.0},
        {Key::Home, false, false, 3.0, -100.0},   {Key::Zero, false, false, 33.0, 0.0},
    };
    const SetpointScale scale(WithMinimums);
    for (const Case& c : cases)
    {
        // A start value outside the limits shows up a call that returns true without writing the
        // target.
        double target = 999.0;
        ASSERT_TRUE(scale.KeyTarget(c.key, c.current, SetpointScale::KeyStep(c.shift, c.ctrl), target));
        EXPECT_DOUBLE_EQ(target, c.target) << static_cast<int>(c.key) << " from " << c.current;
    }
    double untouched = 7.0;
    EXPECT_FALSE(scale.KeyTarget(Key::Other, 1.0, 1.0, untouched));
    EXPECT_EQ(untouched, 7.0);
}

TEST(SetpointScaleTest, StepsCrossZeroWithoutSmallestValues)
{
    const SetpointScale scale(Plain);
    // -0.5 + 1 would be 0.5, but a step that would change the sign stops at 0 first; the next one
    // leaves it.
    EXPECT_DOUBLE_EQ(scale.StepUp(-0.5, 1.0), 0.0);
    EXPECT_DOUBLE_EQ(scale.StepUp(0.0, 1.0), 1.0);
    EXPECT_DOUBLE_EQ(scale.StepDown(0.0, 1.0), -1.0);
    EXPECT_DOUBLE_EQ(scale.StepDown(0.5, 1.0), 0.0);
}
}
