/*
 * Checks the texts shown to users for doubles, integers and units, and the functions that read
 * such texts back. Two table-driven helpers, one for automatic double texts and one for integer
 * parsing, run under the initial locale and again under a decimal comma locale. Shown doubles
 * follow the thread's decimal point, whereas integer texts must read the same in both. The last
 * tests tie rounding and editing texts to what a field displays, by formatting or parsing the
 * results again.
 */
#include <gtest/gtest.h>

#include "common.wx/text/clocaleguard.h"
#include "common.wx/values/numbertext.h"
#include "support/scopedlocale.h"

#include <cmath>
#include <cstring>
#include <vector>

using namespace kq;

namespace
{
struct AutoCase
{
    double value;
    const char* separator;
    const char* text;
};

// Expected texts are written with "."; under another locale its decimal point stands there.
void CheckAutoCases(const wxString& point)
{
    // Seven significant digits are kept, but integer digits are not cut, as 123456789 shows. From
    // 1e9 to 1.5e10 the form changes to an exponent that is a multiple of three, hence "15E+009".
    // A separator groups the digits on both sides of the decimal point and also stands before the
    // exponent.
    const std::vector<AutoCase> cases = {
        {0.5, "", "0.5"},
        {1, "", "1"},
        {0, "", "0"},
        {-0.25, "", "-0.25"},
        {123456789, "", "123456789"},
        {0.000012, "", "0.000012"},
        {1234.5678, "", "1234.568"},
        {1e9, "", "1000000000"},
        {1.5e12, "", "1.5E+012"},
        {1.5e10, "", "15E+009"},
        {-2.5e15, "", "-2.5E+015"},
        {1234567, " ", "1 234 567"},
        {-1234, " ", "-1 234"},
        {0.1234567, " ", "0.123 456 7"},
        {1234.5678, " ", "1 234.568"},
        {1.5e12, " ", "1.5 E+012"},
    };
    for (const AutoCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        wxString expected = c.text;
        // Replaces each "." in the text, which is right only because the separators in this table
        // are empty or a blank.
        expected.Replace(".", point);
        EXPECT_EQ(expected, FormatDoubleAuto(-1, c.value, c.separator));
    }
}

void CheckIntegerTexts()
{
    struct Case
    {
        const char* text;
        uint32_t value;
        bool error;
    };
    // "ff" fails because hexadecimal needs a mark: "#", "0x" or a final "h". Trailing blanks are
    // refused too. "-1" wraps to 4294967295 without an error, while 4294967296 is 2^32 and too
    // large. 77 is the default passed in, so it marks the failures.
    for (const Case& c : {Case{"1ah", 26, false}, Case{"#ff", 255, false}, Case{"0x10", 16, false},
                          Case{"0XFFFFFFFF", 4294967295u, false}, Case{"ff", 77, true}, Case{"", 77, true},
                          Case{"12 ", 77, true}, Case{"4294967296", 77, true}, Case{"-1", 4294967295u, false},
                          Case{"1.5", 77, true}})
    {
        SCOPED_TRACE(c.text);
        bool error = false;
        EXPECT_EQ(c.value, ParseULong(c.text, 77, &error));
        EXPECT_EQ(c.error, error);
    }
    bool error = false;
    // 65536 is one above the 16-bit range, and without a default the failure gives 0.
    EXPECT_EQ(0, ParseUInt16("65536", &error));
    EXPECT_TRUE(error);
    error = false;
    EXPECT_EQ(65535, ParseUInt16("FFFFh", &error));
    EXPECT_FALSE(error);
    EXPECT_EQ(-5, ParseLong("-5"));
    EXPECT_EQ(31, ParseLong("#1f"));
    EXPECT_EQ(0, ParseLong("#FFFFFFFF"));  // beyond the signed 32-bit range
    EXPECT_EQ(0, ParseLong("x"));
}
}

TEST(NumberText, AutomaticFormWithGroupingAndExponent)
{
    CheckAutoCases(".");
    // The trailing zeros go after the padding, so the result has 7 characters and not the
    // requested 12. The width therefore does not line up columns in this form.
    EXPECT_EQ("    1.5", FormatDoubleAuto(12, 1.5, ""));  // "    1.500000" before trimming
    EXPECT_EQ("inf", FormatDoubleAuto(-1, INFINITY, " "));
    EXPECT_EQ("-inf", FormatDoubleAuto(-1, -INFINITY, ""));
    EXPECT_EQ("nan", FormatDoubleAuto(-1, NAN, ""));
}

TEST(NumberText, FixedFormAndUnits)
{
    struct Case
    {
        double value;
        int decimals;
        int width;
        const char* unit;
        const char* text;
    };
    // -0.004 keeps its sign although it shows as zero, while the smaller -0.0004 loses it. Ties
    // held exactly go to the even digit, so 2.5 gives 2 and 1234.5 gives 1234. Negative decimals
    // count as none. The unit "10ms" is put in brackets, "V" is not. NaN gives an empty text
    // without even the unit.
    const std::vector<Case> cases = {
        {-0.0004, 2, -1, "", "0.00"},
        {-0.004, 2, -1, "", "-0.00"},
        {2.5, 2, -1, "V", "2.50 V"},
        {2.5, 2, -1, "10ms", "2.50 [10ms]"},
        {2.5, 0, 5, "", "    2"},
        {1234.5, -3, -1, "", "1234"},
        {NAN, 2, -1, "V", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.text, FormatDoubleFixed(c.decimals, c.width, c.unit, " ", "", c.value));
    }
    // A width of -1 leaves the width out of the format, and negative decimals become 0.
    EXPECT_EQ("%.3f", MakeDoubleFormat(3, -1));
    EXPECT_EQ("%8.0f", MakeDoubleFormat(-2, 8));
    EXPECT_EQ("<[1/s]>", FormatValueWithUnit("1/s", "<", ">"));
    EXPECT_EQ("<Hz>", FormatValueWithUnit("Hz", "<", ">"));

    EXPECT_EQ("1.50 V", FormatDoubleWithUnit("V", 2, -1, " ", " ", "", 1.5));
    EXPECT_EQ("1.50 [1/s]", FormatDoubleWithUnit("1/s", 2, -1, " ", " ", "", 1.5));
    // With -1 decimals the automatic form is used, and the first separator argument does the
    // grouping: empty gives 1500, a blank gives "1 500". An empty unit leaves no trailing
    // separator.
    EXPECT_EQ("12.5 Hz", FormatDoubleWithUnit("Hz", -1, -1, "", " ", "", 12.5));
    EXPECT_EQ("1500 [1/min]", FormatDoubleWithUnit("1/min", -1, -1, "", " ", "", 1500));
    EXPECT_EQ("1 500", FormatDoubleWithUnit("", -1, -1, " ", " ", "", 1500));
    EXPECT_EQ("1.25", FormatDoublePlain(1.25, -1, -1));
    EXPECT_EQ("1.3", FormatDoublePlain(1.26, 1, -1));
    EXPECT_EQ("", FormatDoublePlain(NAN, -1, -1));
}

TEST(NumberText, IntegerTexts)
{
    EXPECT_EQ("-9223372036854775808", FormatInt64Text(INT64_MIN));
    EXPECT_EQ("18446744073709551615", FormatUInt64(UINT64_MAX));
    EXPECT_EQ("0x00FF", FormatHex64(4, 255, "0x", ""));
    // -1 prints only the digits the value needs; a positive count pads with zeros.
    EXPECT_EQ("FFH", FormatHex64(-1, 255, "", "H"));
    EXPECT_EQ("FFFFFFFFFFFFFFFF", FormatHex64(-1, static_cast<uint64_t>(-1), "", ""));
    EXPECT_EQ("1", BoolToText(true));
    EXPECT_EQ("0", BoolToText(false));

    struct Case
    {
        const char* text;
        int base;
        const char* digits;
    };
    for (const Case& c : {Case{"#ff", 16, "FF"}, Case{"0x1a", 16, "1A"}, Case{"1ah", 16, "1A"}, Case{"12", 10, "12"},
                          Case{"", 10, ""}, Case{"0X", 16, ""}})
    {
        SCOPED_TRACE(c.text);
        // The call changes its argument: it removes the mark and puts the digits in upper case.
        // "0X" leaves an empty text, yet base 16.
        wxString text = c.text;
        EXPECT_EQ(c.base, DetectNumberBase(text));
        EXPECT_EQ(c.digits, text);
    }
    CheckIntegerTexts();
}

TEST(NumberText, DoublesWithSpecialWords)
{
    // payload is only the lowest bit of the double, which is enough to tell the "1.#SNAN" result
    // from the other NaNs here.
    struct Case
    {
        const char* text;
        double value;
        bool ok;
        bool negative;
        uint64_t payload;
    };
    // The empty text is accepted and gives NaN, as opposed to "abc", which gives NaN but reports
    // failure. So callers cannot tell failure from the value alone.
    const std::vector<Case> cases = {
        {"", NAN, true, false, 0},           {"1.#INF", INFINITY, true, false, 0},
        {"-1.#inf", -INFINITY, true, true, 0}, {"-1.#IND", NAN, true, true, 0},
        {"1.#SNAN", NAN, true, false, 1},    {"1.#QNAN", NAN, true, false, 0},
        {"2.5", 2.5, true, false, 0},        {"abc", NAN, false, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // Starts as the opposite of the expected flag, so a call that never writes it fails the
        // check.
        bool ok = !c.ok;
        const double value = ParseDoubleWithSpecials(c.text, &ok);
        EXPECT_EQ(c.ok, ok);
        EXPECT_EQ(c.negative, std::signbit(value));
        if (std::isnan(c.value))
        {
            ASSERT_TRUE(std::isnan(value));
            uint64_t bits = 0;
            // Copies the bits because NaNs cannot be told apart by comparing values.
            std::memcpy(&bits, &value, sizeof bits);
            EXPECT_EQ(c.payload, bits & 1);
        }
        else
            EXPECT_EQ(c.value, value);
        const float f = ParseFloatWithSpecials(c.text, &ok);
        EXPECT_EQ(std::isnan(c.value), std::isnan(f));
        EXPECT_EQ(c.negative, std::signbit(f));
    }
    EXPECT_TRUE(std::isinf(ParseFloatWithSpecials("1e39")));
    EXPECT_EQ(2.5, ParseDouble("2.5", 7));
    // The whole text must be a number; a valid start such as "2.5" is not enough.
    EXPECT_EQ(7, ParseDouble("2.5x", 7));
    EXPECT_EQ(7, ParseDouble("", 7));
}

TEST(NumberText, DecimalPointHelpers)
{
    EXPECT_EQ(".", GetDecimalPoint());
    wxString text = "1.5.5";
    ReplaceDotWithDecimalPoint(text);
    EXPECT_EQ("1.5.5", text);
    EXPECT_TRUE(IsDigitAt("a1", 1));
    EXPECT_FALSE(IsDigitAt("a1", 0));
    // Index 2 is the length of the text; positions outside it give false.
    EXPECT_FALSE(IsDigitAt("a1", 2));
    EXPECT_FALSE(IsDigitAt("a1", -1));
    // Ties go away from zero, so -2.5 gives -3, unlike RoundHalfUp. Values beyond the 32-bit range
    // stop at its ends, and NaN gives 0.
    EXPECT_EQ(-3, RoundHalfAwayFromZero(-2.5));
    EXPECT_EQ(3, RoundHalfAwayFromZero(2.5));
    EXPECT_EQ(0, RoundHalfAwayFromZero(0));
    EXPECT_EQ(2, RoundHalfAwayFromZero(2.4));
    EXPECT_EQ(INT32_MAX, RoundHalfAwayFromZero(1e12));
    EXPECT_EQ(INT32_MIN, RoundHalfAwayFromZero(-1e12));
    EXPECT_EQ(0, RoundHalfAwayFromZero(NAN));
}

// Shown numbers follow the user's decimal comma; integer texts read the same.
TEST(NumberText, UnderADecimalCommaLocale)
{
    kqtest::ScopedThreadLocale german(kqtest::DecimalCommaLocale);
    ASSERT_TRUE(german.IsOk());
    EXPECT_EQ(",", GetDecimalPoint());
    CheckAutoCases(",");
    EXPECT_EQ("1.234,568", FormatDoubleAuto(-1, 1234.5678, "."));
    EXPECT_EQ("2,50 V", FormatDoubleFixed(2, -1, "V", " ", "", 2.5));
    EXPECT_EQ(1.5, ParseDouble("1,5", 7));
    EXPECT_EQ(7, ParseDouble("1.5", 7));
    // The special words are recognised with "." even where ordinary numbers need a comma.
    EXPECT_EQ(-INFINITY, ParseDoubleWithSpecials("-1.#INF"));
    CheckIntegerTexts();
    wxString text = "1.5";
    ReplaceDotWithDecimalPoint(text);
    EXPECT_EQ("1,5", text);
    ReplaceDecimalPointWithDot(text);
    EXPECT_EQ("1.5", text);
    {
        // Inside this block numbers use "." again although the comma locale object is still alive,
        // so the same helper runs with the other point.
        CLocaleGuard guard(LC_NUMERIC);
        CheckAutoCases(".");
        EXPECT_EQ(1.5, ParseDouble("1.5", 7));
    }
}

namespace
{
struct ShownDecimalsCase
{
    double typed;
    int decimals;
    double shown;
};
}

// A number goes on as a field with its decimals shows it.
TEST(NumberText, ANumberIsRoundedAsItsFieldShowsIt)
{
    // -1 and 20 decimals return the number unchanged, and so does 1e300, which has no decimals to
    // drop. 2.5000001 lies above the tie and gives 3, while 2.5 itself gives 2. Small negative
    // numbers such as -0.04 must give a zero without a sign.
    const std::vector<ShownDecimalsCase> cases = {
        {45.123456, 1, 45.1}, {3.5111213, 1, 3.5}, {12.36, 1, 12.4},     {-12.36, 1, -12.4},
        {2.5000001, 0, 3},    {-2.6, 0, -3},       {0.004, 2, 0.0},      {-0.04, 1, 0.0},
        {1.23456, 2, 1.23},   {1e300, 1, 1e300},   {45.123456, -1, 45.123456}, {7.25, 20, 7.25},
        // As the C formatter writes them: a tie held exactly goes to the even
        // digit, 0.15 is held a little below its half.
        {2.5, 0, 2},          {0.15, 1, 0.1},
    };
    for (const ShownDecimalsCase& c : cases)
    {
        const double rounded = RoundToShownDecimals(c.typed, c.decimals);
        EXPECT_EQ(c.shown, rounded) << c.typed << " with " << c.decimals;
        // -0.0 equals 0.0, so the comparison above would let a negative zero through.
        EXPECT_FALSE(std::signbit(rounded) && rounded == 0.0) << c.typed << " gives a negative zero";
        // The typed and the rounded number must show the same text. Zero is left out because a
        // small negative number can show as "-0.00" while its rounded value has no sign.
        if (c.decimals >= 0 && c.decimals <= 15 && rounded != 0.0)
            EXPECT_EQ(FormatDoubleFixed(c.decimals, -1, "", "", "", c.typed),
                      FormatDoubleFixed(c.decimals, -1, "", "", "", rounded));
    }
    EXPECT_TRUE(std::isnan(RoundToShownDecimals(NAN, 1)));
    EXPECT_EQ(INFINITY, RoundToShownDecimals(INFINITY, 1));
}

// An editor starts with the number a parameter holds, in the fewest digits
// that name it; a drive's float in those that name the float.
TEST(NumberText, AnEditorStartsWithTheShortestTextOfTheHeldNumber)
{
    // A double that equals its own float is written in the digits that name the float, so 45.1f
    // held as a double gives "45.1" and not its longer widened value. 16777217 is 2^24 + 1, which
    // no float holds, so it is written as a double.
    const std::vector<std::pair<double, const char*>> cases = {
        {3.5111213, "3.5111213"},
        {3.5, "3.5"},
        {static_cast<double>(45.1f), "45.1"},
        {static_cast<double>(45.123456f), "45.123455"},
        {45.1, "45.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {-1234567.25, "-1234567.25"},
        {50, "50"},
        {1e-7, "1e-07"},
        {16777217, "16777217"},
    };
    for (const auto& [value, text] : cases)
    {
        EXPECT_EQ(text, FormatNumberForEditing(value)) << value;
        // Reads the text back in the precision it was written for. "45.1" parsed as a double
        // differs from the widened 45.1f, and only rounding it to float first brings the held
        // value back. std::strtod follows the locale, so this loop has to run before the comma
        // locale is set below.
        EXPECT_EQ(value == static_cast<double>(static_cast<float>(value))
                      ? static_cast<double>(static_cast<float>(std::strtod(text, nullptr)))
                      : std::strtod(text, nullptr),
                  value)
            << text << " reads back";
    }
    EXPECT_EQ("", FormatNumberForEditing(NAN));
    kqtest::ScopedThreadLocale german(kqtest::DecimalCommaLocale);
    ASSERT_TRUE(german.IsOk());
    EXPECT_EQ("45,1", FormatNumberForEditing(static_cast<double>(45.1f)));
}
