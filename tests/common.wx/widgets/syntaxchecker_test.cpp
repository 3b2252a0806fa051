/*
 * Tests the checkers that decide which characters a field lets in and which whole texts it
 * accepts, together with the time parser and the number conversion behind two of them. Most tests
 * walk a table: Make() builds the checker for a row's Kind, the row's input goes through it, and
 * Name() labels a failure. Characters and whole texts are judged separately, so a text made of
 * admitted characters may still be refused.
 */
#include <gtest/gtest.h>

#include "common.wx/widgets/syntaxcheckerdecimal.h"
#include "common.wx/widgets/syntaxcheckerdouble.h"
#include "common.wx/widgets/syntaxcheckerhex.h"
#include "common.wx/widgets/syntaxcheckerint.h"
#include "common.wx/widgets/syntaxcheckertime.h"
#include "common.wx/widgets/syntaxcheckerunsigneddecimal.h"
#include "common.wx/widgets/syntaxcheckerunsignedint.h"
#include "support/scopedlocale.h"

#include <wx/datetime.h>

#include <memory>
#include <vector>

namespace
{
enum Kind
{
    Base,
    Decimal,
    UnsignedDecimal,
    Hex,
    Int,
    UnsignedInt,
    Double,
    Time
};

// Makes a fresh checker owned by the caller. The flags matter to Time alone; the other kinds
// ignore them.
std::unique_ptr<kqx::SyntaxChecker> Make(Kind kind, uint32_t timeFlags = kqx::TimeAll)
{
    switch (kind)
    {
    case Base: return std::make_unique<kqx::SyntaxChecker>();
    case Decimal: return std::make_unique<kqx::SyntaxCheckerDecimal>();
    case UnsignedDecimal: return std::make_unique<kqx::SyntaxCheckerUnsignedDecimal>();
    case Hex: return std::make_unique<kqx::SyntaxCheckerHex>();
    case Int: return std::make_unique<kqx::SyntaxCheckerInt>();
    case UnsignedInt: return std::make_unique<kqx::SyntaxCheckerUnsignedInt>();
    case Double: return std::make_unique<kqx::SyntaxCheckerDouble>();
    case Time: return std::make_unique<kqx::SyntaxCheckerTime>(timeFlags);
    }
    // Reached only by a value that is no enumerator of Kind.
    return nullptr;
}

const char* Name(Kind kind)
{
    // Indexed by the enumerator's value, so the order must be that of Kind; a new kind needs its
    // name at the same place.
    static const char* names[] = {"Base", "Decimal", "UnsignedDecimal", "Hex", "Int", "UnsignedInt", "Double", "Time"};
    return names[kind];
}

// Which characters of a probe set each kind lets the user type.
struct CharRow
{
    Kind kind;
    uint32_t timeFlags;
    // The characters of the probe that must pass; the rest of the probe must be refused. Repeats,
    // such as the e of Hex, do no harm, as the string is only searched.
    const wchar_t* admitted;
};

TEST(SyntaxChecker, AdmitsExactlyTheCharactersOfItsKind)
{
    const std::wstring probe = L"0123456789abcdefABCDEFxXgG+-.,eE:pPmM ;#h/\u00e4";
    // The sets follow from the grammars: Hex refuses x because it takes no 0x prefix, while Int
    // needs it. For Time the flags decide: seconds alone bring no point, milliseconds do, and
    // AM/PM adds its letters and the space.
    const std::vector<CharRow> rows = {
        {Base, 0, L"0123456789abcdefABCDEFxXgG+-.,eE:pPmM ;#h/\u00e4"},
        {Decimal, 0, L"0123456789+-"},
        {UnsignedDecimal, 0, L"0123456789"},
        {Hex, 0, L"0123456789abcdefABCDEFeE"},
        {Int, 0, L"0123456789abcdefABCDEFxX+-eE"},
        {UnsignedInt, 0, L"0123456789abcdefABCDEFxXeE"},
        {Double, 0, L"0123456789+-.,eE"},
        {Time, kqx::TimeAll, L"0123456789aApPmM.: "},
        {Time, kqx::Time24Hours | kqx::TimeSeconds, L"0123456789:"},
        {Time, kqx::TimeMilliseconds, L"0123456789.:"},
        {Time, kqx::TimeAmPm, L"0123456789aApPmM: "},
    };
    for (const CharRow& row : rows)
    {
        const auto checker = Make(row.kind, row.timeFlags);
        const std::wstring admitted(row.admitted);
        // The comparison works both ways, so a character let in by mistake fails as surely as one
        // that is missing.
        for (wchar_t c : probe)
            EXPECT_EQ(admitted.find(c) != std::wstring::npos, checker->IsCharValid(c))
                << Name(row.kind) << " flags " << row.timeFlags << " character '" << wxString(c, 1) << "'";
    }
}

struct TextRow
{
    Kind kind;
    const char* text;
    bool accepted;
};

TEST(SyntaxChecker, AcceptsTheWholeTextsOfItsKind)
{
    // Many refused texts consist of admitted characters and fail by their order, as "1-2" or
    // "1e+". For Int, hexadecimal digits need the 0x prefix, so "FF" fails, and a sign does not go
    // with the prefix, so "-0x10" fails too. Double takes point or comma but one mark at most,
    // needs a digit beside it and allows no mark in the exponent.
    const std::vector<TextRow> rows = {
        {Base, "", true}, {Base, "anything at all", true},
        {Decimal, "", false}, {Decimal, "12", true}, {Decimal, "-12", true}, {Decimal, "+0", true},
        {Decimal, "+", false}, {Decimal, "-", false}, {Decimal, "1-2", false}, {Decimal, "0x10", false},
        {Decimal, " 1", false},
        {UnsignedDecimal, "", false}, {UnsignedDecimal, "007", true}, {UnsignedDecimal, "+7", false},
        {UnsignedDecimal, "-7", false},
        {Hex, "", false}, {Hex, "FF", true}, {Hex, "00ab", true}, {Hex, "0xFF", false}, {Hex, "FFh", false},
        {Int, "", false}, {Int, "0x1F", true}, {Int, "0XaB", true}, {Int, "-12", true}, {Int, "+7", true},
        {Int, "007", true}, {Int, "0x", false}, {Int, "0xG1", false}, {Int, "1x2", false}, {Int, "-0x10", false},
        {Int, "+", false}, {Int, "-", false}, {Int, "FF", false},
        {UnsignedInt, "", false}, {UnsignedInt, "0x1F", true}, {UnsignedInt, "42", true},
        {UnsignedInt, "+7", false}, {UnsignedInt, "-7", false}, {UnsignedInt, "0x", false},
        {Double, "", false}, {Double, "5", true}, {Double, "-5", true}, {Double, "+.5", true}, {Double, "5.", true},
        {Double, "5,25", true}, {Double, "1e3", true}, {Double, "1.E-3", true}, {Double, ".5e+07", true},
        {Double, "1.E5", true}, {Double, ".", false}, {Double, "+", false}, {Double, "-.", false},
        {Double, "e5", false}, {Double, "1e", false}, {Double, "1e+", false}, {Double, "1.5.3", false},
        {Double, "1,5,0", false}, {Double, " 5", false}, {Double, "1e5.0", false}, {Double, ",5", true},
        {Double, "5 ", false}, {Double, ".e5", false},
    };
    for (const TextRow& row : rows)
        EXPECT_EQ(row.accepted, Make(row.kind)->IsTextValid(row.text)) << Name(row.kind) << " '" << row.text << "'";
}

struct TimeRow
{
    uint32_t flags;
    const char* text;
    bool accepted;
    // Left out in the refused rows, where they are zero and not compared.
    unsigned hours, minutes, seconds, milliseconds;
};

TEST(SyntaxCheckerTime, ParsesTheTimeGrammarUnderItsFlags)
{
    const uint32_t all = kqx::TimeAll;
    const uint32_t hm24 = kqx::Time24Hours;
    // In the 12-hour form 12 am is hour 0 and 12 pm stays 12, so "12:15AM" gives 0:15; hours 0 and
    // 13 are refused there. The hour may have three digits but not four. The digits after the
    // point are a count of milliseconds and no fraction: ".5" gives 5, not 500. TimeMilliseconds
    // admits seconds as well, and the milliseconds may be left out.
    const std::vector<TimeRow> rows = {
        {all, "23:59:59.999", true, 23, 59, 59, 999},
        {all, "11:30 pm", true, 23, 30, 0, 0},
        {all, "12:15AM", true, 0, 15, 0, 0},
        {all, "12:15 pm", true, 12, 15, 0, 0},
        {all, "1:05   am", true, 1, 5, 0, 0},
        {all, "0:00", true, 0, 0, 0, 0},
        {all, "7:5", true, 7, 5, 0, 0},
        {all, "012:30", true, 12, 30, 0, 0},
        {all, "9:08:07.5", true, 9, 8, 7, 5},
        {all, "24:00", false},
        {all, "12:60", false},
        {all, "0:30 am", false},
        {all, "13:00 pm", false},
        {all, "10:30 p", false},
        {all, "10:30 pmx", false},
        {all, "0012:30", false},
        {all, "", false},
        {all, "10", false},
        {all, "10:", false},
        {all, "10:30:", false},
        {all, "10:30 xm", false},
        {kqx::TimeAmPm, "13:00", false},
        {kqx::TimeAmPm | kqx::TimeSeconds, "12:00", true, 12, 0, 0, 0},
        {hm24, "10:20:30", false},
        {hm24, "10:30 am", false},
        {hm24, "23:15", true, 23, 15, 0, 0},
        {kqx::Time24Hours | kqx::TimeSeconds, "10:20:30.5", false},
        {kqx::TimeMilliseconds, "10:20:30", true, 10, 20, 30, 0},
        {kqx::TimeMilliseconds, "10:20:30.5", true, 10, 20, 30, 5},
    };
    for (const TimeRow& row : rows)
    {
        // No row expects 99, so a part that the parser leaves unset shows up; parts absent from
        // the text must come out as 0.
        unsigned h = 99, m = 99, s = 99, ms = 99;
        const bool parsed = kqx::ParseTimeText(row.text, row.flags, h, m, s, ms);
        EXPECT_EQ(row.accepted, parsed) << "'" << row.text << "' flags " << row.flags;
        // The checker and the parser must agree on each text, or a field could accept what cannot
        // be read afterwards.
        EXPECT_EQ(row.accepted, kqx::SyntaxCheckerTime(row.flags).IsTextValid(row.text)) << row.text;
        if (row.accepted && parsed)
        {
            EXPECT_EQ(row.hours, h) << row.text;
            EXPECT_EQ(row.minutes, m) << row.text;
            EXPECT_EQ(row.seconds, s) << row.text;
            EXPECT_EQ(row.milliseconds, ms) << row.text;
        }
    }
}

TEST(SyntaxCheckerTime, SetsOnlyTheTimeOfDayOfAParsedText)
{
    // The start time of 1:02:03.004 differs from the new one in every part, so each of them must
    // be set; 11 pm becomes 23 and the date stays.
    wxDateTime when(14, wxDateTime::Mar, 2024, 1, 2, 3, 4);
    EXPECT_TRUE(kqx::SetTimeFromText(when, "11:30:15.250 pm", kqx::TimeAll));
    EXPECT_EQ(wxDateTime(14, wxDateTime::Mar, 2024, 23, 30, 15, 250), when);
    // A text that cannot be parsed leaves the time as it was, here the result of the call before.
    EXPECT_FALSE(kqx::SetTimeFromText(when, "25:00", kqx::TimeAll));
    EXPECT_EQ(wxDateTime(14, wxDateTime::Mar, 2024, 23, 30, 15, 250), when);
}

TEST(SyntaxCheckerTime, CloneKeepsTheFlags)
{
    const kqx::SyntaxCheckerTime original(kqx::Time24Hours);
    // Clone() hands over a new object that the caller must delete, hence the unique_ptr.
    const std::unique_ptr<kqx::SyntaxChecker> copy(original.Clone());
    auto* time = dynamic_cast<kqx::SyntaxCheckerTime*>(copy.get());
    ASSERT_NE(nullptr, time);
    EXPECT_EQ(uint32_t(kqx::Time24Hours), time->GetFlags());
    // A copy that fell back to TimeAll would let in the 'a' of am.
    EXPECT_FALSE(copy->IsCharValid(L'a'));
    EXPECT_TRUE(copy->IsTextValid("23:00"));
}

TEST(SyntaxChecker, CloneGivesTheSameKind)
{
    for (Kind kind : {Base, Decimal, UnsignedDecimal, Hex, Int, UnsignedInt, Double, Time})
    {
        const auto checker = Make(kind);
        const std::unique_ptr<kqx::SyntaxChecker> copy(checker->Clone());
        // typeid looks through the reference at the object's real class, so a derived checker that
        // inherits its parent's Clone() is found out.
        EXPECT_EQ(typeid(*checker), typeid(*copy)) << Name(kind);
    }
}

struct ConvertRow
{
    const char* text;
    bool ok;
    double value;
};

// The number is read with the mark the user typed, whatever the locale's.
TEST(SyntaxCheckerDouble, ConvertsWithEitherDecimalMarkUnderEveryLocale)
{
    // "-0,25e2" is -0.25 times 100, so -25. "1e999" has the right form but is too large for a
    // double and must fail, as must a number with anything left over behind it.
    const std::vector<ConvertRow> rows = {
        {"1.5", true, 1.5}, {"1,5", true, 1.5}, {"-0,25e2", true, -25.0}, {"5.", true, 5.0}, {",5", true, 0.5},
        {"1e999", false}, {"abc", false}, {"1.5x", false}, {"", false},
    };
    // In the C locale the decimal mark is a point; the same rows must give the same results under
    // the second locale.
    for (const char* locale : {"C", kqtest::DecimalCommaLocale})
    {
        kqtest::ScopedThreadLocale scoped(locale);
        // Without this stop, a locale missing on the machine would let the rows pass without
        // having been tried under it.
        ASSERT_TRUE(scoped.IsOk()) << locale;
        for (const ConvertRow& row : rows)
        {
            // No row expects -1, so a conversion that reports success without storing a number is
            // noticed.
            double value = -1;
            EXPECT_EQ(row.ok, kqx::SyntaxCheckerDouble::Convert(row.text, value)) << locale << " '" << row.text << "'";
            if (row.ok)
                EXPECT_DOUBLE_EQ(row.value, value) << locale << " '" << row.text << "'";
        }
    }
}
}
