// A curve of the XY graph. This file is built without the shared precompiled
// header and includes the curve's header first, so that the header is shown
// to bring everything it needs.
#include "common.wx/widgets/xygraphcurve.h"

#include <gtest/gtest.h>

TEST(XYGraphCurve, ANewCurveIsBlackThinOverTheUnitSquareAndKeepsItsNewestPoints)
{
    kqx::XYGraphCurve curve;
    EXPECT_EQ(wxColour(0, 0, 0), curve.colour);
    EXPECT_EQ(1, curve.penWidth);
    EXPECT_EQ(-1.0, curve.xMin);
    EXPECT_EQ(1.0, curve.yMax);
    curve.SetCapacity(2);
    for (const double x : {1.0, 2.0, 3.0})
        curve.Push(x, -x);
    ASSERT_EQ(2u, curve.GetCount());
    EXPECT_EQ(2.0, curve.GetX(0, 0.0));
    EXPECT_EQ(-3.0, curve.GetY(1, 0.0));
}
