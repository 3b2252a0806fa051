// A straight piece of a spline table: y = slope x + intercept over [x0, x1].
#pragma once
#include "common.wx/formulas/splinefunction.h"

namespace kq
{
// Uses x0 and x1 as the ends of its x range (either may be -DBL_MAX or
// DBL_MAX for an open end), cy as the slope and dy as the intercept.
class SplineFunctionLinear : public SplineFunction
{
public:
    SplineFunctionLinear(double fromX, double toX, double slope, double intercept);
    double Evaluate(double x) const override;
};
}
