/*
 * Hands a popup editor's reads and writes on to the parameter grid behind the plain wxGrid
 * pointer, and answers false when the pointer is of another class.
 */
#include "parameters/parametergridgateway.h"

#include "parameters/parametergrid.h"

kqx::GridGateway* ParameterGridGateway::Clone() const
{
    return new ParameterGridGateway;
}

bool ParameterGridGateway::GetCellProperties(int row, int column, wxGrid* grid, kq::PropertyMap& properties, int)
{
    auto* parameterGrid = wxDynamicCast(grid, ParameterGrid);
    return parameterGrid && parameterGrid->GetCellProperties(row, column, properties);
}

bool ParameterGridGateway::SetCellValue(int row, int column, wxGrid* grid, const kq::TypedValue& value)
{
    auto* parameterGrid = wxDynamicCast(grid, ParameterGrid);
    return parameterGrid && parameterGrid->WriteCellValue(row, column, value);
}

kqx::GridGateway* GetParameterGridGateway()
{
    // Built on first use and kept until the program ends; callers must not delete it.
    static ParameterGridGateway gateway;
    return &gateway;
}
