// Numbers to texts, the lower layer: the plain decimal and "%.*g" forms of the
// typed value, hexadecimal texts, grouped integers, fixed-point texts of
// doubles with an optional exponent part, and small helpers for number texts.
// Decimal points come from the thread's locale unless a caller gives one.
#pragma once
#include <wx/string.h>
#include <cstdint>

namespace kq
{
// Flags of the grouped, fixed and time forms.
enum : int
{
    FormatPlusSign = 0x1,       // "+" before positive values
    FormatTrimZeros = 0x2,      // FormatFixed: trailing zero decimals and a bare point left out
    FormatZeroFill = 0x4,       // base 16: leading zeros up to the width
    FormatMaskToDigits = 0x20,  // base 16: a negative value is reduced to the digit count first
    FormatUpperCase = 0x40,     // upper-case hexadecimal digits; "E" in exponents
    FormatEngineering = 0x80,   // SI prefix letters; 3 decimals for zero in the significant-digits form
    FormatMicroSign = 0x100,    // "µ" instead of "u"
    FormatBlankBeforeExponent = 0x200,
    FormatShortExponent = 0x1000,  // only the digits needed ("5" instead of "+005")
    FormatTimesTenPower = 0x4000,  // "·10^" instead of "e"
    FormatExponent = 0x8000        // FormatNumber: append the exponent part
};

// "%.*g" with precision 16 (FormatDouble) and 7 (FormatFloat, from the widened value).
wxString FormatDouble(double value);
// The shortest "%.*g" text with precision 15, 16 or 17 under C rules ("." as the
// decimal point whatever the locale) that reads back to the identical double:
// the form for files, where a value must come back bit for bit. NaN and the
// infinities keep FormatDouble's texts.
wxString FormatDoubleRoundTrip(double value);
wxString FormatFloat(float value);
wxString Int64ToDecimal(int64_t value);
wxString UInt64ToDecimal(uint64_t value);

// A negative value that fits into the digit count reduced to its low 4 * digits
// bits (-1 with 2 digits is 0xff); other values keep their bits.
uint64_t MaskToDigits(int digits, int64_t value);
// "0x" and at least 2, 4 or 8 lower-case digits for those counts, 16 for any other.
wxString FormatHex(int digits, int64_t value, bool mask);
// "-1 (0xff)": the decimal text and the masked hexadecimal text.
wxString FormatDecimalAndHex(int digits, int64_t value);
wxString FormatUnsignedAndHex(int digits, uint64_t value);
// "0"-"9", then "A"-"F" with FormatUpperCase, else "a"-"f"; def above 15.
wchar_t HexDigitCharCase(int flags, unsigned nibble, wchar_t def);

// Decimal digits with the separator between groups of groupSize, counted from the right.
wxString FormatInteger(int64_t value, int flags, int groupSize, const wxString& separator);
wxString FormatUnsigned(uint64_t value);
// Hexadecimal digits, at least the digit count, grouped; blanks (or with
// FormatZeroFill grouped zeros) in front up to a width that is not negative.
// A negative value is written as "-" and its magnitude unless FormatMaskToDigits reduces it.
wxString FormatIntegerBase16(int digits, int64_t value, int width, int flags, int groupSize,
                             const wxString& separator);
wxString FormatUnsignedBase16(int digits, uint64_t value, int width, int flags, int groupSize,
                              const wxString& separator);

// The value rounded half up to the decimals (at most 15; 9 for a negative
// count), grouped, with the decimal point (0: the thread's locale) unless no
// decimals are asked. A value that rounds to 0 has no sign.
wxString FormatFixed(double value, int decimals, int flags, wchar_t decimalPoint, int groupSize,
                     const wxString& separator);
// A precision up to 100 is a count of decimals, above 100 it means (precision
// - 100) significant digits. NaN and infinities give the given texts. With
// FormatExponent an exponent part for the exponent 0 follows. Padded with
// blanks in front to the width.
wxString FormatNumber(double value, int precision, int flags, int groupSize, const wxString& separator,
                      const wxString& infinityText, const wxString& nanText, int width);
// For NaN the NaN text; for -infinity "-" and the infinity text; for
// +infinity the infinity text, with "+" on request. False for finite values.
bool FormatSpecialValue(double value, int flags, const wxString& infinityText, const wxString& nanText,
                        wxString& text);
// "k" for 3, "m" for -3 and so on from "y" (-24) to "Y" (24); empty for other exponents.
wxString SiPrefixText(int exponent, bool micro);
// "+005" and "-012", or with the short form "5" and "-12".
wxString ExponentText(bool shortForm, int exponent);

// The thread's locale: first character of its decimal point ("." without
// one) and of its thousands separator ("," without one).
wchar_t DecimalPointChar();
wchar_t ThousandsSeparatorChar();
bool IsDigitChar(wchar_t c);
bool IsHexDigitChar(wchar_t c);
// Positions of the first decimal digit, of the decimal point after its digits
// and of the last fraction digit (-1 where absent); returns the count of fraction digits.
int LocateNumber(const wxString& text, int* firstDigit, int* decimalPoint, int* lastFractionDigit);
// Splits a text at its first number; false (all in prefix) when it has none.
bool SplitNumberText(const wxString& text, wxString& prefix, wxString& integerDigits, wxString& point,
                     wxString& fractionDigits, wxString& rest);
// floor(x + 0.5), 0 below 0 and 4294967295 above that.
uint32_t RoundToUInt32(double x);
bool IsNegative32(int32_t value);
// |x| < DBL_MIN.
bool IsTiny(double x);
// Digits of the value in base 10 or 16 (1 for 0).
int DigitCount(int base, uint64_t value);
// Blanks in front until the text has width characters (one more with extra).
void PadLeft(int width, bool extra, wxString& text);
wxString ChooseText(bool first, const wxString& a, const wxString& b);
// 2 becomes 5, 3 becomes 4, other kinds stay.
int MapFormatKind(int kind);
}
