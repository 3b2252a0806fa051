// The arithmetic of the circular instruments, apart from any window: where a
// value stands on the dial, which ticks and numbers a scale has, where the
// pointer may go, how a meter derives its scale from two limits and how its
// pointer moves toward a new value.
#pragma once
#include <wx/gdicmn.h>

#include <cstdint>
#include <vector>

namespace kqx
{
// x > 0: the integer part of x + 0.5, otherwise that of x - 0.5. Only for
// values inside the int range.
int RoundHalfAwayFromZero(double x);

// Degrees to radians with the dial's own factor.
double GaugeDegreesToRadians(double degrees);
// The angle (radians) of v on a scale from sv to ev that runs from the start
// angle sa to the end angle ea (radians): 0 points up, positive turns clockwise.
double GaugeAngle(double v, double sv, double ev, double sa, double ea);
// The pixel at radius r and angle theta around (cx, cy), rounded; the rounding
// offsets (pixel minus exact point) when asked for.
wxPoint GaugePoint(double cx, double cy, double r, double theta, double* ox = nullptr, double* oy = nullptr);
// r = (window width / 2) - 1.
int GaugeRadius(int windowWidth);

// A scale is drawn when both ends are finite and the end lies above the start.
bool IsGaugeScaleValid(double sv, double ev);
// The pointer stands on finite values only; it may travel 2 % of the span
// beyond either end of the scale and no further.
bool IsGaugePointerShown(double value);
double ClampGaugePointer(double value, double sv, double ev);

// Whether a text's rectangle on a dial of radius r lies where nothing moving
// can cross it: inside the disc, outside the centre disc and its ring (radius
// hub), and clear of the pointer (length and width in pixels) at every angle
// it can take between sa and ea (radians) and the 2 % it may travel beyond.
struct GaugePointerSweep
{
    int r = 0;
    double length = 0;
    int width = 0;
    double hub = 0;
    double sa = 0;
    double ea = 0;
};
bool IsGaugeTextClear(const wxRect& text, const GaugePointerSweep& sweep);

enum class GaugeTick
{
    None,
    Thin,
    Medium,
    Thick
};

struct GaugeScaleRules
{
    uint32_t thickFactor = 10;
    uint32_t mediumFactor = 5;
    uint32_t thinFactor = 1;
    uint32_t textFactor = 10;
    // Tick lengths in pixels.
    double thickLength = 0;
    double mediumLength = 0;
    double thinLength = 0;
};

struct GaugeMark
{
    double value;
    GaugeTick kind;
    bool number;
};

// The tick index of v: counted from the value 0 in steps of inc, with a
// thousandth of inc against the rounding of repeated additions.
uint32_t GaugeTickIndex(double v, double inc);
// Thick, else medium, else thin by the first factor that divides n (0: none).
GaugeTick ClassifyGaugeTick(uint32_t n, const GaugeScaleRules& rules);
// The number at a tick: "0" within inc / 1000 of zero.
bool IsGaugeZero(double v, double inc);
// The marks of a scale from sv to ev in steps of |inc|: ticks of a kind
// longer than the scale radius are left out (and so is their number); thin
// ticks only from a radius of 50 on. A zero step or an invalid scale gives no
// marks; a scale of more than GaugeMaxSteps steps is not drawn either.
constexpr uint32_t GaugeMaxSteps = 10000;
void PlanGaugeScale(double sv, double ev, double inc, int radius, double scaleRadius, GaugeScaleRules rules,
                    std::vector<GaugeMark>& marks);

// The scale a meter derives from its limits and its height.
struct MeterScale
{
    double start = 0;
    double end = 0;
    // Zero when the limits give no scale; the rest is then not set.
    double increment = 0;
    int32_t thinFactor = 0;
    int32_t mediumFactor = 0;
    uint32_t thickFactor = 0;
    uint32_t textFactor = 0;
    int32_t precision = 0;
};
// lo, hi: "limit_lo" and "limit_hi"; height in pixels; zeroDotWidth the width of "0." in the font.
MeterScale ComputeMeterScale(double lo, double hi, int height, int zeroDotWidth);

// The meter's pointer on its way to the target: each step closes 40 % of the
// distance. The animation ends when the pointer has arrived: also for a
// target of zero, and at once for a target that is not a finite number.
struct MeterAnimation
{
    double target = 0;
    double position = 0;
    double step = 0;

    void Step();
    // True when the pointer is close enough to stop: then it stands exactly on the target.
    bool Settle();
};
}
