/*
 * Tests a container file that has a plain head, made of a magic text and a tag, followed by a ZIP
 * archive in which every byte is XORed with a one-byte key. The archive holds one entry with
 * UTF-16LE text. Many tests write a good file with WriteText and read it back or damage it; others
 * build the bytes by hand. A reader must be given the same kind, meaning tag and key, as the
 * writer. Results combine a code with a detail, and the last tests carry both through the XML
 * document class built on top.
 */
#include <gtest/gtest.h>

#include "common.wx/files/kqxencodedfile.h"
#include "common.wx/files/kqxencodedxmlfile.h"
#include "common.wx/text/textbytes.h"
#include "common.wx/text/texthelpers.h"
#include "support/filesizelimit.h"
#include "support/testsupport.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/zipstrm.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <regex>
#include <sys/wait.h>

namespace
{
// Starts with a correct head of 11 characters, so it gets past the magic and tag checks and fails
// only at the archive. It contains a zero byte, so its length must come from sizeof minus 1, not
// from a string function.
const char Binary[] = "kqXDPV1*VX*\x00\x01\x02\xFF\xFE PK\x03\x04";
// The order matters: DetectTag reports a position in the list it is given, and AllTags keeps this
// order.
const wxString Tags[] = {"*VX*", "*VM*", "*VS*", "*U2*"};

// The family ends up as the type attribute of a new XML document's root, which
// DocumentRoundTripsUnderItsRoot checks.
kqxEncodedFile Kind(const wxString& tag, uint8_t key)
{
    kqxEncodedFile kind;
    kind.SetTag(tag);
    kind.SetKey(key);
    kind.SetFamily("Movrix");
    return kind;
}

wxArrayString AllTags()
{
    wxArrayString tags;
    for (const wxString& tag : Tags)
        tags.Add(tag);
    return tags;
}

// Text outside the 8-bit range, a character beyond U+FFFF and line breaks.
const wxString Sample = wxString::FromUTF8("Motor 1,5 kW \xC2\xB5s \xC2\xB0""C \xCE\xA9 \xE6\xB8\xA9\xE5\xBA\xA6 "
                                           "\xF0\x9F\x94\xA7\r\nline 2\ttab");

// Leaves out the detail, such as a system error number, so that a test can compare the code alone.
uint32_t Code(EncodedFileResult result)
{
    return EncodedFileResultCode(result);
}

// The archive part of a container, unscrambled, patched and scrambled again.
std::string PatchArchive(const std::string& file, size_t header, uint8_t key,
                         void (*patch)(std::string& archive))
{
    // The first header bytes are not scrambled and must stay out of the XOR.
    std::string archive = file.substr(header);
    for (char& c : archive)
        c = static_cast<char>(c ^ key);
    // The patch has to run between the two loops, because ZIP signatures can be found only in the
    // unscrambled bytes. It is a plain function pointer, so a lambda passed here cannot capture
    // anything.
    patch(archive);
    for (char& c : archive)
        c = static_cast<char>(c ^ key);
    return file.substr(0, header) + archive;
}

// Overwrites four bytes in place, lowest first, as ZIP stores its numbers: 0x10000001 becomes 01
// 00 00 10. The length of the archive stays the same, so its other offsets remain right.
void PutLE32(std::string& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// Returns the first match. The length 4 is passed so that the signature is taken as raw bytes.
size_t Find(const std::string& bytes, const char* signature)
{
    const size_t at = bytes.find(std::string(signature, 4));
    EXPECT_NE(std::string::npos, at);
    return at;
}

// Applying the same key twice restores the bytes, so this both scrambles and unscrambles.
void Xor(std::string& bytes, uint8_t key)
{
    for (char& c : bytes)
        c = static_cast<char>(c ^ key);
}

// The exit status of a shell command, with what it wrote to standard output.
int RunCommand(const std::string& command, std::string& output)
{
    output.clear();
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return -1;
    char buffer[4096];
    // Reads to the end of the pipe before closing it; a command with much output could otherwise
    // be cut off while still writing.
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, got);
    const int status = ::pclose(pipe);
    // A command ended by a signal gives -1, which no normal exit status can equal. A program the
    // shell cannot find gives 127, so a missing unzip fails the test too.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A text the size of a small document, which deflates well.
wxString DocumentText()
{
    wxString text = "<Device type=\"Movrix\">\r\n";
    for (int i = 0; i < 200; ++i)
        text += wxString::Format("  <parameter id=\"%d\" value=\"1,5\"/>\r\n", i);
    return text + "</Device>";
}
}

TEST(EncodedFile, EveryKindRoundTripsAndIsDetectedByItsTag)
{
    kqtest::TempDir dir;
    for (size_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(Tags[i].utf8_str());
        const kqxEncodedFile kind = Kind(Tags[i], static_cast<uint8_t>(0x30 + i));
        const wxString path = dir.File(wxString::Format("kind%zu.dat", i));
        ASSERT_EQ(0u, kqxEncodedFile::WriteText(path, kind, Sample));
        // The head is readable without the key: 7 characters of magic and 4 of tag make 11.
        EXPECT_EQ("kqXDPV1" + Tags[i], kqtest::ReadBytes(path).substr(0, 11));

        wxString text;
        EXPECT_EQ(0u, kqxEncodedFile::ReadText(path, kind, text));
        EXPECT_EQ(Sample, text);
        // DetectTag uses -1 for no match, so starting at -2 shows that the index was really set.
        int index = -2;
        EXPECT_EQ(0u, kqxEncodedFile::DetectTag(path, AllTags(), index));
        EXPECT_EQ(static_cast<int>(i), index);
    }
}

TEST(EncodedFile, AnEmptyTextAndAKindWithoutTagRoundTrip)
{
    kqtest::TempDir dir;
    // Neither tag nor key is set, so this covers the defaults of a new kind.
    kqxEncodedFile plain;
    for (const wxString& text : {wxString(), Sample})
    {
        ASSERT_EQ(0u, kqxEncodedFile::WriteText(dir.File("plain.dat"), plain, text));
        // The old content must go even when the text read is empty.
        wxString read = "stale";
        EXPECT_EQ(0u, kqxEncodedFile::ReadText(dir.File("plain.dat"), plain, read));
        EXPECT_EQ(text, read);
    }
}

// Checked with Info-ZIP's unzip, a reader that is not ours.
TEST(EncodedFile, TheInnerArchiveIsADeflatedZipThatUnzipAccepts)
{
    kqtest::TempDir dir;
    const kqxEncodedFile kind = Kind("*VX*", 0x5A);
    for (const wxString& text : {wxString("x"), Sample, DocumentText()})
    {
        SCOPED_TRACE(text.Left(20).utf8_str());
        const wxString path = dir.File("doc.dat");
        ASSERT_EQ(0u, kqxEncodedFile::WriteText(path, kind, text));
        // Skips the 11 bytes of the head; the key below must be the one given to Kind above.
        std::string archive = kqtest::ReadBytes(path).substr(11);
        Xor(archive, 0x5A);
        // The single quotes keep the shell from splitting the path or expanding characters in it.
        const std::string zip = "'" + std::string(dir.Write("inner.zip", archive).utf8_str()) + "'";

        std::string output;
        // The -t option makes unzip unpack the entry and check its checksum. Error output is
        // merged in so that a failure message shows it.
        EXPECT_EQ(0, RunCommand("unzip -t " + zip + " 2>&1", output)) << output;
        ASSERT_EQ(0, RunCommand("unzip -v " + zip + " 2>&1", output)) << output;
        // The entry's line: length, method, size, ratio, date, time, CRC, name.
        std::smatch entry;
        // The match points into output, so output must not change before the method is read from
        // group 1.
        ASSERT_TRUE(std::regex_search(output, entry, std::regex(R"(\n *\d+ +(\S+) +\d+ .* file\.xml\n)"))) << output;
        // Even the one-character text has to be deflated and not stored.
        EXPECT_EQ("Defl:N", entry[1].str()) << output;
    }
}

// Files from elsewhere may hold the entry stored or deflated.
TEST(EncodedFile, StoredAndDeflatedEntriesAreBothRead)
{
    kqtest::TempDir dir;
    const wxString text = DocumentText();
    // The entry's bytes start with the UTF-16LE mark, which is not part of the text expected back.
    std::string data("\xFF\xFE", 2);
    kq::AppendUtf16LE(data, text);
    for (const wxZipMethod method : {wxZIP_METHOD_STORE, wxZIP_METHOD_DEFLATE})
    {
        SCOPED_TRACE(static_cast<int>(method));
        wxMemoryOutputStream memory;
        {
            wxZipOutputStream zip(memory);
            auto* entry = new wxZipEntry("file.xml");
            entry->SetMethod(method);
            // The stream takes ownership of the entry, so it is not deleted here.
            ASSERT_TRUE(zip.PutNextEntry(entry));
            zip.Write(data.data(), data.size());
            // Close writes the ZIP's central directory, so it must come before the memory is
            // copied out.
            ASSERT_TRUE(zip.Close());
        }
        std::string archive(static_cast<size_t>(memory.GetLength()), '\0');
        memory.CopyTo(&archive[0], archive.size());
        Xor(archive, 0x21);
        const wxString path = dir.Write("foreign.dat", "kqXDPV1*VX*" + archive);

        wxString read;
        EXPECT_EQ(0u, kqxEncodedFile::ReadText(path, Kind("*VX*", 0x21), read));
        EXPECT_EQ(text, read);
    }
}

TEST(EncodedFile, BadFilesGiveTheirCodes)
{
    kqtest::TempDir dir;
    const kqxEncodedFile vx = Kind("*VX*", 0x41);
    const wxString good = dir.File("good.dat");
    ASSERT_EQ(0u, kqxEncodedFile::WriteText(good, vx, Sample));
    // The damaged cases below are cut or patched from these good bytes, so each differs from a
    // readable file in one respect.
    const std::string bytes = kqtest::ReadBytes(good);
    wxFileName::Mkdir(dir.File("folder"));

    struct Case
    {
        const char* name;
        std::string bytes; // written unless the name is "missing" or "folder"
        kqxEncodedFile kind;
        uint32_t code;
    };
    // With a head of 11 bytes, 10 are a bad size, while 11 pass the head checks and then lack an
    // entry. A wrong key has no code of its own: the archive turns into noise and no entry is
    // found.
    const Case cases[] = {
        {"missing", "", vx, EncodedFileNotFound},
        {"folder", "", vx, EncodedFileNotAFile},
        {"empty", "", vx, EncodedFileBadSize},
        {"header one byte short", bytes.substr(0, 10), vx, EncodedFileBadSize},
        {"header only", bytes.substr(0, 11), vx, EncodedFileNoEntry},
        {"one byte short", bytes.substr(0, bytes.size() - 1), vx, EncodedFileNoEntry},
        {"half", bytes.substr(0, bytes.size() / 2), vx, EncodedFileNoEntry},
        {"other magic", "kqXDPW1" + bytes.substr(7), vx, EncodedFileBadMagic},
        {"newer version", "kqXDPV2" + bytes.substr(7), vx, EncodedFileNewerVersion},
        {"other kind's tag", bytes, Kind("*VM*", 0x41), EncodedFileBadTag},
        {"other key", bytes, Kind("*VX*", 0x42), EncodedFileNoEntry},
        {"binary", std::string(Binary, sizeof Binary - 1), vx, EncodedFileNoEntry},
        {"checksum of the entry wrong",
         PatchArchive(bytes, 11, 0x41,
                      [](std::string& archive) { archive[Find(archive, "PK\x03\x04") + 14] ^= 0x01; }),
         vx, EncodedFileEntryShort},
        {"declared size absurd",
         PatchArchive(bytes, 11, 0x41,
                      [](std::string& archive) {
                          // The unpacked size stands twice in a ZIP, at offset 22 of the local
                          // header and 24 of the central one. Both are set to the same value, one
                          // byte more than 256 MiB, so the two headers still agree.
                          PutLE32(archive, Find(archive, "PK\x03\x04") + 22, 0x10000001);
                          PutLE32(archive, Find(archive, "PK\x01\x02") + 24, 0x10000001);
                      }),
         vx, EncodedFileEntryTooLarge},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The case name doubles as the file name, so a new case needs a name that is valid as one.
        const std::string name = c.name;
        const wxString path = name == "folder" ? dir.File("folder") : dir.File(name);
        if (name != "missing" && name != "folder")
            dir.Write(name, c.bytes);
        // Each failure must clear the text, so a caller never keeps content from an earlier read.
        wxString text = "stale";
        const EncodedFileResult result = kqxEncodedFile::ReadText(path, c.kind, text);
        EXPECT_EQ(c.code, Code(result));
        EXPECT_EQ(0u, EncodedFileResultDetail(result));
        EXPECT_TRUE(text.empty());
        EXPECT_FALSE(kqxEncodedFile::GetErrorText(path, result).empty());
    }
}

TEST(EncodedFile, DetectTagNamesTheKindOrNone)
{
    kqtest::TempDir dir;
    const wxString vm = dir.File("vm.dat");
    ASSERT_EQ(0u, kqxEncodedFile::WriteText(vm, Kind("*VM*", 1), "x"));
    const wxString foreign = dir.Write("foreign.dat", "<?xml version=\"1.0\"?><Device/>");
    const wxString shortFile = dir.Write("short.dat", "kqX");
    const wxString newer = dir.Write("newer.dat", "kqXDPV2*VM*" + std::string(40, 'x'));
    wxArrayString two;
    two.Add("*VX*");
    two.Add("*VM*");

    struct Case
    {
        wxString path;
        wxArrayString tags;
        uint32_t code;
        int index;
    };
    // A tag that is not in the list is no error: the code is 0 and the index -1. A file of three
    // bytes counts as bad magic here, whereas ReadText gives a bad size for a file shorter than
    // the head.
    const Case cases[] = {
        {vm, two, 0, 1},
        {vm, AllTags(), 0, 1},
        {vm, wxArrayString(), 0, -1},
        {vm, wxArrayString(1, "*U2*"), 0, -1},
        {foreign, two, EncodedFileBadMagic, -1},
        {shortFile, two, EncodedFileBadMagic, -1},
        {newer, two, EncodedFileNewerVersion, -1},
        {dir.File("missing.dat"), two, EncodedFileNotFound, -1},
        {dir.Path(), two, EncodedFileNotAFile, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path.utf8_str());
        // Starts at 7 so that the failing cases prove the index is set back to -1.
        int index = 7;
        EXPECT_EQ(c.code, Code(kqxEncodedFile::DetectTag(c.path, c.tags, index)));
        EXPECT_EQ(c.index, index);
    }
}

TEST(EncodedFile, HeadTextsAreReadAsTheyAre)
{
    kqtest::TempDir dir;
    const wxString path = dir.File("vs.dat");
    ASSERT_EQ(0u, kqxEncodedFile::WriteText(path, Kind("*VS*", 9), "x"));
    wxString magic;
    wxString tag;
    EXPECT_EQ(0u, kqxEncodedFile::ReadHead(wxFileName(path), 7, magic, 4, tag));
    EXPECT_EQ("kqXDPV1", magic);
    EXPECT_EQ("*VS*", tag);
    // The length decides how much is read, so 3 gives just the beginning of the magic.
    EXPECT_EQ(0u, kqxEncodedFile::ReadMagic(path, 3, magic));
    EXPECT_EQ("kqX", magic);
    EXPECT_EQ(0u, kqxEncodedFile::ReadTag(path, "kqXDPV1", 4, tag));
    EXPECT_EQ("*VS*", tag);
    // Only a higher version in the file counts as newer. Here the file has 1 and the caller
    // expects 2, which is plain bad magic; below, 3 in the file against an expected 1 is newer.
    EXPECT_EQ(EncodedFileBadMagic, Code(kqxEncodedFile::ReadTag(path, "kqXDPV2", 4, tag)));
    const wxString newer = dir.Write("newer.dat", "kqXDPV3*VS*");
    EXPECT_EQ(EncodedFileNewerVersion, Code(kqxEncodedFile::ReadTag(newer, "kqXDPV1", 4, tag)));
    // Nine bytes are fewer than the 7 + 4 asked for.
    const wxString tiny = dir.Write("tiny.dat", "kqXDPV1*V");
    EXPECT_EQ(EncodedFileBadSize, Code(kqxEncodedFile::ReadHead(tiny, 7, magic, 4, tag)));
    // With both lengths 0 nothing has to be read, so even a missing file gives 0.
    EXPECT_EQ(0u, kqxEncodedFile::ReadHead(dir.File("missing"), 0, magic, 0, tag));
    // Bytes above 127 are ISO 8859-1 characters.
    const wxString latin = dir.Write("latin.dat", "kqXDPV1\xE9VX*");
    EXPECT_EQ(0u, kqxEncodedFile::ReadHead(latin, 7, magic, 4, tag));
    EXPECT_EQ(wxString(L"\u00E9VX*"), tag);
    wxString text;
    EXPECT_EQ(EncodedFileBadTag, Code(kqxEncodedFile::ReadText(latin, Kind("*VX*", 1), text)));
}

TEST(EncodedFile, AFailedWriteLeavesNoFileAndKeepsThePreviousOne)
{
    kqtest::TempDir dir;
    const wxString missingFolder = dir.File("missing/file.dat");
    const EncodedFileResult result = kqxEncodedFile::WriteText(missingFolder, kqxEncodedFile(), Sample);
    EXPECT_EQ(EncodedFileCannotCreate, Code(result));
    // The detail passes on the system's error number, here for the folder that does not exist.
    EXPECT_EQ(static_cast<uint32_t>(ENOENT), EncodedFileResultDetail(result));
    EXPECT_FALSE(wxFileName::Exists(missingFolder));

    // A folder where the file should be: it stays a folder.
    wxFileName::Mkdir(dir.File("taken"));
    EXPECT_EQ(EncodedFileCannotCreate, Code(kqxEncodedFile::WriteText(dir.File("taken"), kqxEncodedFile(), Sample)));
    EXPECT_TRUE(wxFileName::DirExists(dir.File("taken")));
}

TEST(EncodedFile, AWriteThatFailsHalfwayKeepsThePreviousFile)
{
    kqtest::TempDir dir;
    const wxString path = dir.File("kept.dat");
    ASSERT_EQ(0u, kqxEncodedFile::WriteText(path, kqxEncodedFile(), "previous"));
    const std::string previous = kqtest::ReadBytes(path);

    // Declared outside the block so that the size limit is lifted before the checks run.
    EncodedFileResult result;
    {
        // Files may not grow beyond 64 bytes for a moment: the write fails with EFBIG.
        kqtest::FileSizeLimit limit(64);
        result = kqxEncodedFile::WriteText(path, kqxEncodedFile(), Sample + Sample + Sample);
    }

    EXPECT_EQ(EncodedFileWriteFailed, Code(result));
    EXPECT_EQ(static_cast<uint32_t>(EFBIG), EncodedFileResultDetail(result));
    EXPECT_EQ(previous, kqtest::ReadBytes(path));
    wxArrayString left;
    // Counts hidden files as well, so a half-written temporary file would be noticed.
    EXPECT_EQ(1u, wxDir::GetAllFiles(dir.Path(), &left, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN));
}

TEST(EncodedFile, MessagesNameTheFileAndTheSystemError)
{
    // The expected wording is fetched from the system, because it differs between platforms.
    const wxString system = kq::SystemErrorText(5);
    ASSERT_FALSE(system.empty());
    struct Case
    {
        EncodedFileResult result;
        wxString text;
    };
    // The E number cannot be worked out from the code: 7 gives E10207 but 9 gives E10210. A detail
    // is shown as eight hex digits, so 5 becomes 00000005H, and an unknown code such as 99 falls
    // back to the internal error.
    const Case cases[] = {
        {MakeEncodedFileResult(0), ""},
        {MakeEncodedFileResult(3, 5),
         "E10203 Unable to open file 'a.dat'!\nSystem error #00000005H - '" + system + "'."},
        {MakeEncodedFileResult(7), "E10207 Invalid size. File = 'a.dat'!"},
        {MakeEncodedFileResult(9), "E10210 Invalid file header. File = 'a.dat'!"},
        {MakeEncodedFileResult(10), "E10501 Unable to decrypt file 'a.dat'!"},
        {MakeEncodedFileResult(12), "E10503 Unable to decrypt file 'a.dat'!"},
        {MakeEncodedFileResult(13, 1), "Internal error.\nSystem error #00000001H - '" + kq::SystemErrorText(1) + "'."},
        {MakeEncodedFileResult(14), "E10218 The file 'a.dat' was written by a newer version of the program: this "
                                    "version cannot read it!"},
        {MakeEncodedFileResult(99), "Internal error."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.utf8_str());
        EXPECT_EQ(c.text, kqxEncodedFile::GetErrorText("a.dat", c.result));
    }
    // The same result reads differently in the two classes: for code 13 the XML class shows the
    // detail as the parser's code, the plain class as a system error.
    EXPECT_EQ("E10601 XML decode failure (1). File = 'a.dat'",
              kqxEncodedXMLFile::GetErrorText("a.dat", MakeEncodedFileResult(13, 1)));
    EXPECT_EQ("E10208 Invalid type. File = 'a.dat'!",
              kqxEncodedXMLFile::GetErrorText("a.dat", MakeEncodedFileResult(8)));
}

TEST(EncodedXmlFile, DocumentRoundTripsUnderItsRoot)
{
    kqtest::TempDir dir;
    const kqxEncodedFile kind = Kind("*VX*", 0x77);
    kqxEncodedXMLFile written(kind);
    EXPECT_EQ("Device", written.GetRoot().GetName());
    // The type comes from the family set in Kind, not from a call in this test.
    EXPECT_EQ("Movrix", *written.GetRoot().FindAttribute("type"));
    written.GetRoot().AppendChild("parameter").AppendAttribute("label", Sample);
    ASSERT_EQ(0u, written.Write(dir.File("doc.dat")));

    kqxEncodedXMLFile read(kind);
    ASSERT_EQ(0u, read.Read(dir.File("doc.dat")));
    EXPECT_EQ(written.GetRoot().ToText(), read.GetRoot().ToText());
    // The label holds a line break, a tab and a character beyond U+FFFF, which must survive both
    // the XML escaping and the UTF-16 text.
    EXPECT_EQ(Sample, *read.GetRoot().FindChild("parameter").FindAttribute("label"));
}

TEST(EncodedXmlFile, ATextThatDoesNotParseGivesThirteenWithTheParserCode)
{
    kqtest::TempDir dir;
    const kqxEncodedFile kind = Kind("*VM*", 3);
    ASSERT_EQ(0u, kqxEncodedFile::WriteText(dir.File("unmatched.dat"), kind,
                                            "<Device type=\"x\">\n <a><b></a>\n</Device>"));
    ASSERT_EQ(0u, kqxEncodedFile::WriteText(dir.File("broken.dat"), kind, "<Device><a></b>"));

    // One object serves all three reads, so each must replace the document and error of the one
    // before.
    kqxEncodedXMLFile file(kind);
    EncodedFileResult result = file.Read(dir.File("unmatched.dat"));
    EXPECT_EQ(EncodedFileXmlError, Code(result));
    EXPECT_EQ(1u, EncodedFileResultDetail(result));
    EXPECT_EQ(2, file.GetErrorLine());
    // With parser code 1 the read reports an error, yet the tree stays available.
    EXPECT_FALSE(file.GetRoot().FindChild("a").IsEmpty());

    result = file.Read(dir.File("broken.dat"));
    EXPECT_EQ(EncodedFileXmlError, Code(result));
    EXPECT_EQ(7u, EncodedFileResultDetail(result));
    // Parser code 7 leaves no tree at all, unlike a missing file, after which there is a fresh
    // Device root.
    EXPECT_TRUE(file.GetRoot().IsEmpty());

    // A failed read leaves a new empty document.
    EXPECT_EQ(EncodedFileNotFound, Code(file.Read(dir.File("missing.dat"))));
    EXPECT_EQ("Device", file.GetRoot().GetName());
    EXPECT_EQ(0, file.GetRoot().CountChildren());
}
