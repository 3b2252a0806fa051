// How a component shows its values, read from its settings: decimals, width
// and NaN text of doubles, digit grouping, the unit with the texts around it,
// hexadecimal integers and the time format. The circular gauges format their
// numbers with FormatDouble; FormatPropertyValue also knows value tables and
// choice lists.
#pragma once
#include "common.wx/values/typedvalue.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <cstdint>

namespace kq
{
class PropertyMap;

class DisplayFormat
{
public:
    DisplayFormat() = default;
    // The defaults, then the "display ..." keys, "prec" and "unit" of the map.
    explicit DisplayFormat(const PropertyMap& settings);

    // A NaN gives the NaN text, followed by unit prefix, unit and unit suffix
    // when there is a unit; other values FormatDoubleWithUnit.
    wxString FormatDouble(double value) const;
    // Decimal, or hexadecimal with "display int as hex"; the unit follows only
    // with "display int unit".
    wxString FormatInt64(int64_t value) const;
    wxString FormatUInt64(uint64_t value) const;
    // In hexadecimal the 32-bit pattern: -1 shows as FFFFFFFF.
    wxString FormatLong(int32_t value) const;
    wxString FormatBool(bool value) const;
    // In the local time zone.
    wxString FormatTime(const wxDateTime& time) const;
    // By the value's type: double, string, bool, long and ulong through the
    // formatters above, any other type as TypedValue::ToString.
    wxString FormatValue(const TypedValue& value) const;

private:
    // The unit part of integers.
    wxString IntUnit() const;

    wxString m_falseText = "0";
    wxString m_trueText = "1";
    int32_t m_intPrecision = -1;
    wxString m_hexPrefix;
    wxString m_hexSuffix = "H";
    wxString m_nanText;
    int32_t m_precision = -1;
    int32_t m_width = -1;
    wxString m_groupSeparator;
    bool m_intAsHex = false;
    bool m_intUnit = false;
    wxString m_timeFormat = "%x %X";
    wxString m_unit;
    wxString m_unitPrefix;
    wxString m_unitSuffix;
};

// A value under a component's settings: the entry of its "value_table", else
// item n of its "choice_list" (one CSV line; empty past the end), else
// DisplayFormat::FormatValue with a format built from the settings.
wxString FormatPropertyValue(const TypedValue& value, const PropertyMap& settings);
// FormatPropertyValue of the key's value.
wxString FormatPropertyText(const PropertyMap& settings, const wxString& key);
}
