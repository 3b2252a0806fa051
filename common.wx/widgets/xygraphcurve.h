// One curve of the XY graph: a bounded history of (x, y) points with its
// colour, pen width and the value ranges that map onto the plot.
#pragma once
#include "common.wx/scope/xypairarray.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>

namespace kqx
{
class XYGraphCurve : public XYPairArray
{
public:
    wxColour colour = *wxBLACK;
    int penWidth = 1;
    double xMin = -1.0;
    double xMax = 1.0;
    double yMin = -1.0;
    double yMax = 1.0;
};
}
