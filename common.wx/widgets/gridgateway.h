// The interface through which the grid's popup cell editors read the settings
// of the cell being edited and write the edited value back. The base works on
// the plain text of a grid cell; a grid with richer cells derives its own.
#pragma once
#include "common.wx/parameters/propertymap.h"

class wxGrid;

namespace kqx
{
class GridGateway
{
public:
    virtual ~GridGateway() = default;
    // A new gateway of the same class, owned by the caller.
    virtual GridGateway* Clone() const;
    // The cell's text as the string "value", set with the mode; false without
    // a table or when the table does not serve the cell as text.
    virtual bool GetCellProperties(int row, int column, wxGrid* grid, kq::PropertyMap& properties, int mode);
    // The value's text into the cell; false as above.
    virtual bool SetCellValue(int row, int column, wxGrid* grid, const kq::TypedValue& value);
};
}
