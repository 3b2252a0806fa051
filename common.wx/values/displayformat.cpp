/*
 * Turns typed values into display text under the settings of a property map. FormatPropertyText
 * looks up a value and hands it to FormatPropertyValue, which tries a value table, then a choice
 * list, and otherwise builds a temporary DisplayFormat. That object copies its settings in the
 * constructor and its formatters are const, so a later change of the map does not reach it.
 * FormatValue then picks the formatter by the value's type.
 */
#include "common.wx/values/displayformat.h"

#include "common.wx/text/kqxcsvstring.h"
#include "common.wx/values/numbertext.h"
#include "common.wx/parameters/propertymap.h"
#include "common.wx/text/valuetable.h"

#include <cmath>

namespace kq
{
DisplayFormat::DisplayFormat(const PropertyMap& settings)
{
    // The member's present value goes in as the second argument, so the initialisers in the class
    // serve as the defaults. The texts for true and false have no key here and stay "1" and "0".
    m_intAsHex = settings.GetBool("display int as hex", m_intAsHex);
    m_intUnit = settings.GetBool("display int unit", m_intUnit);
    m_precision = settings.GetLong("prec", m_precision);
    m_width = settings.GetLong("display double width", m_width);
    m_intPrecision = settings.GetLong("display int precision", m_intPrecision);
    m_unit = settings.GetText("unit", m_unit);
    m_hexPrefix = settings.GetText("display hex base prefix", m_hexPrefix);
    m_hexSuffix = settings.GetText("display hex base suffix", m_hexSuffix);
    m_nanText = settings.GetText("display NAN text", m_nanText);
    m_timeFormat = settings.GetText("display time format", m_timeFormat);
    m_unitPrefix = settings.GetText("display unit prefix", m_unitPrefix);
    m_unitSuffix = settings.GetText("display unit suffix", m_unitSuffix);
    m_groupSeparator = settings.GetText("display group separator", m_groupSeparator);
}

wxString DisplayFormat::FormatDouble(double value) const
{
    // NaN is handled before the numeric formatter because it has a text of its own. With NaN text
    // "---", unit prefix " " and unit "V" the result is "--- V".
    if (std::isnan(value))
        return m_unit.empty() ? m_nanText : m_nanText + m_unitPrefix + m_unit + m_unitSuffix;
    return FormatDoubleWithUnit(m_unit, m_precision, m_width, m_groupSeparator, m_unitPrefix, m_unitSuffix, value);
}

wxString DisplayFormat::IntUnit() const
{
    return m_intUnit && !m_unit.empty() ? m_unitPrefix + m_unit + m_unitSuffix : wxString();
}

wxString DisplayFormat::FormatInt64(int64_t value) const
{
    // The cast keeps the 64-bit pattern, so -1 shows as sixteen F digits. FormatUInt64 appends the
    // unit itself, hence no IntUnit on this path.
    if (m_intAsHex)
        return FormatUInt64(static_cast<uint64_t>(value));
    return FormatInt64Text(value) + IntUnit();
}

wxString DisplayFormat::FormatUInt64(uint64_t value) const
{
    // The kq:: qualifier is needed: without it the name would find this member function, which
    // would call itself without end.
    const wxString number =
        m_intAsHex ? FormatHex64(m_intPrecision, value, m_hexPrefix, m_hexSuffix) : kq::FormatUInt64(value);
    return number + IntUnit();
}

wxString DisplayFormat::FormatLong(int32_t value) const
{
    // Going through uint32_t first stops sign extension to 64 bits; the decimal path widens with
    // the sign instead.
    return m_intAsHex ? FormatUInt64(static_cast<uint32_t>(value)) : FormatInt64(value);
}

wxString DisplayFormat::FormatBool(bool value) const
{
    return value ? m_trueText : m_falseText;
}

wxString DisplayFormat::FormatTime(const wxDateTime& time) const
{
    return time.Format(m_timeFormat, wxDateTime::Local);
}

wxString DisplayFormat::FormatValue(const TypedValue& value) const
{
    switch (value.GetType())
    {
    case TvDouble: return FormatDouble(value.ToDouble(0.0));
    case TvString: return value.ToString();
    case TvBool: return FormatBool(value.ToBool(false));
    case TvLong: return FormatLong(value.ToLong(0));
    case TvULong: return FormatUInt64(value.ToULong(0));
    default: return value.ToString();
    }
}

wxString FormatPropertyValue(const TypedValue& value, const PropertyMap& settings)
{
    const int32_t number = value.ToInt32(0);
    if (settings.Has("value_table"))
    {
        const ValueTable table(settings.GetString("value_table", wxString()));
        return table.FormatEntry(number, settings.GetString("value_table_generate_template", wxString()));
    }
    if (settings.Has("choice_list"))
    {
        wxArrayString items;
        // The index counts from zero: with the items a,b,c the number 1 gives "b". A negative
        // number gives an empty text.
        kqx::CsvString::Split(settings.GetString("choice_list", wxString()), items, ",", "\"");
        return number >= 0 && static_cast<size_t>(number) < items.size() ? items[number] : wxString();
    }
    return DisplayFormat(settings).FormatValue(value);
}

wxString FormatPropertyText(const PropertyMap& settings, const wxString& key)
{
    return FormatPropertyValue(settings.GetValue(key), settings);
}
}
