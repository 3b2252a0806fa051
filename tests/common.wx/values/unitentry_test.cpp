#include <gtest/gtest.h>

#include "common.wx/values/unitentry.h"

#include <cmath>

namespace
{
// A field of decimal numbers, as its syntax check reads them.
bool IsFieldNumber(const wxString& text)
{
    double value = 0.0;
    wxString c(text);
    c.Replace(",", ".");
    return !text.empty() && c.ToCDouble(&value) && !c.Contains(" ");
}

struct Row
{
    const char* typed;
    const char* fieldUnit;
    kq::UnitEntry::Result result;
    const char* unit;   // as typed, completed with the field's division
    double inField;     // the number in the field's unit; NaN: none
};

class UnitEntryRows : public testing::TestWithParam<Row>
{
};
}

TEST_P(UnitEntryRows, ReadsTheNumberInTheFieldsUnit)
{
    const Row& row = GetParam();
    const kq::UnitEntry entry(row.typed, row.fieldUnit, IsFieldNumber);
    EXPECT_EQ(row.result, entry.GetResult());
    EXPECT_EQ(row.unit, entry.GetUnit());
    if (std::isnan(row.inField))
    {
        EXPECT_EQ("", entry.GetFieldText());
        return;
    }
    double value = 0.0;
    wxString c = entry.GetFieldText();
    c.Replace(",", ".");
    ASSERT_TRUE(c.ToCDouble(&value)) << entry.GetFieldText();
    EXPECT_NEAR(row.inField, value, std::fabs(row.inField) * 1e-12);
}

namespace
{
constexpr double None = NAN;
using R = kq::UnitEntry;
const Row Rows[] = {
    // Without a unit, or in the field's own.
    {"12", "s", R::NumberInFieldUnit, "", 12},
    {" 1e9 ", "Hz/div", R::NumberInFieldUnit, "", 1e9},
    {"-3", "s", R::NumberInFieldUnit, "", -3},
    {"12 s", "s", R::NumberInFieldUnit, "s", 12},
    {"12s", "s", R::NumberInFieldUnit, "s", 12},
    {"2,5 V", "V", R::NumberInFieldUnit, "V", 2.5},
    {"3 [1/min]", "1/min", R::NumberInFieldUnit, "1/min", 3},
    {"3 1/min", "1/min", R::NumberInFieldUnit, "1/min", 3},
    // Times into times.
    {"12 min", "s", R::Converted, "min", 720},
    {"0.5 s", "d/div", R::Converted, "s/div", 0.5 / 86400},
    {"0.5 s/div", "d/div", R::Converted, "s/div", 0.5 / 86400},
    {"2 h", "min", R::Converted, "h", 120},
    {"1 d", "h/div", R::Converted, "d/div", 24},
    {"30 ms", "s/div", R::Converted, "ms/div", 0.03},
    {"-3 min", "s", R::Converted, "min", -180},
    {"1 1/s", "1/min", R::Converted, "1/s", 60},
    // A decimal prefix of the field's unit.
    {"500 mV", "V", R::Converted, "mV", 0.5},
    {"2 kHz", "Hz", R::Converted, "kHz", 2000},
    {"500 mA", "A/div", R::Converted, "mA/div", 0.5},
    {"20 us", "ms", R::Converted, "us", 0.02},
    // Units the field does not know.
    {"3 V", "s", R::UnknownUnit, "V", None},
    {"3 s", "V", R::UnknownUnit, "s", None},
    {"3 V", "", R::UnknownUnit, "V", None},
    {"5 Hz", "1/min", R::UnknownUnit, "Hz/min", None},
    {"4 parsecs", "s", R::UnknownUnit, "parsecs", None},
    // No number first.
    {"abc", "s", R::NoNumber, "", None},
    {"", "s", R::NoNumber, "", None},
    {"12 3", "s", R::NoNumber, "", None},
    {"s 12", "s", R::NoNumber, "", None},
};
}

INSTANTIATE_TEST_SUITE_P(Typed, UnitEntryRows, testing::ValuesIn(Rows));

// A field of whole numbers: a decimal with a unit still converts, and the
// field's own letters of a number ("1FH", hexadecimal) stay the number's.
TEST(UnitEntry, AFieldOfWholeNumbersReadsADecimalWithAUnitAndKeepsItsOwnNumbers)
{
    const auto whole = [](const wxString& text) {
        long value = 0;
        return text.ToLong(&value) || (text.EndsWith("H") && text.Left(text.length() - 1).ToLong(&value, 16));
    };
    const kq::UnitEntry decimal("0.5 s", "ms", whole);
    EXPECT_EQ(kq::UnitEntry::Converted, decimal.GetResult());
    EXPECT_EQ("500", decimal.GetFieldText());
    const kq::UnitEntry hex("1FH", "h", whole);
    EXPECT_EQ(kq::UnitEntry::NumberInFieldUnit, hex.GetResult());
    EXPECT_EQ("1FH", hex.GetFieldText());
    EXPECT_EQ("", hex.GetUnit());
    const kq::UnitEntry notWhole("1.5", "ms", whole);
    EXPECT_EQ(kq::UnitEntry::NumberInFieldUnit, notWhole.GetResult()) << "the field's validator refuses it";
    EXPECT_EQ("", notWhole.GetUnit());
}
