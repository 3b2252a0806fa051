// The road between a grid cell and its popup editor: the editor asks the
// gateway for the cell's settings (value, limits, unit, help text, choices) as
// a property map and writes the edited value back through it. The base works
// on the plain text of a cell; the parameter grid derives its own gateway.
#pragma once
#include "common.wx/parameters/propertymap.h"
#include "common.wx/values/typedvalue.h"

class wxGrid;

namespace kqx
{
class GridGateway
{
public:
    virtual ~GridGateway() = default;
    // A new gateway of the same class, owned by the caller.
    virtual GridGateway* Clone() const;
    // Puts the cell's text as the string "value" into the map with the given
    // set mode; false when the grid has no table, the table does not serve the
    // cell as a string, or the map refused the value.
    virtual bool GetCellProperties(int row, int col, wxGrid* grid, kq::PropertyMap& properties, int setMode);
    // Writes the value's text into the cell; false when the grid has no table or
    // the table does not take the cell as a string.
    virtual bool SetCellValue(int row, int col, wxGrid* grid, const kq::TypedValue& value);

    // The names under which the grid cell editors know the two operations.
    bool ReadCell(int row, int col, wxGrid* grid, kq::PropertyMap& properties, int setMode)
    {
        return GetCellProperties(row, col, grid, properties, setMode);
    }
    bool WriteCell(int row, int col, wxGrid* grid, const kq::TypedValue& value)
    {
        return SetCellValue(row, col, grid, value);
    }
};
}
