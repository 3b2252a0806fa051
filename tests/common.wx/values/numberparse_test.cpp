/*
 * Checks how texts are read as doubles, integers, times, dates and durations, and how far each
 * parser gets. Most results carry the value, the number of characters consumed, an error flag and
 * a flag for a text read to its end, and the tables check these separately because they vary
 * independently. On an error the caller's default comes back as the value. Floating-point cases
 * whose reading does not depend on the decimal point live in one table, run under both the initial
 * locale and a decimal comma locale. The small scanning helpers are checked last.
 */
#include <gtest/gtest.h>

#include "common.wx/values/numberparse.h"
#include "support/scopedlocale.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using namespace kq;

namespace
{
const double Inf = INFINITY;
const double NaN = NAN;
// No case text reads as -7, so this value in a result can only be the fallback.
const double Default = -7.0;

// Compares doubles so that NaN equals NaN.
void ExpectSameDouble(double expected, double actual)
{
    // Also requires a clear sign bit, so "-nan(123)x" has to give a positive NaN.
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(actual) && !std::signbit(actual)) << actual;
    else
        EXPECT_DOUBLE_EQ(expected, actual);
}

// One text with its expected result. The flags combine as bits: 0x1 reads "." whatever the locale,
// 0x2 allows words such as inf and nan, 0x4 allows the forms with "#", and 0x8 allows SI prefixes
// after the number. consumed includes leading blanks, and error and complete can both be true:
// "1e999" is read to its end but overflows. A text without a number gives 0 and no error, not the
// default.
struct DoubleCase
{
    const wchar_t* text;
    int flags;
    double value;
    int consumed;
    bool error;
    bool complete;
};

void CheckDoubleCases(const std::vector<DoubleCase>& cases)
{
    for (const DoubleCase& c : cases)
    {
        SCOPED_TRACE(wxString(c.text) + " flags " + std::to_string(c.flags));
        const DoubleParse r = ParseDoubleValue(c.text, Default, c.flags);
        ExpectSameDouble(c.value, r.value);
        EXPECT_EQ(c.consumed, r.consumed);
        EXPECT_EQ(c.error, r.error);
        EXPECT_EQ(c.complete, r.complete);
    }
}

// Texts whose reading does not depend on the decimal point.
const std::vector<DoubleCase> LocaleFreeDoubleCases = {
    {L"15k", 0x8, 15000, 3, false, true},
    {L"2m", 0x8, 0.002, 2, false, true},
    {L"2E", 0x8, 2e18, 2, false, true},  // no exponent without digits
    {L"2\u00B5", 0x8, 2e-6, 2, false, true},
    {L"1e999", 0, Default, 5, true, true},
    {L"abc", 0, 0, 0, false, false},
    {L"", 0, 0, 0, false, true},
    {L"inf", 0, 0, 0, false, false},   // words only with the flag
    {L"nan", 0, 0, 0, false, false},
    {L"0x1F", 0, 0, 1, false, false},  // no hexadecimal floats
    {L"-Infinity", 0x2, -Inf, 9, false, true},
    {L"infinite", 0x6, Inf, 3, false, false},
    {L"+inf", 0x2, Inf, 4, false, true},
    {L"-nan(123)x", 0x2, NaN, 9, false, false},  // a NaN word is positive whatever the sign
    {L"nan123", 0x2, NaN, 6, false, true},
    {L"qNaN", 0x2, NaN, 4, false, true},
    {L"nan(1", 0x2, NaN, 5, false, true},
    {L"  -25e2", 0, -2500, 7, false, true},
    {L"12#", 0x4, 12, 2, false, false},
    {L"-2#inf", 0x4, -Inf, 6, false, true},
    {L"7#", 0x0, 7, 1, false, false},
};
}

TEST(NumberParse, DoubleValuesWordsAndPrefixes)
{
    CheckDoubleCases(LocaleFreeDoubleCases);
    // These texts hold a decimal point or comma, so they are only valid under this locale. A
    // prefix must touch the number: "1.5 k" stops after three characters and stays 1.5. "da" is
    // taken whole, which makes 15 and not 0.15.
    CheckDoubleCases({
        {L"1.5k", 0x8, 1500, 4, false, true},
        {L"1.5da", 0x8, 15, 5, false, true},
        {L"1.5 k", 0x8, 1.5, 3, false, false},
        {L"1.#INF", 0x6, Inf, 6, false, true},
        {L"-1.#IND", 0x6, NaN, 7, false, true},
        {L"1.#QNAN", 0x6, NaN, 7, false, true},
        {L"-1.5", 0x1, -1.5, 4, false, true},
        {L"1,5", 0, 1, 1, false, false},
    });
    // The casts choose the wide pointer overload; a bare nullptr could match more than one. A null
    // text is an error and gives the default.
    EXPECT_TRUE(ParseDoubleValue(static_cast<const wchar_t*>(nullptr), Default, 0).error);
    EXPECT_EQ(Default, ParseDoubleValue(static_cast<const wchar_t*>(nullptr), Default, 0).value);
    EXPECT_EQ(2.5, ParseDoubleValue(wxString("2.5"), 0, 0).value);
    EXPECT_EQ(2.5, ParseDoubleValue(std::wstring(L"2.5"), 0, 0).value);
}

TEST(NumberParse, DoubleValuesUnderADecimalCommaLocale)
{
    kqtest::ScopedThreadLocale german(kqtest::DecimalCommaLocale);
    ASSERT_TRUE(german.IsOk());
    CheckDoubleCases(LocaleFreeDoubleCases);
    CheckDoubleCases({
        {L"1,5k", 0x8, 1500, 4, false, true},
        {L"-1,#IND", 0x6, NaN, 7, false, true},
        {L"1.5", 0, 1, 1, false, false},
        // The C flag reads "." whatever the thread's locale.
        {L"1.5k", 0x9, 1500, 4, false, true},
        {L"1,5", 0x1, 1, 1, false, false},
    });
}

TEST(NumberParse, SignedAndUnsignedIntegers)
{
    struct Case
    {
        const wchar_t* text;
        int base;
        int64_t value;
        int consumed;
        bool error;
        bool complete;
    };
    // In base 16 the full 64 bits are accepted and read as two's complement, so sixteen F digits
    // give -1. Overflow returns the default with nothing consumed. Base 0 follows the C prefixes,
    // which makes "010" octal 8. The empty text counts as complete, but one of blanks only does
    // not.
    const std::vector<Case> signedCases = {
        {L"FFFFFFFFFFFFFFFF", 16, -1, 16, false, true},
        {L"99999999999999999999", 10, -5, 0, true, false},
        {L" -42x", 10, -42, 4, false, false},
        {L"-FF", 16, -255, 3, false, true},
        {L"0x10", 0, 16, 4, false, true},
        {L"010", 0, 8, 3, false, true},
        {L"", 10, 0, 0, false, true},
        {L"   ", 10, 0, 0, false, false},
        {L"abc", 10, 0, 0, false, false},
    };
    for (const Case& c : signedCases)
    {
        SCOPED_TRACE(wxString(c.text));
        const Int64Parse r = ParseInt64(c.text, c.base, -5);
        EXPECT_EQ(c.value, r.value);
        EXPECT_EQ(c.consumed, r.consumed);
        EXPECT_EQ(c.error, r.error);
        EXPECT_EQ(c.complete, r.complete);
        // The base comes back as it was passed: it stays 0 even where "0x10" was read as
        // hexadecimal.
        EXPECT_EQ(c.base, r.base);
    }

    struct UCase
    {
        const wchar_t* text;
        uint64_t value;
        int consumed;
        int base;
        bool error;
    };
    // The mark is left out of consumed, so "#FF" and "0xff" both give 2, while leading blanks do
    // count. The mark also overrides the base 10 passed in, and the result reports 16. "-1" wraps
    // to UINT64_MAX. The last text is 2^64, one too large, and gives the default 9.
    const std::vector<UCase> unsignedCases = {
        {L"#FF", 255, 2, 16, false},       {L"0xff", 255, 2, 16, false},
        {L"-1", UINT64_MAX, 2, 10, false}, {L"  7", 7, 3, 10, false},
        {L"18446744073709551616", 9, 0, 10, true},
    };
    for (const UCase& c : unsignedCases)
    {
        SCOPED_TRACE(wxString(c.text));
        const UInt64Parse r = ParseUInt64(c.text, 10, 9);
        EXPECT_EQ(c.value, r.value);
        EXPECT_EQ(c.consumed, r.consumed);
        EXPECT_EQ(c.base, r.base);
        EXPECT_EQ(c.error, r.error);
        EXPECT_EQ(!c.error, r.complete);
    }
}

TEST(NumberParse, IntegersWithRadixMarks)
{
    // set selects one of the built-in radix tables, and bits is the width the value must fit, with
    // 0 for no narrower limit.
    struct Case
    {
        const wchar_t* text;
        int set;
        int bits;
        int64_t value;
        int consumed;
        int base;
        bool error;
        bool complete;
        bool overflow;
    };
    // With 8 bits, 0xFF is taken as a bit pattern and gives 255 - 256 = -1, while 0 bits leaves it
    // at 255. 0x17F is 383 and does not fit, so the default 99 comes back, although all five
    // characters were consumed and complete stays true. In "12H9" reading ends after the suffix,
    // with 0x12 = 18 and the 9 left over.
    const std::vector<Case> cases = {
        {L"0xFF", 0, 8, -1, 4, 16, false, true, false},
        {L"0x7F", 0, 8, 127, 4, 16, false, true, false},
        {L"0x17F", 0, 8, 99, 5, 16, true, true, true},
        {L"0XFF", 0, 0, 255, 4, 16, false, true, false},
        {L" -0x10", 0, 0, -16, 6, 16, false, true, false},
        {L"0b101", 0, 8, 5, 5, 2, false, true, false},  // bit fitting only in base 16
        {L"7FH", 1, 0, 127, 3, 16, false, true, false},
        {L"7fh", 1, 8, 127, 3, 16, false, true, false},
        {L"101B", 1, 0, 5, 4, 2, false, true, false},
        {L"17o", 1, 0, 15, 3, 8, false, true, false},
        {L"12H9", 1, 0, 18, 3, 16, false, false, false},
        {L"-80H", 1, 8, -128, 4, 16, false, true, false},
        {L"42", 1, 0, 42, 2, 10, false, true, false},
        {L"#b11", 2, 0, 3, 4, 2, false, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString(c.text));
        const Int64Parse r = ParseIntegerWithRadix(c.text, RadixTable(c.set), c.bits, 99);
        EXPECT_EQ(c.value, r.value);
        EXPECT_EQ(c.consumed, r.consumed);
        EXPECT_EQ(c.base, r.base);
        EXPECT_EQ(c.error, r.error);
        EXPECT_EQ(c.complete, r.complete);
        EXPECT_EQ(c.overflow, r.overflow);
    }

    // A suffix whose conversion runs past the digits it was chosen for is an error.
    RadixTable custom;
    ASSERT_TRUE(custom.Add('x', 16, RadixEntry::Suffix));
    const Int64Parse odd = ParseIntegerWithRadix(L"0x5x", custom, 0, 99);
    EXPECT_TRUE(odd.error);
    EXPECT_EQ(99, odd.value);
    EXPECT_EQ(4, odd.consumed);

    // Here the blank, the sign and the suffix all count as consumed: 1 + 1 + 2 + 1 = 5.
    const UInt64Parse u = ParseUnsignedWithRadix(L" +FFH", RadixTable(1), 0);
    EXPECT_EQ(255u, u.value);
    EXPECT_EQ(5, u.consumed);
    EXPECT_TRUE(u.complete);
    EXPECT_EQ(5u, ParseUnsignedWithRadix(wxString("0B101"), RadixTable(0), 0).value);
    EXPECT_TRUE(ParseIntegerWithRadix(static_cast<const wchar_t*>(nullptr), RadixTable(0), 0, 0).error);
}

TEST(NumberParse, RadixEntriesAndTables)
{
    RadixEntry entry;
    EXPECT_TRUE(entry.IsEmpty());
    // A mark holds at most 15 characters; 16 are refused.
    EXPECT_FALSE(entry.Set(wxString(16, 'x'), 16, RadixEntry::Prefix));
    EXPECT_TRUE(entry.IsEmpty());
    EXPECT_TRUE(entry.Set(wxString(15, 'x'), 16, RadixEntry::Prefix));
    // The second character is optional, and 0 leaves it out, so the length is 1.
    EXPECT_TRUE(entry.Set('h', 0, 16, RadixEntry::Suffix));
    EXPECT_EQ(1u, entry.Length());
    EXPECT_EQ(RadixEntry::Suffix, entry.GetKind());
    // A zero first character makes the mark empty, which is refused. The failed call also clears
    // the "h" set before, so an entry never keeps its old mark after a failure here.
    EXPECT_FALSE(entry.Set(wchar_t(0), 'x', 16, RadixEntry::Prefix));
    EXPECT_TRUE(entry.IsEmpty());

    RadixTable table(2);
    ASSERT_EQ(4u, table.Size());
    EXPECT_EQ("#O", table[2].Text());
    EXPECT_EQ(8, table[2].Base());
    // Adding a table appends its entries: 4 + 4 = 8.
    table.Add(RadixTable(1));
    EXPECT_EQ(8u, table.Size());
    EXPECT_FALSE(table.Add(wxString(), 10, RadixEntry::Prefix));
    EXPECT_EQ(0u, RadixTable(3).Size());
}

TEST(NumberParse, ScanNumberShapes)
{
    // separator is the value passed in, and reported is what the scan leaves there. Passing 0
    // accepts either a point or a comma and returns the one found, or 0 if there was none. Passing
    // '.' accepts only that, so "3,25" ends after the 3 with '.' unchanged.
    struct Case
    {
        const char* text;
        char separator;
        int kind;
        int length;
        char reported;
    };
    const std::vector<Case> cases = {
        {"3,25", 0, PlainNumber, 4, ','}, {"-inf", 0, MinusInfinity, 4, 0}, {".5", 0, PlainNumber, 2, '.'},
        {"5.", 0, PlainNumber, 2, '.'},   {"e5", 0, NoNumber, 0, 0},         {"1e", 0, NoNumber, 0, 0},
        {"1e-3x", 0, PlainNumber, 4, 0},  {"-nan(1)", 0, MinusNaNNumber, 7, 0}, {"3,25", '.', PlainNumber, 1, '.'},
        {"-1.5#INF", 0, MinusInfinity, 8, '.'}, {"2#ind", 0, NaNNumber, 5, 0}, {".", 0, NoNumber, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // The scan writes to its separator argument, so each call needs a fresh copy of the case's
        // value.
        char narrowSeparator = c.separator;
        const char* narrowEnd = nullptr;
        EXPECT_EQ(c.kind, ScanNumber(c.text, narrowSeparator, narrowEnd));
        EXPECT_EQ(c.length, narrowEnd - c.text);
        EXPECT_EQ(c.reported, narrowSeparator);

        // Copying character by character is enough because the case texts are plain ASCII.
        const std::wstring wide(c.text, c.text + std::strlen(c.text));
        wchar_t wideSeparator = static_cast<unsigned char>(c.separator);
        const wchar_t* wideEnd = nullptr;
        EXPECT_EQ(c.kind, ScanNumber(wide.c_str(), wideSeparator, wideEnd));
        EXPECT_EQ(c.length, wideEnd - wide.c_str());
        EXPECT_EQ(static_cast<wchar_t>(c.reported), wideSeparator);
    }
}

TEST(NumberParse, TimesDatesAndDurations)
{
    struct Case
    {
        const char* text;
        // The pointer type picks the narrow overload of each parser; the wide one is checked
        // separately below.
        TimeParse (*parse)(const char*, double);
        double value;
        bool error;
        bool complete;
    };
    // "1:02:03.5" is 3600 + 120 + 3.5 = 3723.5. The sign applies to the whole time, so " -0:30" is
    // -30 although its first field is zero. Two fields mean minutes and seconds after a date or
    // day count too: "T12:00" adds 720 seconds and "2d1:00" adds 60. 2000-02-29 is day 11016,
    // times 86400 gives 951782400. A bare number as a duration counts days, but a "d" must be
    // followed by a time.
    const std::vector<Case> cases = {
        {"1:02:03.5", ParseTimeOfDay, 3723.5, false, true},
        {" -0:30", ParseTimeOfDay, -30, false, true},
        {"1:00.", ParseTimeOfDay, 60, false, true},
        {"100:00 x", ParseTimeOfDay, 6000, false, false},  // two fields are minutes and seconds
        {"12:60", ParseTimeOfDay, -1, true, false},
        {"42", ParseTimeOfDay, -1, true, false},
        {"1:2:3:4", ParseTimeOfDay, -1, true, false},
        {"1::2", ParseTimeOfDay, -1, true, false},
        {"1:00:00.5e3", ParseTimeOfDay, -1, true, false},
        {"1970-01-01", ParseDateTime, 0, false, true},
        {"2000-02-29T12:00:00", ParseDateTime, 951825600, false, true},
        {"2000-02-29T12:00", ParseDateTime, 951782400 + 720, false, true},
        {"20000229 12:00:01", ParseDateTime, 951825601, false, true},
        {"1969-12-31", ParseDateTime, -86400, false, true},
        {"2019-13-01", ParseDateTime, -1, true, false},
        {"2000-0229", ParseDateTime, -1, true, false},
        {"2000-02-291", ParseDateTime, -1, true, false},
        {"2000-02-29 24:00:00", ParseDateTime, -1, true, false},
        {"2501-01-01", ParseDateTime, -1, true, false},
        {"2d1:00:00", ParseDuration, 2 * 86400 + 3600, false, true},
        {"2d1:00", ParseDuration, 2 * 86400 + 60, false, true},
        {"-1", ParseDuration, -86400, false, true},
        {"3x", ParseDuration, -1, true, false},
        {"1d", ParseDuration, -1, true, false},
        {"", ParseDuration, -1, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const TimeParse r = c.parse(c.text, -1);
        EXPECT_DOUBLE_EQ(c.value, r.value);
        EXPECT_EQ(c.error, r.error);
        EXPECT_EQ(c.complete, r.complete);
        // Only a text read to its end has its whole length as the expected count.
        if (!c.error && c.complete)
        {
            EXPECT_EQ(static_cast<int>(std::strlen(c.text)), r.consumed);
        }
    }
    // The day count: automatic base in the wide form, decimal in the narrow one.
    EXPECT_EQ(2 * 86400, ParseDuration(L"0x2", -1).value);
    EXPECT_TRUE(ParseDuration("0x2", -1).error);
    EXPECT_TRUE(ParseDuration("9999999999", -1).error);
    EXPECT_DOUBLE_EQ(3723.5, ParseTimeOfDay(wxString("1:02:03.5"), -1).value);
}

TEST(NumberParse, TimeFractionsFollowTheLocale)
{
    kqtest::ScopedThreadLocale german(kqtest::DecimalCommaLocale);
    ASSERT_TRUE(german.IsOk());
    EXPECT_DOUBLE_EQ(3723.5, ParseTimeOfDay("1:02:03,5", -1).value);
    // With a comma as decimal point, the ".5" cannot be read as a fraction, so the text is not
    // read to its end.
    EXPECT_FALSE(ParseTimeOfDay("1:02:03.5", -1).complete);
    EXPECT_TRUE(ParseDateTime("2000-02-29,5", -1).error);
}

TEST(NumberParse, HelpersAndPrefixes)
{
    int length = -1;
    // Both "da" and "d" are prefixes, and the longer one wins. "dx" falls back to "d" with factor
    // 0.1, and an unknown letter gives factor 1 with length 0, so multiplying by the result
    // changes nothing.
    EXPECT_EQ(10.0, SiPrefixFactor(L"da", &length));
    EXPECT_EQ(2, length);
    EXPECT_EQ(0.1, SiPrefixFactor(L"dx", &length));
    EXPECT_EQ(1, length);
    EXPECT_EQ(1e-6, SiPrefixFactor(L"\u00B5", &length));
    EXPECT_EQ(1.0, SiPrefixFactor(L"x", &length));
    EXPECT_EQ(0, length);
    EXPECT_EQ(0, DaysFromCivil(1970, 1, 1));
    // 30 years of 365 days plus 7 leap days are 10957; January's 31 and 28 more days lead to
    // 11016.
    EXPECT_EQ(11016, DaysFromCivil(2000, 2, 29));
    EXPECT_EQ(-1, DaysFromCivil(1969, 12, 31));
    EXPECT_EQ(35, DigitValue('z'));
    EXPECT_EQ(10, DigitValue('A'));
    EXPECT_EQ(-1, DigitValue('-'));
    const wchar_t* digits = L"1019x";
    // In base 2 the scan stops at the 9. Base 37 has no digits to match, since letters end at 35,
    // and gives null.
    EXPECT_EQ(digits + 3, SkipDigits(digits, 2));
    EXPECT_EQ(digits + 4, SkipDigits(digits, 10));
    EXPECT_EQ(nullptr, SkipDigits(digits, 37));
    EXPECT_EQ(std::wstring(L"x"), SkipWhiteSpace(L" \t x"));
    EXPECT_TRUE(IsDecimalDigit('7'));
    EXPECT_FALSE(IsDecimalDigit('a'));
    const wchar_t* words[] = {L"infinity", L"inf"};
    // The result is the length of the matched word, ignoring case, and text after the word does
    // not matter. "Infinity" matches both words and must give the longer length, 8.
    EXPECT_EQ(3u, MatchWordList(L"INFx", words, 2));
    EXPECT_EQ(8u, MatchWordList(L"Infinity", words, 2));
    EXPECT_EQ(0u, MatchWordList(L"in", words, 2));
    errno = 33;
    EXPECT_EQ(33, SwapErrno(0));
    EXPECT_EQ(0, errno);
}
