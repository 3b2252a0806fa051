#include "common.wx/values/unitentry.h"

#include "common.wx/values/numbertext.h"

#include <cmath>

namespace kq
{
namespace
{
struct NamedFactor
{
    const wchar_t* name;
    double factor;
};

// The time units in seconds.
constexpr NamedFactor TimeUnits[] = {
    { L"ms", 1e-3 }, { L"s", 1.0 }, { L"min", 60.0 }, { L"h", 3600.0 }, { L"d", 86400.0 },
};

// The decimal prefixes a unit may carry; the empty one first.
constexpr NamedFactor Prefixes[] = {
    { L"", 1.0 }, { L"\u00B5", 1e-6 }, { L"u", 1e-6 }, { L"m", 1e-3 }, { L"k", 1e3 }, { L"M", 1e6 },
};

bool TimeFactor(const wxString& unit, double& factor)
{
    for (const NamedFactor& time : TimeUnits)
        if (unit == time.name)
        {
            factor = time.factor;
            return true;
        }
    return false;
}

// The factor of a unit without "/" into another.
bool PartFactor(const wxString& from, const wxString& to, double& factor)
{
    if (from == to)
    {
        factor = 1.0;
        return true;
    }
    double fromSeconds = 0.0, toSeconds = 0.0;
    if (TimeFactor(from, fromSeconds) && TimeFactor(to, toSeconds))
    {
        factor = fromSeconds / toSeconds;
        return true;
    }
    for (const NamedFactor& fromPrefix : Prefixes)
    {
        if (!from.StartsWith(fromPrefix.name))
            continue;
        const wxString base = from.Mid(wxStrlen(fromPrefix.name));
        if (base.empty())
            continue;
        for (const NamedFactor& toPrefix : Prefixes)
            if (to == toPrefix.name + base)
            {
                factor = fromPrefix.factor / toPrefix.factor;
                return true;
            }
    }
    return false;
}

// A unit is written with a letter or a sign of its own; digits alone after a
// number are a mistyped number, not a unit.
bool LooksLikeUnit(const wxString& text)
{
    for (const wxUniChar c : text)
        if (wxIsalpha(c) || c == L'%' || c == L'\u00B0' || c == L'\u00B5')
            return true;
    return false;
}

bool IsDigit(const wxString& text, size_t at)
{
    return at < text.length() && text[at] >= '0' && text[at] <= '9';
}

// A decimal number: a sign, digits with a point or comma among them, an
// exponent. A value typed with a unit may be one in a field of whole numbers
// ("0.5 s" in a field of milliseconds).
bool IsDecimal(const wxString& text)
{
    size_t at = 0;
    if (at < text.length() && (text[at] == '+' || text[at] == '-'))
        ++at;
    size_t digits = 0;
    while (IsDigit(text, at))
        ++at, ++digits;
    if (at < text.length() && (text[at] == '.' || text[at] == ','))
        ++at;
    while (IsDigit(text, at))
        ++at, ++digits;
    if (digits == 0)
        return false;
    if (at < text.length() && (text[at] == 'e' || text[at] == 'E'))
    {
        ++at;
        if (at < text.length() && (text[at] == '+' || text[at] == '-'))
            ++at;
        if (!IsDigit(text, at))
            return false;
        while (IsDigit(text, at))
            ++at;
    }
    return at == text.length();
}

// "[1/min]" is "1/min": the brackets are how a unit that starts with a digit is shown.
wxString WithoutBrackets(const wxString& unit)
{
    if (unit.length() > 2 && unit.StartsWith("[") && unit.EndsWith("]"))
        return unit.Mid(1, unit.length() - 2).Strip(wxString::both);
    return unit;
}
}

bool UnitEntry::ConversionFactor(const wxString& from, const wxString& to, double& factor)
{
    if (from == to)
    {
        factor = 1.0;
        return true;
    }
    const int fromSlash = from.Find('/', true);
    const int toSlash = to.Find('/', true);
    if ((fromSlash == wxNOT_FOUND) != (toSlash == wxNOT_FOUND))
        return false;
    if (fromSlash == wxNOT_FOUND)
        return PartFactor(from, to, factor);
    double numerator = 0.0, denominator = 0.0;
    if (!PartFactor(from.Left(fromSlash), to.Left(toSlash), numerator)
        || !PartFactor(from.Mid(fromSlash + 1), to.Mid(toSlash + 1), denominator))
        return false;
    factor = numerator / denominator;
    return true;
}

UnitEntry::UnitEntry(const wxString& text, const wxString& fieldUnit,
                     const std::function<bool(const wxString&)>& isNumber)
{
    const wxString whole = wxString(text).Strip(wxString::both);
    // A number without a unit is the field's to judge, also one of another kind.
    if (isNumber(whole) || IsDecimal(whole))
    {
        m_result = NumberInFieldUnit;
        m_number = m_fieldText = whole;
        return;
    }
    // The longest start that is a number; what follows it is the unit.
    for (size_t end = whole.length(); end-- > 1;)
    {
        const wxString number = whole.Left(end).Strip(wxString::trailing);
        const wxString unit = whole.Mid(end).Strip(wxString::both);
        if (!isNumber(number) && !IsDecimal(number))
            continue;
        if (!LooksLikeUnit(unit))
            return;
        m_number = number;
        m_unit = WithoutBrackets(unit);
        break;
    }
    if (m_number.empty())
        return;
    const wxString field = WithoutBrackets(fieldUnit.Strip(wxString::both));
    // A unit per division typed without the division.
    const int fieldSlash = field.Find('/', true);
    if (m_unit != field && fieldSlash != wxNOT_FOUND && m_unit.Find('/') == wxNOT_FOUND)
        m_unit += field.Mid(fieldSlash);
    double factor = 0.0;
    if (!ConversionFactor(m_unit, field, factor))
    {
        m_result = UnknownUnit;
        return;
    }
    if (factor == 1.0)
    {
        m_result = NumberInFieldUnit;
        m_fieldText = m_number;
        return;
    }
    wxString c(m_number);
    c.Replace(",", ".");
    double value = 0.0;
    if (!c.ToCDouble(&value) || !std::isfinite(value * factor))
    {
        m_result = NoNumber;
        return;
    }
    m_result = Converted;
    m_fieldText = FormatNumberForEditing(value * factor);
}
}
