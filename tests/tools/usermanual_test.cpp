// The user manual and its pictures: every picture its source names is one of
// the pictures that the walk of the main road makes for the README (docs/),
// and the manual's PDF holds each of them as the walk made it last, so that a
// picture made again without the manual, or missing, is caught. Each picture
// is the one the walk recorded beside it (docs/walk/); the walk itself fails
// where the window it shows is no longer the one recorded.
#include "common.wx/files/csvtextfile.h"
#include "support/testsupport.h"
#include "support/windowdescription.h"

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/regex.h>
#include <wx/textfile.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
// The image data of a PNG file: its IDAT chunks one after the other, as the
// manual's PDF embeds them.
std::string ImageData(const std::string& png)
{
    std::string data;
    size_t at = 8;
    while (at + 12 <= png.size())
    {
        const auto byte = [&png](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(png[i])); };
        const uint32_t length = byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
        if (png.compare(at + 4, 4, "IDAT") == 0)
            data += png.substr(at + 8, length);
        at += 12 + length;
    }
    return data;
}

// The pictures the manual's source names, as written there.
std::vector<wxString> NamedPictures(const wxString& source)
{
    std::vector<wxString> pictures;
    wxTextFile text;
    if (!text.Open(source))
        return pictures;
    const wxRegEx picture("^!\\[[^]]*\\]\\(([^)]+)\\)$");
    for (wxString line = text.GetFirstLine(); !text.Eof(); line = text.GetNextLine())
        if (picture.Matches(line.Strip(wxString::both)))
            pictures.push_back(picture.GetMatch(line.Strip(wxString::both), 1));
    return pictures;
}

// The pictures of the README, "![caption](docs/name.png)" anywhere in a line.
std::vector<wxString> ReadmePictures(const wxString& readme)
{
    std::vector<wxString> pictures;
    wxTextFile text;
    if (!text.Open(readme))
        return pictures;
    const wxRegEx picture("!\\[[^]]*\\]\\(([^)]+\\.png)\\)");
    for (wxString line = text.GetFirstLine(); !text.Eof(); line = text.GetNextLine())
        if (picture.Matches(line))
            pictures.push_back(picture.GetMatch(line, 1));
    return pictures;
}

// The numbers of the program's own errors, from its English language file:
// every error text there begins with its number ("E1302 Unable to ...").
std::set<unsigned long> ProgramErrorNumbers()
{
    std::set<unsigned long> numbers;
    kqx::CsvTextFile file(kqtest::BuiltProgramDir() + "/resources/movrixpc.text.csv", wxString(), "\"");
    EXPECT_TRUE(file.Open());
    const wxRegEx number("^E([0-9]+) ");
    wxArrayString cells;
    file.ReadFields(cells);
    while (!file.Eof())
    {
        file.ReadFields(cells);
        unsigned long n = 0;
        if (cells.size() >= 4 && cells[0] == "Error" && number.Matches(cells[3]) && number.GetMatch(cells[3], 1).ToULong(&n))
            numbers.insert(n);
    }
    return numbers;
}

// The entries of the manual's error table: "- E100: ...", "- E260, E261: ..."
// (two numbers) or "- E200 to E249: ..." (a range).
std::vector<std::pair<unsigned long, unsigned long>> ManualErrorRanges(const wxString& source)
{
    std::vector<std::pair<unsigned long, unsigned long>> ranges;
    wxTextFile text;
    if (!text.Open(source))
        return ranges;
    const wxRegEx entry("^- E([0-9]+)(( to |, )E([0-9]+))?: ");
    bool inTable = false;
    for (wxString line = text.GetFirstLine(); !text.Eof(); line = text.GetNextLine())
    {
        if (line.StartsWith("## "))
            inTable = line == "## Error numbers";
        unsigned long first = 0;
        unsigned long last = 0;
        if (!inTable || !entry.Matches(line) || !entry.GetMatch(line, 1).ToULong(&first))
            continue;
        if (!entry.GetMatch(line, 4).ToULong(&last))
            last = first;
        if (entry.GetMatch(line, 3) == ", ")
        {
            ranges.emplace_back(first, first);
            first = last;
        }
        ranges.emplace_back(first, last);
    }
    return ranges;
}
}

// A number the program shows is explained in the manual's error table, alone
// or within a range of its entries.
TEST(UserManual, ItsErrorTableExplainsEveryErrorNumberTheProgramShows)
{
    const std::set<unsigned long> numbers = ProgramErrorNumbers();
    ASSERT_FALSE(numbers.empty());
    const auto ranges = ManualErrorRanges(kqtest::SourceDir() + "/tools/usermanual/user-manual.txt");
    ASSERT_FALSE(ranges.empty());
    wxString missing;
    for (unsigned long n : numbers)
    {
        bool explained = false;
        for (const auto& [first, last] : ranges)
            explained = explained || (first <= n && n <= last);
        if (!explained)
            missing += wxString::Format(" E%lu", n);
    }
    EXPECT_TRUE(missing.empty()) << "not in the manual's error table:" << missing;
}

TEST(UserManual, ItsPicturesAreTheWalksAndItsPdfHoldsThemAsTheWalkMadeThemLast)
{
    const wxString source = kqtest::SourceDir() + "/tools/usermanual/user-manual.txt";
    const std::vector<wxString> pictures = NamedPictures(source);
    ASSERT_FALSE(pictures.empty()) << source;
    const std::string pdf = kqtest::FileBytes(kqtest::SourceDir() + "/manuals/MOVRIXpc User Manual.pdf");
    ASSERT_FALSE(pdf.empty());
    const wxString docs = wxFileName::DirName(kqtest::SourceDir() + "/docs").GetFullPath();
    for (const wxString& picture : pictures)
    {
        SCOPED_TRACE(picture.ToStdString());
        wxFileName file(picture);
        file.MakeAbsolute(wxFileName(source).GetPath());
        file.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
        EXPECT_EQ(docs, file.GetPathWithSep()) << "not a picture of the walk";
        const std::string data = ImageData(kqtest::FileBytes(file.GetFullPath()));
        ASSERT_FALSE(data.empty()) << "missing: " << file.GetFullPath();
        EXPECT_NE(std::string::npos, pdf.find(data)) << "the manual holds an older picture: make it again";
    }
}

// A picture the manual or the README names is the one that the walk made and
// recorded: a picture put there by other means, or one whose record is
// missing, cannot be checked against the window of the day.
TEST(UserManual, EachPictureItOrTheReadmeNamesIsTheOneTheWalkRecorded)
{
    const wxString manual = kqtest::SourceDir() + "/tools/usermanual/user-manual.txt";
    const wxString readme = kqtest::SourceDir() + "/README.md";
    std::vector<wxFileName> files;
    for (const wxString& source : {manual, readme})
    {
        const std::vector<wxString> named = source == manual ? NamedPictures(source) : ReadmePictures(source);
        ASSERT_FALSE(named.empty()) << source;
        for (const wxString& picture : named)
        {
            wxFileName file(picture);
            file.MakeAbsolute(wxFileName(source).GetPath());
            file.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
            files.push_back(file);
        }
    }
    for (const wxFileName& file : files)
    {
        SCOPED_TRACE(file.GetFullPath().ToStdString());
        const std::string bytes = kqtest::FileBytes(file.GetFullPath());
        ASSERT_FALSE(bytes.empty()) << "missing";
        kqtest::PictureRecord record;
        const wxString path = file.GetPath() + "/walk/" + file.GetName() + ".txt";
        ASSERT_TRUE(kqtest::ReadPictureRecord(path, record)) << "no record " << path << ": make the pictures with scripts/screenshots";
        EXPECT_EQ(record.pictureHash, kqtest::ContentHash(bytes))
            << "not the picture the walk made: make the pictures with scripts/screenshots";
        EXPECT_FALSE(record.description.empty());
    }
}
