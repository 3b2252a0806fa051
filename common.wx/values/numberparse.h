// Texts to numbers: doubles (with infinity and NaN words and SI prefixes),
// signed and unsigned 64-bit integers (with radix prefixes and suffixes),
// times of day, dates and durations.
//
// No parser throws. Each reports the value (the caller's default on failure),
// the characters consumed from the start of the text, whether the conversion
// failed and whether it consumed the whole text; the caller decides what is an
// error. A text without any number gives 0 with nothing consumed and no error.
#pragma once
#include "common.wx/values/radixtable.h"

#include <wx/string.h>
#include <cstdint>
#include <string>

namespace kq
{
struct DoubleParse
{
    double value = 0;
    int32_t consumed = 0;
    bool error = true;
    bool complete = false;
};

struct Int64Parse
{
    int64_t value = 0;
    int32_t consumed = 0;
    int32_t base = 10;
    bool error = true;
    bool complete = false;
    bool overflow = false;  // the value did not fit the bit width
};

struct UInt64Parse
{
    uint64_t value = 0;
    int32_t consumed = 0;
    int32_t base = 10;
    bool error = true;
    bool complete = false;
};

struct TimeParse
{
    double value = 0;  // seconds
    int32_t consumed = 0;
    bool error = true;
    bool complete = false;
};

// Flags of ParseDoubleValue.
enum : int
{
    ParseInCLocale = 0x1,     // "." is the decimal point, else the thread's locale decides
    ParseSpecialWords = 0x2,  // an optional sign and an infinity or NaN word ("-inf", "nan(1)")
    ParseHashWords = 0x4,     // "#" and a word right after the number ("1.#INF", "-1.#IND")
    ParseSiPrefix = 0x8       // an SI prefix right after the number ("1.5k")
};

DoubleParse ParseDoubleValue(const wchar_t* text, double def, int flags);
// The C library's conversion of the 8-bit number at the start of the text with
// "." as the decimal point, whatever the thread's locale; end after it (at the
// text when there is none, the value then 0).
double ParseCDouble(const char* text, const char*& end);
// Base 16 reads sixteen digits into all 64 bits (FFFFFFFFFFFFFFFF is -1);
// base 0 picks the base from the text ("0x" hexadecimal, a leading 0 octal).
Int64Parse ParseInt64(const wchar_t* text, int base, int64_t def);
// A leading "#" and then "0x"/"0X" select base 16 (the count starts after
// them); a minus sign negates modulo 2^64.
UInt64Parse ParseUInt64(const wchar_t* text, int base, uint64_t def);
// Integers with the radix marks of a table; in base 16 the value is read as a
// two's-complement number of bitWidth bits when bitWidth is given (> 0).
Int64Parse ParseIntegerWithRadix(const wchar_t* text, const RadixTable& table, int bitWidth, int64_t def);
UInt64Parse ParseUnsignedWithRadix(const wchar_t* text, const RadixTable& table, uint64_t def);

// The shape of a number, without its value. Kinds returned by ScanNumber.
enum NumberKind : int
{
    NoNumber = 0,
    PlusInfinity = 1,
    MinusInfinity = 2,
    NaNNumber = 3,
    MinusNaNNumber = 4,
    PlainNumber = 5,
    MinusNumber = 6
};
// separator: the decimal separator to accept, or 0 to accept "," or "." (the
// one found is then reported back). end: after the number.
int ScanNumber(const wchar_t* text, wchar_t& separator, const wchar_t*& end);
int ScanNumber(const char* text, char& separator, const char*& end);

// [-]hours[:minutes[:seconds]][fraction]; at least one ":" is required.
TimeParse ParseTimeOfDay(const wchar_t* text, double def);
// YYYY-MM-DD or YYYYMMDD, optionally followed by " " or "T" and a time of day;
// seconds since 1970-01-01 00:00.
TimeParse ParseDateTime(const wchar_t* text, double def);
// A day count N, optionally followed by "d" and a time of day.
TimeParse ParseDuration(const wchar_t* text, double def);
TimeParse ParseTimeOfDay(const char* text, double def);
TimeParse ParseDateTime(const char* text, double def);
TimeParse ParseDuration(const char* text, double def);

// The SI prefix at p ("da" before "d", "u" or "µ" for micro) and its length;
// 1.0 and length 0 for any other character.
double SiPrefixFactor(const wchar_t* p, int* length);
// Days since 1970-01-01 in the proleptic Gregorian calendar.
int64_t DaysFromCivil(int year, int month, int day);

// 0-9 for digits, 10-35 for letters of either case, -1 otherwise.
int DigitValue(wchar_t c);
// After the digits valid in the base (2 to 36); null for another base.
const wchar_t* SkipDigits(const wchar_t* p, int base);
const wchar_t* SkipWhiteSpace(const wchar_t* p);
bool IsDecimalDigit(wchar_t c);
// Length of the first word of the list that begins the text (any letter case); 0 for none.
size_t MatchWordList(const wchar_t* text, const wchar_t* const* words, size_t count);
// Returns the C library's error number and sets it to the given one.
int SwapErrno(int value);

inline DoubleParse ParseDoubleValue(const wxString& text, double def, int flags)
{
    return ParseDoubleValue(text.wx_str(), def, flags);
}
inline DoubleParse ParseDoubleValue(const std::wstring& text, double def, int flags)
{
    return ParseDoubleValue(text.c_str(), def, flags);
}
inline Int64Parse ParseInt64(const wxString& text, int base, int64_t def)
{
    return ParseInt64(text.wx_str(), base, def);
}
inline Int64Parse ParseInt64(const std::wstring& text, int base, int64_t def)
{
    return ParseInt64(text.c_str(), base, def);
}
inline UInt64Parse ParseUInt64(const wxString& text, int base, uint64_t def)
{
    return ParseUInt64(text.wx_str(), base, def);
}
inline UInt64Parse ParseUInt64(const std::wstring& text, int base, uint64_t def)
{
    return ParseUInt64(text.c_str(), base, def);
}
inline Int64Parse ParseIntegerWithRadix(const wxString& text, const RadixTable& table, int bitWidth, int64_t def)
{
    return ParseIntegerWithRadix(text.wx_str(), table, bitWidth, def);
}
inline Int64Parse ParseIntegerWithRadix(const std::wstring& text, const RadixTable& table, int bitWidth,
                                        int64_t def)
{
    return ParseIntegerWithRadix(text.c_str(), table, bitWidth, def);
}
inline UInt64Parse ParseUnsignedWithRadix(const wxString& text, const RadixTable& table, uint64_t def)
{
    return ParseUnsignedWithRadix(text.wx_str(), table, def);
}
inline UInt64Parse ParseUnsignedWithRadix(const std::wstring& text, const RadixTable& table, uint64_t def)
{
    return ParseUnsignedWithRadix(text.c_str(), table, def);
}
inline TimeParse ParseTimeOfDay(const wxString& text, double def)
{
    return ParseTimeOfDay(text.wx_str(), def);
}
inline TimeParse ParseDateTime(const wxString& text, double def)
{
    return ParseDateTime(text.wx_str(), def);
}
inline TimeParse ParseDuration(const wxString& text, double def)
{
    return ParseDuration(text.wx_str(), def);
}
}
