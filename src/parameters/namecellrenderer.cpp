/*
 * Draws the cell's background, then its text shortened to the width inside a one-pixel margin.
 */
#include "parameters/namecellrenderer.h"

#include "common.wx/widgets/labelgiveway.h"

void NameCellRenderer::Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int column,
                            bool selected)
{
    // Calls the base of the string renderer on purpose: it paints just the background, while the
    // string renderer would also draw the full text.
    wxGridCellRenderer::Draw(grid, attr, dc, rect, row, column, selected);
    SetTextColoursAndFont(grid, attr, dc, selected);
    int horizontal = 0;
    int vertical = 0;
    attr.GetAlignment(&horizontal, &vertical);
    wxRect inner = rect;
    inner.Inflate(-1);
    grid.DrawTextRectangle(dc, kqx::ShortenToWidth(grid.GetCellValue(row, column), dc, inner.width), inner, horizontal,
                           vertical);
}

