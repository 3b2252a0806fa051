/*
 * Pins down the small text helpers by their results: limit and error texts, splitting and joining,
 * digit grouping, and shortening of labels. The helpers share no state, so the tests can run in
 * any order. What does reach some of them from outside is the thread's locale, which decides the
 * decimal point; the two tests that need a comma set it for their own scope only.
 */
#include <gtest/gtest.h>

#include "common.wx/text/texthelpers.h"
#include "support/scopedlocale.h"

#include <cerrno>
#include <cfloat>
#include <climits>

TEST(TextHelpers, SystemErrorText)
{
    struct Case
    {
        int code;
        const char* text;
    };
    // A code without a system message gives an empty text, not a generic "unknown error" line.
    const Case cases[] = {
        {ENOENT, "No such file or directory"},
        {EACCES, "Permission denied"},
        {999999, ""},
        {-1, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(c.text, kq::SystemErrorText(c.code));
    }
}

TEST(TextHelpers, LimitTexts)
{
    struct Case
    {
        const char* name;
        // Already the helper's result: the calls run while the table is built, and the loop only
        // compares.
        wxString text;
        const char* expected;
    };
    // The extreme values of a type mean "no limit" and print no line; for unsigned numbers that is
    // 0 as a minimum, while a signed 0 is a real limit. The tolerable value is printed only
    // outside the limits: 1.5 within 1 to 2 is left out, 100 above 99.5 is shown. Minus infinity
    // lies below even -DBL_MAX, so it counts as outside an unset minimum.
    const Case cases[] = {
        {"no limits, tolerable at the unset minimum", kq::FormatLimitsTextDouble(" V", -DBL_MAX, DBL_MAX, -DBL_MAX, -1),
         ""},
        {"only a maximum, grouped", kq::FormatLimitsTextDouble(" V", -DBL_MAX, 1500, -DBL_MAX, -1),
         "Max value = 1 500 V"},
        {"all three with decimals", kq::FormatLimitsTextDouble("%", 0.5, 99.5, 100, 2),
         "Min value = 0.50%\nMax value = 99.50%\nTolerable value = 100.00%"},
        {"tolerable within the limits", kq::FormatLimitsTextDouble("", 1, 2, 1.5, 1),
         "Min value = 1.0\nMax value = 2.0"},
        {"tolerable below an unset minimum", kq::FormatLimitsTextDouble("", -DBL_MAX, 2, -1e308 * 10, 0),
         "Max value = 2\nTolerable value = -inf"},
        {"long, three lines", kq::FormatLimitsTextLong(0, 100, 150, ""),
         "Min value = 0\nMax value = 100\nTolerable value = 150"},
        {"long, unset limits", kq::FormatLimitsTextLong(INT32_MIN, INT32_MAX, INT32_MIN, " A"), ""},
        {"long, minimum only, tolerable below", kq::FormatLimitsTextLong(-5, INT32_MAX, -6, " A"),
         "Min value = -5 A\nTolerable value = -6 A"},
        {"ulong, compared without sign", kq::FormatLimitsTextULong(0, 3000000000u, 4000000000u, ""),
         "Max value = 3000000000\nTolerable value = 4000000000"},
        {"ulong, unset limits", kq::FormatLimitsTextULong(0, UINT32_MAX, 0, ""), ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, c.text);
    }
}

TEST(TextHelpers, LimitTextsFollowTheLocale)
{
    kqtest::ScopedThreadLocale german(kqtest::DecimalCommaLocale);
    // Without the locale the comparison below would test the wrong decimal point. The tolerable
    // value there equals the minimum, so it adds no line.
    ASSERT_TRUE(german.IsOk());
    EXPECT_EQ("Min value = 0,5 s", kq::FormatLimitsTextDouble(" s", 0.5, DBL_MAX, 0.5, 1));
}

TEST(TextHelpers, Appending)
{
    wxString text;
    // False means that the text was empty and stays so, which lets separators be added without a
    // leading one.
    EXPECT_FALSE(kq::AppendIfNotEmpty(text, "x"));
    EXPECT_FALSE(kq::AppendCharIfNotEmpty(text, '-', 3));
    EXPECT_EQ("", text);
    text = "a";
    EXPECT_TRUE(kq::AppendIfNotEmpty(text, "bc"));
    EXPECT_TRUE(kq::AppendCharIfNotEmpty(text, '-', 3));
    EXPECT_EQ("abc---", text);
}

TEST(TextHelpers, SplitTokens)
{
    struct Case
    {
        const char* text;
        const char* delimiters;
        const char* tokens;  // joined with "|"
        size_t count;
    };
    // Each character of the delimiters splits on its own, and a delimiter at the end still opens
    // an empty last token: "a,,b," gives a, nothing, b, nothing. Only an empty text gives no token
    // at all.
    const Case cases[] = {
        {"a,,b,", ",", "a||b|", 4},
        {"a;b,c", ",;", "a|b|c", 3},
        {"abc", ",", "abc", 1},
        {",", ",", "|", 2},
        {"", ",", "", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        wxArrayString tokens;
        // Shows that tokens are added behind existing items and that the returned count covers
        // just the new ones.
        tokens.Add("before");
        EXPECT_EQ(c.count, kq::SplitTokens(tokens, c.text, c.delimiters));
        tokens.RemoveAt(0);
        EXPECT_EQ(c.tokens, wxJoin(tokens, '|', 0));
    }
}

TEST(TextHelpers, ListsAndPrefixes)
{
    wxArrayString list;
    for (const char* item : {"ab", "AB", "ab", "abc"})
        list.Add(item);
    // Whole texts are compared, so "a" matches none of the items that merely start with it.
    EXPECT_EQ(2u, kq::CountEqualTexts("ab", list, true));
    EXPECT_EQ(3u, kq::CountEqualTexts("ab", list, false));
    EXPECT_EQ(0u, kq::CountEqualTexts("a", list, false));

    EXPECT_EQ("abc", kq::PopLastText(list));
    EXPECT_EQ(3u, list.size());
    wxArrayString empty;
    EXPECT_EQ("", kq::PopLastText(empty));

    struct Case
    {
        const char* text;
        const char* prefix;
        bool caseSensitive;
        const char* result;
    };
    const Case cases[] = {
        {"resource:Key", "resource:", true, "Key"},
        {"RESOURCE:Key", "resource:", true, "RESOURCE:Key"},
        {"RESOURCE:Key", "resource:", false, "Key"},
        {"res", "resource:", false, "res"},
        {"abc", "", true, "abc"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.result, kq::StripPrefix(c.text, c.prefix, c.caseSensitive));
    }
}

TEST(TextHelpers, GroupDigits)
{
    struct Case
    {
        const char* text;
        const char* group;
        const char* fraction;
        size_t size;
        const char* result;
    };
    // Whole digits are grouped from the decimal point to the left and fraction digits from it to
    // the right, so 1234.56789 becomes 1'234.567 89. An empty separator leaves its side alone. A
    // size of 0, or a separator equal to the decimal point, leaves the text unchanged, as the
    // result could not be read back clearly.
    const Case cases[] = {
        {"1234567", " ", " ", 3, "1 234 567"},
        {"-1234.56789", "'", " ", 3, "-1'234.567 89"},
        {"1234.5678", "", "_", 2, "1234.56_78"},
        {"1234.5678", "_", "", 2, "12_34.5678"},
        {"12345678", ".", ".", 3, "12345678"},
        {"1234", " ", " ", 0, "1234"},
        {"x1234", " ", " ", 2, "x12 34"},
        {"V 1234", " ", " ", 3, "V 1 234"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.result, kq::GroupDigits(c.text, c.group, c.fraction, c.size));
    }
}

TEST(TextHelpers, GroupDigitsAtTheLocaleDecimalPoint)
{
    kqtest::ScopedThreadLocale german(kqtest::DecimalCommaLocale);
    ASSERT_TRUE(german.IsOk());
    EXPECT_EQ("1.234,567 8", kq::GroupDigits("1234,5678", ".", " ", 3));
    EXPECT_EQ("1234,5678", kq::GroupDigits("1234,5678", ",", " ", 3)) << "a separator equal to the point";
}

TEST(TextHelpers, TrimTrailingZeros)
{
    struct Case
    {
        const char* text;
        bool keepOne;
        const char* result;
    };
    // Zeros go only behind a decimal point, so "100" keeps its own. The point goes with the last
    // zero unless one is to be kept; then "100." even gains a zero.
    const Case cases[] = {
        {"2.000", false, "2"},   {"2.000", true, "2.0"}, {"2.500", false, "2.5"}, {"2.500", true, "2.5"},
        {"100", false, "100"},   {"100.", true, "100.0"}, {"0.0", false, "0"},    {"2.5 V", false, "2.5 V"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.result, kq::TrimTrailingZeros(c.text, c.keepOne));
    }
}

TEST(TextHelpers, DigitsBecomeEights)
{
    wxString text = "-1,205.9 V";
    kq::ReplaceDigitsWithEight(text);
    EXPECT_EQ("-8,888.8 V", text);
}

TEST(TextHelpers, MiddleSpace)
{
    struct Case
    {
        const char* text;
        int blank;
        const char* first;
        const char* second;
    };
    // The middle is half the length: "ab cd ef" has 8 characters and blanks at 2 and 5, and 5 is
    // nearer to 4. On a tie the later blank wins. The blank itself belongs to neither part.
    const Case cases[] = {
        {"ab cd ef", 5, "ab cd", "ef"},
        {"abc", -1, "abc", ""},
        {"", -1, "", ""},
        {"a b", 1, "a", "b"},
        {"ab c d", 4, "ab c", "d"},  // blanks at 2 and 4, both 1 from the middle
        {"Motor speed", 5, "Motor", "speed"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.blank, kq::FindSpaceNearestMiddle(c.text));
        // Old contents show that both outputs are overwritten, also the second one when there is
        // no blank to split at.
        wxString first = "old", second = "old";
        kq::SplitAtMiddleSpace(c.text, first, second);
        EXPECT_EQ(c.first, first);
        EXPECT_EQ(c.second, second);
    }
}

TEST(TextHelpers, AbsDifference)
{
    // A plain unsigned 0 - 4294967295 would wrap round to 1.
    EXPECT_EQ(4294967295u, kq::AbsDifference(0, 4294967295u));
    EXPECT_EQ(4294967295u, kq::AbsDifference(4294967295u, 0));
    EXPECT_EQ(0u, kq::AbsDifference(7, 7));
}

TEST(TextHelpers, DistinguishingStarts)
{
    struct Case
    {
        std::vector<wxString> labels;
        std::vector<wxString> starts;
    };
    // The first word is enough while no other label shares it. Otherwise the start grows until it
    // differs: "Motor voltage" and "Motor current" need one letter of the second word. Equal
    // labels can never differ and stay whole.
    const Case cases[] = {
        {{"Digital input 1", "Output frequency", "Motor voltage", "Motor current"},
         {"Digital", "Output", "Motor v", "Motor c"}},
        {{"Output frequency"}, {"Output"}},
        // A start never ends on the blank between words.
        {{"Motor", "Motor x"}, {"Motor", "Motor x"}},
        {{"Motor speed", "Motor  set"}, {"Motor s", "Motor  s"}},
        {{"Speed", "Speed"}, {"Speed", "Speed"}},
        {{"Temperature 1", "Temperature 2"}, {"Temperature 1", "Temperature 2"}},
        {{"", "Torque"}, {"", "Torque"}},
        {{" x"}, {" x"}},
        {{}, {}},
    };
    for (const Case& c : cases)
    {
        // The last case has no labels, and front() on an empty vector is undefined.
        SCOPED_TRACE(c.labels.empty() ? wxString() : c.labels.front());
        EXPECT_EQ(c.starts, kq::DistinguishingStarts(c.labels));
    }
}
