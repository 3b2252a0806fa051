#include "common.wx/widgets/drawing.h"

#include <wx/dc.h>
#include <wx/settings.h>

#include <algorithm>
#include <map>
#include <vector>

namespace kqx
{
namespace
{
// The factor of the minor subdivisions for a side of that length.
int GridFactor(int side)
{
    if (side >= 2000)
        return 10;
    if (side >= 1000)
        return 5;
    if (side < 400)
        return 0;
    return 2;
}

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
    const int right = rect.x + rect.width - 1;
    const int bottom = rect.y + rect.height - 1;
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT), width + 1));
    dc.DrawLine(rect.x, bottom, rect.x, rect.y);
    dc.DrawLine(rect.x, rect.y, right, rect.y);
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW), width));
    dc.DrawLine(rect.x, bottom, right, bottom);
    dc.DrawLine(right, bottom, right, rect.y);
    dc.SetPen(kept);
}

void DrawGrid(wxDC& dc, const wxRect& rect, const wxPen& major, const wxPen& minor)
{
    const wxPen kept = dc.GetPen();
    const int m = std::min(GridFactor(rect.height), GridFactor(rect.width));
    const int n = m == 0 ? 10 : 10 * m;
    auto penFor = [&](int i) -> const wxPen& { return m != 0 && i % m != 0 ? minor : major; };
    for (int i = 0; i <= n; ++i)
    {
        const int y = i * (rect.height - 1) / n + rect.y;
        dc.SetPen(penFor(i));
        dc.DrawLine(rect.x, y, rect.x + rect.width - 1, y);
    }
    for (int i = 0; i <= n; ++i)
    {
        const int x = i * (rect.width - 1) / n + rect.x;
        dc.SetPen(penFor(i));
        if (i < n)
            dc.DrawLine(x, rect.y + 1, x, rect.y + rect.height - 1);
        else
            dc.DrawLine(x, rect.y, x, rect.y + rect.height);
    }
    dc.SetPen(kept);
}

void DrawGridLines(wxDC& dc, const wxRect& rect, int columns, int rows)
{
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
    dc.DrawLine(point.x - 5, point.y, point.x + 6, point.y);
    dc.DrawLine(point.x, point.y - 5, point.x, point.y + 6);
}

bool DrawValueBar(wxDC& dc, const wxRect& rect, double length, double offset, const wxColour& marker)
{
    const wxBrush brush = dc.GetBrush();
    const wxPen pen = dc.GetPen();
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(rect);
    bool outsideLeft = false;
    bool outsideRight = false;
    if (rect.height > 4 && rect.width > 4 && length >= 0)
    {
        const wxRect inner = wxRect(rect).Deflate(2);
        const int d = inner.width - 1;
        int end = static_cast<int>((length + offset) * d);
        int start = static_cast<int>(offset * d);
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
    return static_cast<int>(states.size());
}

bool RestoreDCState(wxDC& dc, int id)
{
    auto found = SavedStates().find(&dc);
    if (found == SavedStates().end())
        return false;
    std::vector<SavedDCState>& states = found->second;
    const int count = static_cast<int>(states.size());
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
    states.resize(static_cast<size_t>(index));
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
    const wxRect strip(rect.x, rect.y, amount, rect.height);
    rect.x += amount;
    rect.width -= amount;
    return strip;
}

wxRect CutRectRight(wxRect& rect, int amount)
{
    if (amount <= 0 || amount > rect.width)
        return wxRect(rect.GetPosition(), wxSize(0, 0));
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
    if (percent >= 50)
    {
        left = wxRect(rect.x, rect.y, rect.width / 2, rect.height);
        middle = wxRect(rect.x + rect.width / 2, rect.y, 0, rect.height);
        right = wxRect(rect.x + rect.width / 2, rect.y, rect.width / 2, rect.height);
        return;
    }
    const int side = percent * rect.width / 100;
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

void CollapsePixelColumns(const wxPoint* points, size_t count, std::vector<wxPoint>& collapsed)
{
    collapsed.clear();
    size_t start = 0;
    while (start < count)
    {
        size_t end = start + 1;
        size_t low = start;
        size_t high = start;
        for (; end < count && points[end].x == points[start].x; ++end)
        {
            if (points[end].y < points[low].y)
                low = end;
            if (points[end].y > points[high].y)
                high = end;
        }
        // The run's points in their own order, each once.
        size_t keep[] = { start, std::min(low, high), std::max(low, high), end - 1 };
        for (size_t k = 0; k < 4; ++k)
            if (k == 0 || keep[k] != keep[k - 1])
                collapsed.push_back(points[keep[k]]);
        start = end;
    }
}
}
