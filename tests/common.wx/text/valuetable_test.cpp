/*
 * Tests a table of texts keyed by number, along with its one-line text form and its display form.
 * Parse and the setters fill the table, ToText writes it back, and the Entries helper turns the
 * contents into one string, so that a single comparison covers numbers, texts and order. The
 * entries come out sorted by number, however they were added.
 */
#include <gtest/gtest.h>

#include "common.wx/text/valuetable.h"

namespace
{
// Separates the entries in the text form. Being a wxString, it lets a chain that starts with a
// plain literal be joined with +.
const wxString US(wxUniChar(0x1F));

// Every entry as "number=text;" for short comparisons.
wxString Entries(const ValueTable& table)
{
    wxString all;
    for (int i = 0; i < table.GetCount(); ++i)
        all += wxString::Format("%d=%s;", table.GetNumberAt(i), table.GetTextAt(i, "?"));
    return all;
}
}

TEST(ValueTable, TextFormRoundTrip)
{
    // Only the first colon divides number from text, so "5:a:b" holds the text "a:b". An empty
    // text is still an entry.
    const ValueTable table("1:On" + US + "0:Off" + US + "-3:minus" + US + "7:" + US + "5:a:b");
    EXPECT_FALSE(table.HasError());
    EXPECT_EQ("-3=minus;0=Off;1=On;5=a:b;7=;", Entries(table));
    const wxString text = table.ToText();
    EXPECT_EQ("-3:minus" + US + "0:Off" + US + "1:On" + US + "5:a:b" + US + "7:", text);
    const ValueTable again(text);
    EXPECT_EQ(text, again.ToText());
    EXPECT_EQ("", ValueTable().ToText());
}

TEST(ValueTable, Parse)
{
    struct Case
    {
        const char* name;
        wxString text;
        bool ok;
        const char* entries;
    };
    // Parsing stops at the first faulty entry and keeps what came before it. One separator at the
    // very end is allowed, but two in a row enclose an empty entry, which is a fault; the "2:b"
    // behind it is not read.
    const Case cases[] = {
        {"empty", "", true, ""},
        {"last text wins for a repeated number", "2:a" + US + "2:b", true, "2=b;"},
        {"a final separator", "2:a" + US, true, "2=a;"},
        {"the text \"-\" removes a number", "1:a" + US + "2:b" + US + "1:-", true, "2=b;"},
        {"removing an absent number", "9:-", true, ""},
        {"blanks and a sign before the number", " +4:x", true, "4=x;"},
        {"smallest and largest 32-bit numbers", "-2147483648:lo" + US + "2147483647:hi", true,
         "-2147483648=lo;2147483647=hi;"},
        {"empty number", ":x", false, ""},
        {"no colon", "x", false, ""},
        {"no number", "x:1", false, ""},
        {"characters after the number", "1 :x", false, ""},
        {"beyond 32 bits", "2147483648:x", false, ""},
        {"entries before the fault stay", "1:a" + US + "2", false, "1=a;"},
        {"two separators in a row", "1:a" + US + US + "2:b", false, "1=a;"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ValueTable table;
        EXPECT_EQ(c.ok, table.Parse(c.text));
        EXPECT_EQ(!c.ok, table.HasError());
        EXPECT_EQ(c.ok, ValueTable::IsValidText(c.text));
        EXPECT_EQ(c.entries, Entries(table));
    }
}

TEST(ValueTable, ParseAddsToTheTableAndClearsTheErrorFlag)
{
    // The flag tells about the latest Parse only, while the entries add up over several calls.
    ValueTable table("1:a");
    EXPECT_FALSE(table.Parse("x"));
    EXPECT_TRUE(table.Parse("3:c" + US + "1:-"));
    EXPECT_FALSE(table.HasError());
    EXPECT_EQ("3=c;", Entries(table));
}

TEST(ValueTable, MissingAndDuplicateNumbers)
{
    ValueTable table;
    // SetText writes in both cases and returns whether the number was new; Add refuses a number
    // that is already there.
    EXPECT_TRUE(table.SetText(5, "five"));
    EXPECT_FALSE(table.SetText(5, "FIVE"));
    EXPECT_FALSE(table.Add(5, "other"));
    EXPECT_TRUE(table.Add(-1, "minus one"));
    EXPECT_EQ("-1=minus one;5=FIVE;", Entries(table));

    EXPECT_TRUE(table.Has(5));
    EXPECT_FALSE(table.Has(4));
    EXPECT_TRUE(table.HasText("FIVE"));
    EXPECT_FALSE(table.HasText("five"));
    EXPECT_EQ("default", table.FindText(4, "default"));
    EXPECT_EQ(1, table.GetIndex(5));
    // An absent number gives 0 too, here the index of -1, so only Has can tell the two apart.
    EXPECT_EQ(0, table.GetIndex(4));
    EXPECT_EQ(0, table.GetNumberAt(2));
    EXPECT_EQ(0, table.GetNumberAt(-1));
    EXPECT_EQ("none", table.GetTextAt(2, "none"));
    EXPECT_FALSE(table.Remove(4));
    EXPECT_TRUE(table.Remove(-1));
    EXPECT_EQ("5=FIVE;", Entries(table));
}

TEST(ValueTable, RangesAndCopies)
{
    ValueTable table(1, 4);
    table.SetText(2, "two");
    // Filling replaces existing texts: "two" is gone afterwards.
    table.FillRange(2, 3);
    EXPECT_EQ("1=;2=;3=;4=;", Entries(table));
    // A reversed range removes nothing rather than everything.
    EXPECT_EQ(0, table.RemoveOutside(5, 1));
    EXPECT_EQ(2, table.RemoveOutside(2, 3));
    EXPECT_EQ("2=;3=;", Entries(table));
    EXPECT_EQ(0, ValueTable(5, 4).GetCount());
    // The range ends at the largest int, where a counter that steps past the end would overflow.
    EXPECT_EQ(2, ValueTable(2147483646, 2147483647).GetCount());

    ValueTable copy(table);
    copy.SetText(9, "nine");
    EXPECT_EQ(2, table.GetCount());
    table = copy;
    EXPECT_EQ("2=;3=;9=nine;", Entries(table));
}

TEST(ValueTable, DisplayTexts)
{
    struct Case
    {
        int number;
        const char* text;
        const char* format;
        const char* expected;
    };
    // An empty format means "number: text", with underscores shown as blanks and no blank left
    // behind an empty text. In a given format # stands for the number and $ for the text; inserted
    // text is not searched again, so "a#b$c" comes out as it is.
    const Case cases[] = {
        {5, "Stop", "", "5: Stop"},
        {5, "", "", "5:"},
        {2, "motor_on", "", "2: motor on"},
        {-7, "x", "$ (#)", "x (-7)"},
        {3, "a#b$c", "#=$", "3=a#b$c"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.expected, FormatValueTableEntry(c.number, c.text, c.format));
    }
    const ValueTable table("0:Off" + US + "1:On");
    EXPECT_EQ("1: On", table.FormatEntry(1, ""));
    EXPECT_EQ("", table.FormatEntry(2, ""));
    wxArrayString list;
    list.Add("first");
    table.ListEntries(list, "#-$");
    ASSERT_EQ(3u, list.size());
    EXPECT_EQ("0-Off", list[1]);
    EXPECT_EQ("1-On", list[2]);
}
