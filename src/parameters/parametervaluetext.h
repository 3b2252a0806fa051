// The text of a parameter grid cell from the cell's property map: a value-table
// entry in the column's template, a number with its unit, or the value as text.
#pragma once
#include <wx/string.h>

namespace kq
{
class PropertyMap;
}

// withoutUnit: the number alone, without digit groups (the export's form).
wxString FormatValueText(const kq::PropertyMap& map, bool withoutUnit);
