/*
 * Answers the toolkit's questions about size, cell text and labels from the parameter grid's own
 * lists. Those lists have to be changed first and SyncRows or SyncColumns called afterwards, since
 * the two compare the current count with the last one announced and send the view the difference.
 */
#include "parameters/parametergridtable.h"

#include "parameters/parametergrid.h"

ParameterGridTable::ParameterGridTable(ParameterGrid* grid) : m_grid(grid) {}

int ParameterGridTable::GetNumberRows()
{
    return static_cast<int>(m_grid->GetRowIds().size());
}

int ParameterGridTable::GetNumberCols()
{
    return static_cast<int>(m_grid->GetColumnRecords().size());
}

wxString ParameterGridTable::GetValue(int row, int column)
{
    return m_grid->GetCellText(row, column);
}

bool ParameterGridTable::IsEmptyCell(int row, int column)
{
    return GetValue(row, column).empty();
}

wxString ParameterGridTable::GetColLabelValue(int column)
{
    const auto& columns = m_grid->GetColumnRecords();
    // A column past the end of the records gets an empty label instead of an invalid access.
    return column >= 0 && column < static_cast<int>(columns.size()) ? columns[column].label : wxString();
}

void ParameterGridTable::SyncRows()
{
    const int rows = GetNumberRows();
    // With 10 rows known and 7 left, the message deletes 3 rows from position 7. An equal count
    // sends nothing, even if the ids differ.
    if (rows < m_knownRows)
    {
        wxGridTableMessage message(this, wxGRIDTABLE_NOTIFY_ROWS_DELETED, rows, m_knownRows - rows);
        m_knownRows = rows;
        GetView()->ProcessTableMessage(message);
    }
    else if (rows > m_knownRows)
    {
        wxGridTableMessage message(this, wxGRIDTABLE_NOTIFY_ROWS_APPENDED, rows - m_knownRows);
        m_knownRows = rows;
        GetView()->ProcessTableMessage(message);
    }
}

void ParameterGridTable::SyncColumns()
{
    const int columns = GetNumberCols();
    if (columns < m_knownColumns)
    {
        wxGridTableMessage message(this, wxGRIDTABLE_NOTIFY_COLS_DELETED, columns, m_knownColumns - columns);
        m_knownColumns = columns;
        GetView()->ProcessTableMessage(message);
    }
    else if (columns > m_knownColumns)
    {
        wxGridTableMessage message(this, wxGRIDTABLE_NOTIFY_COLS_APPENDED, columns - m_knownColumns);
        m_knownColumns = columns;
        GetView()->ProcessTableMessage(message);
    }
}
