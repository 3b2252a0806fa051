#include "parameters/namecellrenderer.h"

void NameCellRenderer::Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int column,
                            bool selected)
{
    wxGridCellRenderer::Draw(grid, attr, dc, rect, row, column, selected);
    SetTextColoursAndFont(grid, attr, dc, selected);
    int horizontal = 0;
    int vertical = 0;
    attr.GetAlignment(&horizontal, &vertical);
    wxRect inner = rect;
    inner.Inflate(-1);
    grid.DrawTextRectangle(dc, Shorten(grid.GetCellValue(row, column), dc, inner.width), inner, horizontal,
                           vertical);
}

wxString NameCellRenderer::Shorten(const wxString& text, const wxDC& dc, int width)
{
    if (dc.GetTextExtent(text).x <= width)
        return text;
    const wxString ellipsis = wxString::FromUTF8("\u2026");
    for (size_t length = text.length(); length > 0; --length)
    {
        wxString start = text.Left(length - 1);
        start.Trim();
        if (dc.GetTextExtent(start + ellipsis).x <= width)
            return start + ellipsis;
    }
    return ellipsis;
}
