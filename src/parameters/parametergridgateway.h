// The road between the popup cell editors and a parameter grid: an editor
// reads the cell's property map from the grid and writes its edited value
// through the grid's write. Grids of another class are refused.
#pragma once
#include "common.wx/widgets/gridgateway.h"

class ParameterGridGateway : public kqx::GridGateway
{
public:
    kqx::GridGateway* Clone() const override;
    bool GetCellProperties(int row, int column, wxGrid* grid, kq::PropertyMap& properties, int setMode) override;
    bool SetCellValue(int row, int column, wxGrid* grid, const kq::TypedValue& value) override;
};
