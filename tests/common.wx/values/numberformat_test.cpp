/*
 * Pins the exact texts that the number formatters produce, mostly through tables of input and
 * expected text. Doubles are covered in a plain form that follows the thread's decimal point and a
 * round-trip form that keeps "." under a comma locale. Integers are covered in decimal and
 * hexadecimal, with grouping, padding and masking. Tests that need a decimal comma hold a scoped
 * locale object and assert that it took effect before checking any text.
 */
#include <gtest/gtest.h>

#include "common.wx/values/numberformat.h"
#include "support/scopedlocale.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <string>
#include <cstring>
#include <vector>

using namespace kq;

TEST(NumberFormat, PlainForms)
{
    struct Case
    {
        double value;
        const char* text;
    };
    // The plain form stops at 16 significant digits: 2^60 is 1152921504606846976 and comes out as
    // 1.152921504606847e+18, so it need not read back to the same number. Negative zero keeps its
    // sign.
    for (const Case& c : {Case{0.1, "0.1"}, Case{1.0 / 3, "0.3333333333333333"}, Case{1e20, "1e+20"},
                          Case{std::ldexp(1, 60), "1.152921504606847e+18"}, Case{-0.0, "-0"}, Case{INFINITY, "inf"}})
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.text, FormatDouble(c.value));
    }
    EXPECT_EQ("0.1", FormatFloat(0.1f));
    // Floats get seven significant digits, so FLT_MAX, about 3.4028235e+38, is cut to
    // 3.402823e+38.
    EXPECT_EQ("3.402823e+38", FormatFloat(FLT_MAX));
    EXPECT_EQ("-9223372036854775808", Int64ToDecimal(INT64_MIN));
    EXPECT_EQ("18446744073709551615", UInt64ToDecimal(UINT64_MAX));
    EXPECT_EQ("0", UInt64ToDecimal(0));
}

TEST(NumberFormat, PlainFormsFollowTheThreadsDecimalPoint)
{
    kqtest::ScopedThreadLocale german(kqtest::DecimalCommaLocale);
    ASSERT_TRUE(german.IsOk());
    EXPECT_EQ("0,1", FormatDouble(0.1));
    EXPECT_EQ("1e+20", FormatDouble(1e20));
    EXPECT_EQ("0,1", FormatFloat(0.1f));
    EXPECT_EQ(',', DecimalPointChar());
    EXPECT_EQ('.', ThousandsSeparatorChar());
    // A decimal point argument of 0 takes the thread's character, here a comma, while '.' in the
    // last check overrides it. Group size 0 turns grouping off, and the separator is passed
    // explicitly, not taken from the locale.
    EXPECT_EQ("1234,50", FormatFixed(1234.5, 2, 0, 0, 0, ""));
    EXPECT_EQ("1.234,50", FormatFixed(1234.5, 2, 0, 0, 3, "."));
    EXPECT_EQ("1234.50", FormatFixed(1234.5, 2, 0, '.', 0, ""));
}

TEST(NumberFormat, RoundTripTextsReadBackToTheSameBits)
{
    kqtest::ScopedThreadLocale german(kqtest::DecimalCommaLocale);
    ASSERT_TRUE(german.IsOk());
    struct Case
    {
        double value;
        const char* text;
    };
    // The number of digits varies with the value: 0.1 needs one, 1.0 / 3 needs 16 and 0.1 + 0.2
    // needs 17. The float 0.1f widened to double is a different number from 0.1, which is why its
    // text is longer.
    for (const Case& c : {Case{0.1, "0.1"}, Case{0.1 + 0.2, "0.30000000000000004"},
                          Case{1.0 / 3, "0.3333333333333333"}, Case{2.0 / 3, "0.6666666666666666"},
                          Case{static_cast<double>(0.1f), "0.10000000149011612"}, Case{1e-300, "1e-300"},
                          Case{1e20, "1e+20"}, Case{DBL_MAX, "1.7976931348623157e+308"}, Case{-0.0, "-0"},
                          Case{50.0, "50"}, Case{INFINITY, "inf"}, Case{-INFINITY, "-inf"}})
    {
        SCOPED_TRACE(c.text);
        const wxString text = FormatDoubleRoundTrip(c.value);
        EXPECT_EQ(c.text, text);
        if (std::isfinite(c.value))
        {
            const std::string ascii = text.ToStdString();
            double back = 0.0;
            // std::from_chars ignores the locale and accepts only "." as decimal point, so this
            // also fails if the text picks up the comma.
            std::from_chars(ascii.data(), ascii.data() + ascii.size(), back);
            // Comparing bytes tells -0.0 from 0.0, which == would not.
            EXPECT_EQ(0, std::memcmp(&back, &c.value, sizeof back));
        }
    }
    EXPECT_EQ(FormatDouble(NAN), FormatDoubleRoundTrip(NAN));
}

TEST(NumberFormat, HexadecimalTexts)
{
    struct Case
    {
        int digits;
        int64_t value;
        bool mask;
        const char* text;
    };
    // With the mask set, a value that fits the digit count is cut to that many digits: -2 in four
    // digits is fffe. -200 lies below the signed 8-bit range, so in two digits it keeps all 16. A
    // count of 3 without the mask also widens to 16 digits, while 2, 4 and 8 act as minimum
    // counts.
    const std::vector<Case> cases = {
        {4, -2, true, "0xfffe"},
        {2, 300, false, "0x12c"},  // the digit count is a minimum
        {2, -1, true, "0xff"},
        {2, -1, false, "0xffffffffffffffff"},
        {2, -200, true, "0xffffffffffffff38"},  // does not fit two digits: not reduced
        {8, 0xABC, false, "0x00000abc"},
        {3, 5, false, "0x0000000000000005"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.text, FormatHex(c.digits, c.value, c.mask));
    }
    EXPECT_EQ("-1 (0xff)", FormatDecimalAndHex(2, -1));
    EXPECT_EQ("255 (0x00ff)", FormatUnsignedAndHex(4, 255));
    // Three hexadecimal digits are 12 bits, so -1 becomes 0xFFF.
    EXPECT_EQ(0xFFFu, MaskToDigits(3, -1));
    EXPECT_EQ('b', HexDigitCharCase(0, 11, '?'));
    EXPECT_EQ('B', HexDigitCharCase(FormatUpperCase, 11, '?'));
    EXPECT_EQ('?', HexDigitCharCase(0, 16, '?'));
}

TEST(NumberFormat, GroupedIntegers)
{
    EXPECT_EQ("-1'234'567", FormatInteger(-1234567, 0, 3, "'"));
    EXPECT_EQ("+5", FormatInteger(5, FormatPlusSign, 3, "'"));
    // The plus flag marks positive numbers only; zero stays without a sign.
    EXPECT_EQ("0", FormatInteger(0, FormatPlusSign, 3, "'"));
    EXPECT_EQ("123", FormatInteger(123, 0, 3, "'"));
    EXPECT_EQ("1234", FormatInteger(1234, 0, 3, ""));
    // The magnitude of INT64_MIN does not fit int64_t, so simply negating the value before
    // splitting it into groups would overflow.
    EXPECT_EQ("-9,223,372,036,854,775,808", FormatInteger(INT64_MIN, 0, 3, ","));
    EXPECT_EQ("42", FormatUnsigned(42));

    struct Case
    {
        int digits;
        int64_t value;
        int width;
        int flags;
        int group;
        const char* text;
    };
    // The width counts separators and sign: "a bc de" has 7 characters and gets one blank for
    // width 8. Zero fill carries on through the groups, so width 7 gives "0 00 ab" with an
    // incomplete first group. The digit count leaves the sign out, hence "-0002" for four digits.
    const std::vector<Case> cases = {
        {4, 0xABC, -1, FormatUpperCase, 0, "0ABC"},
        {2, 0xABCDE, 8, 0, 2, " a bc de"},
        {2, 0xAB, 8, FormatZeroFill, 2, "00 00 ab"},
        {2, 0xAB, 7, FormatZeroFill, 2, "0 00 ab"},
        {2, 0xAB, 6, FormatZeroFill | FormatPlusSign, 0, "+000ab"},
        {4, -2, -1, 0, 0, "-0002"},
        {4, -2, -1, FormatMaskToDigits, 0, "fffe"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.text, FormatIntegerBase16(c.digits, c.value, c.width, c.flags, c.group, " "));
    }
    EXPECT_EQ("ffff ffff", FormatUnsignedBase16(1, 0xFFFFFFFF, -1, 0, 4, " "));
}

TEST(NumberFormat, FixedAndSignificantDigits)
{
    struct Case
    {
        double value;
        int decimals;
        int flags;
        const char* text;
    };
    // Ties round away from zero, so -1234.5 gives -1,235 where printf would give -1234. A decimals
    // value of -1 shows up to nine decimals here, and 20 is cut to 15. The integer part saturates
    // at UINT64_MAX, as 1e30 shows.
    const std::vector<Case> fixed = {
        {1234.5, 2, 0, "1,234.50"},
        {-1234.5, 0, 0, "-1,235"},
        {-0.004, 2, 0, "0.00"},  // rounds to zero: no sign
        {2.5, 2, FormatPlusSign, "+2.50"},
        {2.5, 3, FormatTrimZeros, "2.5"},
        {2.0, 3, FormatTrimZeros, "2"},
        {0.1234567891234, -1, 0, "0.123456789"},
        {1.0, 20, 0, "1.000000000000000"},
        {1e30, 0, 0, "18,446,744,073,709,551,615"},
    };
    for (const Case& c : fixed)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.text, FormatFixed(c.value, c.decimals, c.flags, '.', 3, ","));
    }

    struct NumberCase
    {
        double value;
        int precision;
        int flags;
        int width;
        const char* text;
    };
    // Precision 107 gives 1234.5678 seven significant digits, while precision 2 gives 1.5 two
    // decimals. With 103, integer digits beyond the third are still kept, as 123456789 shows. The
    // subnormal 1e-320 prints as zero, even in engineering form. Exponents have a sign and three
    // digits unless the short flag is set. The words for infinity and NaN are the caller's, and
    // the width applies to NaN as well.
    const std::vector<NumberCase> numbers = {
        {1234.5678, 107, 0, -1, "1234.568"},
        {0.5, 103, 0, -1, "0.500"},
        {0.0, 107, 0, -1, "0.0"},
        {1e-320, 107, FormatEngineering, -1, "0.000"},
        {123456789.0, 103, 0, -1, "123456789"},
        {1.5, 2, 0, 8, "    1.50"},
        {1.5, 2, FormatExponent, -1, "1.50e+000"},
        {1.5, 2, FormatExponent | FormatUpperCase | FormatBlankBeforeExponent, -1, "1.50 E+000"},
        {1.5, 2, FormatExponent | FormatTimesTenPower | FormatShortExponent, -1, "1.50\u00B710^0"},
        {1.5, 2, FormatExponent | FormatEngineering | FormatShortExponent, -1, "1.50e0"},
        {NAN, 2, 0, 5, "  nan"},
        {-INFINITY, 2, 0, -1, "-Inf"},
        {INFINITY, 2, FormatPlusSign, -1, "+Inf"},
        {INFINITY, 2, 0, -1, "Inf"},
    };
    for (const NumberCase& c : numbers)
    {
        SCOPED_TRACE(c.text);
        // FromUTF8 is needed because the middle dot takes two bytes in UTF-8; a plain char
        // conversion would depend on the current locale.
        EXPECT_EQ(wxString::FromUTF8(c.text), FormatNumber(c.value, c.precision, c.flags, 0, "", "Inf", "nan", c.width));
    }
}

TEST(NumberFormat, PrefixAndExponentTexts)
{
    EXPECT_EQ("k", SiPrefixText(3, false));
    EXPECT_EQ("da", SiPrefixText(1, false) + "da");  // 10^1 has no letter here
    EXPECT_EQ("u", SiPrefixText(-6, false));
    EXPECT_EQ(wxString(L"\u00B5"), SiPrefixText(-6, true));
    EXPECT_EQ("y", SiPrefixText(-24, false));
    EXPECT_EQ("", SiPrefixText(0, false));
    EXPECT_EQ("+005", ExponentText(false, 5));
    EXPECT_EQ("-012", ExponentText(false, -12));
    // Three digits are a minimum, so a longer exponent is not cut.
    EXPECT_EQ("+1234", ExponentText(false, 1234));
    EXPECT_EQ("5", ExponentText(true, 5));
    EXPECT_EQ("-12", ExponentText(true, -12));
}

TEST(NumberFormat, TextAnalysisHelpers)
{
    EXPECT_EQ('.', DecimalPointChar());
    EXPECT_EQ(',', ThousandsSeparatorChar());  // the C locale has none
    EXPECT_TRUE(IsDigitChar('5'));
    EXPECT_TRUE(IsHexDigitChar('e'));
    EXPECT_FALSE(IsHexDigitChar('g'));

    int first = 0, point = 0, last = 0;
    // The return value counts the digits after the point. The positions are zero-based, and last
    // is the final digit itself: in "ab12.345cd" they are 2, 4 and 7.
    EXPECT_EQ(3, LocateNumber("ab12.345cd", &first, &point, &last));
    EXPECT_EQ(2, first);
    EXPECT_EQ(4, point);
    EXPECT_EQ(7, last);
    EXPECT_EQ(0, LocateNumber("no number", &first, &point, &last));
    EXPECT_EQ(-1, first);
    EXPECT_EQ(-1, point);
    // A return of 0 covers both an integer and a text without any number; only first, 1 here
    // against -1 above, tells them apart.
    EXPECT_EQ(0, LocateNumber("v12 V", &first, &point, &last));
    EXPECT_EQ(1, first);
    EXPECT_EQ(-1, point);

    wxString prefix, digits, decimal, fraction, rest;
    // The sign stays at the end of the prefix and not with the digits, so a caller who needs the
    // signed value must look there.
    EXPECT_TRUE(SplitNumberText("U=-12.50 V", prefix, digits, decimal, fraction, rest));
    EXPECT_EQ("U=-", prefix);
    EXPECT_EQ("12", digits);
    EXPECT_EQ(".", decimal);
    EXPECT_EQ("50", fraction);
    EXPECT_EQ(" V", rest);
    EXPECT_TRUE(SplitNumberText("7.x", prefix, digits, decimal, fraction, rest));
    EXPECT_EQ("", fraction);
    EXPECT_EQ("x", rest);
    // Without a number the whole text lands in prefix.
    EXPECT_FALSE(SplitNumberText("none", prefix, digits, decimal, fraction, rest));
    EXPECT_EQ("none", prefix);

    // Values outside the range are clamped, 1e12 to 4294967295, and NaN gives 0.
    EXPECT_EQ(0u, RoundToUInt32(-1));
    EXPECT_EQ(3u, RoundToUInt32(2.5));
    EXPECT_EQ(4294967295u, RoundToUInt32(1e12));
    EXPECT_EQ(0u, RoundToUInt32(NAN));
    EXPECT_TRUE(IsNegative32(-1));
    EXPECT_TRUE(IsTiny(DBL_MIN / 2));
    EXPECT_FALSE(IsTiny(DBL_MIN));

    struct Count
    {
        int base;
        uint64_t value;
        int digits;
    };
    // Zero counts as one digit. The pairs 9 and 10, and 999 and 1000, lie on both sides of a power
    // of ten, where a logarithm could be off by one.
    for (const Count& c : {Count{10, 0, 1}, Count{10, 9, 1}, Count{10, 10, 2}, Count{10, 999, 3}, Count{10, 1000, 4},
                           Count{10, UINT64_MAX, 20}, Count{16, 0, 1}, Count{16, 0xFFF, 3}, Count{16, UINT64_MAX, 16}})
    {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(c.digits, DigitCount(c.base, c.value));
    }

    wxString text = "ab";
    // The three calls work on the same text, so their order matters. The first pads to a total of
    // 4 characters. The second finds the width already used up, yet true adds one more blank. The
    // third leaves the text alone.
    PadLeft(4, false, text);
    EXPECT_EQ("  ab", text);
    PadLeft(4, true, text);
    EXPECT_EQ("   ab", text);
    PadLeft(-1, true, text);
    EXPECT_EQ("   ab", text);
    EXPECT_EQ("a", ChooseText(true, "a", "b"));
    EXPECT_EQ("b", ChooseText(false, "a", "b"));
    EXPECT_EQ(5, MapFormatKind(2));
    EXPECT_EQ(4, MapFormatKind(3));
    EXPECT_EQ(7, MapFormatKind(7));
}
