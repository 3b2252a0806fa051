#include "common.wx/widgets/graphaxislayout.h"

#include "common.wx/values/numbertext.h"

#include <algorithm>
#include <cmath>

namespace kqx
{
namespace
{
// The client area's margin on every side, as the plot without scales has it.
constexpr int Margin = 5;
// Room between a scale's column and its neighbour or the plot.
constexpr int ColumnGap = 6;
// The tick under the plot that an x label marks.
constexpr int TickLength = 3;
// Room between two x labels.
constexpr int XLabelGap = 12;
// Below this the plot keeps the whole area and no scale is drawn.
constexpr int SmallestPlot = 40;

wxString ScaleText(double value, int decimals, const wxString& unit)
{
    wxString text = kq::FormatDoubleFixed(decimals, -1, wxString(), wxString(), wxString(), value);
    if (!unit.empty())
        text << " " << unit;
    return text;
}

bool IsUsableRange(double min, double max)
{
    return std::isfinite(min) && std::isfinite(max) && min != max;
}

// One value scale: its labels at the grid lines from the lowest (0) up.
struct Column
{
    int curve = 0;
    std::vector<int> lines;
    std::vector<wxString> texts;
    wxString unit;
    int width = 0;
};
}

wxRect GraphAxisLayout::PlainPlot(const wxSize& client)
{
    wxRect r(0, 0, client.x, client.y);
    if (r.width >= 2 * Margin)
        r.Deflate(Margin, 0);
    else
    {
        r.x += r.width / 2;
        r.width = 0;
    }
    if (r.height >= 2 * Margin)
        r.Deflate(0, Margin);
    else
    {
        r.y += r.height / 2;
        r.height = 0;
    }
    return r;
}

int GraphScaleDecimals(double step)
{
    step = std::fabs(step);
    if (!std::isfinite(step) || step == 0.0)
        return 0;
    for (int decimals = 0; decimals <= 2; ++decimals)
    {
        const double scaled = step * std::pow(10.0, decimals);
        if (std::fabs(scaled - std::round(scaled)) <= 1e-6 * std::max(1.0, scaled))
            return decimals;
    }
    // A step that no short decimal writes (a range of a drive's own scale):
    // two figures of the step tell the lines apart.
    return std::max(0, std::min(3, 1 - static_cast<int>(std::floor(std::log10(step)))));
}

double GraphScaleStep(double span, int count)
{
    if (!std::isfinite(span) || span <= 0.0)
        return 0.0;
    const double rough = span / std::max(count, 1);
    double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (;;)
    {
        for (const double factor : {1.0, 2.0, 5.0})
        {
            if (factor * power >= rough * (1.0 - 1e-9))
                return factor * power;
        }
        power *= 10.0;
    }
}

GraphAxisLayout GraphAxisLayout::Compute(const wxSize& client, const GraphAxes& axes, const Measure& measure)
{
    GraphAxisLayout layout;
    layout.plot = PlainPlot(client);
    if (layout.plot.width < SmallestPlot || layout.plot.height < SmallestPlot)
        return layout;
    const int n = std::max(axes.gridDivisions, 1);
    const int h = measure("0").GetHeight();

    std::vector<Column> left;
    std::vector<Column> right;
    for (unsigned k = 0; k < GraphAxes::CurveCount; ++k)
    {
        const GraphAxes::Curve& curve = axes.curves[k];
        if (!curve.shown || !IsUsableRange(curve.min, curve.max))
            continue;
        Column column;
        column.curve = static_cast<int>(k);
        column.unit = curve.unit;
        (k < 2 ? left : right).push_back(column);
    }
    const bool xShown = axes.xShown && IsUsableRange(axes.xMin, axes.xMax) && axes.xMax > axes.xMin;
    const bool columns = !left.empty() || !right.empty();
    if (!columns && !xShown)
        return layout;

    // The room above the plot holds the units and half a label of the top
    // grid line; below it, the x labels under their ticks, or half a label of
    // the bottom grid line.
    const int top = columns ? h + h / 2 + 2 : 0;
    const int bottom = xShown ? TickLength + 2 + h : (columns ? h / 2 + 1 : 0);
    const int height = layout.plot.height - top - bottom;
    if (height < SmallestPlot)
        return layout;

    // Every k-th grid line carries a label, so that labels do not touch.
    const double lineSpacing = double(height - 1) / n;
    int every = 1;
    while (every < n && every * lineSpacing < h + 2)
        ++every;
    for (std::vector<Column>* side : {&left, &right})
    {
        for (Column& column : *side)
        {
            const GraphAxes::Curve& curve = axes.curves[column.curve];
            const double step = (curve.max - curve.min) / n;
            const int decimals = GraphScaleDecimals(step * every);
            column.width = measure(column.unit).GetWidth();
            for (int i = 0; i <= n; i += every)
            {
                column.lines.push_back(i);
                column.texts.push_back(ScaleText(curve.min + step * i, decimals, wxString()));
                column.width = std::max(column.width, measure(column.texts.back()).GetWidth());
            }
        }
    }
    int leftRoom = 0;
    for (const Column& column : left)
        leftRoom += column.width + ColumnGap;
    int rightRoom = 0;
    for (const Column& column : right)
        rightRoom += column.width + ColumnGap;
    // The x labels stay within the plot's width (held at its ends), clear of
    // the value scales beside it.
    wxRect plot(layout.plot.x + leftRoom, layout.plot.y + top, layout.plot.width - leftRoom - rightRoom, height);
    if (plot.width < SmallestPlot)
        return layout;

    std::vector<GraphAxisLabel> labels;
    const auto lineY = [&](int i) { return plot.y + (n - i) * (plot.height - 1) / n; };
    for (int side = 0; side < 2; ++side)
    {
        const std::vector<Column>& placed = side == 0 ? left : right;
        // Outward from the plot: the first column of a side is next to it.
        int edge = side == 0 ? plot.x - ColumnGap : plot.GetRight() + 1 + ColumnGap;
        for (const Column& column : placed)
        {
            const int x0 = side == 0 ? edge - column.width : edge;
            const auto place = [&](const wxString& text, int y, int mark, bool unit) {
                const wxSize size = measure(text);
                GraphAxisLabel label;
                label.curve = column.curve;
                label.text = text;
                label.unit = unit;
                label.mark = mark;
                label.rect = wxRect(side == 0 ? x0 + column.width - size.x : x0, y, size.x, size.y);
                labels.push_back(label);
            };
            if (!column.unit.empty())
                place(column.unit, layout.plot.y, plot.y, true);
            for (size_t j = 0; j < column.lines.size(); ++j)
            {
                const int y = lineY(column.lines[j]);
                place(column.texts[j], y - measure(column.texts[j]).GetHeight() / 2, y, false);
            }
            edge = side == 0 ? x0 - ColumnGap : x0 + column.width + ColumnGap;
        }
    }

    if (xShown)
    {
        const double span = axes.xMax - axes.xMin;
        const wxString widest = ScaleText(std::max(std::fabs(axes.xMin), std::fabs(axes.xMax)), 1, axes.xUnit);
        const int count = std::max(1, plot.width / (measure("-" + widest).GetWidth() + XLabelGap));
        const double step = GraphScaleStep(span, count);
        const int decimals = GraphScaleDecimals(step);
        const double first = std::ceil(axes.xMin / step - 1e-9);
        int previousRight = plot.x - XLabelGap;
        for (int j = 0;; ++j)
        {
            const double t = (first + j) * step;
            if (t > axes.xMax + step * 1e-9)
                break;
            const int x = plot.x + static_cast<int>(std::lround((t - axes.xMin) / span * (plot.width - 1)));
            const wxString text = ScaleText(t, decimals, axes.xUnit);
            const wxSize size = measure(text);
            wxRect rect(x - size.x / 2, plot.GetBottom() + 1 + TickLength + 1, size.x, size.y);
            rect.x = std::max(rect.x, plot.x);
            rect.x = std::min(rect.x, plot.GetRight() + 1 - size.x);
            if (rect.x < previousRight + XLabelGap / 2)
                continue;
            previousRight = rect.GetRight();
            GraphAxisLabel label;
            label.text = text;
            label.rect = rect;
            label.mark = x;
            labels.push_back(label);
        }
    }
    layout.plot = plot;
    layout.labels = std::move(labels);
    return layout;
}
}
