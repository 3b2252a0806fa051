// The PROFINET station name rules, each name to the first rule it breaks, and
// the character set of the Bluetooth name.
#include <gtest/gtest.h>

#include "parameters/devicenamerules.h"

#include <string>

namespace
{
// Labels of a given length, of valid characters.
wxString Label(size_t length)
{
    // wxString takes the character first and the count second, the reverse of std::string.
    return wxString('a', length);
}

struct NameCase
{
    wxString name;
    // Decides about the empty name in these cases: it passes when this is true and is invalid when
    // it is false.
    bool extended;
    const char* message; // empty: the name passes
};

TEST(ProfinetNameRules, EachNameMeetsItsFirstBrokenRule)
{
    // The length limits depend on where a label stands. A single label may have 63 characters, a
    // second one 55, a third one 56 and a fourth one 63. The total is tested at its edge as well:
    // 63 + 1 + 55 + 1 + 7 = 127 passes, and one character more is too long. A fifth label is
    // refused.
    const NameCase cases[] = {
        {"drive-1", false, ""},
        {"Drive-1", false, "Invalid character at position 1"},
        {"drive_1", false, "Invalid character at position 6"},
        {"-a", false, "Invalid first character"},
        {".a", false, "Invalid first character"},
        {"a-", false, "Invalid last character"},
        {"a.", false, "Invalid last character"},
        {"1drive", false, "Invalid first character"},
        {"port-123-a", false, "Invalid PROFINET name"},
        {"port-12a-b", false, ""},
        {"port-123", false, ""},
        {"a..b", false, "Invalid substring"},
        {"a.b..c", false, "Invalid substring"},
        {"a.b.c.d", false, ""},
        {"a.b.c.d.e", false, "Invalid PROFINET name"},
        {Label(63), false, ""},
        {Label(64), false, "Substring too long"},
        {"a." + Label(55), false, ""},
        {"a." + Label(56), false, "Substring too long"},
        {"a.b." + Label(56), false, ""},
        {"a.b." + Label(57), false, "Substring too long"},
        {"a.b.c." + Label(63), false, ""},
        {"a.b.c." + Label(64), false, "Substring too long"},
        {Label(63) + "." + Label(55) + "." + Label(7), false, ""},
        {Label(63) + "." + Label(55) + "." + Label(8), false, "PROFINET name too long"},
        {"", false, "Invalid PROFINET name"},
        {"", true, ""},
    };
    for (const NameCase& c : cases)
    {
        const ProfinetNameVerdict verdict = CheckProfinetName(c.name, c.extended, true);
        EXPECT_EQ(std::string(c.message), verdict.message.ToStdString()) << c.name << " (" << c.name.length() << ")";
        // The write feature is on for all these cases, so the message alone decides about writing.
        EXPECT_EQ(verdict.message.empty(), verdict.writeEnabled) << c.name;
    }
}

TEST(ProfinetNameRules, WriteNeedsTheWriteFeature)
{
    EXPECT_FALSE(CheckProfinetName("drive-1", false, false).writeEnabled);
    EXPECT_FALSE(CheckProfinetName("", true, false).writeEnabled);
    EXPECT_TRUE(CheckProfinetName("", true, true).writeEnabled);
    // The missing feature blocks writing but is no fault of the name, so there is no message.
    EXPECT_EQ("", CheckProfinetName("drive-1", false, false).message);
}

TEST(BluetoothNameRules, OnlyWindows1252CharactersFit)
{
    // The euro sign is the telling character: Windows-1252 has it, Latin-1 does not.
    EXPECT_EQ("", BluetoothNameProblem(wxString::FromUTF8("Pumpe Halle 3 \xc3\xa4\xe2\x82\xac")));
    // An empty name is no character problem; the dialog asks about it separately.
    EXPECT_EQ("", BluetoothNameProblem(""));
    // A Greek letter and a character beyond the basic plane have no byte in the code page.
    EXPECT_EQ("The character '\xce\xa9' at position 4 cannot be sent to the drive.",
              BluetoothNameProblem(wxString::FromUTF8("Axe\xce\xa9")).utf8_string());
    EXPECT_NE("", BluetoothNameProblem(wxString::FromUTF8("\xf0\x9f\x98\x80")));
}
}
