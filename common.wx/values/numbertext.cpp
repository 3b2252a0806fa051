/*
 * Converts numbers to the texts shown or edited, and texts back to numbers. FormatDoubleWithUnit
 * chooses between the fixed and the automatic form by the sign of the precision and is also the
 * way in for FormatDoublePlain. The 32-bit and 16-bit integer parsers share DetectNumberBase,
 * which strips a hexadecimal mark before the conversion and the range check. Special values pass
 * through the parsers as NaN bit patterns, so a float parsed from a double keeps its sign and
 * payload. Failures are reported by a default value and, in some parsers, an optional flag.
 */
#include "common.wx/values/numbertext.h"

#include "common.wx/values/floatingpoint.h"
#include "common.wx/values/numberformat.h"
#include "common.wx/text/stringutils.h"
#include "common.wx/text/texthelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <limits>

namespace kq
{
namespace
{
// The C formatter under the thread's locale, for any length of result.
wxString Formatted(int decimals, int width, double value)
{
    return wxString::Format(MakeDoubleFormat(decimals, width), value);
}

double NaNWithPayload(bool negative, bool payload)
{
    // A quiet NaN has all exponent bits and the top mantissa bit set. The sign goes to bit 63 and
    // the payload to bit 0, the bit that ParseFloatWithSpecials carries over into a float.
    uint64_t bits = 0x7FF8000000000000ULL | (payload ? 1 : 0) | (negative ? 0x8000000000000000ULL : 0);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The value of a text with "#": infinity or a NaN, with the sign of a leading "-".
double SpecialWord(const wxString& text)
{
    const wxString upper = text.Upper();
    const bool negative = upper.StartsWith("-");
    if (upper.Contains("#INF"))
        return negative ? -HUGE_VAL : HUGE_VAL;
    // A text whose "#" is not followed by INF ends here: "-1.#IND" gives a negative NaN with
    // payload 0, "1.#SNAN" a positive one with payload 1. Both are quiet.
    return NaNWithPayload(negative, upper.Contains("#SNAN"));
}

wxString Trimmed(const wxString& text)
{
    // Trim works in place, hence the copy; false means the left side.
    wxString copy = text;
    return copy.Trim(false);
}
}

wxString FormatDoubleWithUnit(const wxString& unit, int precision, int width, const wxString& groupSeparator,
                              const wxString& unitPrefix, const wxString& unitSuffix, double value)
{
    // The fixed form takes no group separator, so its digits stay ungrouped.
    if (precision >= 0)
        return FormatDoubleFixed(precision, width, unit, unitPrefix, unitSuffix, value);
    wxString text = FormatDoubleAuto(width, value, groupSeparator);
    if (!unit.empty())
        text << FormatValueWithUnit(unit, unitPrefix, unitSuffix);
    return text;
}

wxString FormatDoubleFixed(int decimals, int width, const wxString& unit, const wxString& unitPrefix,
                           const wxString& unitSuffix, double value)
{
    if (std::isnan(value))
        return wxString();
    const int d = std::max(decimals, 0);
    if (std::fabs(value) < std::pow(10.0, -(d + 1)))
        value = 0;
    wxString text = Formatted(d, width, value);
    if (!unit.empty())
        text << FormatValueWithUnit(unit, unitPrefix, unitSuffix);
    return text;
}

wxString FormatDoubleAuto(int width, double value, const wxString& groupSeparator)
{
    // Zero has to leave before log10, which would give minus infinity. The width is not applied to
    // it.
    if (value == 0)
        return "0";
    int exponent = 0;
    int decimals = 0;
    double shown = value;
    if (std::isfinite(value))
    {
        // The decimal exponent decides the form: 1.5e13 has e = 13, so exponent becomes 12 and
        // shown 15. The 5 decimals computed for 15 are then cut to 3, and after trimming the text
        // is "15E+012" with an empty separator.
        const int e = static_cast<int>(std::floor(std::log10(std::fabs(value))));
        if (e >= 10)
        {
            exponent = 3 * (e / 3);
            shown = value / std::pow(10.0, exponent);
        }
        // Seven digits less the magnitude: 123.456 has a log10 of about 2.09, which leaves 4
        // decimals. Above 10^7 the count turns negative and is set to 0.
        decimals = static_cast<int>(std::floor(7 - std::log10(std::fabs(shown))));
        if (decimals < 1)
            decimals = 0;
        if (exponent != 0 && decimals < 6)
            decimals = 3;
    }
    // Zeros are trimmed before grouping, and the exponent is appended after both so that neither
    // step touches its digits. Infinities and NaN arrive here with 0 decimals and no exponent.
    wxString text = GroupDigits(TrimTrailingZeros(Formatted(decimals, width, shown), false), groupSeparator,
                                groupSeparator, 3);
    if (exponent != 0)
        text << groupSeparator << wxString::Format("E%+04d", exponent);
    return text;
}

wxString MakeDoubleFormat(int decimals, int width)
{
    const int d = std::max(decimals, 0);
    // Width 0 gives "%0.2f", where printf reads the 0 as a flag without a width, so nothing is
    // padded.
    return width >= 0 ? wxString::Format("%%%d.%df", width, d) : wxString::Format("%%.%df", d);
}

wxString FormatValueWithUnit(const wxString& unit, const wxString& unitPrefix, const wxString& unitSuffix)
{
    // Without brackets the unit's digit could run into the number: 5 with the unit "1/min" and no
    // prefix would read "51/min" instead of "5[1/min]".
    if (!unit.empty() && unit[0] >= '0' && unit[0] <= '9')
        return unitPrefix + "[" + unit + "]" + unitSuffix;
    return unitPrefix + unit + unitSuffix;
}

wxString FormatDoublePlain(double value, int precision, int width)
{
    // Of the two forms, the fixed one tests for NaN itself; testing here covers the automatic one
    // as well.
    if (std::isnan(value))
        return wxString();
    return FormatDoubleWithUnit(wxString(), precision, width, wxString(), wxString(), wxString(), value);
}

double RoundToShownDecimals(double value, int decimals)
{
    // Beyond 15 decimals the text carries no more than the double itself.
    if (decimals < 0 || decimals > 15 || !std::isfinite(value))
        return value;
    // The rounding goes through text, so it follows the formatter's rounding: 1.26 with one
    // decimal becomes "1.3" and then 1.3. Both conversions use the C form with ".", whatever the
    // locale.
    double shown = value;
    if (!wxString::FromCDouble(value, decimals).ToCDouble(&shown))
        return value;
    return shown == 0.0 ? 0.0 : shown;
}

namespace
{
// The fewest significant digits whose "%g" text reads back as the value (as a
// float when single), from the count of its integer digits on, so that a
// whole number gets no exponent; 0 when none up to the limit.
int ShortestDigits(double value, int limit, bool single, wxString& text)
{
    int digits = 1;
    // "%g" switches to an exponent when the integer digits outnumber the precision: 100000 tried
    // with one digit would give "1e+05", which reads back correctly and would be accepted.
    // Starting at 6 digits gives "100000". Fractions such as 0.01 are clamped to start at 1.
    if (value != 0.0 && std::isfinite(value))
        digits = std::clamp(static_cast<int>(std::floor(std::log10(std::fabs(value)))) + 1, 1, limit);
    for (; digits <= limit; ++digits)
    {
        text = wxString::Format("%.*g", digits, value);
        const wxScopedCharBuffer bytes = text.utf8_str();
        // strtod and strtof expect the decimal point that Format wrote, since both follow the C
        // locale setting. A NaN would fail every comparison, so the caller handles it first.
        if (single ? std::strtof(bytes.data(), nullptr) == static_cast<float>(value)
                   : std::strtod(bytes.data(), nullptr) == value)
            return digits;
    }
    return 0;
}
}

wxString FormatNumberForEditing(double value)
{
    if (std::isnan(value))
        return wxString();
    wxString text;
    // Seventeen significant digits identify any double, so the search finds a match within the
    // limit. Nine do the same for a float below.
    const int digits = ShortestDigits(value, 17, false, text);
    // More digits than a float has, of a number a float holds exactly: a
    // drive's float, named by the digits that name the float.
    if (digits > 9 && static_cast<double>(static_cast<float>(value)) == value)
    {
        wxString single;
        if (ShortestDigits(value, 9, true, single) != 0)
            return single;
    }
    return text;
}

wxString FormatInt64Text(int64_t value)
{
    return Int64ToDecimal(value);
}

wxString FormatUInt64(uint64_t value)
{
    return UInt64ToDecimal(value);
}

wxString FormatHex64(int digits, uint64_t value, const wxString& prefix, const wxString& suffix)
{
    wchar_t buffer[80];
    // A negative precision passed through "*" counts as omitted, so no leading zeros are written.
    // The cap of 64 digits and the terminator fit the buffer.
    std::swprintf(buffer, 80, L"%.*llX", digits < 0 ? -1 : std::min(digits, 64),
                  static_cast<unsigned long long>(value));
    return prefix + buffer + suffix;
}

wxString BoolToText(bool value)
{
    return value ? "1" : "0";
}

int DetectNumberBase(wxString& text)
{
    if (text.empty())
        return 10;
    const wxString upper = text.Upper();
    // The mark must be the very first character: "-0xFF" stays in base 10 and then fails to
    // convert. The suffix form can carry a sign, "-FFH" becoming "-FF". As prefixes are tested
    // first, "0x1H" keeps its H.
    if (upper.StartsWith("#") || upper.StartsWith("0X"))
    {
        text = upper.substr(upper[0] == '#' ? 1 : 2);
        return 16;
    }
    if (upper.EndsWith("H"))
    {
        text = upper.substr(0, upper.length() - 1);
        return 16;
    }
    return 10;
}

uint32_t ParseULong(const wxString& text, uint32_t def, bool* error)
{
    wxString digits = text;
    const int base = DetectNumberBase(digits);
    unsigned long value = 0;
    // unsigned long has 64 bits here: a number beyond 32 bits is no unsigned
    // long of the 32-bit form, except a negated one, which wraps as it does there.
    if (digits.ToULong(&value, base))
    {
        if (value <= UINT32_MAX)
            return static_cast<uint32_t>(value);
        // "-1" converts to 2^64 - 1; its negation is 1, which fits, and the cast gives 4294967295.
        // "5000000000" has no minus sign and fails. Leading blanks are trimmed for this test
        // because the conversion skips them too.
        if (Trimmed(digits).StartsWith("-") && 0 - value <= UINT32_MAX)
            return static_cast<uint32_t>(value);
    }
    if (error)
        *error = true;
    return def;
}

int32_t ParseLong(const wxString& text)
{
    wxString digits = text;
    const int base = DetectNumberBase(digits);
    long value = 0;
    // Out-of-range numbers also give 0, so the caller can't tell them from a real 0. "0xFFFFFFFF"
    // is such a number, not -1.
    if (!digits.ToLong(&value, base) || value < INT32_MIN || value > INT32_MAX)
        return 0;
    return static_cast<int32_t>(value);
}

uint16_t ParseUInt16(const wxString& text, bool* error)
{
    // A local flag is needed because the caller's may already be set from an earlier parse, and
    // ParseULong does not clear it.
    bool failed = false;
    const uint32_t value = ParseULong(text, 0, &failed);
    if (failed || value > 0xFFFF)
    {
        if (error)
            *error = true;
        return 0;
    }
    return static_cast<uint16_t>(value);
}

double ParseDouble(const wxString& text, double def)
{
    double value = 0;
    return text.ToDouble(&value) ? value : def;
}

double ParseDoubleWithSpecials(const wxString& text, bool* ok)
{
    if (ok)
        *ok = true;
    if (text.empty())
        return QuietNaN();
    // This comes before the conversion, which would reject such texts. ok stays true here, as it
    // does for the empty text.
    if (text.Contains("#"))
        return SpecialWord(text);
    double value = 0;
    if (text.ToDouble(&value))
        return value;
    if (ok)
        *ok = false;
    return QuietNaN();
}

float ParseFloatWithSpecials(const wxString& text, bool* ok)
{
    const double value = ParseDoubleWithSpecials(text, ok);
    if (!std::isnan(value))
        return DoubleToFloat(value);
    // Keep the sign and the payload bit of a special NaN.
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    // Bit 63 of the double moves to bit 31 of the float. A plain cast would drop payload bit 0, as
    // a float keeps just the upper mantissa bits.
    const uint32_t sign = static_cast<uint32_t>(bits >> 32) & 0x80000000U;
    const uint32_t floatBits = 0x7FC00000U | sign | static_cast<uint32_t>(bits & 1);
    float result;
    std::memcpy(&result, &floatBits, sizeof result);
    return result;
}

wxString GetDecimalPoint()
{
    return GetDecimalPointText();
}

void ReplaceDotWithDecimalPoint(wxString& text)
{
    const size_t dot = text.find('.');
    if (dot != wxString::npos)
        text.replace(dot, 1, GetDecimalPoint());
}

void ReplaceDecimalPointWithDot(wxString& text)
{
    const wxString point = GetDecimalPoint();
    // An empty decimal point would be found at position 0 and insert a stray dot, so it counts as
    // not found.
    const size_t at = point.empty() ? wxString::npos : text.find(point);
    if (at != wxString::npos)
        text.replace(at, point.length(), ".");
}

bool IsDigitAt(const wxString& text, int position)
{
    return position >= 0 && static_cast<size_t>(position) < text.length() && text[position] >= '0' &&
           text[position] <= '9';
}

int32_t RoundHalfAwayFromZero(double value)
{
    const double rounded = std::trunc(value > 0 ? value + 0.5 : value - 0.5);
    // NaN and out-of-range values must be caught before the cast, whose result would be undefined
    // for them.
    if (std::isnan(rounded))
        return 0;
    if (rounded >= 2147483647.0)
        return INT32_MAX;
    if (rounded <= -2147483648.0)
        return INT32_MIN;
    return static_cast<int32_t>(rounded);
}
}
