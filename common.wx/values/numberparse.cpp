/*
 * Turns texts into doubles, 64-bit integers and times in seconds, and scans a number to classify
 * it without computing its value. The number and time parsers fill a result record: the value
 * starts as the caller's default, and a successful path ends in Finish, which stores the consumed
 * length, whether the text ended there, and a cleared error mark. The C library does the
 * conversions, with errno set to zero before and put back afterwards, so callers see their own
 * errno unchanged. Dates and durations build on the time-of-day parser, and the integer parsers
 * with a radix table first choose a base and then share the plain conversions.
 */
#include "common.wx/values/numberparse.h"

#include "common.wx/values/bitutils.h"
#include "common.wx/text/stringutils.h"

#include <cerrno>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <limits>
#include <locale.h>

namespace kq
{
namespace
{
// MatchWords takes the first word that fits, so a longer word must stand before its own beginning.
// With "inf" first, "infinity" would match three characters and leave "inity" behind.
const char* const InfinityWords[] = {"infinity", "inf"};
const char* const NaNWords[] = {"snan", "qnan", "nan%", "nanq", "nans", "nan", "ind"};

template <typename C>
wchar_t Unit(C c)
{
    // Going through the unsigned type keeps a char above 127 from being sign-extended: byte 0xB5
    // becomes 181, not a negative number.
    return static_cast<wchar_t>(static_cast<std::make_unsigned_t<C>>(c));
}

wchar_t AsciiLower(wchar_t c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<wchar_t>(c - 'A' + 'a') : c;
}

template <typename C>
bool IsDigitT(C c)
{
    return c >= '0' && c <= '9';
}

// Length of the first word (lower-case ASCII) that begins the text in any letter case.
template <typename C, size_t N>
size_t MatchWords(const C* text, const char* const (&words)[N])
{
    for (const char* word : words)
    {
        size_t i = 0;
        // The terminator of the text differs from every word character, so the comparison stops
        // there and reads nothing behind it.
        while (word[i] && AsciiLower(Unit(text[i])) == Unit(word[i]))
            ++i;
        if (!word[i])
            return i;
    }
    return 0;
}

// After a NaN word: a run of digits, or else a group in parentheses.
template <typename C>
const C* SkipNaNTail(const C* p)
{
    if (IsDigitT(*p))
    {
        while (IsDigitT(*p))
            ++p;
        return p;
    }
    // The group is skipped without looking at its content. Without a closing parenthesis the loop
    // runs to the terminator, and the rest of the text counts as part of the word.
    if (*p == '(')
    {
        while (*p && *p != ')')
            ++p;
        if (*p == ')')
            ++p;
    }
    return p;
}

locale_t CLocale()
{
    // Created once on the first call and kept for the life of the process; callers must not free
    // it.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    return c;
}

bool IsAsciiLetter(wchar_t c)
{
    return AsciiLower(c) >= 'a' && AsciiLower(c) <= 'z';
}

// The C library's conversion, limited to decimal numbers: it would also read
// hexadecimal floats and infinity and NaN words, which only the flags may allow.
double ConvertDecimal(const wchar_t* text, bool cLocale, const wchar_t*& end)
{
    const wchar_t* p = SkipWhiteSpace(text);
    if (*p == '+' || *p == '-')
        ++p;
    // Only the "0" is taken, so "-0x10" gives -0.0 with the end at the "x". Without this branch
    // wcstod would read it as -16.
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X'))
    {
        end = p + 1;
        return *p == '-' ? -0.0 : 0.0;
    }
    if (IsAsciiLetter(*p))
    {
        // An end equal to text tells the caller that nothing was read, skipped blanks and sign
        // included.
        end = text;
        return 0.0;
    }
    wchar_t* e = nullptr;
    const double v = cLocale ? wcstod_l(text, &e, CLocale()) : std::wcstod(text, &e);
    end = e;
    return v;
}

// The one place that clears error; a parser that returns early leaves the mark as the record was
// constructed. The end must point into the same buffer as text, since consumed is their distance.
template <typename Record>
Record& Finish(Record& r, const wchar_t* text, const wchar_t* end)
{
    r.consumed = static_cast<int32_t>(end - text);
    r.complete = *end == 0;
    r.error = false;
    return r;
}

// The integer conversions of the C library; end stays at p when nothing was
// converted. False for a range error.
bool ConvertSigned(const wchar_t* p, int base, int64_t& value, const wchar_t*& end)
{
    // The conversion leaves errno alone on success, so it has to be 0 beforehand for a later
    // nonzero value to mean failure. The second swap reads the outcome and restores the caller's
    // value in one step.
    const int saved = SwapErrno(0);
    // "ffffffffffffffff" is out of range for wcstoll, but wcstoull reads it and the cast gives -1.
    // A text with "-" goes through wcstoll, so "-ff" is -255.
    wchar_t* e = nullptr;
    // Sixteen hexadecimal digits fill all 64 bits.
    value = base == 16 && *p != '-' ? static_cast<int64_t>(std::wcstoull(p, &e, 16)) : std::wcstoll(p, &e, base);
    end = e;
    return SwapErrno(saved) == 0;
}

bool ConvertUnsigned(const wchar_t* p, int base, uint64_t& value, const wchar_t*& end)
{
    const int saved = SwapErrno(0);
    wchar_t* e = nullptr;
    value = std::wcstoull(p, &e, base);
    end = e;
    return SwapErrno(saved) == 0;
}

// The integer parsers on the text from p; consumed characters count from text.
Int64Parse SignedFrom(const wchar_t* text, const wchar_t* p, int base, int64_t def)
{
    Int64Parse r;
    r.value = def;
    r.base = base;
    int64_t value = 0;
    const wchar_t* end = p;
    if (!ConvertSigned(p, base, value, end))
        return r;
    r.value = value;
    // When no digit was converted, consumed falls back to 0 instead of counting the blanks, sign
    // or prefix between text and p.
    return Finish(r, text, end == p ? text : end);
}

UInt64Parse UnsignedFrom(const wchar_t* text, const wchar_t* p, int base, uint64_t def)
{
    UInt64Parse r;
    r.value = def;
    r.base = base;
    uint64_t value = 0;
    const wchar_t* end = p;
    if (!ConvertUnsigned(p, base, value, end))
        return r;
    r.value = value;
    return Finish(r, text, end == p ? text : end);
}

bool StartsWithAscii(const wchar_t* p, const wxString& word)
{
    // The test for the terminator ends the loop before p is read past its end, even if the word is
    // longer than the text.
    for (size_t i = 0; i < word.length(); ++i)
        if (AsciiLower(p[i]) != AsciiLower(word[i]) || !p[i])
            return false;
    return true;
}

// The first fitting entry in table order wins, so a prefix that begins another one has to come
// after it in the table.
const RadixEntry* FindPrefix(const RadixTable& table, const wchar_t* p)
{
    for (const RadixEntry& entry : table)
        if (entry.GetKind() == RadixEntry::Prefix && StartsWithAscii(p, entry.Text()))
            return &entry;
    return nullptr;
}

// The suffix entry whose run of digits is longest and directly followed by its text.
const RadixEntry* FindSuffix(const RadixTable& table, const wchar_t* p, size_t& run)
{
    const RadixEntry* best = nullptr;
    run = 0;
    for (const RadixEntry& entry : table)
    {
        if (entry.GetKind() != RadixEntry::Suffix)
            continue;
        const wchar_t* end = SkipDigits(p, entry.Base());
        if (!end)
            continue;
        const size_t length = static_cast<size_t>(end - p);
        // The longest run decides between entries that share digits. With "b" for base 2 and "h"
        // for base 16, "101bh" has runs of 3 and 4, so it is hexadecimal; in "101b" the base 16
        // run is not followed by "h", and base 2 wins. An equal run keeps the earlier entry.
        if (length > run && StartsWithAscii(end, entry.Text()))
        {
            best = &entry;
            run = length;
        }
    }
    return best;
}

// Parses digits at p with the radix marks of the table (sign and white space
// are already behind), for both signed and unsigned records.
template <typename Record, typename Value>
Record ParseWithRadix(const wchar_t* text, const wchar_t* p, const RadixTable& table, Value def,
                      Record (*parse)(const wchar_t*, const wchar_t*, int, Value))
{
    // A prefix takes precedence over any suffix, and without either mark the digits are decimal.
    if (const RadixEntry* prefix = FindPrefix(table, p))
        return parse(text, p + prefix->Length(), prefix->Base(), def);
    size_t run = 0;
    const RadixEntry* suffix = FindSuffix(table, p, run);
    Record r = parse(text, p, suffix ? suffix->Base() : 10, def);
    if (!suffix || r.error)
        return r;
    // The conversion must stop exactly where the counted run ends, because the suffix length is
    // added from there. It can differ, as the C library accepts a "0x" of its own in base 16. The
    // record then gets the default and the whole text as consumed.
    if (text + r.consumed != p + run)
    {
        r = Record();
        r.value = def;
        r.base = suffix->Base();
        r.consumed = static_cast<int32_t>(std::wcslen(text));
        return r;
    }
    r.consumed += static_cast<int32_t>(suffix->Length());
    r.complete = text[r.consumed] == 0;
    return r;
}

// Reads an unsigned decimal field of at least one digit; null on overflow or without digits.
const wchar_t* ReadField(const wchar_t* p, uint64_t& value)
{
    if (!IsDigitT(*p))
        return nullptr;
    value = 0;
    for (; IsDigitT(*p); ++p)
    {
        const uint64_t digit = static_cast<uint64_t>(*p - '0');
        // Tests before multiplying, as the unsigned product would wrap silently. With value
        // 1844674407370955161 a digit 5 still gives the largest 64-bit number, while for 6 the
        // limit drops to 1844674407370955160 and the field is refused.
        if (value > (std::numeric_limits<uint64_t>::max() - digit) / 10)
            return nullptr;
        value = value * 10 + digit;
    }
    return p;
}

// Exactly n digits.
const wchar_t* ReadDigits(const wchar_t* p, int n, int& value)
{
    value = 0;
    for (int i = 0; i < n; ++i, ++p)
    {
        // The terminator is not a digit, so a text that is too short ends here as well.
        if (!IsDigitT(*p))
            return nullptr;
        value = value * 10 + (*p - '0');
    }
    return p;
}

bool IsLocaleDecimalPoint(wchar_t c)
{
    const wxString point = GetDecimalPointText();
    // Testing c first keeps the end of the text from counting as a decimal point. Only the first
    // character of the locale's text is compared.
    return c && !point.empty() && c == point[0];
}

const wchar_t* SkipBlanks(const wchar_t* p)
{
    while (*p == ' ' || *p == '\t')
        ++p;
    return p;
}

// A time of day that must lie within one day.
bool ParseTimeWithinDay(const wchar_t* p, TimeParse& time)
{
    // The accepted range is 0 up to but not including 86400 seconds, so "23:59:59" passes and
    // "24:00:00" does not.
    time = ParseTimeOfDay(p, 0.0);
    return !time.error && time.value >= 0 && time.value < 86400;
}

// The day count of a duration is read in the automatic base ("0x" hexadecimal,
// a leading 0 octal) in the wide form and as a 32-bit decimal number in the
// narrow one.
TimeParse ParseDurationWith(const wchar_t* text, double def, bool narrow)
{
    TimeParse r;
    r.value = def;
    if (!text)
        return r;
    int64_t days = 0;
    const wchar_t* start = SkipWhiteSpace(text);
    const wchar_t* end = start;
    // In the automatic base "d" is itself a hexadecimal digit: the wide text "0x1d" means 29 days,
    // not one day followed by the mark.
    if (!ConvertSigned(start, narrow ? 10 : 0, days, end) || end == start ||
        (narrow && (days < INT32_MIN || days > INT32_MAX)))
        return r;
    if (*end && *end != 'd')
        return r;
    // A count without "d" is days too. The time is added forward even to a negative count:
    // "-1d12:00:00" is -86400 + 43200 = -43200 seconds.
    double seconds = static_cast<double>(days) * 86400;
    if (*end == 'd')
    {
        TimeParse time;
        if (!ParseTimeWithinDay(end + 1, time))
            return r;
        seconds += time.value;
        end += 1 + time.consumed;
    }
    r.value = seconds;
    return Finish(r, text, end);
}

std::wstring Widen(const char* text)
{
    std::wstring wide;
    // One wide character per byte, so the consumed count of a widened text is also valid for the
    // narrow original.
    for (; *text; ++text)
        wide += Unit(*text);
    return wide;
}

// On entry a separator of 0 accepts "," or "." and is set to the one found; any other value is the
// only separator accepted. When no number is found, end stays at text and separator is unchanged.
template <typename C>
int ScanNumberT(const C* text, C& separator, const C*& end)
{
    end = text;
    if (!text)
        return NoNumber;
    const C* p = text;
    const bool minus = *p == '-';
    if (*p == '+' || *p == '-')
        ++p;
    if (const size_t n = MatchWords(p, InfinityWords))
    {
        end = p + n;
        return minus ? MinusInfinity : PlusInfinity;
    }
    if (const size_t n = MatchWords(p, NaNWords))
    {
        end = SkipNaNTail(p + n);
        return minus ? MinusNaNNumber : NaNNumber;
    }
    const C* digits = p;
    while (IsDigitT(*p))
        ++p;
    const bool integerDigits = p != digits;
    C found = 0;
    if (separator ? *p == separator : (*p == ',' || *p == '.'))
    {
        // Digits on one side of the separator are enough: "5." and ".5" are numbers, a lone "." is
        // not.
        if (IsDigitT(p[1]))
        {
            found = *p++;
            while (IsDigitT(*p))
                ++p;
        }
        else if (integerDigits)
            found = *p++;
        else
            return NoNumber;
    }
    else if (!integerDigits)
        return NoNumber;
    if (*p == 'e' || *p == 'E')
    {
        const C* q = p + 1;
        if (*q == '+' || *q == '-')
            ++q;
        // An exponent mark without digits rejects the whole text, so "1e" is no number here,
        // whereas wcstod would read the 1 and stop at the "e".
        if (!IsDigitT(*q))
            return NoNumber;
        while (IsDigitT(*q))
            ++q;
        p = q;
    }
    int kind = minus ? MinusNumber : PlainNumber;
    // Reads the forms "1.#INF" and "-1.#IND": the digits and the point are already behind, and the
    // word replaces the kind while the sign is kept. With an unknown word the number ends before
    // the "#".
    if (*p == '#')
    {
        if (const size_t n = MatchWords(p + 1, InfinityWords))
        {
            kind = minus ? MinusInfinity : PlusInfinity;
            p += 1 + n;
        }
        else if (const size_t n = MatchWords(p + 1, NaNWords))
        {
            kind = minus ? MinusNaNNumber : NaNNumber;
            p += 1 + n;
        }
    }
    if (!separator && found)
        separator = found;
    end = p;
    return kind;
}
}

// The default remains for a null text and for a range error. A text without a number gives 0 with
// consumed 0 and no error, so callers have to look at consumed to tell it from a real zero.
DoubleParse ParseDoubleValue(const wchar_t* text, double def, int flags)
{
    DoubleParse r;
    r.value = def;
    if (!text)
        return r;
    if (flags & ParseSpecialWords)
    {
        const wchar_t* p = text;
        const bool negative = *p == '-';
        if (*p == '+' || *p == '-')
            ++p;
        if (const size_t n = MatchWords(p, InfinityWords))
        {
            r.value = negative ? -HUGE_VAL : HUGE_VAL;
            return Finish(r, text, p + n);
        }
        if (const size_t n = MatchWords(p, NaNWords))
        {
            r.value = std::numeric_limits<double>::quiet_NaN();
            return Finish(r, text, SkipNaNTail(p + n));
        }
    }
    const int saved = SwapErrno(0);
    const wchar_t* p = text;
    double value = ConvertDecimal(text, (flags & ParseInCLocale) != 0, p);
    // Read straight after the conversion, before other library calls can change errno.
    const bool rangeError = SwapErrno(saved) == ERANGE;
    if (p != text && (flags & ParseHashWords) && *p == '#')
    {
        if (const size_t n = MatchWords(p + 1, InfinityWords))
        {
            // The sign comes from the number in front, so "-1.#INF" becomes minus infinity.
            value = std::copysign(HUGE_VAL, value);
            p += 1 + n;
        }
        else if (const size_t n = MatchWords(p + 1, NaNWords))
        {
            value = std::numeric_limits<double>::quiet_NaN();
            p += 1 + n;
        }
    }
    if (p != text && (flags & ParseSiPrefix))
    {
        int length = 0;
        // The factor is 1 and the length 0 when no prefix follows; "10k" gives 10000 with three
        // characters consumed.
        value *= SiPrefixFactor(p, &length);
        p += length;
    }
    Finish(r, text, p);
    // Must follow Finish, which clears the mark. The consumed length stays valid, so a caller can
    // still skip the number that was out of range.
    if (rangeError)
        r.error = true;
    else
        r.value = value;
    return r;
}

Int64Parse ParseInt64(const wchar_t* text, int base, int64_t def)
{
    if (!text)
    {
        Int64Parse r;
        r.value = def;
        r.base = base;
        return r;
    }
    return SignedFrom(text, SkipWhiteSpace(text), base, def);
}

UInt64Parse ParseUInt64(const wchar_t* text, int base, uint64_t def)
{
    if (!text)
    {
        UInt64Parse r;
        r.value = def;
        r.base = base;
        return r;
    }
    const wchar_t* p = text;
    // Either mark overrides the base passed in, and both may stand together: "#ff", "0xff" and
    // "#0xff" all give 255.
    if (*p == '#')
    {
        ++p;
        base = 16;
    }
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X'))
    {
        p += 2;
        base = 16;
    }
    return UnsignedFrom(p, p, base, def);
}

Int64Parse ParseIntegerWithRadix(const wchar_t* text, const RadixTable& table, int bitWidth, int64_t def)
{
    Int64Parse r;
    r.value = def;
    if (!text)
        return r;
    const wchar_t* p = SkipWhiteSpace(text);
    // The sign is taken off first so that prefixes and digit runs are matched at the first digit:
    // "-0x1F" finds the prefix and is negated afterwards.
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-')
        ++p;
    r = ParseWithRadix<Int64Parse, int64_t>(text, p, table, def, SignedFrom);
    if (r.error)
        return r;
    // Negated as unsigned because the lowest 64-bit value has no positive counterpart and signed
    // negation of it would be undefined.
    if (negative)
        r.value = static_cast<int64_t>(0 - static_cast<uint64_t>(r.value));
    // Only hexadecimal results are fitted to the width, whether the base came from a prefix or a
    // suffix. Numbers in other bases are returned in full 64 bits.
    if (r.base == 16 && bitWidth > 0)
    {
        bool overflow = false;
        r.value = FitToBits(bitWidth, r.value, &overflow);
        if (overflow)
        {
            r.value = def;
            r.error = true;
            r.overflow = true;
        }
    }
    return r;
}

UInt64Parse ParseUnsignedWithRadix(const wchar_t* text, const RadixTable& table, uint64_t def)
{
    UInt64Parse r;
    r.value = def;
    if (!text)
        return r;
    const wchar_t* p = SkipWhiteSpace(text);
    if (*p == '+')
        ++p;
    return ParseWithRadix<UInt64Parse, uint64_t>(text, p, table, def, UnsignedFrom);
}

int ScanNumber(const wchar_t* text, wchar_t& separator, const wchar_t*& end)
{
    return ScanNumberT(text, separator, end);
}

int ScanNumber(const char* text, char& separator, const char*& end)
{
    return ScanNumberT(text, separator, end);
}

// Two or three fields, the last being seconds: "1:30" is 90 and "1:00:00" is 3600. A single field
// or a fourth one is refused. The first field may exceed 59, so "90:00" is 5400.
TimeParse ParseTimeOfDay(const wchar_t* text, double def)
{
    TimeParse r;
    r.value = def;
    if (!text)
        return r;
    const wchar_t* p = SkipBlanks(text);
    const bool negative = *p == '-';
    if (negative)
        ++p;
    double total = 0;
    for (int field = 0;; ++field)
    {
        uint64_t value = 0;
        p = ReadField(p, value);
        if (!p || (field > 0 && value > 59))
            return r;
        total = total * 60 + static_cast<double>(value);
        if (*p != ':')
        {
            if (field == 0)
                return r;
            break;
        }
        if (field == 2)
            return r;
        ++p;
    }
    // A fraction starts with the decimal point; a point without digits is taken too.
    const wchar_t* end = p;
    double fraction = 0;
    if (IsLocaleDecimalPoint(*p))
    {
        const int saved = SwapErrno(0);
        wchar_t* converted = nullptr;
        fraction = std::wcstod(p, &converted);
        // wcstod also reads an exponent, so ".5e3" would add 500 seconds; a fraction of 1 or more
        // is refused.
        if (SwapErrno(saved) != 0 || !(fraction < 1))
            return r;
        end = converted == p ? p + 1 : converted;
    }
    // The fraction is added before the sign is applied, so "-0:01.5" gives -1.5 and not -0.5.
    r.value = negative ? -(total + fraction) : total + fraction;
    return Finish(r, text, end);
}

TimeParse ParseDateTime(const wchar_t* text, double def)
{
    TimeParse r;
    r.value = def;
    if (!text)
        return r;
    int year = 0, month = 0, day = 0;
    const wchar_t* p = ReadDigits(SkipBlanks(text), 4, year);
    if (!p)
        return r;
    // The first separator decides for both: "2024-03-01" and "20240301" are dates, "2024-0301" is
    // not.
    const bool dashes = *p == '-';
    if (dashes)
        ++p;
    p = ReadDigits(p, 2, month);
    if (p && dashes)
        p = *p == '-' ? p + 1 : nullptr;
    if (p)
        p = ReadDigits(p, 2, day);
    // A further digit or a decimal point means that the digits belong to a longer number, such as
    // "20240301.5", and not to a date.
    if (!p || year > 2500 || month < 1 || month > 12 || day < 1 || day > 31 || IsDigitT(*p) ||
        IsLocaleDecimalPoint(*p))
        return r;
    double seconds = static_cast<double>(DaysFromCivil(year, month, day)) * 86400;
    if (*p == ' ' || *p == 'T')
    {
        TimeParse time;
        // After a blank or "T" a valid time is required, so a date with only a blank behind it
        // fails as a whole.
        if (!ParseTimeWithinDay(p + 1, time))
            return r;
        seconds += time.value;
        p += 1 + time.consumed;
    }
    r.value = seconds;
    return Finish(r, text, p);
}

TimeParse ParseDuration(const wchar_t* text, double def)
{
    return ParseDurationWith(text, def, false);
}

TimeParse ParseTimeOfDay(const char* text, double def)
{
    // The cast selects the wide overload for a null text. The widened copy lives until the call
    // has returned, and the record keeps a count, not a pointer into it.
    return text ? ParseTimeOfDay(Widen(text).c_str(), def) : ParseTimeOfDay(static_cast<const wchar_t*>(nullptr), def);
}

TimeParse ParseDateTime(const char* text, double def)
{
    return text ? ParseDateTime(Widen(text).c_str(), def) : ParseDateTime(static_cast<const wchar_t*>(nullptr), def);
}

TimeParse ParseDuration(const char* text, double def)
{
    return ParseDurationWith(text ? Widen(text).c_str() : nullptr, def, true);
}

double SiPrefixFactor(const wchar_t* p, int* length)
{
    struct Prefix
    {
        wchar_t c;
        double factor;
    };
    static const Prefix prefixes[] = {
        {'h', 1e2},   {'k', 1e3},   {'M', 1e6},   {'G', 1e9},    {'T', 1e12},   {'P', 1e15},  {'E', 1e18},
        {'Z', 1e21},  {'Y', 1e24},  {'d', 1e-1},  {'c', 1e-2},   {'m', 1e-3},   {'u', 1e-6},  {0xB5, 1e-6},
        {'n', 1e-9},  {'p', 1e-12}, {'f', 1e-15}, {'a', 1e-18},  {'z', 1e-21},  {'y', 1e-24},
    };
    int n = 0;
    double factor = 1.0;
    // Tested before the table, where the "d" of "da" would match as 1e-1.
    if (p && p[0] == 'd' && p[1] == 'a')
    {
        n = 2;
        factor = 10.0;
    }
    else if (p)
    {
        for (const Prefix& prefix : prefixes)
            if (*p == prefix.c)
            {
                n = 1;
                factor = prefix.factor;
                break;
            }
    }
    if (length)
        *length = n;
    return factor;
}

int64_t DaysFromCivil(int year, int month, int day)
{
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // at the end of the counted year.
    const int64_t y = month <= 2 ? year - 1 : year;
    const int64_t m = month <= 2 ? month + 12 : month;
    // Day 0 is 1970-01-01: y = 1969 and m = 13 give 718685 + 492 - 19 + 4 + 306 + 1 - 719469 = 0.
    // The term with 153 yields the days before a month counted from March: 0 for March, 31 for
    // April, 61 for May.
    return y * 365 + y / 4 - y / 100 + y / 400 + (153 * m - 457) / 5 + day - 719469;
}

int DigitValue(wchar_t c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    return -1;
}

const wchar_t* SkipDigits(const wchar_t* p, int base)
{
    // Null marks an unusable base, unlike an unchanged p, which means that no digit was found;
    // FindSuffix relies on the difference.
    if (!p || base < 2 || base > 36)
        return nullptr;
    while (DigitValue(*p) >= 0 && DigitValue(*p) < base)
        ++p;
    return p;
}

const wchar_t* SkipWhiteSpace(const wchar_t* p)
{
    while (p && *p && std::iswspace(static_cast<wint_t>(*p)))
        ++p;
    return p;
}

bool IsDecimalDigit(wchar_t c)
{
    return IsDigitT(c);
}

size_t MatchWordList(const wchar_t* text, const wchar_t* const* words, size_t count)
{
    if (!text || !words)
        return 0;
    for (size_t w = 0; w < count; ++w)
    {
        const wchar_t* word = words[w];
        // An empty word would match at once with length 0 and end the search before later words
        // were tried.
        if (!word || !*word)
            continue;
        size_t i = 0;
        while (word[i] && AsciiLower(text[i]) == AsciiLower(word[i]))
            ++i;
        if (!word[i])
            return i;
    }
    return 0;
}

int SwapErrno(int value)
{
    const int previous = errno;
    errno = value;
    return previous;
}

double ParseCDouble(const char* text, const char*& end)
{
    char* e = nullptr;
    // Takes everything strtod does, including hexadecimal floats and the infinity and NaN words,
    // which ConvertDecimal keeps out. The decimal point is "." in any locale, and text must not be
    // null.
    const double value = strtod_l(text, &e, CLocale());
    end = e;
    return value;
}
}
