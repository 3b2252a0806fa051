// The user manual and its pictures: every picture its source names is one of
// the pictures that the walk of the main road makes for the README (docs/),
// and the manual's PDF holds each of them as the walk made it last, so that a
// picture made again without the manual, or missing, is caught.
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/regex.h>
#include <wx/textfile.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
std::string ReadBytes(const wxString& path)
{
    wxFFile file(path, "rb");
    std::string bytes;
    if (!file.IsOpened())
        return bytes;
    bytes.resize(static_cast<size_t>(file.Length()));
    if (!bytes.empty() && file.Read(&bytes[0], bytes.size()) != bytes.size())
        bytes.clear();
    return bytes;
}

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
}

TEST(UserManual, ItsPicturesAreTheWalksAndItsPdfHoldsThemAsTheWalkMadeThemLast)
{
    const wxString source = kqtest::SourceDir() + "/tools/usermanual/user-manual.txt";
    const std::vector<wxString> pictures = NamedPictures(source);
    ASSERT_FALSE(pictures.empty()) << source;
    const std::string pdf = ReadBytes(kqtest::SourceDir() + "/manuals/MOVRIXpc User Manual.pdf");
    ASSERT_FALSE(pdf.empty());
    const wxString docs = wxFileName::DirName(kqtest::SourceDir() + "/docs").GetFullPath();
    for (const wxString& picture : pictures)
    {
        SCOPED_TRACE(picture.ToStdString());
        wxFileName file(picture);
        file.MakeAbsolute(wxFileName(source).GetPath());
        file.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
        EXPECT_EQ(docs, file.GetPathWithSep()) << "not a picture of the walk";
        const std::string data = ImageData(ReadBytes(file.GetFullPath()));
        ASSERT_FALSE(data.empty()) << "missing: " << file.GetFullPath();
        EXPECT_NE(std::string::npos, pdf.find(data)) << "the manual holds an older picture: make it again";
    }
}
