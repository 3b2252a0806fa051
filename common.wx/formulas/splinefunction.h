// One piece of a spline table: a parametric cubic between two support points.
#pragma once

namespace kq
{
// The piece runs through P0 = (x0, y0) and P1 = (x1, y1) with the parameter t
// from 0 to h, the chord length; x(t) and y(t) are cubics. x0 and x1 are also
// the range of x the piece answers for.
class SplineFunction
{
public:
    virtual ~SplineFunction() = default;

    // y at x, found by inverting x(t) with Newton's method. NaN when the
    // inversion does not converge (a zero slope, or a piece whose x(t) is not
    // monotone enough to be inverted within the iteration cap).
    virtual double Evaluate(double x) const;

    // The largest number of Newton steps before Evaluate gives up.
    static constexpr int MaxNewtonSteps = 100;

    double x0 = 0.0;
    double y0 = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;
    double endTangentX = 0.0; // dx/dt at P1
    double endTangentY = 0.0; // dy/dt at P1
    double h = 0.0;
    double ax = 0.0, bx = 0.0, cx = 0.0, dx = 0.0;
    double ay = 0.0, by = 0.0, cy = 0.0, dy = 0.0;

protected:
    double XAt(double t) const { return ((ax * t + bx) * t + cx) * t + dx; }
    double YAt(double t) const { return ((ay * t + by) * t + cy) * t + dy; }
};
}
