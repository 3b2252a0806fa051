#pragma once

#include <wx/grid.h>

// Draws a name wider than its cell cut short, ending in an ellipsis, so the
// reader sees that more of it is there.
class NameCellRenderer : public wxGridCellStringRenderer
{
public:
    void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int column,
              bool selected) override;
    wxGridCellRenderer* Clone() const override { return new NameCellRenderer; }
};
