#include "common.wx/widgets/gridgateway.h"

#include <wx/grid.h>

namespace kqx
{
namespace
{
wxGridTableBase* TextTable(int row, int col, wxGrid* grid, bool write)
{
    wxGridTableBase* table = grid ? grid->GetTable() : nullptr;
    if (!table)
        return nullptr;
    const wxString type = kq::TypedValue::TypeName(kq::TvString);
    const bool served = write ? table->CanSetValueAs(row, col, type) : table->CanGetValueAs(row, col, type);
    return served ? table : nullptr;
}
}

GridGateway* GridGateway::Clone() const
{
    return new GridGateway;
}

bool GridGateway::GetCellProperties(int row, int col, wxGrid* grid, kq::PropertyMap& properties, int setMode)
{
    wxGridTableBase* table = TextTable(row, col, grid, false);
    return table && properties.SetValue("value", kq::TypedValue(table->GetValue(row, col)), setMode);
}

bool GridGateway::SetCellValue(int row, int col, wxGrid* grid, const kq::TypedValue& value)
{
    wxGridTableBase* table = TextTable(row, col, grid, true);
    if (!table)
        return false;
    table->SetValue(row, col, value.ToString(wxString()));
    return true;
}
}
