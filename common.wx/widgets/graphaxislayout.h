// Where a graph's scales go: a time (or x) scale under the plot, and one value
// scale per curve beside it, the first two curves on the left, the others on
// the right, each headed by its unit. The layout is arithmetic on text sizes
// only, so it is computed and checked without a window.
#pragma once
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>
#include <vector>

namespace kqx
{
struct GraphAxes
{
    static constexpr unsigned CurveCount = 4;

    struct Curve
    {
        bool shown = false;
        double min = 0.0;
        double max = 0.0;
        wxString unit;
    };

    // The x scale: its range and unit as shown (seconds for a time graph).
    bool xShown = false;
    double xMin = 0.0;
    double xMax = 0.0;
    wxString xUnit;
    Curve curves[CurveCount];
    // The plot's grid: the value scales label its lines.
    int gridDivisions = 10;
};

struct GraphAxisLabel
{
    // The curve whose value scale holds the label; XAxis for the x scale.
    static constexpr int XAxis = -1;

    int curve = XAxis;
    wxString text;
    wxRect rect;
    // A label that heads a value scale with its unit.
    bool unit = false;
    // Where the label marks the plot: the x of an x tick, the y of a grid line.
    int mark = 0;
};

struct GraphAxisLayout
{
    using Measure = std::function<wxSize(const wxString&)>;

    // The plot: the client area less 5 pixels on every side and the room of
    // the scales.
    wxRect plot;
    std::vector<GraphAxisLabel> labels;

    static GraphAxisLayout Compute(const wxSize& client, const GraphAxes& axes, const Measure& measure);
    // The plot without scales: the client area less 5 pixels on every side; a
    // side below 10 pixels becomes 0, centred.
    static wxRect PlainPlot(const wxSize& client);
};

// The number of decimals that writes every multiple of the step exactly, when
// two or fewer do; else those that give the step two figures, at most three.
int GraphScaleDecimals(double step);
// The step of the x scale: 1, 2 or 5 times a power of ten, the smallest at
// which at most the count of labels cover the span.
double GraphScaleStep(double span, int count);
}
