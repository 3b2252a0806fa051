// The parameter grid's cell attributes, worked out when a cell is drawn or
// edited: the column's attribute (editor, alignment) completed by the cell's
// read-only state, its own editor (a choice for value tables, a text editor
// for values shown as text) and its font and colours from the cell's
// properties. Only the column attributes are kept.
#pragma once
#include <wx/grid.h>

#include <vector>

class ParameterGrid;

class ParameterGridAttrProvider : public wxGridCellAttrProvider
{
public:
    explicit ParameterGridAttrProvider(ParameterGrid* grid);
    ~ParameterGridAttrProvider() override;

    wxGridCellAttr* GetAttr(int row, int column, wxGridCellAttr::wxAttrKind kind) const override;
    // Takes one reference of the attribute.
    void SetColAttr(wxGridCellAttr* attr, int column) override;
    void ClearColumns();

private:
    ParameterGrid* m_grid;
    std::vector<wxGridCellAttr*> m_columns;
    wxGridCellEditor* m_choiceEditor;
    wxGridCellEditor* m_stringEditor;
};
