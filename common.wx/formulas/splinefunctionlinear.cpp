/*
 * Computes a straight piece directly from slope and intercept, without the base class's Newton
 * search or a range check.
 */
#include "common.wx/formulas/splinefunctionlinear.h"

namespace kq
{
SplineFunctionLinear::SplineFunctionLinear(double fromX, double toX, double slope, double intercept)
{
    x0 = fromX;
    x1 = toX;
    cy = slope;
    dy = intercept;
}

double SplineFunctionLinear::Evaluate(double x) const
{
    return cy * x + dy;
}
}
