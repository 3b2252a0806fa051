/*
 * Checks CSV text on two levels: single lines that are split, joined, quoted and searched for
 * their separator, and a table that writes and reads a whole text line by line. Fields that hold
 * separators, quotes, line breaks or backslashes must come back unchanged after Join and Split.
 * The table builds on the same field rules, so a quoted line feed stays inside its field when
 * lines are read.
 */
#include <gtest/gtest.h>

#include "common.wx/files/csvtablesequential.h"
#include "common.wx/text/kqxcsvstring.h"

#include <string>
#include <vector>

using kqx::CsvString;
using kqx::CsvTableSequential;

namespace
{
using Fields = std::vector<std::wstring>;

// Plain vectors can be written as brace lists in the tables below and compared by value.
Fields ToFields(const wxArrayString& array)
{
    Fields fields;
    for (const wxString& field : array)
        fields.push_back(field.ToStdWstring());
    return fields;
}

wxArrayString ToArray(const Fields& fields)
{
    wxArrayString array;
    for (const std::wstring& field : fields)
        array.Add(field);
    return array;
}
}

TEST(CsvString, Split)
{
    struct Case
    {
        const wchar_t* line;
        const char* separator;
        Fields expected;
    };
    // A separator at the end adds an empty field, one at the start does not: "a,b," has three
    // fields, ",a" has one. Blanks at the end of an unquoted field are cut, those inside quotes
    // stay. A quote left open gives an empty field. An empty separator asks Split to detect it,
    // and a byte-order mark at the start is skipped.
    const std::vector<Case> cases = {
        {L"a,b,", ",", {L"a", L"b", L""}},
        {L",a", ",", {L"a"}},
        {L"a, b  ", ",", {L"a", L" b"}},
        {L"\"a\"\"b\",\"x,y\"", ",", {L"a\"b", L"x,y"}},
        {L"\"keeps  \",'q',x", ",", {L"keeps  ", L"'q'", L"x"}},
        {L"tab\\there,line\\nfeed,\\-5,\\\\x", ",", {L"tab\there", L"line\nfeed", L"-5", L"\\x"}},
        {L"x,\"open", ",", {L"x", L""}},
        {L"", ",", {}},
        {L"   ", ",", {L""}},
        {L"\ufeff a;b", "", {L"a", L"b"}},
        {L"a\t\"b\"", "", {L"a", L"b"}},
        {L"a b", "", {L"a b"}},
        {L"one||two", "||", {L"one", L"two"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString(c.line).utf8_string());
        wxArrayString fields;
        // Shows that Split empties the array before filling it.
        fields.Add("stale");
        CsvString::Split(c.line, fields, c.separator, "\"");
        EXPECT_EQ(c.expected, ToFields(fields));
    }
    const CsvString detected(wxString("a;b"), "", "\"");
    EXPECT_EQ(";", detected.GetSeparator());
    EXPECT_EQ(2u, detected.GetFields().size());
}

TEST(CsvString, DetectSeparator)
{
    struct Case
    {
        const char* line;
        const char* expected;
    };
    // Without quotes a tab goes before a semicolon. With quotes, the separator next to a quoted
    // field decides, so the comma of "1,5" does not mislead the search. An empty result means that
    // none was found.
    const std::vector<Case> cases = {
        {"a,b,c", ","},
        {"a\tb", "\t"},
        {"a;b", ";"},
        {"1,5;\"x,y\";2", ";"},        // before the first quote
        {"\"x,y\" ;1,5", ";"},         // after the first quoted field
        {"\"a\" , b;c", ","},
        {"\"a\"x;b,c", ";"},           // no neighbour decides: a semicolon before a comma
        {"a\tb;c", "\t"},
        {"abc", ""},
        {"\"abc\"", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(c.expected, CsvString::DetectSeparator(c.line, "\""));
    }
}

TEST(CsvString, EscapesAndQuotes)
{
    EXPECT_EQ("say \"\"hi\"\"\\tnow", CsvString::Escape("say \"hi\"\tnow", "\""));
    // A backslash before a letter without special meaning is just removed: \a becomes a, while \n
    // and \t become control characters.
    EXPECT_EQ("a\nb\tc\"d", CsvString::Unescape("\\a\\nb\\tc\"\"d", "\""));
    EXPECT_EQ("\"a;b\"", CsvString::Quote("a;b", ";", "\""));
    // A single quote also leads to quoting, although the quote character in use is the double one.
    // A line feed does so too, a lone carriage return does not.
    EXPECT_EQ("\"it's\"", CsvString::Quote("it's", ",", "\""));
    EXPECT_EQ("\"a\nb\"", CsvString::Quote("a\nb", ",", "\""));
    EXPECT_EQ("a\rb", CsvString::Quote("a\rb", ",", "\""));
    EXPECT_EQ("a;b", CsvString::Quote("a;b", ",", "\""));
    EXPECT_TRUE(CsvString::HasOpenQuote("a,\"b", "\""));
    EXPECT_FALSE(CsvString::HasOpenQuote("\"a\",\"\"", "\""));
    // A quote of more than one character is never recognised in a line.
    EXPECT_FALSE(CsvString::HasOpenQuote("<<a", "<<"));
}

TEST(CsvString, JoinedFieldsSplitBack)
{
    // Split drops an empty field before a leading separator, so the row that starts with empty
    // fields checks that Join writes them in a form that survives.
    const std::vector<Fields> lines = {
        {L"plain", L"with,comma", L"with;semicolon", L"with\ttab"},
        {L"say \"hi\"", L"it's", L"two\nlines", L"back\\slash", L"C:\\data"},
        {L"", L"", L"\u00b5 \u00b0C \u03a9 \u4e2d \U0001F600", L""},
        {L""},
    };
    for (const char* separator : {",", ";", "\t"})
        for (const Fields& fields : lines)
        {
            SCOPED_TRACE(separator);
            const wxString line = CsvString::Join(ToArray(fields), separator, "\"");
            wxArrayString back;
            CsvString::Split(line, back, separator, "\"");
            EXPECT_EQ(fields, ToFields(back)) << line;
        }
    const CsvString string(ToArray({L"a", L"b;c"}), ",", "\"");
    EXPECT_EQ("a,b;c", string.ToText());
    // The new separator changes what needs quotes: "b;c" is plain between commas but quoted
    // between semicolons.
    EXPECT_EQ("a;\"b;c\"", CsvString(string).ToText(";", "\""));
}

TEST(CsvTableSequential, WritesAndReadsLines)
{
    CsvTableSequential table;
    table.AddField("a");
    table.AddField("b,c");
    // AddLine closes the line begun by the two AddField calls, and the next AddField starts a
    // fresh one.
    table.AddLine(CsvString(ToArray({L"x\ny", L"z"}), ",", "\""));
    table.AddField("last");
    EXPECT_EQ("a,\"b,c\"\n\"x\ny\",z\nlast", table.GetText());

    // Neither the byte-order mark in front nor the empty lines at the end may turn up as fields or
    // rows.
    CsvTableSequential reader(L"\ufeff" + table.GetText() + "\n\n");
    wxArrayString fields;
    std::vector<Fields> read;
    while (reader.ReadFields(fields))
        read.push_back(ToFields(fields));
    EXPECT_EQ((std::vector<Fields>{{L"a", L"b,c"}, {L"x\ny", L"z"}, {L"last"}}), read);
    EXPECT_TRUE(reader.IsAtEnd());
    // Reading past the end gives an empty text, so a caller needs IsAtEnd to tell it from an empty
    // line.
    EXPECT_EQ("", reader.ReadLine());

    // Here a lone carriage return is enough for quotes, unlike in the Quote call above, and the
    // quote character inside "it's" is doubled.
    CsvTableSequential semicolons(";", "\r\n", "'");
    semicolons.AddField("a\rb");
    semicolons.AddField("it's");
    semicolons.NewLine();
    EXPECT_EQ("'a\rb';'it''s'\r\n", semicolons.GetText());
    semicolons.Clear();
    EXPECT_EQ("", semicolons.GetText());
}
