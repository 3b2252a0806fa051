/*
 * Compares the exact bytes a CSV writer leaves on disk, and the fields a CSV reader gets back. The
 * writer tests create a file in a temporary folder, end the writer by Close or by leaving its
 * scope, and only then compare the file with bytes built by Utf16. The reader tests take hand-made
 * bytes or the writer's own output and gather the lines through ReadAll, which ReadFile calls once
 * the file has opened.
 */
#include <gtest/gtest.h>

#include "common.wx/files/csvfilesequential.h"
#include "common.wx/files/csvtextfile.h"
#include "common.wx/text/kqxcsvstring.h"
#include "support/filesizelimit.h"
#include "support/testsupport.h"

#include <wx/dir.h>

#include <string>
#include <vector>

using kqx::CsvFileSequential;
using kqx::CsvString;
using kqx::CsvTextFile;

namespace
{
using kqtest::FileSizeLimit;
using Fields = std::vector<std::wstring>;

// Puts the low byte of each character first, so U+00B5 becomes B5 00. Only the low 16 bits are
// kept, so the text must stay within U+FFFF. An empty mark gives the bare text.
std::string Utf16(const std::wstring& text, const char* mark = "\xFF\xFE")
{
    std::string bytes = mark;
    for (const wchar_t c : text)
    {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

// Eof is asked before each read, so an empty file gives no lines, while a blank line between two
// others gives a line without fields.
std::vector<Fields> ReadAll(CsvTextFile& reader)
{
    std::vector<Fields> lines;
    wxArrayString fields;
    while (!reader.Eof())
    {
        // The same array is passed for each line, so the comparisons hold only if ReadFields
        // replaces what the last call left there.
        reader.ReadFields(fields);
        Fields line;
        for (const wxString& field : fields)
            line.push_back(field.ToStdWstring());
        lines.push_back(line);
    }
    return lines;
}

// The reader gets no separator here and has to find it in the file. A failed open comes back as
// one marker line, so it shows up as a readable mismatch.
std::vector<Fields> ReadFile(const wxString& path)
{
    CsvTextFile reader;
    if (!reader.Open(path))
        return {{L"cannot open"}};
    return ReadAll(reader);
}

}

TEST(CsvFileSequential, WritesUtf16WithCrLf)
{
    kqtest::TempDir dir;
    {
        CsvFileSequential writer(",", "\"");
        ASSERT_TRUE(writer.Create(dir.File("Mixed Case.CSV")));
        writer.AddField("a");
        writer.AddField("b,c");
        writer.NewLine();
        // AddTextField puts a backslash before -5, leaves abc alone and writes an empty text as
        // nothing between two separators.
        writer.AddTextField("-5");
        writer.AddTextField("abc");
        writer.AddTextField("");
        // The tab reaches the file as a backslash and a t, and the field is put in quotes.
        writer.AddField(L"\u00b5\t'");
        // The destructor ends the started line.
    }
    EXPECT_EQ(Utf16(L"a,\"b,c\"\r\n\\-5,abc,,\"\u00b5\\t'\"\r\n"), kqtest::ReadBytes(dir.File("Mixed Case.CSV")));

    CsvFileSequential raw(dir.File("raw.csv"), ";", "\"");
    ASSERT_TRUE(raw.Create());
    // AddLine takes a finished line, so the separator inside x;y is not quoted.
    raw.AddLine(CsvString(wxString("x;y"), ";", "\""));
    // A raw field leaves the line at its start: no separator follows it, and
    // as the last item of the file it gets no line end.
    raw.AddRawField("1;2");
    // The 3 joins straight onto the raw 1;2, while the raw 4 after it does get a separator:
    // 1;23;4.
    raw.AddField("3");
    raw.AddRawField("4");
    raw.NewLine();
    raw.AddRawField("block");
    EXPECT_TRUE(raw.Close());
    EXPECT_EQ(Utf16(L"x;y\r\n1;23;4\r\nblock"), kqtest::ReadBytes(dir.File("raw.csv")));

    // Without a separator the fields a and b run together as ab.
    CsvFileSequential noSeparator;
    ASSERT_TRUE(noSeparator.Create(dir.File("joined.csv")));
    noSeparator.AddField("a");
    noSeparator.AddField("b");
    noSeparator.NewLine();
    EXPECT_TRUE(noSeparator.Close());
    EXPECT_FALSE(noSeparator.Close());
    EXPECT_EQ(Utf16(L"ab\r\n"), kqtest::ReadBytes(dir.File("joined.csv")));
}

TEST(CsvFileSequential, OpensForReadingOnlyAndClearsToTheStart)
{
    kqtest::TempDir dir;
    const wxString path = dir.Write("old.csv", "old");
    // A path alone opens the existing file for reading, with no call to Open; adding a field then
    // fails and the file keeps its bytes.
    CsvFileSequential opened(path);
    EXPECT_TRUE(opened.IsOpened());
    EXPECT_FALSE(opened.AddField("x"));
    EXPECT_TRUE(opened.Close());
    EXPECT_EQ("old", kqtest::ReadBytes(path));

    CsvFileSequential writer(",", "\"");
    ASSERT_TRUE(writer.Create(path));
    wxArrayString fields;
    EXPECT_FALSE(writer.ReadFields(fields));
    writer.AddField("long field");
    EXPECT_TRUE(writer.Eof());
    writer.Clear();
    EXPECT_FALSE(writer.Eof());
    // With the line end that Close adds, new takes 5 characters or 10 bytes. They cover the mark
    // (2 bytes) and the word long (8 bytes), so the file ends up without a mark.
    writer.AddField("new");
    EXPECT_TRUE(writer.Close());
    // Clearing goes back to the very start and truncates nothing: the rest of
    // the longer line stays.
    EXPECT_EQ(Utf16(L"new\r\n field", ""), kqtest::ReadBytes(path));
}

TEST(CsvFileSequential, FailedSaveKeepsThePreviousFile)
{
    kqtest::TempDir dir;
    const wxString path = dir.Write("texts.csv", "previous");
    {
        CsvFileSequential writer(path, ",", "\"");
        ASSERT_TRUE(writer.Create());
        // A line takes 11 characters or 22 bytes, so 4096 bytes are used up after about 186 of the
        // 1000 lines.
        FileSizeLimit limit(4096);
        bool written = true;
        for (int i = 0; i < 1000 && written; ++i)
            written = writer.AddField("some text") && writer.NewLine();
        EXPECT_FALSE(written);
        EXPECT_FALSE(writer.Close());
    }
    EXPECT_EQ("previous", kqtest::ReadBytes(path));
    wxArrayString files;
    // Hidden files are counted too, so a temporary file left behind by the failed save would make
    // this 2.
    EXPECT_EQ(1u, wxDir::GetAllFiles(dir.Path(), &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN));

    CsvFileSequential folder(",", "\"");
    EXPECT_FALSE(folder.Create(dir.Path()));
    EXPECT_FALSE(folder.Create(dir.File("missing/x.csv")));
}

TEST(CsvTextFile, ReadsBackWhatTheWriterWrote)
{
    const std::vector<Fields> lines = {
        {L"Type", L"Domain", L"Key", L"English (United States)|en_US"},
        {L"with,comma", L"say \"hi\"", L"it's", L"two\nlines"},
        {L"tab\there", L"C:\\data", L"-5", L"\u00b5 \u00b0C \u03a9\u03bc \u4e2d\u6587 \U0001F600"},
        {L"", L"", L"", L""},
        {L"a\n\nb", L"\"", L"x"},
    };
    kqtest::TempDir dir;
    for (const char* separator : {",", ";", "\t"})
    {
        SCOPED_TRACE(separator);
        {
            CsvFileSequential writer(separator, "\"");
            ASSERT_TRUE(writer.Create(dir.File("round.csv")));
            for (const Fields& line : lines)
            {
                // AddTextField guards -5 with a backslash, and the reader has to take it off
                // again, yet leave the backslash in C:\data alone.
                for (const std::wstring& field : line)
                    ASSERT_TRUE(field == L"-5" ? writer.AddTextField(field) : writer.AddField(field));
                ASSERT_TRUE(writer.NewLine());
            }
        }
        CsvTextFile reader(dir.File("round.csv"));
        ASSERT_TRUE(reader.Open());
        // The reader was given only the path, so this separator was found in the file.
        EXPECT_EQ(separator, reader.GetSeparator());
        EXPECT_EQ(lines, ReadAll(reader));
        EXPECT_EQ("", reader.ReadLine());
    }
}

TEST(CsvTextFile, ReadsEveryEncodingItAccepts)
{
    const std::wstring text = L"k;v\r\n\u00b5;\"\u00b0C\u20ac\"\n";
    const std::vector<Fields> expected = {{L"k", L"v"}, {L"\u00b5", L"\u00b0C\u20ac"}};
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    // The literals are split before the C because a \x escape takes in all hex digits that follow,
    // and C is one.
    const std::vector<Case> cases = {
        {"UTF-16LE with mark", Utf16(text)},
        {"UTF-16LE without mark", Utf16(text, "")},
        {"UTF-16BE with mark", [&] {
             std::string bytes = "\xFE\xFF";
             for (const wchar_t c : text)
                 bytes += std::string{static_cast<char>(c >> 8), static_cast<char>(c & 0xFF)};
             return bytes;
         }()},
        {"UTF-8 with mark", "\xEF\xBB\xBFk;v\r\n\xC2\xB5;\"\xC2\xB0" "C\xE2\x82\xAC\"\n"},
        {"UTF-8 without mark", "k;v\r\n\xC2\xB5;\"\xC2\xB0" "C\xE2\x82\xAC\"\n"},
        {"Windows-1252", "k;v\r\n\xB5;\"\xB0" "C\x80\"\n"},
    };
    kqtest::TempDir dir;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(expected, ReadFile(dir.Write("enc.csv", c.bytes)));
    }
    // A UTF-8 mark is binding: the lone byte B5 makes the open fail, though without a mark it is
    // read as Windows-1252.
    EXPECT_EQ((std::vector<Fields>{{L"cannot open"}}), ReadFile(dir.Write("bad.csv", "\xEF\xBB\xBFk;\xB5")));
}

TEST(CsvTextFile, LinesAndSeparators)
{
    kqtest::TempDir dir;
    struct Case
    {
        const char* name;
        std::string bytes;
        std::vector<Fields> expected;
    };
    // An unclosed quote gives an empty field and swallows the rest of the file. The binary case
    // passes its length, 8, because it holds zero bytes.
    const std::vector<Case> cases = {
        {"CR only", "a\rb\r\rc", {{L"a"}, {L"b"}, {}, {L"c"}}},
        {"quote open at the end", "x,\"open\nstill", {{L"x", L""}}},
        {"separator from the first line", "a\tb,c\nd\te,f", {{L"a", L"b,c"}, {L"d", L"e,f"}}},
        {"binary", std::string("\0\x01\xFF\0\"\n,\0", 8), {{L""}}},
        {"empty", "", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, ReadFile(dir.Write("lines.csv", c.bytes)));
    }
    CsvTextFile empty(dir.Write("empty.csv", ""));
    EXPECT_TRUE(empty.Open());
    EXPECT_EQ("", empty.GetSeparator());
    CsvTextFile missing(dir.File("missing.csv"));
    EXPECT_FALSE(missing.Open());
    EXPECT_FALSE(missing.IsOpened());
}

TEST(CsvTextFile, BuildsLinesInMemoryOnly)
{
    kqtest::TempDir dir;
    CsvTextFile file(dir.File("new.csv"), ",", "\"");
    ASSERT_TRUE(file.Create());
    EXPECT_TRUE(file.Exists());
    EXPECT_TRUE(file.IsOpened());
    file.AddField("");
    file.AddField("b,c");
    file.NewLine();
    file.AddTextField("#1");
    // An empty field added by AddField comes back as a pair of quotes.
    EXPECT_EQ("\"\",\"b,c\"", file.ReadLine());
    wxArrayString fields;
    // The second line was started but not ended by NewLine, and reading it gives no fields.
    file.ReadFields(fields);
    EXPECT_EQ(0u, fields.size());
    EXPECT_TRUE(file.Close());
    EXPECT_EQ("", kqtest::ReadBytes(dir.File("new.csv")));
    EXPECT_FALSE(file.Create());
}
