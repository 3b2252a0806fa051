/*
 * Draws frames, grids, symbols, value bars and curves on a device context, and does the rectangle
 * arithmetic around them. Most drawing functions take the current pen or brush as input or put
 * their own in place, and set the old ones back before they return. SaveDCState and RestoreDCState
 * work on a stack of states kept per dc, outside the dc itself. Curves take two steps:
 * RasterizeColumns reduces the points to one run of rows per pixel column, and DrawColumnRuns
 * paints these runs. DrawLine leaves out its end point, which explains the many "+ 1" and "- 1" in
 * the coordinates.
 */
#include "common.wx/widgets/drawing.h"

#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/settings.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace kqx
{
namespace
{
// The factor of the minor subdivisions for a side of that length.
int GridFactor(int side)
{
    // Checked from the largest down: 1200 gives 5, 400 to 999 gives 2, and below 400 the 0 means
    // no minor lines at all.
    if (side >= 2000)
        return 10;
    if (side >= 1000)
        return 5;
    if (side < 400)
        return 0;
    return 2;
}

// The members stand in the order in which SaveDCState lists their values; a change to one must be
// made in the other.
struct SavedDCState
{
    wxPen pen;
    wxBrush brush;
    wxBrush background;
    wxFont font;
    wxColour textForeground;
    wxColour textBackground;
    int backgroundMode;
    wxRasterOperationMode function;
};

// The saved states of each dc, in the order they were saved. GUI thread only.
std::map<const wxDC*, std::vector<SavedDCState>>& SavedStates()
{
    static std::map<const wxDC*, std::vector<SavedDCState>> states;
    return states;
}
}

void DrawRaisedFrame(wxDC& dc, const wxRect& rect, int width)
{
    const wxPen kept = dc.GetPen();
    // The last column and row inside the rectangle, not the first ones outside.
    const int right = rect.x + rect.width - 1;
    const int bottom = rect.y + rect.height - 1;
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT), width + 1));
    dc.DrawLine(rect.x, bottom, rect.x, rect.y);
    dc.DrawLine(rect.x, rect.y, right, rect.y);
    // The shadow comes after the highlight and so wins where the two meet in the corners.
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW), width));
    dc.DrawLine(rect.x, bottom, right, bottom);
    dc.DrawLine(right, bottom, right, rect.y);
    dc.SetPen(kept);
}

void DrawGrid(wxDC& dc, const wxRect& rect, const wxPen& major, const wxPen& minor)
{
    const wxPen kept = dc.GetPen();
    // Both directions share the smaller factor: 1200 by 500 gives min(5, 2) = 2, hence 20 steps a
    // side with every second line major.
    const int m = std::min(GridFactor(rect.height), GridFactor(rect.width));
    const int n = m == 0 ? 10 : 10 * m;
    // The test for 0 also keeps i % m from dividing by zero.
    auto penFor = [&](int i) -> const wxPen& { return m != 0 && i % m != 0 ? minor : major; };
    for (int i = 0; i <= n; ++i)
    {
        // Multiplying before dividing keeps rounding errors from adding up, and i = n lands
        // exactly on the last row.
        const int y = i * (rect.height - 1) / n + rect.y;
        dc.SetPen(penFor(i));
        dc.DrawLine(rect.x, y, rect.x + rect.width - 1, y);
    }
    for (int i = 0; i <= n; ++i)
    {
        const int x = i * (rect.width - 1) / n + rect.x;
        dc.SetPen(penFor(i));
        // The horizontal lines already hold the first and last row, so these lines stay between
        // them. The last column is different: the horizontal lines end just before it, so its line
        // takes the full height, corners included.
        if (i < n)
            dc.DrawLine(x, rect.y + 1, x, rect.y + rect.height - 1);
        else
            dc.DrawLine(x, rect.y, x, rect.y + rect.height);
    }
    dc.SetPen(kept);
}

void DrawGridLines(wxDC& dc, const wxRect& rect, int columns, int rows)
{
    // The count is tested in the loop condition, before the division by it. Four rows in a height
    // of 101 give lines at 0, 25, 50, 75 and 100.
    for (int i = 0; rows > 0 && i <= rows; ++i)
    {
        const int y = i * (rect.height - 1) / rows + rect.y;
        dc.DrawLine(rect.x, y, rect.x + rect.width - 1, y);
    }
    for (int i = 0; columns > 0 && i <= columns; ++i)
    {
        const int x = i * (rect.width - 1) / columns + rect.x;
        dc.DrawLine(x, rect.y, x, rect.y + rect.height - 1);
    }
}

wxPoint DrawGroundSymbol(wxDC& dc, const wxRect& rect)
{
    const int cx = (2 * rect.x + rect.width - 1) / 2;
    // The three bars lie one step apart and the lowest is on the last row: a height of 50 gives a
    // step of 11 and bars at rows 27, 38 and 49.
    const int step = rect.height * 22 / 100;
    const int bar = rect.y + rect.height - 2 * step - 1;
    dc.DrawLine(cx, rect.y, cx, bar);
    dc.DrawLine(rect.x, bar, rect.x + rect.width - 1, bar);
    const int second = (rect.width / 2) * 60 / 100;
    dc.DrawLine(cx - second, bar + step, cx + second + 1, bar + step);
    const int third = (rect.width / 2) * 30 / 100;
    const int bottom = rect.y + rect.height - 1;
    dc.DrawLine(cx - third, bottom, cx + third + 1, bottom);
    return wxPoint(cx, rect.y);
}

void DrawCrossMarker(wxDC& dc, const wxPoint& point)
{
    // Runs from -5 to +5, 11 pixels with the point in the middle; +6 is the end point left out.
    dc.DrawLine(point.x - 5, point.y, point.x + 6, point.y);
    dc.DrawLine(point.x, point.y - 5, point.x, point.y + 6);
}

bool DrawValueBar(wxDC& dc, const wxRect& rect, double length, double offset, const wxColour& marker)
{
    // The caller's brush fills the bar and the caller's pen draws the frame, so both are kept
    // before the frame needs a transparent brush.
    const wxBrush brush = dc.GetBrush();
    const wxPen pen = dc.GetPen();
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(rect);
    bool outsideLeft = false;
    bool outsideRight = false;
    // Deflating by 2 needs more than 4 pixels to leave an inside. For smaller rectangles and a
    // negative length only the frame is drawn and the result is true.
    if (rect.height > 4 && rect.width > 4 && length >= 0)
    {
        const wxRect inner = wxRect(rect).Deflate(2);
        const int d = inner.width - 1;
        // Fractions become pixel offsets from 0 to d. With an inner width of 101, offset 0.25 and
        // length 0.5 give 25 to 75, which is 51 pixels as both ends are drawn.
        int end = static_cast<int>((length + offset) * d);
        int start = static_cast<int>(offset * d);
        // A bar wholly beyond one side has no part to fill and gets only the marker there.
        if (end < 0)
            outsideLeft = true;
        else if (start > d)
            outsideRight = true;
        else
        {
            if (start < 0)
            {
                outsideLeft = true;
                start = 0;
            }
            // Not an "else": a bar longer than the frame can be cut on both sides and gets both
            // markers.
            if (end > d)
            {
                outsideRight = true;
                end = d;
            }
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(brush);
            dc.DrawRectangle(inner.x + start, inner.y, end - start + 1, inner.height);
        }
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(marker));
        if (outsideLeft)
            dc.DrawRectangle(inner.x - 1, inner.y, 2, inner.height);
        if (outsideRight)
            dc.DrawRectangle(inner.x + inner.width, inner.y, 2, inner.height);
    }
    dc.SetBrush(brush);
    dc.SetPen(pen);
    return !outsideLeft && !outsideRight;
}

void DrawFocusRectangle(wxDC& dc, const wxRect& rect)
{
    const wxPen pen = dc.GetPen();
    const wxBrush brush = dc.GetBrush();
    wxPen dotted(*wxBLACK, 1, wxPENSTYLE_DOT);
    dc.SetPen(dotted);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(rect);
    dc.SetPen(pen);
    dc.SetBrush(brush);
}

void DrawDashedFrame(wxDC& dc, const wxRect& rect)
{
    const wxPen pen = dc.GetPen();
    const wxBrush brush = dc.GetBrush();
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(*wxWHITE, 1, wxPENSTYLE_SOLID));
    dc.DrawRectangle(rect);
    wxPen dashed(*wxBLACK, 1, wxPENSTYLE_USER_DASH);
    // The pen keeps a pointer to the dashes, not a copy, so the array must outlive it; static
    // takes care of that. One unit on and two off let the white outline show through.
    static const wxDash dashes[] = {1, 2};
    dashed.SetDashes(2, dashes);
    dc.SetPen(dashed);
    dc.DrawRectangle(rect);
    dc.SetPen(pen);
    dc.SetBrush(brush);
}

int SaveDCState(wxDC& dc)
{
    std::vector<SavedDCState>& states = SavedStates()[&dc];
    states.push_back({dc.GetPen(), dc.GetBrush(), dc.GetBackground(), dc.GetFont(), dc.GetTextForeground(),
                      dc.GetTextBackground(), dc.GetBackgroundMode(), dc.GetLogicalFunction()});
    // The id is the depth of the stack after the push, so the first state has id 1 and 0 is never
    // given out.
    return static_cast<int>(states.size());
}

bool RestoreDCState(wxDC& dc, int id)
{
    auto found = SavedStates().find(&dc);
    if (found == SavedStates().end())
        return false;
    std::vector<SavedDCState>& states = found->second;
    const int count = static_cast<int>(states.size());
    // With three states saved, id 1 gives index 0 and id -1 gives index 2; id 0 becomes -1 and is
    // refused below.
    const int index = id < 0 ? count + id : id - 1;
    if (index < 0 || index >= count)
        return false;
    const SavedDCState& state = states[static_cast<size_t>(index)];
    dc.SetPen(state.pen);
    dc.SetBrush(state.brush);
    dc.SetBackground(state.background);
    dc.SetFont(state.font);
    dc.SetTextForeground(state.textForeground);
    dc.SetTextBackground(state.textBackground);
    dc.SetBackgroundMode(state.backgroundMode);
    dc.SetLogicalFunction(state.function);
    // Only now, since state refers to an element that this drops together with the later ones.
    states.resize(static_cast<size_t>(index));
    // The map is keyed by address, so a dc with nothing left to restore should not keep an entry.
    if (states.empty())
        SavedStates().erase(found);
    return true;
}

wxPen MakePen(const wxColour& colour, int width, wxPenStyle style)
{
    return colour.IsOk() ? wxPen(colour, width, style) : *wxTRANSPARENT_PEN;
}

wxBrush MakeBrush(const wxColour& colour)
{
    return colour.IsOk() ? wxBrush(colour) : *wxTRANSPARENT_BRUSH;
}

void InflateRect(wxRect& rect, int left, int top, int right, int bottom)
{
    rect.x -= left;
    rect.y -= top;
    rect.width += left + right;
    rect.height += top + bottom;
}

void DeflateRect(wxRect& rect, int left, int top, int right, int bottom)
{
    InflateRect(rect, -left, -top, -right, -bottom);
}

wxRect CutRectLeft(wxRect& rect, int amount)
{
    if (amount <= 0 || amount > rect.width)
        return wxRect(rect.GetPosition(), wxSize(0, 0));
    // Taken before the rectangle moves: cutting 30 from x 10, width 100 gives a strip at 10 and
    // leaves x 40, width 70.
    const wxRect strip(rect.x, rect.y, amount, rect.height);
    rect.x += amount;
    rect.width -= amount;
    return strip;
}

wxRect CutRectRight(wxRect& rect, int amount)
{
    if (amount <= 0 || amount > rect.width)
        return wxRect(rect.GetPosition(), wxSize(0, 0));
    // Shrinking first makes x + width the left edge of the strip.
    rect.width -= amount;
    return wxRect(rect.x + rect.width, rect.y, amount, rect.height);
}

wxRect CutRectTop(wxRect& rect, int amount)
{
    if (amount <= 0 || amount > rect.height)
        return wxRect(rect.GetPosition(), wxSize(0, 0));
    const wxRect strip(rect.x, rect.y, rect.width, amount);
    rect.y += amount;
    rect.height -= amount;
    return strip;
}

wxRect CutRectBottom(wxRect& rect, int amount)
{
    if (amount <= 0 || amount > rect.height)
        return wxRect(rect.GetPosition(), wxSize(0, 0));
    rect.height -= amount;
    return wxRect(rect.x, rect.y + rect.height, rect.width, amount);
}

void SplitRectSides(int percent, const wxRect& rect, wxRect& left, wxRect& middle, wxRect& right)
{
    // From 50 percent on the sides take a half each and the middle has no width.
    if (percent >= 50)
    {
        left = wxRect(rect.x, rect.y, rect.width / 2, rect.height);
        middle = wxRect(rect.x + rect.width / 2, rect.y, 0, rect.height);
        right = wxRect(rect.x + rect.width / 2, rect.y, rect.width / 2, rect.height);
        return;
    }
    const int side = percent * rect.width / 100;
    // The middle starts as the whole and the two cuts below shrink it: 20 percent of 200 gives 40,
    // 120 and 40. Without side strips it keeps everything.
    middle = rect;
    if (side <= 0 || rect.width < 3)
    {
        left = wxRect(rect.GetPosition(), wxSize(0, 0));
        right = wxRect(rect.GetPosition(), wxSize(0, 0));
        return;
    }
    left = CutRectLeft(middle, side);
    right = CutRectRight(middle, side);
}

void RasterizeColumns(const wxPoint* points, size_t count, const wxSize& size, std::vector<ColumnRun>& runs)
{
    // Without breaks the curve is one piece.
    static const std::vector<uint32_t> none;
    RasterizeColumns(points, count, size, runs, none);
}

// Every point and step only widens the runs of the columns it touches, so the order of the points
// does not matter for the result and x may run backwards.
void RasterizeColumns(const wxPoint* points, size_t count, const wxSize& size, std::vector<ColumnRun>& runs,
                      const std::vector<uint32_t>& breaks)
{
    runs.assign(size_t(std::max(0, size.x)), ColumnRun());
    // Clips to the visible rows and joins with what the column has. A column holds one run, so 2
    // to 4 and 10 to 12 become 2 to 12.
    const auto widen = [&](int x, int a, int b) {
        if (x < 0 || x >= size.x)
            return;
        const int top = std::max(std::min(a, b), 0);
        const int bottom = std::min(std::max(a, b), size.y - 1);
        // A span wholly above or below ends up reversed: 120 to 130 in a height of 100 gives top
        // 120, bottom 99.
        if (top > bottom)
            return;
        ColumnRun& run = runs[size_t(x)];
        if (run.IsEmpty())
            run = ColumnRun{ top, bottom };
        else
        {
            run.top = std::min(run.top, top);
            run.bottom = std::max(run.bottom, bottom);
        }
    };
    // Rounds halves upwards for negative rows too, where a plain cast would cut towards zero.
    const auto row = [](double y) { return int(std::floor(y + 0.5)); };
    // The loop starts with the second point, so a curve of a single point is drawn here.
    if (count > 0)
        widen(points[0].x, points[0].y, points[0].y);
    auto nextBreak = breaks.begin();
    for (size_t i = 1; i < count; ++i)
    {
        // Both sequences ascend, so one pass is enough; a break at 0 and repeated ones are skipped
        // here.
        while (nextBreak != breaks.end() && *nextBreak < i)
            ++nextBreak;
        if (nextBreak != breaks.end() && *nextBreak == i)
        {
            // Samples are missing before this point: it starts a new piece.
            widen(points[i].x, points[i].y, points[i].y);
            continue;
        }
        wxPoint a = points[i - 1];
        wxPoint b = points[i];
        // The slope below would divide by zero for a vertical step.
        if (a.x == b.x)
        {
            widen(a.x, a.y, b.y);
            continue;
        }
        if (a.x > b.x)
            std::swap(a, b);
        // Each column takes the rows the step passes within half a pixel of its centre.
        const double slope = double(b.y - a.y) / double(b.x - a.x);
        const auto at = [&](double x) { return a.y + slope * (x - a.x); };
        // Only visible columns are visited, however long the step is. From (0, 0) to (2, 8) the
        // slope is 4, and columns 0, 1 and 2 take rows 0 to 2, 2 to 6 and 6 to 8. Limiting x to
        // the step's ends keeps the line from running on past its points.
        for (int x = std::max(a.x, 0); x <= std::min(b.x, size.x - 1); ++x)
            widen(x, row(at(std::max(x - 0.5, double(a.x)))), row(at(std::min(x + 0.5, double(b.x)))));
    }
}

void DrawColumnRuns(wxDC& dc, const std::vector<ColumnRun>& runs, const wxPoint& origin, const wxColour& colour)
{
    // Null for a dc that does not draw through a graphics context; the runs are then drawn as
    // single lines.
    wxGraphicsContext* context = dc.GetGraphicsContext();
    if (!context)
    {
        const wxPen kept = dc.GetPen();
        dc.SetPen(MakePen(colour));
        for (size_t x = 0; x < runs.size(); ++x)
            if (!runs[x].IsEmpty())
                dc.DrawLine(origin.x + int(x), origin.y + runs[x].top, origin.x + int(x),
                            origin.y + runs[x].bottom + 1);
        dc.SetPen(kept);
        return;
    }
    // One fill of pixel-aligned rectangles: the cheapest thing to draw.
    wxGraphicsPath path = context->CreatePath();
    for (size_t x = 0; x < runs.size(); ++x)
        if (!runs[x].IsEmpty())
            path.AddRectangle(origin.x + double(x), origin.y + runs[x].top, 1, runs[x].bottom - runs[x].top + 1);
    // Changed on the context directly, behind the dc, so it has to be kept and set back by hand.
    const wxAntialiasMode antialias = context->GetAntialiasMode();
    context->SetAntialiasMode(wxANTIALIAS_NONE);
    context->SetPen(*wxTRANSPARENT_PEN);
    context->SetBrush(MakeBrush(colour));
    context->FillPath(path);
    // The dc's own drawing goes on with its pen and brush.
    context->SetAntialiasMode(antialias);
    context->SetPen(dc.GetPen());
    context->SetBrush(dc.GetBrush());
}
}
