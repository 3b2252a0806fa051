/*
 * Writes numbers as decimal, hexadecimal and fixed-point text and takes number text apart again.
 * Integers are split into a sign and an unsigned magnitude, turned into digits, grouped and, in
 * some functions, padded. FormatNumber sorts out NaN and infinities first, then FormatFixed scales
 * the value to a 64-bit integer and reuses the integer path. SplitNumberText cuts a text at the
 * positions that LocateNumber finds.
 */
#include "common.wx/values/numberformat.h"

#include "common.wx/text/stringutils.h"

#include <langinfo.h>

#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <cwctype>

namespace kq
{
namespace
{
// Entry n is 10^n; 10^19 is the largest power that fits 64 bits. FormatFixed and DigitCount index
// this table, so both must stay within 0..19.
const uint64_t PowersOf10[20] = {1ULL,
                                 10ULL,
                                 100ULL,
                                 1000ULL,
                                 10000ULL,
                                 100000ULL,
                                 1000000ULL,
                                 10000000ULL,
                                 100000000ULL,
                                 1000000000ULL,
                                 10000000000ULL,
                                 100000000000ULL,
                                 1000000000000ULL,
                                 10000000000000ULL,
                                 100000000000000ULL,
                                 1000000000000000ULL,
                                 10000000000000000ULL,
                                 100000000000000000ULL,
                                 1000000000000000000ULL,
                                 10000000000000000000ULL};

wxString Printed(const wchar_t* format, int precision, double value)
{
    wchar_t buffer[256];
    // The format must take an int and then a double, because the precision fills the star.
    std::swprintf(buffer, 256, format, precision, value);
    return buffer;
}

// Inserts the separator between groups of the given size, counted from the right.
wxString Grouped(const wxString& digits, int groupSize, const wxString& separator)
{
    if (groupSize <= 0 || separator.empty())
        return digits;
    wxString text;
    const size_t size = static_cast<size_t>(groupSize);
    for (size_t i = 0; i < digits.length(); ++i)
    {
        // The difference is the number of digits still to come, and a separator goes in where it
        // is a multiple of the group size. For "1234567" in threes that happens at i = 1 and i =
        // 4, giving "1,234,567". The test i > 0 prevents a leading separator.
        if (i > 0 && (digits.length() - i) % size == 0)
            text << separator;
        text << digits[i];
    }
    return text;
}

wxString HexDigits(uint64_t value, int minDigits, bool upper)
{
    wxString digits;
    // The body runs at least once, so zero gives "0" rather than an empty text.
    do
    {
        digits.insert(0, 1, HexDigitCharCase(upper ? FormatUpperCase : 0, value & 0xF, '?'));
        value >>= 4;
    } while (value);
    // A negative minDigits counts as 1, which the loop has already met. The subtraction is
    // therefore reached only when minDigits exceeds the length.
    if (digits.length() < static_cast<size_t>(std::max(minDigits, 1)))
        digits.insert(0, static_cast<size_t>(minDigits) - digits.length(), '0');
    return digits;
}

wxString Base16Text(const wxString& sign, uint64_t magnitude, int digits, int width, int flags, int groupSize,
                     const wxString& separator)
{
    wxString hex = HexDigits(magnitude, digits, (flags & FormatUpperCase) != 0);
    // Each round tries one more zero and measures the sign, digits and separators together. With
    // "ABC", groups of four, a blank as separator and width 5, "0ABC" fits but "0 0ABC" does not,
    // so the loop stops and PadLeft supplies the last column as a blank.
    if ((flags & FormatZeroFill) && width > 0)
        while (sign.length() + Grouped("0" + hex, groupSize, separator).length() <= static_cast<size_t>(width))
            hex.insert(0, 1, '0');
    wxString text = sign + Grouped(hex, groupSize, separator);
    PadLeft(width, false, text);
    return text;
}

wxString SignText(bool negative, bool positive, int flags)
{
    if (negative)
        return "-";
    return positive && (flags & FormatPlusSign) ? "+" : "";
}

wchar_t LocaleChar(nl_item item, wchar_t fallback)
{
    // The common single-byte marks without a conversion.
    const char* mark = nl_langinfo(item);
    // A byte with the high bit set may be part of a multi-byte character and cannot be widened by
    // a cast, so such marks, and empty ones, take the slower way through the text functions.
    if (mark && *mark && !(static_cast<unsigned char>(*mark) & 0x80))
        return static_cast<wchar_t>(*mark);
    const wxString text = item == RADIXCHAR ? GetDecimalPointText() : GetThousandsSeparatorText();
    return text.empty() ? fallback : static_cast<wchar_t>(text[0].GetValue());
}

// The exponent part of FormatNumber for an exponent.
wxString ExponentPart(int flags, int exponent)
{
    wxString text = (flags & FormatBlankBeforeExponent) ? " " : "";
    if (flags & FormatEngineering)
    {
        // An exponent without an SI prefix falls through to the written power: 3 gives "k", while
        // 4 gives "e+004".
        const wxString prefix = SiPrefixText(exponent, (flags & FormatMicroSign) != 0);
        if (!prefix.empty())
            return text + prefix;
    }
    if (flags & FormatTimesTenPower)
        text << L"\u00B710^";
    else
        text << ((flags & FormatUpperCase) ? "E" : "e");
    return text + ExponentText((flags & FormatShortExponent) != 0, exponent);
}
}

wxString FormatDouble(double value)
{
    return Printed(L"%.*g", 16, value);
}

wxString FormatDoubleRoundTrip(double value)
{
    if (!std::isfinite(value))
        return FormatDouble(value);
    // to_chars with a precision is "%.*g" in the C locale; from_chars reads
    // back as strtod does in the C locale. Neither looks at the thread's locale.
    char buffer[64];
    std::to_chars_result written{};
    // Takes the first precision that reads back to the same value. 0.1 stops at 15 digits, 0.1 +
    // 0.2 needs 17 and becomes 0.30000000000000004. Seventeen significant digits identify every
    // finite double, so the last round needs no fallback.
    for (int precision = 15; precision <= 17; ++precision)
    {
        written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
        double back = 0.0;
        const std::from_chars_result read = std::from_chars(buffer, written.ptr, back);
        // Comparing bytes instead of values keeps -0.0 apart from 0.0.
        if (read.ec == std::errc() && read.ptr == written.ptr
            && std::memcmp(&back, &value, sizeof value) == 0)
            break;
    }
    return wxString::FromAscii(buffer, size_t(written.ptr - buffer));
}

wxString FormatFloat(float value)
{
    return Printed(L"%.*g", 7, static_cast<double>(value));
}

wxString Int64ToDecimal(int64_t value)
{
    return FormatInteger(value, 0, 0, wxString());
}

wxString UInt64ToDecimal(uint64_t value)
{
    wxString digits;
    do
    {
        digits.insert(0, 1, static_cast<wchar_t>('0' + value % 10));
        value /= 10;
    } while (value);
    return digits;
}

uint64_t MaskToDigits(int digits, int64_t value)
{
    // With 16 digits the shift below would be by 64 bits, which is undefined, and there would be
    // nothing to mask anyway.
    if (value >= 0 || digits <= 0 || digits >= 16)
        return static_cast<uint64_t>(value);
    const int bits = 4 * digits;
    // A negative value outside the signed range of the digits stays whole, so no significant bits
    // are lost: with two digits -128 becomes 0x80, but -129 keeps all 64 bits.
    if (value < -(int64_t(1) << (bits - 1)))
        return static_cast<uint64_t>(value);
    return static_cast<uint64_t>(value) & ((uint64_t(1) << bits) - 1);
}

wxString FormatHex(int digits, int64_t value, bool mask)
{
    const uint64_t bits = mask ? MaskToDigits(digits, value) : static_cast<uint64_t>(value);
    // The width is a minimum, so a value with more digits is shown in full. With two digits, -1
    // gives "0xff" masked and sixteen f digits unmasked.
    const int width = digits == 2 || digits == 4 || digits == 8 ? digits : 16;
    return "0x" + HexDigits(bits, width, false);
}

wxString FormatDecimalAndHex(int digits, int64_t value)
{
    return Int64ToDecimal(value) + " (" + FormatHex(digits, value, true) + ")";
}

wxString FormatUnsignedAndHex(int digits, uint64_t value)
{
    // The cast only reinterprets the bits. Masking must stay off, or a value with the top bit set
    // would count as negative: 2^64 - 1 with two digits would show as 0xff.
    return UInt64ToDecimal(value) + " (" + FormatHex(digits, static_cast<int64_t>(value), false) + ")";
}

wchar_t HexDigitCharCase(int flags, unsigned nibble, wchar_t def)
{
    if (nibble > 15)
        return def;
    if (nibble < 10)
        return static_cast<wchar_t>('0' + nibble);
    return static_cast<wchar_t>(((flags & FormatUpperCase) ? 'A' : 'a') + nibble - 10);
}

wxString FormatInteger(int64_t value, int flags, int groupSize, const wxString& separator)
{
    // Subtracting in unsigned arithmetic also works for the smallest value, whose negation as
    // int64_t would overflow.
    const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    return SignText(value < 0, value > 0, flags) + Grouped(UInt64ToDecimal(magnitude), groupSize, separator);
}

wxString FormatUnsigned(uint64_t value)
{
    return UInt64ToDecimal(value);
}

wxString FormatIntegerBase16(int digits, int64_t value, int width, int flags, int groupSize,
                             const wxString& separator)
{
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    bool negative = value < 0;
    // An unchanged result means that the value did not fit or no masking applied; it then keeps
    // its minus sign and magnitude. With two digits and the mask flag, -1 gives "ff" and -129
    // gives "-81".
    if (negative && (flags & FormatMaskToDigits) && MaskToDigits(digits, value) != static_cast<uint64_t>(value))
    {
        magnitude = MaskToDigits(digits, value);
        negative = false;
    }
    return Base16Text(SignText(negative, value > 0, flags), magnitude, digits, width, flags, groupSize, separator);
}

wxString FormatUnsignedBase16(int digits, uint64_t value, int width, int flags, int groupSize,
                              const wxString& separator)
{
    return Base16Text(wxString(), value, digits, width, flags, groupSize, separator);
}

wxString FormatFixed(double value, int decimals, int flags, wchar_t decimalPoint, int groupSize,
                     const wxString& separator)
{
    // Negative decimals mean nine; the upper cap of 15 keeps the index inside PowersOf10.
    const int d = decimals < 0 ? 9 : std::min(decimals, 15);
    // Rounding the magnitude sends halves away from zero. For -1.236 with two decimals, 123.6 +
    // 0.5 is cut to 124, giving "-1.24".
    const double scaled = std::floor(std::fabs(value) * static_cast<double>(PowersOf10[d]) + 0.5);
    uint64_t units = 0;
    // The constant is 2^64, the first value that uint64_t cannot hold; converting it would be
    // undefined, so the units saturate. NaN fails both comparisons and leaves 0.
    if (scaled >= 18446744073709551616.0)
        units = UINT64_MAX;
    else if (scaled > 0)
        units = static_cast<uint64_t>(scaled);
    // The sign depends on the rounded units, so -0.001 with two decimals shows as "0.00" without a
    // minus.
    wxString text = SignText(units != 0 && value < 0, units != 0 && value > 0, flags);
    text << Grouped(UInt64ToDecimal(units / PowersOf10[d]), groupSize, separator);
    if (d == 0)
        return text;
    wxString fraction = UInt64ToDecimal(units % PowersOf10[d]);
    // Restores the zeros that the integer lost: 1.05 gives 105 units, the remainder 5 and thus the
    // fraction "05".
    fraction.insert(0, static_cast<size_t>(d) - fraction.length(), '0');
    if (flags & FormatTrimZeros)
    {
        TrimRightChars(fraction, "0");
        // When all decimals were zeros the point goes too: 2.00 becomes "2".
        if (fraction.empty())
            return text;
    }
    return text << (decimalPoint ? decimalPoint : DecimalPointChar()) << fraction;
}

// On false the text is left untouched. NaN never gets a sign, an infinity gets one by the flags.
bool FormatSpecialValue(double value, int flags, const wxString& infinityText, const wxString& nanText,
                        wxString& text)
{
    if (std::isnan(value))
        text = nanText;
    else if (std::isinf(value))
        text = SignText(value < 0, value > 0, flags) + infinityText;
    else
        return false;
    return true;
}

wxString FormatNumber(double value, int precision, int flags, int groupSize, const wxString& separator,
                      const wxString& infinityText, const wxString& nanText, int width)
{
    wxString text;
    if (!FormatSpecialValue(value, flags, infinityText, nanText, text))
    {
        int decimals = precision;
        if (precision > 100)
        {
            // Zero has no finite logarithm, so values below the smallest normal number are shown
            // as zero with a fixed count of decimals.
            if (std::fabs(value) < DBL_MIN)
            {
                value = 0;
                decimals = (flags & FormatEngineering) ? 3 : 1;
            }
            else
            {
                // A precision above 100 asks for precision - 100 significant digits. With 103,
                // 12.34 has logarithm 1.09, and 3 - 1.09 is cut to 1 decimal, giving "12.3";
                // 0.01234 gets 4 decimals, giving "0.0123". The clamp leaves large numbers with no
                // decimals.
                const double wanted = std::floor((precision - 100) - std::log10(std::fabs(value)));
                decimals = static_cast<int>(std::max(0.0, std::min(15.0, wanted)));
            }
        }
        // The decimal point 0 asks FormatFixed for the locale's own mark.
        text = FormatFixed(value, decimals, flags & (FormatPlusSign | FormatTrimZeros), 0, groupSize, separator);
        if (flags & FormatExponent)
            text << ExponentPart(flags, 0);
    }
    PadLeft(width, false, text);
    return text;
}

// An empty result tells ExponentPart to write the exponent as a power; 0, 1 and 4 are such cases.
wxString SiPrefixText(int exponent, bool micro)
{
    switch (exponent)
    {
    case 2: return "h";
    case 3: return "k";
    case 6: return "M";
    case 9: return "G";
    case 12: return "T";
    case 15: return "P";
    case 18: return "E";
    case 21: return "Z";
    case 24: return "Y";
    case -1: return "d";
    case -2: return "c";
    case -3: return "m";
    case -6: return micro ? wxString(L"\u00B5") : wxString("u");
    case -9: return "n";
    case -12: return "p";
    case -15: return "f";
    case -18: return "a";
    case -21: return "z";
    case -24: return "y";
    default: return wxString();
    }
}

wxString ExponentText(bool shortForm, int exponent)
{
    // The cast extends the sign to 64 bits, so subtracting from 0 gives the magnitude even for the
    // smallest int. The long form fills to three digits, 5 giving "+005"; the short form gives
    // "5".
    const uint64_t magnitude = exponent < 0 ? 0 - static_cast<uint64_t>(exponent) : static_cast<uint64_t>(exponent);
    wxString digits = UInt64ToDecimal(magnitude);
    if (shortForm)
        return exponent < 0 ? "-" + digits : digits;
    if (digits.length() < 3)
        digits.insert(0, 3 - digits.length(), '0');
    return (exponent < 0 ? "-" : "+") + digits;
}

wchar_t DecimalPointChar()
{
    return LocaleChar(RADIXCHAR, '.');
}

wchar_t ThousandsSeparatorChar()
{
    return LocaleChar(THOUSEP, ',');
}

bool IsDigitChar(wchar_t c)
{
    return std::iswdigit(static_cast<wint_t>(c)) != 0;
}

bool IsHexDigitChar(wchar_t c)
{
    return std::iswxdigit(static_cast<wint_t>(c)) != 0;
}

// Finds the first run of digits and a fraction directly behind it, and returns the count of
// fraction digits. "U = 12.50 V" gives first digit 4, point 6, last fraction digit 8 and count 2.
// Positions not found are -1. A sign is not part of the number, and ".5" starts at the 5 without a
// point.
int LocateNumber(const wxString& text, int* firstDigit, int* decimalPoint, int* lastFractionDigit)
{
    int first = -1, point = -1, last = -1, count = 0;
    size_t i = 0;
    while (i < text.length() && !IsDigitChar(text[i]))
        ++i;
    if (i < text.length())
    {
        first = static_cast<int>(i);
        while (i < text.length() && IsDigitChar(text[i]))
            ++i;
        // Only the locale's mark counts: where that is a comma, "1.5" ends after the 1.
        if (i < text.length() && text[i] == DecimalPointChar())
        {
            point = static_cast<int>(i++);
            for (; i < text.length() && IsDigitChar(text[i]); ++i, ++count)
                last = static_cast<int>(i);
        }
    }
    if (firstDigit)
        *firstDigit = first;
    if (decimalPoint)
        *decimalPoint = point;
    if (lastFractionDigit)
        *lastFractionDigit = last;
    return count;
}

// The five parts joined in order give back the text: "U = 12.50 V" splits into "U = ", "12", ".",
// "50" and " V". The text must not be the same object as one of the outputs, since these are
// overwritten while it is still being read.
bool SplitNumberText(const wxString& text, wxString& prefix, wxString& integerDigits, wxString& point,
                     wxString& fractionDigits, wxString& rest)
{
    int first = -1, decimal = -1, last = -1;
    LocateNumber(text, &first, &decimal, &last);
    integerDigits.clear();
    point.clear();
    fractionDigits.clear();
    rest.clear();
    if (first < 0)
    {
        prefix = text;
        return false;
    }
    prefix = text.substr(0, static_cast<size_t>(first));
    size_t end = static_cast<size_t>(first);
    while (end < text.length() && IsDigitChar(text[end]))
        ++end;
    integerDigits = text.substr(static_cast<size_t>(first), end - static_cast<size_t>(first));
    if (decimal >= 0)
    {
        point = text.substr(static_cast<size_t>(decimal), 1);
        // A point without digits behind it still belongs to the number: "12. V" leaves an empty
        // fraction and the rest " V".
        end = static_cast<size_t>(last >= 0 ? last : decimal) + 1;
        fractionDigits = text.substr(static_cast<size_t>(decimal) + 1, end - static_cast<size_t>(decimal) - 1);
    }
    rest = text.substr(end);
    return true;
}

uint32_t RoundToUInt32(double x)
{
    const double rounded = std::floor(x + 0.5);
    // The negated comparison catches NaN together with zero and negative numbers, before a cast
    // that would be undefined for them.
    if (!(rounded > 0))
        return 0;
    if (rounded > 4294967295.0)
        return 4294967295U;
    return static_cast<uint32_t>(rounded);
}

bool IsNegative32(int32_t value)
{
    return value < 0;
}

bool IsTiny(double x)
{
    // True for zero and subnormal numbers, false for NaN.
    return std::fabs(x) < DBL_MIN;
}

int DigitCount(int base, uint64_t value)
{
    // Zero is treated apart because the builtin is undefined for it. 255 has 56 leading zero bits,
    // so 16 - 14 = 2 digits. Bases other than 16 count decimal digits.
    if (base == 16)
        return value == 0 ? 1 : 16 - __builtin_clzll(value) / 4;
    // Bisection in the powers of ten: the count of powers not above the value.
    int low = 1, high = 20;
    while (low < high)
    {
        // The answer stays within low..high, and mid is at most 19, so the table index is valid.
        // For 1000 the range closes on 4; for 0 it closes on 1.
        const int mid = (low + high) / 2;
        if (value >= PowersOf10[mid])
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

void PadLeft(int width, bool extra, wxString& text)
{
    if (width < 0)
        return;
    // The width is a minimum, so longer text is left alone. With width 5 and extra set, "42" gets
    // four blanks.
    const size_t target = static_cast<size_t>(width) + (extra ? 1 : 0);
    if (text.length() < target)
        text.insert(0, target - text.length(), ' ');
}

wxString ChooseText(bool first, const wxString& a, const wxString& b)
{
    return first ? a : b;
}

int MapFormatKind(int kind)
{
    // 4 and 5 also map to themselves below, so the mapping cannot be reversed.
    if (kind == 2)
        return 5;
    if (kind == 3)
        return 4;
    return kind;
}
}
