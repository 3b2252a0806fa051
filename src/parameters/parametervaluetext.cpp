/*
 * Builds a cell's text by trying three forms in order: value-table entry, number, plain text. The
 * first one whose condition holds is used, so a cell with a value table never shows a unit, and
 * withoutUnit has an effect on numbers only.
 */
#include "parameters/parametervaluetext.h"

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/parameters/propertymap.h"
#include "common.wx/text/valuetable.h"
#include "common.wx/values/numbertext.h"

wxString FormatValueText(const kq::PropertyMap& map, bool withoutUnit)
{
    using namespace kqx::ParamKey;
    if (map.Has(kqx::ParamKey::ValueTable) && map.Has(Value))
    {
        ::ValueTable table(map.GetString(kqx::ParamKey::ValueTable, wxString()));
        const int32_t number = map.GetLong(Value, 0);
        // A number the table does not know gets an empty text, so that FormatEntry finds an entry
        // for it. The table is local; the cell's map stays as it is.
        if (!table.Has(number))
            table.SetText(number, wxString());
        return table.FormatEntry(number, map.GetString(ValueTableGenerateTemplate, wxString()));
    }
    const uint32_t type = map.GetTypeCode(Value);
    if (type == kq::TvDouble || type == kq::TvLong || type == kq::TvULong)
    {
        const double value = map.GetDouble(Value, 0.0);
        const int precision = map.GetLong(Prec, -1);
        if (withoutUnit)
            return kq::FormatDoubleWithUnit(wxString(), precision, -1, wxString(), wxString(), wxString(), value);
        // A unit that starts with a digit gets its brackets from the number
        // formatter itself; every other one gets them here.
        const wxString unit = map.GetString(Unit, wxString());
        // For the unit "V" the formatter is given " [" and "]" to put around it, for "10V" only a
        // blank.
        const bool bracketed = kq::IsDigitAt(unit, 0);
        return kq::FormatDoubleWithUnit(unit, precision, -1, " ", bracketed ? " " : " [", bracketed ? "" : "]", value);
    }
    return map.GetText(Value, wxString());
}
