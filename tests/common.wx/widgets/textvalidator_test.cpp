/*
 * Checks the validators without a window: CheckText takes a string and answers 0 for valid, 1 for
 * bad syntax, 2 for below the minimum, 3 for above the maximum and 4 for too long. One table of
 * cases runs through every listed validator and its clone, once under the C locale and once under
 * a decimal-comma locale, and must give the same codes in both. The other tests cover the setters,
 * the check of single characters and the texts that belong to the codes.
 */
#include <gtest/gtest.h>

#include "common.wx/widgets/syntaxcheckertime.h"
#include "common.wx/widgets/textvalidatordecimal.h"
#include "common.wx/widgets/textvalidatordouble.h"
#include "common.wx/widgets/textvalidatorhex.h"
#include "common.wx/widgets/textvalidatorint.h"
#include "common.wx/widgets/textvalidatorstring.h"
#include "common.wx/widgets/textvalidatortime.h"
#include "common.wx/widgets/textvalidatorunsigneddecimal.h"
#include "common.wx/widgets/textvalidatorunsignedint.h"
#include "support/scopedlocale.h"

#include <functional>
#include <memory>
#include <vector>

namespace
{
using Factory = std::function<kqx::TextValidator*()>;

// One validator setup with its inputs and the code expected for each. The factory returns a new
// object that the caller must delete; the inputs are UTF-8.
struct Case
{
    const char* what;
    Factory make;
    std::vector<std::pair<const char*, int>> results;
};

// The tolerable value passes even though it lies outside the limits: with 1 to 10 and -1
// tolerated, "-1" gives 0 but "-2" still gives 2.
kqx::TextValidator* DoubleWithTolerable(double minimum, double maximum, double tolerable)
{
    auto* validator = new kqx::TextValidatorDouble(minimum, maximum);
    validator->SetTolerableValue(tolerable);
    return validator;
}

// Callers name T themselves, because deduction would fail on mixed literals such as 1, 16 and
// 0xFFFFFFFF, which are int and unsigned.
template <class V, class T>
kqx::TextValidator* WithTolerable(T minimum, T maximum, T tolerable)
{
    auto* validator = new V(minimum, maximum);
    validator->SetTolerableValue(tolerable);
    return validator;
}

// Syntax first (1), then the tolerable value, then the minimum (2) and the maximum (3).
const std::vector<Case>& Cases()
{
    // A number too big for its type is a syntax error, not a limit error: "2147483648" gives 1 for
    // the default Int. Int reads C prefixes, so "010" is 8 and "08" is refused, while Hex takes
    // bare digits: "10" is 16 and "0x10" gives 1. The double limits have some slack:
    // "100.0000000000000142" reads as the next double above 100 and still passes, whereas
    // "100.001" gives 3. String counts characters, not bytes: the last sample has nine bytes but
    // five characters, so it fits a maximum of 5.
    static const std::vector<Case> cases = {
        {"Double 0..100", [] { return new kqx::TextValidatorDouble(0, 100); },
         {{"100.0000000000000142", 0}, {"100,0000000000000142", 0}, {"100.001", 3}, {"-0", 0}, {"0", 0},
          {"-0.001", 2}, {"50,5", 0}, {"50.5", 0}, {"1e2", 0}, {"1.5e2", 3}, {"", 1}, {"x", 1}}},
        {"Double 1..10 tolerable -1", [] { return DoubleWithTolerable(1, 10, -1); },
         {{"-1", 0}, {"-1,0", 0}, {"-2", 2}, {"abc", 1}, {"1e999", 1}, {"10.5", 3}, {"1,5", 0}}},
        {"Double float epsilon 0..1",
         [] {
             // The float epsilon widens the slack at the limits: 1.0000001 is 1e-7 above the
             // maximum and passes, 1.000001 is 1e-6 above it and gives 3.
             auto* validator = new kqx::TextValidatorDouble(0, 1);
             validator->SetFloatEpsilon();
             return validator;
         },
         {{"1.0000001", 0}, {"1.000001", 3}}},
        {"Double default", [] { return new kqx::TextValidatorDouble(); }, {{"-1e308", 0}, {"1.7e308", 0}}},
        {"Int 0..255", [] { return new kqx::TextValidatorInt(0, 255); },
         {{"0xFF", 0}, {"0x100", 3}, {"-1", 2}, {"010", 0}, {"08", 1}, {"0x", 1}, {"+7", 0}, {"-0x10", 1}}},
        {"Int 0..7 (octal 010 is 8)", [] { return new kqx::TextValidatorInt(0, 7); }, {{"010", 3}, {"07", 0}}},
        {"Int default", [] { return new kqx::TextValidatorInt(); },
         {{"2147483647", 0}, {"-2147483648", 0}, {"2147483648", 1}, {"-2147483649", 1}, {"0x7FFFFFFF", 0}}},
        {"Int 0..100 tolerable -1", [] { return WithTolerable<kqx::TextValidatorInt, int32_t>(0, 100, -1); },
         {{"-1", 0}, {"-2", 2}, {"101", 3}}},
        {"Decimal -5..5", [] { return new kqx::TextValidatorDecimal(-5, 5); },
         {{"-5", 0}, {"-6", 2}, {"6", 3}, {"0x1", 1}, {"010", 3}, {"", 1}}},
        {"Decimal tolerable 99", [] { return WithTolerable<kqx::TextValidatorDecimal, int32_t>(0, 10, 99); },
         {{"99", 0}, {"98", 3}}},
        {"UnsignedDecimal 10..20", [] { return new kqx::TextValidatorUnsignedDecimal(10, 20); },
         {{"9", 2}, {"10", 0}, {"21", 3}, {"-1", 1}, {"4294967296", 1}}},
        {"UnsignedDecimal tolerable 0",
         [] { return WithTolerable<kqx::TextValidatorUnsignedDecimal, uint32_t>(10, 20, 0); }, {{"0", 0}, {"1", 2}}},
        {"UnsignedInt default", [] { return new kqx::TextValidatorUnsignedInt(); },
         {{"4294967295", 0}, {"4294967296", 1}, {"0xFFFFFFFF", 0}, {"0x100000000", 1}, {"+7", 1}}},
        {"UnsignedInt 1..0x10 tolerable 0xFFFFFFFF",
         [] { return WithTolerable<kqx::TextValidatorUnsignedInt, uint32_t>(1, 16, 0xFFFFFFFF); },
         {{"0x10", 0}, {"0x11", 3}, {"0", 2}, {"4294967295", 0}}},
        {"Hex 0x10..0xFF", [] { return new kqx::TextValidatorHex(0x10, 0xFF); },
         {{"10", 0}, {"ff", 0}, {"F", 2}, {"100", 3}, {"0x10", 1}, {"FFFFFFFFF", 1}}},
        {"String 5", [] { return new kqx::TextValidatorString(5); },
         {{"abcde", 0}, {"abcdef", 4}, {"", 0}, {"\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F!", 0}}},
        {"Time 24 hours", [] { return new kqx::TextValidatorTime(kqx::Time24Hours); },
         {{"23:59", 0}, {"24:00", 1}, {"10:30 am", 1}}},
        {"Time default", [] { return new kqx::TextValidatorTime(); }, {{"11:30 pm", 0}, {"", 1}}},
    };
    return cases;
}

void CheckAllCases(const char* locale)
{
    for (const Case& c : Cases())
    {
        std::unique_ptr<kqx::TextValidator> validator(c.make());
        // wxWidgets hands a control a clone, so limits, tolerable value, epsilon and flags all
        // have to survive Clone; a lost one shows up as a different code here.
        std::unique_ptr<kqx::TextValidator> copy(static_cast<kqx::TextValidator*>(validator->Clone()));
        for (const auto& [text, result] : c.results)
        {
            // Converting explicitly from UTF-8 keeps the input the same under both locales; the
            // plain wxString constructor would decode it by the current one.
            const wxString input = wxString::FromUTF8(text);
            EXPECT_EQ(result, validator->CheckText(input)) << locale << ", " << c.what << ", '" << text << "'";
            EXPECT_EQ(result, copy->CheckText(input)) << "clone: " << locale << ", " << c.what << ", '" << text << "'";
        }
    }
}

TEST(TextValidator, ChecksSyntaxToleranceAndLimitsUnderTheCLocale)
{
    kqtest::ScopedThreadLocale scoped("C");
    // Without this check a locale missing on the machine could let the table run under another one
    // and prove nothing.
    ASSERT_TRUE(scoped.IsOk());
    CheckAllCases("C");
}

// Under a decimal-comma locale "1.5" passes the syntax check and must then
// also convert: the number is read with the mark the user typed.
TEST(TextValidator, ChecksTheSameUnderADecimalCommaLocale)
{
    kqtest::ScopedThreadLocale scoped(kqtest::DecimalCommaLocale);
    ASSERT_TRUE(scoped.IsOk());
    CheckAllCases(kqtest::DecimalCommaLocale);
}

TEST(TextValidator, RangeAndTolerableSettersTakeEffect)
{
    // The default range takes -100. Setting 0 to 10 turns it into a 2, and making -100 the
    // tolerable value turns it back into a 0.
    kqx::TextValidatorInt validator;
    EXPECT_EQ(0, validator.CheckText("-100"));
    validator.SetRange(0, 10);
    EXPECT_EQ(2, validator.CheckText("-100"));
    validator.SetTolerableValue(-100);
    EXPECT_EQ(0, validator.CheckText("-100"));
    validator.SetRange(0, 20);
    EXPECT_EQ(0, validator.CheckText("-100")) << "the tolerable value stays";

    kqx::TextValidatorString text;
    EXPECT_EQ(0, text.CheckText(wxString(1000, 'a')));
    text.SetMaxLength(3);
    EXPECT_EQ(4, text.CheckText("abcd"));

    kqx::TextValidatorTime time;
    EXPECT_EQ(uint32_t(kqx::TimeAll), time.GetTimeFlags());
    time.SetTimeFlags(kqx::Time24Hours);
    EXPECT_EQ(uint32_t(kqx::Time24Hours), time.GetTimeFlags());
    // With the 24-hour flag alone the p of "pm" is refused as a key, and a time with seconds fails
    // the syntax check.
    EXPECT_FALSE(time.IsCharValid(L'p'));
    EXPECT_EQ(1, time.CheckText("10:20:30"));
    std::unique_ptr<kqx::TextValidatorTime> copy(static_cast<kqx::TextValidatorTime*>(time.Clone()));
    EXPECT_EQ(uint32_t(kqx::Time24Hours), copy->GetTimeFlags());
}

TEST(TextValidator, ThePlainValidatorAcceptsEverything)
{
    kqx::TextValidator plain;
    EXPECT_EQ(0, plain.CheckText(""));
    EXPECT_EQ(0, plain.CheckText("anything"));
    EXPECT_TRUE(plain.IsCharValid(L'#'));
    kqx::TextValidatorDouble number;
    EXPECT_FALSE(number.IsCharValid(L'x'));
    // The e is let through for exponents such as "1e2"; this looks at one character only, and
    // whether the whole text is a number is left to CheckText.
    EXPECT_TRUE(number.IsCharValid(L'e'));
}

TEST(TextValidator, ResultTextsAreTheLanguageTexts)
{
    // Codes without a text of their own, negative ones included, fall back to the unknown-error
    // text with the number filled in.
    const std::vector<std::pair<int, const char*>> rows = {
        {0, "valid."},           {1, "Invalid number!"}, {2, "Value too small!"},
        {3, "Value too large!"}, {4, "Text too long!"},  {7, "Unknown error # 7!"},
        {-3, "Unknown error # -3!"},
    };
    for (const auto& [code, text] : rows)
        EXPECT_EQ(wxString(text), kqx::TextValidator::GetResultText(code)) << code;

    // ErrMax is shared by the whole program, so GetResultText(3) shows the new translation at
    // once. The second SetTranslation call keeps the German text from staying on for later tests.
    kqx::TextValidatorText::ErrMax.SetTranslation(wxString::FromUTF8("Wert zu gro\xc3\x9f!"));
    EXPECT_EQ(wxString::FromUTF8("Wert zu gro\xc3\x9f!"), kqx::TextValidator::GetResultText(3));
    kqx::TextValidatorText::ErrMax.SetTranslation("");
    EXPECT_EQ("TextValidator", kqx::TextValidatorText::Unknown.GetDomain());
    EXPECT_EQ("Error", kqx::TextValidatorText::Unknown.GetTypeName());
}
}
