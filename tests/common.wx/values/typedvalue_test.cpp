/*
 * Checks a value that holds a type code, a number or text, and a word of flags. Values enter
 * through constructors, stores, conversions and assignments, leave through getters, and are
 * compared across kinds. A store returns a status and also records in the flags whether it changed
 * the type or the content and whether the number exceeds the type's range. Tables of cases drive
 * many of the tests; where one value passes through several steps, the order of the steps matters.
 */
#include <gtest/gtest.h>

#include "common.wx/text/clocaleguard.h"
#include "common.wx/values/typedvalue.h"
#include "support/scopedlocale.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <functional>
#include <vector>

using namespace kq;

namespace
{
const uint32_t AllTypes[] = {TvNull, TvInt64, TvUInt64, TvDouble, TvString, TvBool, TvInt8,
                             TvUInt8, TvInt16, TvUInt16, TvLong, TvULong, TvFloat, TvError};

// One text per type that survives the round trip text -> value -> text.
struct RoundTrip
{
    uint32_t type;
    const char* name;
    const wchar_t* text;
};
// The texts are compared literally after the trip, so they must have the form that ToString
// writes. The sized integer types use a limit of their range. 0.25 is exact in binary, so a float
// gives back the same digits, which 0.1 would not. Null is absent because it has no text of its
// own.
const std::vector<RoundTrip> RoundTrips = {
    {TvInt64, "int64", L"-9223372036854775808"}, {TvUInt64, "uint64", L"18446744073709551615"},
    {TvDouble, "double", L"-1.5e+300"},           {TvString, "string", L"a b"},
    {TvBool, "bool", L"1"},                       {TvInt8, "int8", L"-128"},
    {TvUInt8, "uint8", L"255"},                   {TvInt16, "int16", L"-32768"},
    {TvUInt16, "uint16", L"65535"},               {TvLong, "long", L"-2147483648"},
    {TvULong, "ulong", L"4294967295"},            {TvFloat, "float", L"0.25"},
    {TvError, "error", L"10200"},
};

// Text round trips through every type; the locale decides only double texts.
void CheckRoundTrips()
{
    // Needs a dot as decimal point, since the double and float texts are written with one. Each
    // text goes in by type code, by type name, and through TvString and back, and the results must
    // agree.
    for (const RoundTrip& c : RoundTrips)
    {
        SCOPED_TRACE(c.name);
        TypedValue value;
        EXPECT_EQ(StatusOk, value.SetFromText(c.type, c.text));
        EXPECT_EQ(c.type, value.GetType());
        EXPECT_EQ(wxString(c.text), value.ToString("?"));

        const TypedValue byName(c.name, c.text);
        EXPECT_EQ(c.type, byName.GetType());
        EXPECT_EQ(0u, byName.GetFlags());
        EXPECT_TRUE(byName == value);

        // To text and back again.
        TypedValue copy(value);
        EXPECT_EQ(StatusOk, copy.ChangeType(TvString));
        EXPECT_EQ(wxString(c.text), copy.ToString());
        EXPECT_EQ(StatusOk, copy.ChangeType(c.type));
        // IsIdentical compares the flags as well, and the two type changes have left marks on
        // copy, so the original is given the flags of copy first.
        EXPECT_TRUE(copy.IsIdentical(TypedValue(value, copy.GetFlags())));
        EXPECT_EQ(0, copy.Compare(value));
    }
}
}

TEST(TypedValue, TypeNamesAndTablesOfAllFourteenTypes)
{
    struct Row
    {
        uint32_t type;
        const char* name;
        // Decimal is the number of digits that is sure to fit: int8 has 2, since 99 fits and 999
        // does not. For double it is 15, the digits that survive a trip through the type.
        int decimal, hex, bits;
        uint32_t mask;
    };
    // The last row is a code that belongs to no type: its name is empty, its widths are 0 and its
    // mask is 0x1, a bit that none of the other rows uses.
    const std::vector<Row> rows = {
        {TvNull, "null", 0, 0, 0, 0x2},          {TvInt64, "int64", 18, 16, 64, 0x80},
        {TvUInt64, "uint64", 19, 16, 64, 0x800}, {TvDouble, "double", 15, 0, 64, 0x2000},
        {TvString, "string", 0, 0, 0, 0x4},      {TvBool, "bool", 0, 0, 1, 0x8},
        {TvInt8, "int8", 2, 2, 8, 0x10},         {TvUInt8, "uint8", 2, 2, 8, 0x100},
        {TvInt16, "int16", 4, 4, 16, 0x20},      {TvUInt16, "uint16", 4, 4, 16, 0x200},
        {TvLong, "long", 9, 8, 32, 0x40},        {TvULong, "ulong", 9, 8, 32, 0x400},
        {TvFloat, "float", 6, 0, 32, 0x1000},    {TvError, "error", 19, 16, 64, 0x4000},
        {0x0999, "", 0, 0, 0, 0x1},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.name, TypedValue::TypeName(r.type));
        if (*r.name)
        {
            bool notFound = false;
            EXPECT_EQ(r.type, TypedValue::TypeFromName(wxString(r.name).Upper(), &notFound));
            EXPECT_FALSE(notFound);
        }
        EXPECT_EQ(r.decimal, TypedValue::DecimalDigitsOf(r.type));
        EXPECT_EQ(r.hex, TypedValue::HexDigitsOf(r.type));
        EXPECT_EQ(r.bits, TypedValue::BitWidthOf(r.type));
        EXPECT_EQ(r.mask, TypedValue::TypeMaskOf(r.type));
        EXPECT_TRUE(TypedValue::IsTypeInMask(r.type, r.mask | 0x10000));
    }
    bool notFound = false;
    // An unknown name and the name "null" both give TvNull, so just the notFound flag tells them
    // apart.
    EXPECT_EQ(TvNull, TypedValue::TypeFromName("integer", &notFound));
    EXPECT_TRUE(notFound);
    EXPECT_FALSE(TypedValue::IsTypeInMask(TvInt8, 0x20));
    EXPECT_EQ(double(FLT_EPSILON), TypedValue::EpsilonOf(TvFloat));
    EXPECT_EQ(DBL_EPSILON, TypedValue::EpsilonOf(TvInt8));
    EXPECT_EQ(double(FLT_MIN), TypedValue::MinPositiveOf(TvFloat));
    EXPECT_EQ(DBL_MIN, TypedValue::MinPositiveOf(0x999));
}

TEST(TypedValue, MinimaAndMaximaOfEachType)
{
    struct Row
    {
        uint32_t type;
        const char* min;
        const char* max;
    };
    // Limits are compared as texts and not parsed back. Doubles are written with 16 significant
    // digits, which rounds DBL_MAX, 1.7976931348623157e308, up to a number too large for a double.
    // The float maximum is widened to double before it is written, hence its 16 digits.
    const std::vector<Row> rows = {
        {TvInt64, "-9223372036854775808", "9223372036854775807"},
        {TvUInt64, "0", "18446744073709551615"},
        {TvDouble, "-1.797693134862316e+308", "1.797693134862316e+308"},
        {TvBool, "0", "1"},
        {TvInt8, "-128", "127"},
        {TvUInt8, "0", "255"},
        {TvInt16, "-32768", "32767"},
        {TvUInt16, "0", "65535"},
        {TvLong, "-2147483648", "2147483647"},
        {TvULong, "0", "4294967295"},
        {TvFloat, "-3.402823466385289e+38", "3.402823466385289e+38"},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.min);
        EXPECT_EQ(r.type, TypedValue::MinValueOf(r.type).GetType());
        EXPECT_EQ(r.min, TypedValue::MinValueOf(r.type).ToString());
        EXPECT_EQ(r.max, TypedValue::MaxValueOf(r.type).ToString());
        EXPECT_EQ(0u, TypedValue::MaxValueOf(r.type).GetFlags());
    }
    // These types have no range, and a null value says so. A caller has to look at the type of the
    // result before using it as a number.
    for (uint32_t type : {TvNull, TvString, TvError})
    {
        EXPECT_EQ(TvNull, TypedValue::MinValueOf(type).GetType());
        EXPECT_EQ(TvNull, TypedValue::MaxValueOf(type).GetType());
    }
}

TEST(TypedValue, ConstructorsGiveTheirTypes)
{
    struct Case
    {
        TypedValue value;
        uint32_t type;
        const char* text;
    };
    // The C++ type of the argument chooses the type code, so a suffix matters: -5 becomes a TvLong
    // of 32 bits, -5L a TvInt64. 0.1f is widened to double for its text and so shows digits that
    // the literal does not have. An unknown type name gives null whatever the text is.
    const std::vector<Case> cases = {
        {TypedValue(), TvNull, "?"},
        {TypedValue(true), TvBool, "1"},
        {TypedValue(0.5), TvDouble, "0.5"},
        {TypedValue(0.1f), TvFloat, "0.1000000014901161"},
        {TypedValue(static_cast<signed char>(-5)), TvInt8, "-5"},
        {TypedValue(static_cast<short>(-5)), TvInt16, "-5"},
        {TypedValue(-5), TvLong, "-5"},
        {TypedValue(-5L), TvInt64, "-5"},
        {TypedValue(-5LL), TvInt64, "-5"},
        {TypedValue(static_cast<unsigned char>(200)), TvUInt8, "200"},
        {TypedValue(static_cast<unsigned short>(60000)), TvUInt16, "60000"},
        {TypedValue(4000000000u), TvULong, "4000000000"},
        {TypedValue(5UL), TvUInt64, "5"},
        {TypedValue(5ULL), TvUInt64, "5"},
        {TypedValue(wxString("abc")), TvString, "abc"},
        {TypedValue(L"wide"), TvString, "wide"},
        {TypedValue("narrow"), TvString, "narrow"},
        {TypedValue(static_cast<const wchar_t*>(nullptr)), TvString, ""},
        {TypedValue("int8", "300"), TvInt8, "300"},
        {TypedValue("nonsense", "300"), TvNull, "?"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.type, c.value.GetType());
        EXPECT_EQ(c.text, c.value.ToString("?"));
        EXPECT_EQ(0u, c.value.GetFlags());  // "int8" 300 loses its range mark
    }
    EXPECT_EQ(0x123u, TypedValue(wxString("x"), 0x123).GetFlags());
    EXPECT_EQ(0x100u, TypedValue(TypedValue(1), 0x100).GetFlags());
    // Index 17 is the row built from a null wide pointer, so a row added before it would shift
    // this check. That value is a string without stored text: TextOrNull gives null, yet it counts
    // as an empty string.
    EXPECT_EQ(nullptr, TypedValue::TextOrNull(&cases[17].value));
    EXPECT_TRUE(cases[17].value.IsEmptyString());
}

TEST(TypedValue, EveryTypeConvertsToTextAndBack)
{
    CheckRoundTrips();
}

TEST(TypedValue, EveryTypeConvertsToTextAndBackUnderADecimalCommaLocale)
{
    kqtest::ScopedThreadLocale german(kqtest::DecimalCommaLocale);
    ASSERT_TRUE(german.IsOk());
    // Only texts of doubles follow the locale; a guard gives the C forms.
    EXPECT_EQ("0,5", TypedValue(0.5).ToString());
    TypedValue value;
    EXPECT_EQ(StatusOk, value.SetFromText(TvDouble, L"1,5"));
    EXPECT_EQ(1.5, value.ToDouble(0));
    // The dot is not the decimal point in this locale, so parsing stops there and the strict
    // reading rejects the remaining ".5".
    EXPECT_EQ(StatusTrailing, value.SetFromText(TvDouble, L"1.5"));
    {
        // The guard holds just within these braces. After them the comma applies again, which the
        // loop below relies on.
        CLocaleGuard guard(LC_NUMERIC);
        CheckRoundTrips();
        EXPECT_EQ("0.5", TypedValue(0.5).ToString());
    }
    for (RoundTrip c : RoundTrips)
    {
        if (c.type == TvFloat)
            c.text = L"0,25";
        if (c.type == TvDouble)
            c.text = L"-1,5e+300";
        SCOPED_TRACE(c.name);
        TypedValue v;
        EXPECT_EQ(StatusOk, v.SetFromText(c.type, c.text));
        EXPECT_EQ(wxString(c.text), v.ToString());
    }
}

TEST(TypedValue, StoresMarkChangesAndRange)
{
    // One value passes through all the steps, so the flags expected in a row depend on the rows
    // before it.
    TypedValue v;
    struct Step
    {
        const char* name;
        std::function<TypedValueStatus(TypedValue&)> store;
        TypedValueStatus status;
        // In these rows 0x100 is there after a store, 0x200 marks a number outside the range of
        // its type, 0x400 a changed content or type, and 0x800 a changed type. Going from long 6
        // to int8 300 therefore gives 0xF00, while storing long 5 a second time gives just 0x100.
        uint32_t flags;
    };
    // TvBool accepts 5 without a range error. Changes are judged with tolerance, so 1 +
    // DBL_EPSILON over 1 is no change. Infinity is out of range for a float but NaN is not, and
    // storing the same infinity again counts as unchanged. A null text pointer equals an empty
    // text. The refused last step leaves the flags of the step before it.
    const std::vector<Step> steps = {
        {"new type", [](TypedValue& t) { return t.SetInt64(5, TvLong); }, StatusOk, 0xD00},
        {"same value", [](TypedValue& t) { return t.SetInt64(5, TvLong); }, StatusOk, 0x100},
        {"new value", [](TypedValue& t) { return t.SetInt64(6, TvLong); }, StatusOk, 0x500},
        {"out of range", [](TypedValue& t) { return t.SetInt64(300, TvInt8); }, StatusOutOfRange, 0xF00},
        {"back in range", [](TypedValue& t) { return t.SetInt64(100, TvInt8); }, StatusOk, 0x500},
        {"bool holds 5", [](TypedValue& t) { return t.SetInt64(5, TvBool); }, StatusOk, 0xD00},
        {"uint8 256", [](TypedValue& t) { return t.SetUInt64(256, TvUInt8); }, StatusOutOfRange, 0xF00},
        {"ulong max", [](TypedValue& t) { return t.SetUInt64(UINT32_MAX, TvULong); }, StatusOk, 0xD00},
        {"ulong max + 1", [](TypedValue& t) { return t.SetUInt64(0x100000000ULL, TvULong); }, StatusOutOfRange, 0x700},
        {"double", [](TypedValue& t) { return t.SetDouble(1.0, TvDouble); }, StatusOk, 0xD00},
        {"nearly equal", [](TypedValue& t) { return t.SetDouble(1.0 + DBL_EPSILON, TvDouble); }, StatusOk, 0x100},
        {"as float", [](TypedValue& t) { return t.SetDouble(1.0, TvFloat); }, StatusOk, 0xD00},
        {"float infinity", [](TypedValue& t) { return t.SetDouble(INFINITY, TvFloat); }, StatusOutOfRange, 0x700},
        {"same infinity", [](TypedValue& t) { return t.SetDouble(INFINITY, TvFloat); }, StatusOutOfRange, 0x300},
        {"float NaN", [](TypedValue& t) { return t.SetDouble(NAN, TvFloat); }, StatusOk, 0x500},
        {"string", [](TypedValue& t) { return t.SetString(L""); }, StatusOk, 0xD00},
        {"absent equals empty", [](TypedValue& t) { return t.SetString(static_cast<const wchar_t*>(nullptr)); },
         StatusOk, 0x100},
        {"text", [](TypedValue& t) { return t.SetString(wxString("x")); }, StatusOk, 0x500},
        {"null", [](TypedValue& t) { return t.SetNull(); }, StatusOk, 0xD00},
        {"null again", [](TypedValue& t) { return t.SetNull(); }, StatusOk, 0x100},
        {"wrong storage class", [](TypedValue& t) { return t.SetDouble(1, TvLong); }, StatusUnsupported, 0x100},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(s.status, s.store(v));
        EXPECT_EQ(s.flags, v.GetFlags());
    }
    // A store keeps the full value outside the range.
    v.SetInt64(300, TvInt8);
    EXPECT_EQ(300, v.GetInt64());
    EXPECT_TRUE(v.ToBool(false));
    // The store turned null into an int8 out of range, so the whole word is 0xF00. GetOwnFlags
    // leaves out the range and change marks, which gives 0x100; ClearChangeMarks removes just
    // 0x400 and 0x800, which leaves 0x300.
    EXPECT_EQ(0x100u, v.GetOwnFlags());
    v.ClearChangeMarks();
    EXPECT_EQ(0x300u, v.GetFlags());
    // CheckRange writes the word it is given, with the range mark decided anew.
    EXPECT_EQ(StatusOutOfRange, v.CheckRange(0x1000));
    EXPECT_EQ(0x1200u, v.GetFlags());
    v.SetInt64(1, TvInt8);
    EXPECT_EQ(StatusOk, v.CheckRange(0x1200));
    EXPECT_EQ(0x1000u, v.GetFlags());
}

TEST(TypedValue, ChangeTypeSetFromAndSetFromText)
{
    struct Case
    {
        const char* name;
        TypedValue source;
        uint32_t type;
        TypedValueStatus status;
        const char* text;
        bool outOfRange;
    };
    // Apart from an unsupported code, a failed conversion still changes the type. Unreadable text,
    // 1e300 and NaN leave 0. 300 is kept and marked as outside int8. -1 as uint64 becomes 2^64 -
    // 1, which fits its new type, so the status reports the overflow but the range mark stays off.
    const std::vector<Case> cases = {
        {"null to long", TypedValue(), TvLong, StatusNull, "0", false},
        {"trailing letters to long", TypedValue(L"12ab"), TvLong, StatusTrailing, "0", false},
        {"3.7 to int8", TypedValue(3.7), TvInt8, StatusOk, "4", false},
        {"300.0 to int8", TypedValue(300.0), TvInt8, StatusOutOfRange, "300", true},
        {"-1 to uint64", TypedValue(-1), TvUInt64, StatusOutOfRange, "18446744073709551615", false},
        {"2^63 to int64", TypedValue(uint64_t(1) << 63), TvInt64, StatusOutOfRange, "-9223372036854775808", false},
        {"1e300 to int64", TypedValue(1e300), TvInt64, StatusOutOfRange, "0", false},
        {"NaN to int64", TypedValue(NAN), TvInt64, StatusOutOfRange, "0", false},
        {"text to double", TypedValue(L" 2.5"), TvDouble, StatusOk, "2.5", false},
        {"number to text", TypedValue(-7), TvString, StatusOk, "-7", false},
        {"null to text", TypedValue(), TvString, StatusOk, "", false},
        {"to null", TypedValue(1), TvNull, StatusOk, "?", false},
        {"to an unknown class", TypedValue(1), 0x0005, StatusUnsupported, "1", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TypedValue changed(c.source);
        EXPECT_EQ(c.status, changed.ChangeType(c.type));
        if (c.status != StatusUnsupported)
        {
            EXPECT_EQ(c.type, changed.GetType());
        }
        EXPECT_EQ(c.text, changed.ToString("?"));
        EXPECT_EQ(c.outOfRange, (changed.GetFlags() & FlagOutOfRange) != 0);

        // Converting into another value must give the same status and text as converting in place.
        // The old text shows that a failed conversion overwrites the target as well.
        TypedValue target(L"old");
        EXPECT_EQ(c.status, target.SetFrom(c.type, c.source, true));
        if (c.status != StatusUnsupported)
        {
            EXPECT_EQ(c.text, target.ToString("?"));
        }
    }
    TypedValue same(5);
    same.SetFlagBits(FlagValueChanged);
    // Asking for the type that the value already has converts nothing but still clears the flags.
    EXPECT_EQ(StatusOk, same.ChangeType(TvLong));
    EXPECT_EQ(0u, same.GetFlags());
    // Non-strict text parsing takes the leading number.
    TypedValue lenient;
    EXPECT_EQ(StatusOk, lenient.SetFrom(TvLong, TypedValue(L"12ab"), false));
    EXPECT_EQ(12, lenient.ToInt(0));
    // AssignConverted keeps the type of the target and converts the source to it, while Assign
    // takes over the type of the source too.
    EXPECT_EQ(StatusOk, lenient.AssignConverted(TypedValue(L"7x"), false));
    EXPECT_EQ(TvLong, lenient.GetType());
    EXPECT_EQ(7, lenient.ToInt(0));
    EXPECT_EQ(StatusOk, lenient.Assign(TypedValue(L"7x")));
    EXPECT_EQ(TvString, lenient.GetType());

    struct TextCase
    {
        uint32_t type;
        const wchar_t* text;
        TypedValueStatus status;
        const char* result;
    };
    // A trailing blank is an error, though a leading one is accepted. Hexadecimal, with 0x or #,
    // is read for unsigned types; as TvInt64, 0x1F stops after its 0. A minus sign wraps in
    // unsigned text, so "-1" gives 2^64 - 1 with StatusOk, unlike the conversion from the number
    // -1. 1e999 is a conversion error, so infinity has to be spelled out.
    const std::vector<TextCase> texts = {
        {TvLong, L"", StatusEmpty, "0"},
        {TvLong, nullptr, StatusEmpty, "0"},
        {TvDouble, L"1.5 ", StatusTrailing, "0"},
        {TvInt64, L"99999999999999999999", StatusConversion, "0"},
        {TvUInt64, L"0x1F", StatusOk, "31"},
        {TvUInt64, L"#ff", StatusOk, "255"},
        {TvUInt64, L"-1", StatusOk, "18446744073709551615"},
        {TvInt64, L"0x1F", StatusTrailing, "0"},
        {TvDouble, L"1.#INF", StatusOk, "inf"},
        {TvDouble, L"inf", StatusOk, "inf"},
        {TvDouble, L"-INFINITY", StatusOk, "-inf"},
        {TvDouble, L"nan", StatusOk, "nan"},
        {TvDouble, L"-NaN(123)", StatusOk, "nan"},
        {TvDouble, L"qnan", StatusOk, "nan"},
        {TvDouble, L"1.#QNAN", StatusOk, "nan"},
        {TvDouble, L"1e999", StatusConversion, "0"},
        {TvInt8, L"200", StatusOutOfRange, "200"},
        {TvString, nullptr, StatusOk, ""},
        {0x0007, L"1", StatusUnsupported, "?"},
    };
    for (const TextCase& c : texts)
    {
        SCOPED_TRACE(c.text ? wxString(c.text) : wxString("(null)"));
        // The old text shows what a failure leaves behind: 0 if the text cannot be read, and no
        // text at all for an unknown type code, where ChangeType would keep the value.
        TypedValue v(L"old");
        EXPECT_EQ(c.status, v.SetFromText(c.type, c.text));
        EXPECT_EQ(c.result, v.ToString("?"));
    }
}

TEST(TypedValue, GettersRoundAndCheckRanges)
{
    struct Case
    {
        double value;
        int64_t asInt64;
    };
    // Halves round upwards and not away from zero, as floor(x + 0.5) does: 2.5 gives 3, but -2.5
    // gives -2.
    for (const Case& c : {Case{-2.5, -2}, Case{-2.6, -3}, Case{-1.0, -1}, Case{2.5, 3}, Case{0.49999, 0}})
    {
        SCOPED_TRACE(c.value);
        TypedValueStatus status = StatusRefused;
        EXPECT_EQ(c.asInt64, TypedValue(c.value).GetInt64(&status));
        EXPECT_EQ(StatusOk, status);
    }
    TypedValueStatus status = StatusOk;
    EXPECT_EQ(INT64_MIN, TypedValue(uint64_t(1) << 63).GetInt64(&status));
    EXPECT_EQ(StatusOutOfRange, status);
    EXPECT_EQ(UINT64_MAX, TypedValue(-1).GetUInt64(&status));
    EXPECT_EQ(StatusOutOfRange, status);
    // A negative number is out of range for the unsigned getter even where rounding would give 0,
    // as with -0.3. At the upper end, 2^64 is the first double that is too large.
    EXPECT_EQ(0u, TypedValue(-0.3).GetUInt64(&status));
    EXPECT_EQ(StatusOutOfRange, status);
    EXPECT_EQ(0u, TypedValue(18446744073709551616.0).GetUInt64(&status));
    EXPECT_EQ(StatusOutOfRange, status);
    EXPECT_EQ(0, TypedValue().GetInt64(&status));
    EXPECT_EQ(StatusNull, status);
    EXPECT_EQ(5.0, TypedValue(L"5x").GetDouble(&status, false));
    EXPECT_EQ(StatusOk, status);
    EXPECT_EQ(0.0, TypedValue(L"5x").GetDouble(&status, true));
    EXPECT_EQ(StatusTrailing, status);
    // The range getters return the number even if it lies outside the bounds, so just the status
    // tells. The upper bound belongs to the range: 10 fails for 0 to 9 and passes for 0 to 10.
    EXPECT_EQ(10, TypedValue(10).GetInt64InRange(&status, 0, 9));
    EXPECT_EQ(StatusOutOfRange, status);
    EXPECT_EQ(10u, TypedValue(10).GetUInt64InRange(&status, 0, 10));
    EXPECT_EQ(StatusOk, status);

    // These functions return the caller's default, 7 here, in place of a status. Rounding comes
    // before the range check: 127.4 becomes 127 and fits int8, while 127.5 becomes 128 and gives
    // the default.
    EXPECT_EQ(7, TypedValue(L"200").ToInt8(7));
    EXPECT_EQ(127, TypedValue(127.4).ToInt8(7));
    EXPECT_EQ(7, TypedValue(127.5).ToInt8(7));
    EXPECT_EQ(-32768, TypedValue(-32768).ToInt16(7));
    EXPECT_EQ(7, TypedValue(L"2147483648").ToLong(7));
    EXPECT_EQ(INT32_MIN, TypedValue(L"-2147483648").ToInt32(7));
    EXPECT_EQ(-1, TypedValue(-1LL).ToInt(7));
    EXPECT_EQ(INT64_MAX, TypedValue(L"9223372036854775807").ToInt64(7));
    EXPECT_EQ(7u, TypedValue(256).ToUInt8(7));
    EXPECT_EQ(65535u, TypedValue(65535).ToUInt16(7));
    EXPECT_EQ(7u, TypedValue(65536).ToUShort(7));
    EXPECT_EQ(4294967295u, TypedValue(L"#FFFFFFFF").ToULong(7));
    EXPECT_EQ(7u, TypedValue(-1).ToUInt32(7));
    EXPECT_EQ(7u, TypedValue(L"4294967296").ToUInt(7));
    EXPECT_EQ(UINT64_MAX, TypedValue(L"18446744073709551615").ToUInt64(7));
    EXPECT_EQ(2.5, TypedValue(L"2.5").ToDouble(7));
    EXPECT_EQ(7, TypedValue(L"2.5x").ToDouble(7));
    EXPECT_EQ(7, TypedValue().ToDouble(7));
    // 1e39 is above the float maximum of about 3.4e38 and gives the default. Infinity and NaN pass
    // through, since a float can hold them.
    EXPECT_EQ(7.0f, TypedValue(1e39).ToFloat(7));
    EXPECT_TRUE(std::isinf(TypedValue(INFINITY).ToFloat(7)));
    EXPECT_TRUE(std::isnan(TypedValue(NAN).ToFloat(7)));
    EXPECT_EQ(0.5f, TypedValue(0.5).ToFloat(7));
}

TEST(TypedValue, ToBoolByKind)
{
    struct Case
    {
        const char* name;
        TypedValue value;
        bool def;
        bool result;
    };
    // A double counts as zero up to and including DBL_MIN, and NaN counts as true. Text is read as
    // a number; letters, an empty text and null supply none, so the default decides.
    const std::vector<Case> cases = {
        {"int 0", TypedValue(0), true, false},
        {"int 5", TypedValue(5), false, true},
        {"double DBL_MIN", TypedValue(DBL_MIN), true, false},
        {"double 2 DBL_MIN", TypedValue(2 * DBL_MIN), false, true},
        {"NaN", TypedValue(NAN), false, true},
        {"text 0", TypedValue(L"0"), true, false},
        {"text 12", TypedValue(L"12"), false, true},
        {"text letters", TypedValue(L"yes"), true, true},
        {"empty text", TypedValue(L""), true, true},
        {"null", TypedValue(), true, true},
        {"uint64 2^63", TypedValue(uint64_t(1) << 63), false, false},
        {"uint64 1", TypedValue(1ULL), false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result, c.value.ToBool(c.def));
    }
}

TEST(TypedValue, CompareAcrossKinds)
{
    struct Case
    {
        const char* name;
        TypedValue a;
        TypedValue b;
        int result;
    };
    // INT_MAX means that the two have no order: null against a number, text against a number even
    // with the same digits, NaN against itself. Two nulls are equal. Two floats use the float
    // band, about 1.2e-8 at 0.1: the next float is about 7.5e-9 away and equal, 0.1000001f about
    // 1e-7 away and not. A double on one side brings in the narrower double band.
    const std::vector<Case> cases = {
        {"null null", TypedValue(), TypedValue(), 0},
        {"null 0", TypedValue(), TypedValue(0), INT_MAX},
        {"0 null", TypedValue(0), TypedValue(), INT_MAX},
        {"abc abd", TypedValue(L"abc"), TypedValue(L"abd"), -1},
        {"ab abc", TypedValue(L"ab"), TypedValue(L"abc"), -1},
        {"absent empty", TypedValue(static_cast<const wchar_t*>(nullptr)), TypedValue(L""), 0},
        {"text 5 number 5", TypedValue(L"5"), TypedValue(5), INT_MAX},
        {"number 5 text 5", TypedValue(5), TypedValue(L"5"), INT_MAX},
        {"int64 -1 uint64 0", TypedValue(-1LL), TypedValue(0ULL), -1},
        {"uint64 max int64 -1", TypedValue(UINT64_MAX), TypedValue(-1LL), 1},
        {"double 1 float 1", TypedValue(1.0), TypedValue(1.0f), 0},
        {"double 0.1 float 0.1", TypedValue(0.1), TypedValue(0.1f), -1},
        {"float 0.1 and the next float", TypedValue(0.1f), TypedValue(std::nextafter(0.1f, 1.0f)), 0},
        {"float 0.1 float 0.1000001", TypedValue(0.1f), TypedValue(0.1000001f), -1},
        {"int8 3 double 3", TypedValue(static_cast<signed char>(3)), TypedValue(3.0), 0},
        {"long 16777217 float", TypedValue(16777217), TypedValue(16777216.0f), 0},
        {"NaN NaN", TypedValue(NAN), TypedValue(NAN), INT_MAX},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result, c.a.Compare(c.b));
        // For a pair without order, != is true and the other five operators are false, so !(a < b)
        // does not imply a >= b.
        EXPECT_EQ(c.result == 0, c.a == c.b);
        EXPECT_EQ(c.result != 0, c.a != c.b);
        EXPECT_EQ(c.result == -1, c.a < c.b);
        EXPECT_EQ(c.result == 1, c.a > c.b);
        EXPECT_EQ(c.result == -1 || c.result == 0, c.a <= c.b);
        EXPECT_EQ(c.result == 1 || c.result == 0, c.a >= c.b);
    }
    TypedValue flagged(5);
    flagged.SetFlagBits(0x1000);
    EXPECT_TRUE(flagged == TypedValue(5));
    EXPECT_FALSE(flagged.IsIdentical(TypedValue(5)));
    EXPECT_FALSE(TypedValue(5).IsIdentical(TypedValue(5LL)));
    EXPECT_TRUE(flagged.IsIdentical(TypedValue(TypedValue(5), 0x1000)));
}

TEST(TypedValue, AssignmentModes)
{
    struct Case
    {
        uint32_t mode;
        TypedValueStatus status;
        uint32_t type;
        const char* text;
        uint32_t flags;
    };
    // Target: long 1; source: text "7" with flag 0x10000.
    const std::vector<Case> cases = {
        {0x100, StatusOk, TvLong, "1", 0},
        {0x200, StatusRefused, TvLong, "1", 0},
        {0x600, StatusRefused, TvLong, "1", 0},
        {0x300, StatusOk, TvString, "7", 0xD00},
        {0x400, StatusOk, TvString, "7", 0xD00},
        {0x500, StatusOk, TvLong, "7", 0x500},
        {0x2500, StatusUnsupported, TvLong, "1", 0},
        {0x8500, StatusOk, TvLong, "7", 0x10000},
        {0x700, StatusRefused, TvLong, "1", 0},
        {0x0, StatusRefused, TvLong, "1", 0},
    };
    TypedValue source(L"7");
    source.SetFlagBits(0x10000);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        TypedValue target(1);
        // This mark has to be gone in each row, the refused ones included, so the flags column
        // holds 0 where nothing was stored.
        target.SetFlagBits(FlagValueChanged);
        EXPECT_EQ(c.status, target.AssignWithMode(source, c.mode));
        EXPECT_EQ(c.type, target.GetType());
        EXPECT_EQ(c.text, target.ToString());
        EXPECT_EQ(c.flags, target.GetFlags());
    }
    // Strict conversion in mode 5 with bit 14.
    TypedValue target(1);
    EXPECT_EQ(StatusOk, target.AssignWithMode(TypedValue(L"7x"), 0x500));
    EXPECT_EQ(7, target.ToInt(0));
    // Without 0x4000 the leading number of "7x" was taken. With it "8x" is rejected, and the
    // target becomes 0 instead of keeping its 7.
    EXPECT_EQ(StatusTrailing, target.AssignWithMode(TypedValue(L"8x"), 0x4500));
    EXPECT_EQ(0, target.ToInt(-1));
    EXPECT_EQ(3, TypedValue::ModeOf(0xE300));
    EXPECT_TRUE(TypedValue::ModeNeedsSameType(0x2000));
    EXPECT_TRUE(TypedValue::ModeIsStrict(0x4000));
    EXPECT_TRUE(TypedValue::ModeCopiesFlags(0x8000));
    EXPECT_FALSE(TypedValue::ModeCopiesFlags(0x7F00));
}

TEST(TypedValue, TheSharedEmptyValueRefusesEveryChange)
{
    TypedValue& empty = TypedValue::Empty;
    TypedValue other(5);
    EXPECT_TRUE(empty.IsSharedEmpty());
    EXPECT_FALSE(other.IsSharedEmpty());
    EXPECT_EQ(StatusRefused, empty.SetInt64(1, TvLong));
    EXPECT_EQ(StatusRefused, empty.SetUInt64(1, TvULong));
    EXPECT_EQ(StatusRefused, empty.SetDouble(1, TvDouble));
    EXPECT_EQ(StatusRefused, empty.SetString(wxString("x")));
    EXPECT_EQ(StatusRefused, empty.SetNull());
    EXPECT_EQ(StatusRefused, empty.CheckRange(0x200));
    EXPECT_EQ(StatusRefused, empty.ChangeType(TvLong));
    EXPECT_EQ(StatusRefused, empty.SetFrom(TvLong, other, true));
    EXPECT_EQ(StatusRefused, empty.Assign(other));
    EXPECT_EQ(StatusRefused, empty.AssignWithMode(other, 0x100));
    EXPECT_EQ(StatusRefused, empty.SetFromText(TvLong, L"1"));
    // Both directions are tried because the ordinary partner must not lose its content either; the
    // check for 5 further down confirms that.
    EXPECT_FALSE(empty.Swap(other));
    EXPECT_FALSE(other.Swap(empty));
    EXPECT_FALSE(empty.TakeFrom(other));
    EXPECT_FALSE(other.TakeFrom(empty));
    EXPECT_FALSE(empty.Clear());
    EXPECT_FALSE(empty.ClearFlags());
    EXPECT_FALSE(empty.SetFlagBits(1));
    EXPECT_FALSE(empty.ClearFlagBits(1));
    EXPECT_FALSE(empty.ToggleFlagBits(1));
    EXPECT_FALSE(empty.SetEmptyText());
    // The shared value is null, which is not the same as an empty text.
    EXPECT_FALSE(empty.EqualsText(L""));
    empty.ClearChangeMarks();
    empty = other;
    empty = TypedValue(3);
    bool flag = true;
    EXPECT_FALSE(empty.ReadInto(flag));
    EXPECT_TRUE(flag);
    EXPECT_EQ(TvNull, empty.GetType());
    EXPECT_EQ(0u, empty.GetFlags());
    EXPECT_EQ(5, other.ToInt(0));
    // Copies of it are ordinary values, and moving from it leaves it alone.
    TypedValue copy(TypedValue::Empty);
    EXPECT_EQ(StatusOk, copy.SetInt64(1, TvLong));
    TypedValue moved(std::move(TypedValue::Empty));
    moved = std::move(TypedValue::Empty);
    EXPECT_TRUE(moved == TypedValue::Empty);
}

TEST(TypedValue, ReadIntoReportsChanges)
{
    const TypedValue seven(7);
    int32_t i = 7;
    bool changed = true;
    // False means that the destination did not change. That covers an equal value as well as one
    // that could not be converted, so it is no sign of success. The flag starts as true to show
    // that the call clears it.
    EXPECT_FALSE(seven.ReadInto(i, &changed));
    EXPECT_FALSE(changed);
    int8_t small = 0;
    EXPECT_TRUE(seven.ReadInto(small, &changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(7, small);
    uint8_t fallback = 9;
    EXPECT_FALSE(TypedValue(300).ReadInto(fallback));
    EXPECT_EQ(9, fallback);
    int16_t s = 0;
    int64_t l = 0;
    uint16_t us = 0;
    uint32_t ul = 0;
    uint64_t ull = 0;
    EXPECT_TRUE(seven.ReadInto(s));
    EXPECT_TRUE(seven.ReadInto(l));
    EXPECT_TRUE(seven.ReadInto(us));
    EXPECT_TRUE(seven.ReadInto(ul));
    EXPECT_TRUE(seven.ReadInto(ull));
    EXPECT_EQ(7u, ull);
    double d = NAN;
    // A NaN that is already in the destination counts as unchanged, although the built-in == would
    // call the two different.
    EXPECT_FALSE(TypedValue(NAN).ReadInto(d));
    EXPECT_TRUE(TypedValue(0.5).ReadInto(d));
    float f = 0;
    EXPECT_TRUE(TypedValue(0.5).ReadInto(f));
    EXPECT_EQ(0.5f, f);
    bool b = false;
    EXPECT_TRUE(seven.ReadInto(b));
    wxString text = "7";
    EXPECT_FALSE(seven.ReadInto(text));
    EXPECT_TRUE(TypedValue(L"x").ReadInto(text));
    EXPECT_EQ("x", text);
}

TEST(TypedValue, TextsFlagsSwapTakeAndSign)
{
    TypedValue text(L"Hello");
    EXPECT_TRUE(text.IsString());
    EXPECT_EQ(5u, text.TextLength());
    EXPECT_EQ(0u, TypedValue(5).TextLength());
    EXPECT_TRUE(text.EqualsText(wxString("Hello")));
    EXPECT_FALSE(text.EqualsText(L"hello"));
    EXPECT_TRUE(text.EqualsTextNoCase("hELLO"));
    EXPECT_FALSE(TypedValue(5).EqualsText(L"5"));
    EXPECT_TRUE(TypedValue(L"").EqualsText(static_cast<const wchar_t*>(nullptr)));
    EXPECT_TRUE(text.SetEmptyText());
    // SetEmptyText marks a changed content but no changed type. It returns false if the text is
    // already empty or the value is not a string.
    EXPECT_EQ(0x500u, text.GetFlags());
    EXPECT_TRUE(text.IsEmptyString());
    EXPECT_FALSE(text.SetEmptyText());
    EXPECT_FALSE(TypedValue(5).SetEmptyText());

    EXPECT_TRUE(text.ClearFlags());
    EXPECT_FALSE(text.ClearFlags());
    // These functions tell whether the flag word changed. It goes from 0 to 0x3, stays there,
    // drops to 0x2, and becomes 0x2 xor 0x6 = 0x4.
    EXPECT_TRUE(text.SetFlagBits(0x3));
    EXPECT_FALSE(text.SetFlagBits(0x1));
    EXPECT_TRUE(text.ClearFlagBits(0x1));
    EXPECT_TRUE(text.ToggleFlagBits(0x6));
    EXPECT_EQ(0x4u, text.GetFlags());
    EXPECT_FALSE(text.ToggleFlagBits(0));

    TypedValue a(L"a", 0x1);
    TypedValue b(2.5);
    EXPECT_TRUE(a.Swap(b));
    EXPECT_EQ("a", b.ToString());
    EXPECT_EQ(0x1u, b.GetFlags());
    EXPECT_EQ(2.5, a.ToDouble(0));
    EXPECT_TRUE(a.Swap(a));

    TypedValue taker(7);
    // Taking moves the content together with its flags and leaves the source null without flags. A
    // second argument replaces the source's flags, so below 0x1 gives way to 0x40.
    EXPECT_TRUE(taker.TakeFrom(b));
    EXPECT_EQ("a", taker.ToString());
    EXPECT_EQ(0x1u, taker.GetFlags());
    EXPECT_EQ(TvNull, b.GetType());
    EXPECT_EQ(0u, b.GetFlags());
    TypedValue source(L"b", 0x1);
    EXPECT_TRUE(taker.TakeFrom(source, 0x40));
    EXPECT_EQ("b", taker.ToString());
    EXPECT_EQ(0x40u, taker.GetFlags());

    EXPECT_EQ(-1, TypedValue(-3).Sign(9));
    EXPECT_EQ(0, TypedValue(0ULL).Sign(9));
    EXPECT_EQ(1, TypedValue(3ULL).Sign(9));
    // Sign treats DBL_MIN / 2 as zero but -DBL_MIN as negative, while ToBool still counts DBL_MIN
    // as zero. NaN and text, even "1", return the caller's argument.
    EXPECT_EQ(0, TypedValue(DBL_MIN / 2).Sign(9));
    EXPECT_EQ(-1, TypedValue(-DBL_MIN).Sign(9));
    EXPECT_EQ(9, TypedValue(NAN).Sign(9));
    EXPECT_EQ(9, TypedValue(L"1").Sign(9));

    TypedValue cleared(L"x", 0x100);
    EXPECT_TRUE(cleared.Clear());
    EXPECT_EQ(TvNull, cleared.GetType());
    EXPECT_EQ(0u, cleared.GetFlags());
}

TEST(TypedValue, RawAccessorsOnPointersThatMayBeNull)
{
    const TypedValue d(2.5);
    const TypedValue i(-4LL);
    const TypedValue t(L"txt");
    EXPECT_EQ(0.0, TypedValue::DoubleOrZero(nullptr));
    EXPECT_EQ(2.5, TypedValue::DoubleOrZero(&d));
    // INT64_MIN lets a caller tell a null pointer from a stored 0. Int64OrZero gives 0 for a null
    // pointer and for text alike.
    EXPECT_EQ(INT64_MIN, TypedValue::Int64OrMin(nullptr));
    EXPECT_EQ(-4, TypedValue::Int64OrMin(&i));
    EXPECT_EQ(0, TypedValue::Int64OrZero(nullptr));
    EXPECT_EQ(0, TypedValue::Int64OrZero(&t));
    EXPECT_EQ(nullptr, TypedValue::TextOrNull(nullptr));
    EXPECT_STREQ(L"txt", TypedValue::TextOrNull(&t));

    int64_t value = 9;
    EXPECT_EQ(StatusEmpty, TypedValue::ParseInt64Text(L"", value, true));
    // Non-strict parsing accepts a null text and leaves the destination as it was. Letters without
    // a leading number are accepted too, but they store 0.
    EXPECT_EQ(StatusOk, TypedValue::ParseInt64Text(nullptr, value, false));
    EXPECT_EQ(9, value);
    EXPECT_EQ(StatusTrailing, TypedValue::ParseInt64Text(L"abc", value, true));
    EXPECT_EQ(StatusOk, TypedValue::ParseInt64Text(L"abc", value, false));
    EXPECT_EQ(0, value);
    uint64_t unsignedValue = 0;
    EXPECT_EQ(StatusOk, TypedValue::ParseUInt64Text(L"0XfF", unsignedValue, true));
    EXPECT_EQ(255u, unsignedValue);
    double doubleValue = 0;
    EXPECT_EQ(StatusOk, TypedValue::ParseDoubleText(L"-1.#IND", doubleValue, true));
    EXPECT_TRUE(std::isnan(doubleValue));
}
