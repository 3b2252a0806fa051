// Drawing helpers for device contexts and rectangle arithmetic shared by the
// self-drawn controls. Colours as 0xAARRGGBB numbers are in values/kqxcolour.h.
#pragma once
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/pen.h>
#include <wx/brush.h>

#include <cstddef>
#include <cstdint>
#include <vector>

class wxDC;

namespace kqx
{
// A raised 3D frame of line width n on the rectangle's edges.
void DrawRaisedFrame(wxDC& dc, const wxRect& rect, int width);
// A measurement grid: a major line at every tenth of each side, minor lines
// subdividing the tenths by the smaller side's size.
void DrawGrid(wxDC& dc, const wxRect& rect, const wxPen& major, const wxPen& minor);
// columns + 1 and rows + 1 evenly spaced lines with the current pen; 0 draws none.
void DrawGridLines(wxDC& dc, const wxRect& rect, int columns, int rows);
// A ground symbol filling the rectangle; the point where a wire attaches.
wxPoint DrawGroundSymbol(wxDC& dc, const wxRect& rect);
// A small "+" centred on the point.
void DrawCrossMarker(wxDC& dc, const wxPoint& point);
// A framed bar showing the part [offset, offset + length] of the whole (as
// fractions), with a marker in the colour at a side where it leaves the frame;
// true when the bar lies inside its frame.
bool DrawValueBar(wxDC& dc, const wxRect& rect, double length, double offset, const wxColour& marker);
// The dotted focus rectangle.
void DrawFocusRectangle(wxDC& dc, const wxRect& rect);
// The outline drawn white and then dotted black over it.
void DrawDashedFrame(wxDC& dc, const wxRect& rect);

// Keeps the drawing state of the dc (pen, brush, font, colours, background
// mode, logical function); the id for RestoreDCState.
int SaveDCState(wxDC& dc);
// Restores the state of that id (a negative id counts back from the latest)
// and forgets it and every later one; false when there is no such state.
bool RestoreDCState(wxDC& dc, int id);

// A pen or solid brush of the colour; the transparent one for an invalid colour.
wxPen MakePen(const wxColour& colour, int width = 1, wxPenStyle style = wxPENSTYLE_SOLID);
wxBrush MakeBrush(const wxColour& colour);

// x -= left, y -= top, width += left + right, height += top + bottom.
void InflateRect(wxRect& rect, int left, int top, int right, int bottom);
void DeflateRect(wxRect& rect, int left, int top, int right, int bottom);
// The strip of that width (height) cut off the side; the rectangle keeps the
// rest. An amount of 0 or less, or more than the side, cuts nothing and gives
// an empty rectangle at the rectangle's position.
wxRect CutRectLeft(wxRect& rect, int amount);
wxRect CutRectRight(wxRect& rect, int amount);
wxRect CutRectTop(wxRect& rect, int amount);
wxRect CutRectBottom(wxRect& rect, int amount);
// Two side strips of percent of the width each and the middle between them.
void SplitRectSides(int percent, const wxRect& rect, wxRect& left, wxRect& middle, wxRect& right);

// A pixel column's part of a curve: the rows from top to bottom, both drawn;
// none while top lies below bottom.
struct ColumnRun
{
    int top = 1;
    int bottom = 0;
    bool IsEmpty() const { return top > bottom; }
};
// The pixels of a polyline one pixel wide through the points, within the
// columns 0 ... size.x - 1 and the rows 0 ... size.y - 1, as one run a
// column: the column's own points and the steps to the neighbouring columns'
// points, split halfway between the columns. A curve of hundreds of
// thousands of samples becomes one vertical line a column.
void RasterizeColumns(const wxPoint* points, size_t count, const wxSize& size, std::vector<ColumnRun>& runs);
// The same with the curve broken before the points at the positions in
// breaks (ascending): no step joins such a point to the one before it.
void RasterizeColumns(const wxPoint* points, size_t count, const wxSize& size, std::vector<ColumnRun>& runs,
                      const std::vector<uint32_t>& breaks);
// The runs of column 0 at origin.x onwards, in the colour, without anti-aliasing.
void DrawColumnRuns(wxDC& dc, const std::vector<ColumnRun>& runs, const wxPoint& origin, const wxColour& colour);
}
