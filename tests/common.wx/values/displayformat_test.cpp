/*
 * Checks how a typed value becomes display text under the settings of a property map. Each case
 * pairs a map with a value and compares the text from FormatPropertyValue; other tests call
 * DisplayFormat directly or let FormatPropertyText take value and settings from one map. The
 * value's type decides which settings apply, and a value table or choice list replaces the number
 * by a text. The last test repeats the formatting under a locale with a decimal comma.
 */
#include <gtest/gtest.h>

#include "common.wx/values/displayformat.h"
#include "common.wx/parameters/propertymap.h"
#include "support/scopedlocale.h"

#include <cmath>

using kq::PropertyMap;
using kq::TypedValue;

namespace
{
const double NaN = std::nan("");
// Separates the entries of a value table. Being a wxString, it also lets the literals around it be
// joined with +.
const wxString US(wxUniChar(0x1F));

// A map of the given entries, in order.
PropertyMap Settings(std::initializer_list<std::pair<const char*, TypedValue>> entries)
{
    PropertyMap map;
    for (const auto& entry : entries)
        map.Add(entry.first, entry.second);
    return map;
}
}

// Decimals and unit apply to doubles, while text, bool and float values come out without them. An
// empty NaN text still gets the unit, hence " V".
TEST(DisplayFormat, Values)
{
    struct Case
    {
        const char* name;
        PropertyMap settings;
        // The C++ type of the literal picks the type under test: 255 is an int, 4294967295u
        // unsigned, 1.5f a float. Changing a suffix or a cast tests another path.
        TypedValue value;
        const char* text;
    };
    const PropertyMap volts = Settings({{"prec", 2}, {"unit", "V"}, {"display unit prefix", " "}});
    // At least four hex digits, so 255 is padded to 00FF. The H at the end is the default suffix,
    // which "display hex base suffix" replaces, even by nothing.
    const PropertyMap hex = Settings({{"display int as hex", true}, {"display int precision", 4}});
    const Case cases[] = {
        {"no display keys: automatic form", PropertyMap(), 0.5, "0.5"},
        {"decimals and unit", volts, 3.14159, "3.14 V"},
        {"NaN without NaN text", volts, NaN, " V"},
        {"NaN with NaN text and unit",
         Settings({{"unit", "V"}, {"display unit prefix", " "}, {"display NAN text", "---"}}), NaN, "--- V"},
        {"NaN without unit", Settings({{"display NAN text", "n/a"}}), NaN, "n/a"},
        {"unit suffix", Settings({{"unit", "V"}, {"display unit prefix", " ["}, {"display unit suffix", "]"}}), 1.5,
         "1.5 [V]"},
        {"width", Settings({{"prec", 2}, {"display double width", 8}}), 3.14159, "    3.14"},
        {"grouping of the automatic form", Settings({{"display group separator", " "}}), 1234567.0, "1 234 567"},
        {"prec as text", Settings({{"prec", "1"}}), 2.26, "2.3"},
        {"hex long", hex, 255, "00FFH"},
        {"hex long -1 is its 32-bit pattern", hex, -1, "FFFFFFFFH"},
        {"hex prefix, no suffix",
         Settings({{"display int as hex", true},
                   {"display int precision", 4},
                   {"display hex base prefix", "0x"},
                   {"display hex base suffix", ""}}),
         255, "0x00FF"},
        {"hex ulong", hex, 4294967295u, "FFFFFFFFH"},
        {"hex without a minimum of digits", Settings({{"display int as hex", true}}), 10, "AH"},
        {"integers without the unit", Settings({{"unit", "A"}, {"display int unit", false}}), 5, "5"},
        {"integers with the unit",
         Settings({{"unit", "A"}, {"display unit prefix", " "}, {"display int unit", true}}), -5, "-5 A"},
        {"ulong", PropertyMap(), 4294967295u, "4294967295"},
        {"string as it is", volts, "abc", "abc"},
        {"bool", volts, true, "1"},
        {"int64 by its text", hex, static_cast<long long>(-3), "-3"},
        {"float by its text", volts, 1.5f, "1.5"},
        {"null", volts, TypedValue(), ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text, kq::FormatPropertyValue(c.value, c.settings));
    }
}

TEST(DisplayFormat, WideIntegers)
{
    const kq::DisplayFormat decimal;
    EXPECT_EQ("-9223372036854775808", decimal.FormatInt64(INT64_MIN));
    EXPECT_EQ("18446744073709551615", decimal.FormatUInt64(UINT64_MAX));
    EXPECT_EQ("0", decimal.FormatBool(false));
    // Called directly, the 64-bit form follows the hex setting with all 16 digits, whereas
    // FormatPropertyValue above writes an int64 in decimal despite it.
    const kq::DisplayFormat hex(Settings({{"display int as hex", true}}));
    EXPECT_EQ("FFFFFFFFFFFFFFFFH", hex.FormatInt64(-1));
}

// A table maps numbers to texts and looks up the value by number, so the text "0" finds "Off" and
// "x", which is no number, counts as 0. A choice list is indexed from 0. A number without an
// entry, or an index outside the list, gives an empty text.
TEST(DisplayFormat, ValueTablesAndChoiceLists)
{
    struct Case
    {
        const char* name;
        PropertyMap settings;
        TypedValue value;
        const char* text;
    };
    // Each entry is a number, a colon and a text. By default they are shown as "1: On"; in a
    // template # stands for the number and $ for the text.
    const wxString table = "0:Off" + US + "1:On";
    const Case cases[] = {
        {"table entry", Settings({{"value_table", table}}), 1, "1: On"},
        {"table entry from a text value", Settings({{"value_table", table}}), "0", "0: Off"},
        {"number not in the table", Settings({{"value_table", table}}), 2, ""},
        {"table before choice list", Settings({{"choice_list", "a,b"}, {"value_table", table}}), 1, "1: On"},
        {"table with a template", Settings({{"value_table", table}, {"value_table_generate_template", "$ (#)"}}), 1,
         "On (1)"},
        {"no number is 0", Settings({{"value_table", table}}), "x", "0: Off"},
        {"choice", Settings({{"choice_list", "a,b,c"}}), 1, "b"},
        {"choice past the end", Settings({{"choice_list", "a,b,c"}}), 3, ""},
        {"negative choice", Settings({{"choice_list", "a,b,c"}}), -1, ""},
        {"quoted choice", Settings({{"choice_list", "\"x,y\",z"}}), 0, "x,y"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text, kq::FormatPropertyValue(c.value, c.settings));
    }
}

TEST(DisplayFormat, PropertyText)
{
    // The value sits in the same map as the settings that format it; a key that is absent gives an
    // empty text, without the unit.
    PropertyMap map = Settings({{"value", 2.5}, {"unit", "Hz"}, {"display unit prefix", " "}});
    EXPECT_EQ("2.5 Hz", kq::FormatPropertyText(map, "value"));
    EXPECT_EQ("", kq::FormatPropertyText(map, "absent"));
}

TEST(DisplayFormat, Time)
{
    // wxDateTime takes the day first: this is 1 February 2024.
    const wxDateTime time(1, wxDateTime::Feb, 2024, 13, 5, 9);
    EXPECT_EQ("2024-02-01 13:05:09", kq::DisplayFormat(Settings({{"display time format", "%Y-%m-%d %H:%M:%S"}}))
                                         .FormatTime(time));
    // Without a format setting the exact text is left open and only has to exist.
    EXPECT_FALSE(kq::DisplayFormat().FormatTime(time).empty());
}

TEST(DisplayFormat, DecimalPointOfTheLocale)
{
    kqtest::ScopedThreadLocale german(kqtest::DecimalCommaLocale);
    // Stops here if the locale cannot be set, as the texts below would then have the wrong decimal
    // point.
    ASSERT_TRUE(german.IsOk());
    const PropertyMap volts = Settings({{"prec", 2}, {"unit", "V"}, {"display unit prefix", " "}});
    EXPECT_EQ("3,14 V", kq::FormatPropertyValue(3.14159, volts));
    // Grouping also works to the right of the decimal point, in threes counted from it: 1234
    // becomes "123 4".
    EXPECT_EQ("0,123 4", kq::FormatPropertyValue(0.1234, Settings({{"display group separator", " "}})));
}
