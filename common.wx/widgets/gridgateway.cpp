/*
 * Reads and writes a grid cell as plain text through the grid's table; a null grid, a grid without
 * a table or a cell that does not serve strings gives false before anything changes.
 */
#include "common.wx/widgets/gridgateway.h"

#include <wx/grid.h>

namespace kqx
{
GridGateway* GridGateway::Clone() const
{
    // A derived gateway must override this, or its clone falls back to plain text cells.
    return new GridGateway();
}

bool GridGateway::GetCellProperties(int row, int column, wxGrid* grid, kq::PropertyMap& properties, int mode)
{
    wxGridTableBase* table = grid ? grid->GetTable() : nullptr;
    if (table == nullptr || !table->CanGetValueAs(row, column, wxGRID_VALUE_STRING))
        return false;
    return properties.SetValue("value", kq::TypedValue(table->GetValue(row, column)), mode);
}

bool GridGateway::SetCellValue(int row, int column, wxGrid* grid, const kq::TypedValue& value)
{
    wxGridTableBase* table = grid ? grid->GetTable() : nullptr;
    if (table == nullptr || !table->CanSetValueAs(row, column, wxGRID_VALUE_STRING))
        return false;
    table->SetValue(row, column, value.ToString(wxString()));
    return true;
}
}
