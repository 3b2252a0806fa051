// The parameter grid's data as the toolkit's grid sees it: a view over the
// grid's row ids and column records whose cell texts are read from the
// document when asked. Nothing is stored per cell.
#pragma once
#include <wx/grid.h>

class ParameterGrid;

class ParameterGridTable : public wxGridTableBase
{
public:
    explicit ParameterGridTable(ParameterGrid* grid);

    int GetNumberRows() override;
    int GetNumberCols() override;
    wxString GetValue(int row, int column) override;
    // Edited values reach the document through the grid's gateway, never here.
    void SetValue(int, int, const wxString&) override {}
    bool IsEmptyCell(int row, int column) override;
    wxString GetColLabelValue(int column) override;
    wxString GetRowLabelValue(int) override { return wxString(); }

    // Tells the grid that the number of rows (columns) changed from the count it knew.
    void SyncRows();
    void SyncColumns();

private:
    ParameterGrid* m_grid;
    int m_knownRows = 0;
    int m_knownColumns = 0;
};
