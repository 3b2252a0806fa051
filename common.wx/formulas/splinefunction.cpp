#include "common.wx/formulas/splinefunction.h"

#include <cmath>
#include <limits>

namespace kq
{
namespace
{
// True when a and b lie on different sides of zero, or either is zero.
bool ChangesSign(double a, double b)
{
    return (a <= 0.0 && b >= 0.0) || (a >= 0.0 && b <= 0.0);
}
}

double SplineFunction::Evaluate(double x) const
{
    const double delta = 1e-6 * h;
    double t = h / 2.0;
    for (int step = 0; step < MaxNewtonSteps; ++step)
    {
        const double slope = (3.0 * ax * t + 2.0 * bx) * t + cx;
        t -= (XAt(t) - x) / slope;
        if (!std::isfinite(t))
            break;
        if (ChangesSign(XAt(t - delta) - x, XAt(t + delta) - x))
            return YAt(t);
    }
    return std::numeric_limits<double>::quiet_NaN();
}
}
