// Numbers as the texts that entry fields, gauges, grids and scope windows
// show, and numbers read from typed or stored texts. Decimal numbers follow
// the thread's locale (its decimal point); GetDecimalPoint gives it as text.
// Integer texts may be hexadecimal: "#FF", "0xFF" or "FFH", in any case.
#pragma once
#include <wx/string.h>
#include <cstdint>

namespace kq
{
// A precision of 0 or more gives FormatDoubleFixed; a negative one
// FormatDoubleAuto (with the group separator) followed by the unit part when
// the unit is not empty.
wxString FormatDoubleWithUnit(const wxString& unit, int precision, int width, const wxString& groupSeparator,
                              const wxString& unitPrefix, const wxString& unitSuffix, double value);
// Fixed decimals and a minimum width (-1: none); a value below 10^-(decimals + 1)
// in magnitude shows as 0 (no "-0.00"); NaN gives the empty text.
wxString FormatDoubleFixed(int decimals, int width, const wxString& unit, const wxString& unitPrefix,
                           const wxString& unitSuffix, double value);
// About seven significant digits without trailing zeros; values from 10^10
// on get an exponent in steps of three ("1.5E+012"); digits grouped by three
// on both sides of the decimal point when a group separator is given.
wxString FormatDoubleAuto(int width, double value, const wxString& groupSeparator);
// "%.<decimals>f", or "%<width>.<decimals>f" when the width is 0 or more.
wxString MakeDoubleFormat(int decimals, int width);
// prefix, unit, suffix; the unit in brackets when it starts with a digit.
wxString FormatValueWithUnit(const wxString& unit, const wxString& unitPrefix, const wxString& unitSuffix);
// The number alone; the empty text for NaN.
wxString FormatDoublePlain(double value, int precision, int width);

// The number as a field that shows it with that many decimals shows it: the
// value of FormatDoubleFixed's text (no negative zero).
// A negative count (the automatic form), NaN and infinities leave it as it is.
double RoundToShownDecimals(double value, int decimals);
// The shortest text that reads back as the number, with the thread's decimal
// point and no exponent for whole numbers below 10^17: the text an editor
// starts with. A number that needs more than the nine digits of a float but
// that a float holds exactly, as the drives that keep floats hold theirs, gets
// the shortest text that reads back as that float ("45.1", not
// "45.09999847412109"). The empty text for NaN.
wxString FormatNumberForEditing(double value);

wxString FormatInt64Text(int64_t value);
wxString FormatUInt64(uint64_t value);
// prefix, upper-case hexadecimal digits (at least digits of them, -1: no
// leading zeros), suffix.
wxString FormatHex64(int digits, uint64_t value, const wxString& prefix, const wxString& suffix);
wxString BoolToText(bool value);

// 16 for a text that starts with "#" or "0X" or ends with "H" (any case): the
// text becomes its upper-case digits. Else 10 and the text stays.
int DetectNumberBase(wxString& text);
// An unsigned 32-bit number in the detected base; the default (and the error
// flag set, when given) when the text is none. The flag is never cleared.
uint32_t ParseULong(const wxString& text, uint32_t def, bool* error = nullptr);
// A signed 32-bit number in the detected base; 0 when the text is none.
int32_t ParseLong(const wxString& text);
// ParseULong with default 0; above 65535 gives 0 and sets the error flag.
uint16_t ParseUInt16(const wxString& text, bool* error = nullptr);
// A decimal number of the thread's locale; the default when the text is none.
double ParseDouble(const wxString& text, double def);
// The empty text gives a quiet NaN; a text with "#" is a special word
// ("1.#INF", "-1.#IND", "1.#SNAN"); other texts as ParseDouble, a quiet NaN
// and ok false when they are none.
double ParseDoubleWithSpecials(const wxString& text, bool* ok = nullptr);
float ParseFloatWithSpecials(const wxString& text, bool* ok = nullptr);

// The thread's locale's decimal separator.
wxString GetDecimalPoint();
// The first "." becomes the decimal point, and back.
void ReplaceDotWithDecimalPoint(wxString& text);
void ReplaceDecimalPointWithDot(wxString& text);
bool IsDigitAt(const wxString& text, int position);
// value + 0.5 for a positive value, value - 0.5 otherwise, truncated; held to
// the 32-bit range (0 for NaN).
int32_t RoundHalfAwayFromZero(double value);
}
