// The user manual and its pictures: every picture its source names is one of
// the pictures that the walk of the main road makes for the README (docs/),
// and the manual's PDF holds each of them as the walk made it last, so that a
// picture made again without the manual, or missing, is caught. Each picture
// is the one the walk recorded beside it (docs/walk/); the walk itself fails
// where the window it shows is no longer the one recorded.
#include "core/documenttexts.h"
#include "support/testsupport.h"
#include "support/windowdescription.h"

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/regex.h>
#include <wx/textfile.h>

#include <cstdint>
#include <string>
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

// The error of a trace file that cannot be opened is listed in the manual's
// table of error numbers, alone or within a listed range.
TEST(UserManual, ItsErrorTableListsTheRefusedTraceFile)
{
    wxTextFile text;
    ASSERT_TRUE(text.Open(kqtest::SourceDir() + "/tools/usermanual/user-manual.txt"));
    const wxRegEx number("^E([0-9]+) ");
    ASSERT_TRUE(number.Matches(DocumentText::ErrorNoScopeData.GetText()));
    unsigned long wanted = 0;
    ASSERT_TRUE(number.GetMatch(DocumentText::ErrorNoScopeData.GetText(), 1).ToULong(&wanted));
    const wxRegEx entry("^- E([0-9]+)( to E([0-9]+))?: ");
    bool inTable = false;
    bool listed = false;
    for (wxString line = text.GetFirstLine(); !text.Eof(); line = text.GetNextLine())
    {
        if (line.StartsWith("## "))
            inTable = line == "## Error numbers";
        unsigned long first = 0;
        unsigned long last = 0;
        if (!inTable || !entry.Matches(line) || !entry.GetMatch(line, 1).ToULong(&first))
            continue;
        if (!entry.GetMatch(line, 3).ToULong(&last))
            last = first;
        listed = listed || (first <= wanted && wanted <= last);
    }
    EXPECT_TRUE(listed) << "E" << wanted << " is not in the manual's error table";
}
