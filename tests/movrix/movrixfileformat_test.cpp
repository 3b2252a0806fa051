/*
 * Checks the four container kinds of the first family: their tags, family names and keys, and how
 * a file on disk is matched to its kind. The Kinds table drives most tests, each of which takes a
 * maker from it, writes a file and reads it back through the container classes or
 * DetectMovrixFileType. Reading demands the matching tag, while detection needs only the first
 * bytes of the file and fills a description that can then be used to read it.
 */
#include <gtest/gtest.h>

#include "common.wx/files/kqxencodedxmlfile.h"
#include "core/movrixfileformat.h"
#include "support/testsupport.h"

#include <set>

namespace
{
using kqtest::TempDir;
}
namespace
{
using Maker = kqxEncodedFile (*)();

struct FileKind
{
    Maker make;
    const char* tag;
    const char* family;
};

// The loops below run over this table, so an entry added here is covered by them at once.
const FileKind Kinds[] = {
    {MakeMovrixParameterFileDescription, "*VX*", "Movrix"},
    {MakeMovrixMotorFileDescription, "*VM*", "MovrixMotorParameter"},
    {MakeMovrixUpdateFileDescription, "*U2*", "MovrixParameterUpdate"},
    {MakeMovrixScopeFileDescription, "*VS*", "MovrixScope"},
};

TEST(MovrixFileFormat, EachKindHasItsOwnTagFamilyAndKey)
{
    // Starts with the key of a default-made description, so a kind must differ from that one as
    // well as from the others.
    std::set<uint8_t> keys{kqxEncodedFile().GetKey()};
    for (const FileKind& kind : Kinds)
    {
        SCOPED_TRACE(kind.tag);
        const kqxEncodedFile description = kind.make();
        EXPECT_EQ(wxString(kind.tag), description.GetTag());
        EXPECT_EQ(wxString(kind.family), description.GetFamily());
        // insert reports false in its second member when the key is already in the set, which is
        // how a shared key shows up.
        EXPECT_TRUE(keys.insert(description.GetKey()).second) << "key shared with another kind";
    }
}

// Whoever reads a description (the type detection, the batch's tag table)
// learns the root's attribute from it, under the name written files carry.
TEST(MovrixFileFormat, EachKindNamesTypeAsItsRootAttribute)
{
    TempDir dir;
    for (const FileKind& kind : Kinds)
    {
        SCOPED_TRACE(kind.tag);
        EXPECT_EQ("type", kind.make().GetAttributeName(wxString()));

        const wxString path = dir.File("file.dat");
        ASSERT_EQ(EncodedFileOk, EncodedFileResultCode(kqxEncodedXMLFile(kind.make()).Write(path)));
        // The file is read with the description that detection filled, not with the one it was
        // written with, so the attribute name has to come through detection.
        kqxEncodedFile detected;
        ASSERT_TRUE(DetectMovrixFileType(path, detected, nullptr));
        const wxString attribute = detected.GetAttributeName(wxString());
        EXPECT_EQ("type", attribute);
        kqxEncodedXMLFile read(detected);
        ASSERT_EQ(EncodedFileOk, EncodedFileResultCode(read.Read(path)));
        const wxString* type = read.GetRoot().FindAttribute(attribute);
        ASSERT_NE(nullptr, type);
        EXPECT_EQ(wxString(kind.family), *type);
    }
}

// Tries all 16 pairs of writer and reader. The four matching pairs return the text, and the other
// twelve are turned away for their tag.
TEST(MovrixFileFormat, TextReadsBackOnlyWithItsOwnKind)
{
    TempDir dir;
    for (const FileKind& writer : Kinds)
    {
        const wxString path = dir.File("file.dat");
        ASSERT_EQ(EncodedFileOk, EncodedFileResultCode(kqxEncodedFile::WriteText(path, writer.make(), "<Device/>")));
        for (const FileKind& reader : Kinds)
        {
            SCOPED_TRACE(wxString(writer.tag) + " read as " + reader.tag);
            wxString text;
            const uint32_t code = EncodedFileResultCode(kqxEncodedFile::ReadText(path, reader.make(), text));
            // Both loops refer to entries of the same table, so equal addresses mean the same
            // kind.
            if (&writer == &reader)
            {
                EXPECT_EQ(EncodedFileOk, code);
                EXPECT_EQ("<Device/>", text);
            }
            else
                EXPECT_EQ(EncodedFileBadTag, code);
        }
    }
}

TEST(MovrixFileFormat, DetectionLooksAtTheHeadOnly)
{
    TempDir dir;
    struct Case
    {
        const char* name;
        std::string bytes;
        bool detected;
        const char* family; // when detected
        bool errorText;
    };
    // A head is the 7 characters "kqXDPV1" followed by a 4-character tag; "kqXDPV1*VM*" is just
    // that and is enough. A good start with a tag of no first-family kind gives false without a
    // text, whereas a file that is too short or starts differently also gives an error text.
    const Case cases[] = {
        {"device.mvx", "kqXDPV1*VX*anything", true, "Movrix", false},
        {"motor.mvm", "kqXDPV1*VM*", true, "MovrixMotorParameter", false},
        {"update.mvu", "kqXDPV1*U2*not an archive", true, "MovrixParameterUpdate", false},
        // The XML inside is not read: a scope file is a scope file whatever it holds.
        {"scope.mvs", "kqXDPV1*VS*<Device type=\"Movrix\"/>", true, "MovrixScope", false},
        {"second family.nvx", "kqXDPV1*VN*", false, "", false},
        {"unknown tag.dat", "kqXDPV1*XX*", false, "", false},
        {"short.dat", "kqXD", false, "", true},
        {"no magic.dat", "PK\x03\x04 a plain archive", false, "", true},
        {"empty.dat", "", false, "", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxString path = dir.Write(c.name, c.bytes);
        kqxEncodedFile description;
        // A marker instead of an empty string, so that a text left alone can be told from one that
        // was cleared.
        wxString error = "untouched";
        EXPECT_EQ(c.detected, DetectMovrixFileType(path, description, &error));
        if (c.detected)
        {
            EXPECT_EQ(wxString(c.family), description.GetFamily());
        }
        if (c.errorText)
        {
            EXPECT_NE("untouched", error);
            // The text must name the file, whatever else it says.
            EXPECT_NE(wxNOT_FOUND, error.Find(c.name));
        }
        else
            EXPECT_EQ("untouched", error);
        // The error text is optional.
        EXPECT_EQ(c.detected, DetectMovrixFileType(path, description, nullptr));
    }
}

// For a file that cannot be found, the caller gets exactly the text the container class gives for
// that result.
TEST(MovrixFileFormat, MissingFileGivesTheContainersText)
{
    TempDir dir;
    const wxString path = dir.File("missing.mvx");
    kqxEncodedFile description;
    wxString error;
    EXPECT_FALSE(DetectMovrixFileType(path, description, &error));
    EXPECT_EQ(kqxEncodedFile::GetErrorText(path, MakeEncodedFileResult(EncodedFileNotFound)), error);
}
}
