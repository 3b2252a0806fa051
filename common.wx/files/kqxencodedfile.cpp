/*
 * Packs a text into a file with a plain header and a scrambled ZIP archive, and unpacks it again.
 * ReadText() loads the file, compares magic and tag, unscrambles the rest, inflates the first
 * entry and decodes it. WriteText() goes the other way: it builds and scrambles the archive in
 * memory, then writes header and archive through a SafeFileWriter. ReadHead(), its callers and
 * DetectTag() load the start of the file and leave the archive alone. The static operations share
 * no state; what they need comes in the description or the arguments, and the first step that
 * fails decides the result.
 */
#include "common.wx/files/kqxencodedfile.h"

#include "common.wx/text/kqxstandardtexts.h"
#include "common.wx/files/safefilewriter.h"
#include "common.wx/text/texthelpers.h"
#include "common.wx/text/textbytes.h"

#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
kqx::ResTextError ErrorZipEntry("kqxEncodedFile", "error.zipentry", "E10501 Unable to decrypt file '$1'!");
kqx::ResTextError ErrorZipSize("kqxEncodedFile", "error.zipsize", "E10502 Unable to decrypt file '$1'!");
kqx::ResTextError ErrorSetBufSize("kqxEncodedFile", "error.setbufsize", "E10503 Unable to decrypt file '$1'!");
kqx::ResTextError ErrorNewerVersion("kqxEncodedFile", "error.newer",
                                    "E10218 The file '$1' was written by a newer version of the program: this "
                                    "version cannot read it!");

constexpr uint64_t FourGiB = uint64_t(1) << 32;
constexpr const char* DefaultEntryName = "file.xml";
constexpr const char* DefaultRootName = "Device";
constexpr const char* DefaultFamily = "Unknown";

// The code goes into the low half and the system error into the high half: code 3 with errno 13
// gives 0x0000000D00000003. An error of 0 means there is no detail.
EncodedFileResult Result(uint32_t code, int error = 0)
{
    return MakeEncodedFileResult(code, static_cast<uint32_t>(error));
}

// A magic that differs from the expected one only in a higher version number at its end.
bool IsNewerMagic(const wxString& found, const wxString& expected)
{
    // The digits at the end of the expected magic are its version. For "kqXDPV1" digits becomes 6,
    // so "kqXDPV2" is newer (2 > 1), while "kqXDPV0" and "kqXABC2" are foreign. An expected magic
    // without digits at its end has no newer version.
    size_t digits = expected.length();
    while (digits > 0 && wxIsdigit(expected[digits - 1]))
        --digits;
    unsigned long foundVersion = 0;
    unsigned long expectedVersion = 0;
    return digits < expected.length() && found.length() == expected.length() &&
           found.Left(digits) == expected.Left(digits) && found.Mid(digits).ToULong(&foundVersion) &&
           expected.Mid(digits).ToULong(&expectedVersion) && foundVersion > expectedVersion;
}

// 8 for a foreign magic, 14 for that of a later version.
EncodedFileResult MagicResult(const wxString& found, const wxString& expected)
{
    return Result(IsNewerMagic(found, expected) ? EncodedFileNewerVersion : EncodedFileBadMagic);
}

// 0 for a file, 6 for a directory, 5 for anything else.
uint32_t PathState(const wxString& path)
{
    if (wxFileName::DirExists(path))
        return EncodedFileNotAFile;
    return wxFileName::FileExists(path) ? EncodedFileOk : EncodedFileNotFound;
}

// Owns a file descriptor and closes it on every way out of the scope. Copying is disabled because
// two owners would close the same number twice.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

private:
    int m_fd;
};

// The path test, then the first count bytes of the file (fewer when it is
// shorter). A file shorter than minimum, or of 4 GiB or more, gives 7; so does
// a read that ends early, with the system error.
EncodedFileResult ReadFileStart(const wxString& path, uint64_t minimum, uint64_t count, std::string& bytes)
{
    bytes.clear();
    if (const uint32_t state = PathState(path))
        return Result(state);
    const int fd = ::open(path.fn_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Result(EncodedFileCannotOpen, errno);
    // A return below builds its result before closer is destroyed, so the close cannot change the
    // errno that is reported.
    const Descriptor closer(fd);
    struct stat status;
    if (::fstat(fd, &status) != 0)
        return Result(EncodedFileCannotOpen, errno);
    const uint64_t length = static_cast<uint64_t>(status.st_size);
    // Refusing files shorter than the minimum lets ReadText() subtract the header length from the
    // size without wrapping below zero.
    if (length < minimum || length >= FourGiB)
        return Result(EncodedFileBadSize);
    // ReadText() passes 4 GiB as count to get the whole file: the length is below that here, so
    // the smaller value is the length.
    bytes.resize(static_cast<size_t>(std::min(count, length)));
    for (size_t done = 0; done < bytes.size();)
    {
        // read() may deliver less than asked for, so the loop goes on from done. A call
        // interrupted by a signal is repeated.
        const ssize_t got = ::read(fd, &bytes[done], bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        // 0 means the file ended before the length that fstat() gave, for instance because it was
        // cut meanwhile; errno says nothing then, so the detail is 0.
        if (got <= 0)
            return Result(EncodedFileBadSize, got < 0 ? errno : 0);
        done += static_cast<size_t>(got);
    }
    return Result(EncodedFileOk);
}

// Writes all bytes, a part at a time when the system takes less; 0, else the
// system error (EIO when the system gives none).
int WriteAll(wxFile& file, const std::string& bytes)
{
    wxLogNull quiet;
    for (size_t done = 0; done < bytes.size();)
    {
        const size_t written = file.Write(bytes.data() + done, bytes.size() - done);
        // EIO stands in when no error is known, since WriteText() takes a return of 0 as success.
        if (written == 0)
            return file.GetLastError() != 0 ? file.GetLastError() : EIO;
        done += written;
    }
    return 0;
}

// Header texts are one byte per character.
std::string HeaderBytes(const wxString& text)
{
    // Characters must lie within U+0000 to U+00FF. A higher one keeps just its low byte, U+0142
    // becoming 0x42, and the header read back would no longer equal the description's text.
    std::string bytes;
    for (const wxUniChar c : text)
        bytes.push_back(static_cast<char>(c.GetValue()));
    return bytes;
}

wxString HeaderText(const std::string& bytes, size_t position, size_t length)
{
    wxString text;
    // The cast through unsigned char keeps bytes from 0x80 up positive: 0xE9 becomes U+00E9 and
    // not a huge value from a sign-extended char. Bytes that end early give a shorter text.
    for (size_t i = position; i < position + length && i < bytes.size(); ++i)
        text += wxUniChar(static_cast<unsigned>(static_cast<unsigned char>(bytes[i]))); // ISO 8859-1
    return text;
}

void Scramble(char* data, size_t size, uint8_t key)
{
    // Exclusive or undoes itself, so the same call serves reading and writing: with key 0x6B, 0x50
    // becomes 0x3B, and 0x3B becomes 0x50 again. Key 0 leaves the data as it is.
    for (size_t i = 0; i < size; ++i)
        data[i] = static_cast<char>(data[i] ^ key);
}

// The archive of one entry: FF FE and the text as UTF-16LE, deflated; the
// entry name is also the archive comment.
bool BuildArchive(const wxString& entryName, const wxString& text, std::string& archive)
{
    std::string data("\xFF\xFE", 2);
    kq::AppendUtf16LE(data, text);
    wxLogNull quiet;
    wxMemoryOutputStream memory;
    {
        wxZipOutputStream zip(memory, -1, wxConvUTF8);
        zip.SetComment(entryName);
        // The entry is deflated, as in the files of other installations. The
        // stream holds back a short entry until it is closed and then stores it
        // when deflating does not shrink it, whatever method the entry names;
        // a flush right away opens the deflater before any data is held back.
        auto* entry = new wxZipEntry(entryName, wxDateTime::Now());
        entry->SetMethod(wxZIP_METHOD_DEFLATE);
        // The stream takes over the entry, so it is not deleted here.
        if (!zip.PutNextEntry(entry))
            return false;
        zip.Sync();
        zip.Write(data.data(), data.size());
        // Close() writes the archive's directory and comment. It has to succeed before the memory
        // stream is copied, or the archive would lack its end.
        if (zip.LastWrite() != data.size() || !zip.Close())
            return false;
    }
    archive.resize(static_cast<size_t>(memory.GetLength()));
    return memory.CopyTo(&archive[0], archive.size()) == archive.size();
}

// The data of the archive's first entry. An entry of unknown size is read to
// its end, within the same limit.
EncodedFileResult ReadFirstEntry(const char* archive, size_t size, std::string& data)
{
    wxLogNull quiet;
    wxMemoryInputStream memory(archive, size);
    // The entry's name is not looked at, so any 8-bit reading of it serves.
    wxZipInputStream zip(memory, wxConvISO8859_1);
    const std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry());
    if (!entry)
        return Result(EncodedFileNoEntry);
    // A negative size means that the entry's header does not give one. The limit is then
    // MaxEntrySize, and reading goes on until the stream has no more data.
    const wxFileOffset declared = entry->GetSize();
    if (declared > static_cast<wxFileOffset>(kqxEncodedFile::MaxEntrySize))
        return Result(EncodedFileEntryTooLarge);
    const size_t limit = declared >= 0 ? static_cast<size_t>(declared) : kqxEncodedFile::MaxEntrySize;
    data.clear();
    if (declared >= 0)
        data.reserve(limit);
    char chunk[65536];
    while (data.size() < limit)
    {
        // Asking for no more than what is left keeps data within the limit: a declared size of
        // 100000 is read as up to 65536 bytes and then the remainder.
        const size_t got = zip.Read(chunk, std::min(sizeof chunk, limit - data.size())).LastRead();
        if (got == 0)
            break;
        data.append(chunk, got);
    }
    // With no declared size, reaching the limit is refused even if the entry ends exactly there,
    // because the loop stopped without seeing an end.
    if (declared < 0 && data.size() == limit)
        return Result(EncodedFileEntryTooLarge);
    // Past the end the stream must report a clean end: a checksum that does
    // not match, or more data than declared, means a damaged entry.
    const bool clean = zip.Read(chunk, 1).LastRead() == 0 && zip.GetLastError() == wxSTREAM_EOF;
    if ((declared >= 0 && data.size() != limit) || !clean)
        return Result(EncodedFileEntryShort);
    return Result(EncodedFileOk);
}

// FF FE is skipped; the text ends at the end of the data or at its first character 0.
void EntryText(const std::string& data, std::wstring& text)
{
    // Goes through the data two bytes at a time and stops at a pair of zeros: FF FE 41 00 00 00 42
    // 00 gives start 2, end 4 and the text "A". A single byte left over at the end is ignored.
    const size_t start = StartsWithUtf16Mark(data.data(), data.size()) ? 2 : 0;
    size_t end = start;
    while (end + 1 < data.size() && (data[end] != 0 || data[end + 1] != 0))
        end += 2;
    text.clear();
    kq::AppendUtf16LEBytes(text, data.data() + start, end - start);
}
}

kqxEncodedFile::kqxEncodedFile() : m_magic(LibraryMagic), m_key(DefaultKey)
{
}

wxString kqxEncodedFile::GetEntryName() const
{
    // The default is put in here and not stored, so setting an empty name brings it back.
    return m_entryName.empty() ? wxString(DefaultEntryName) : m_entryName;
}

wxString kqxEncodedFile::GetRootName() const
{
    return m_rootName.empty() ? wxString(DefaultRootName) : m_rootName;
}

wxString kqxEncodedFile::GetFamily() const
{
    return m_family.empty() ? wxString(DefaultFamily) : m_family;
}

wxString kqxEncodedFile::GetAttributeName(const wxString& def) const
{
    return m_attributeName.empty() ? def : m_attributeName;
}

EncodedFileResult kqxEncodedFile::ReadText(const wxString& path, const kqxEncodedFile& description, wxString& text)
{
    std::wstring wide;
    const EncodedFileResult read = ReadText(path, description, wide);
    // The wide overload clears its text first and fills it only on success, so after a failure the
    // caller's text is empty.
    text.assign(wide.data(), wide.size());
    return read;
}

EncodedFileResult kqxEncodedFile::ReadText(const wxString& path, const kqxEncodedFile& description,
                                           std::wstring& text)
{
    text.clear();
    const size_t magicLength = description.m_magic.length();
    const size_t headerLength = magicLength + description.m_tag.length();
    std::string bytes;
    const EncodedFileResult read = ReadFileStart(path, headerLength, FourGiB, bytes);
    if (EncodedFileResultCode(read) != EncodedFileOk)
        return read;
    // An empty magic in the description switches this check off; the tag is then expected at the
    // very start of the file. An empty tag likewise matches everything.
    if (!description.m_magic.empty() && HeaderText(bytes, 0, magicLength) != description.m_magic)
        return MagicResult(HeaderText(bytes, 0, magicLength), description.m_magic);
    if (!description.m_tag.empty() && HeaderText(bytes, magicLength, description.m_tag.length()) != description.m_tag)
        return Result(EncodedFileBadTag);
    // The header is stored plain, so unscrambling starts behind it. It works in place, which saves
    // a second copy of the archive.
    Scramble(&bytes[0] + headerLength, bytes.size() - headerLength, description.m_key);
    std::string data;
    const EncodedFileResult entry = ReadFirstEntry(bytes.data() + headerLength, bytes.size() - headerLength, data);
    if (EncodedFileResultCode(entry) != EncodedFileOk)
        return entry;
    // Swapping with an empty string gives the archive's memory back before the text is decoded;
    // clear() could keep it allocated.
    std::string().swap(bytes);
    EntryText(data, text);
    return Result(EncodedFileOk);
}

EncodedFileResult kqxEncodedFile::ReadText(const wxFileName& path, const kqxEncodedFile& description, wxString& text)
{
    return ReadText(path.GetFullPath(), description, text);
}

EncodedFileResult kqxEncodedFile::WriteText(const wxString& path, const kqxEncodedFile& description,
                                            const wxString& text)
{
    std::string archive;
    // The archive is complete in memory before the writer is created, so a failure here leaves the
    // disk untouched.
    if (!BuildArchive(description.GetEntryName(), text, archive))
        return Result(EncodedFileWriteFailed);
    Scramble(&archive[0], archive.size(), description.m_key);
    const std::string header = HeaderBytes(description.m_magic) + HeaderBytes(description.m_tag);

    kq::SafeFileWriter writer;
    // Cleared so that a failure that sets no errno is not reported with one left over from an
    // earlier call. The same holds before Commit().
    errno = 0;
    if (!writer.Create(path))
        return Result(EncodedFileCannotCreate, errno);
    const std::string* parts[] = {&header, &archive};
    for (const std::string* part : parts)
    {
        if (const int error = WriteAll(writer.File(), *part))
        {
            // The error is already saved in a variable, so whatever Discard() does to errno does
            // not matter.
            writer.Discard();
            return Result(EncodedFileWriteFailed, error);
        }
    }
    errno = 0;
    if (!writer.Commit())
        return Result(EncodedFileWriteFailed, errno);
    return Result(EncodedFileOk);
}

EncodedFileResult kqxEncodedFile::WriteText(const wxFileName& path, const kqxEncodedFile& description,
                                            const wxString& text)
{
    return WriteText(path.GetFullPath(), description, text);
}

EncodedFileResult kqxEncodedFile::DetectTag(const wxString& path, const wxArrayString& tags, int& index)
{
    index = -1;
    if (tags.empty())
        return Result(EncodedFileOk);
    if (const uint32_t state = PathState(path))
        return Result(state);
    // One read has to cover the longest tag, as each tag is compared with the same bytes.
    size_t tagLength = 0;
    for (const wxString& tag : tags)
        tagLength = std::max(tagLength, tag.length());
    if (tagLength == 0)
        return Result(EncodedFileOk);
    const wxString magic = LibraryMagic;
    std::string bytes;
    // The minimum is 0 because a file may carry a short tag and little else. One too short for the
    // magic itself then gives 8 below, not 7.
    const EncodedFileResult read = ReadFileStart(path, 0, magic.length() + tagLength, bytes);
    if (EncodedFileResultCode(read) != EncodedFileOk)
        return read;
    if (bytes.size() < magic.length())
        return Result(EncodedFileBadMagic);
    if (HeaderText(bytes, 0, magic.length()) != magic)
        return MagicResult(HeaderText(bytes, 0, magic.length()), magic);
    const wxString carried = HeaderText(bytes, magic.length(), tagLength);
    // The first match wins, so a tag that begins with another must come before it in the list:
    // with "AB" ahead of "ABC", a file tagged "ABC" gives index 0. An empty tag matches any file
    // that has the magic.
    for (size_t i = 0; i < tags.size(); ++i)
        if (carried.StartsWith(tags[i]))
        {
            index = static_cast<int>(i);
            break;
        }
    return Result(EncodedFileOk);
}

wxString kqxEncodedFile::GetErrorText(const wxString& fileName, EncodedFileResult result)
{
    return kqx::StdText::WithSystemError(GetCodeText(EncodedFileResultCode(result), fileName),
                                         static_cast<int>(EncodedFileResultDetail(result)));
}

wxString kqxEncodedFile::GetCodeText(uint32_t code, const wxString& fileName)
{
    using namespace kqx::StdText;
    // The position in this table is the result code, so the order must follow EncodedFileCode.
    // Code 0 is answered before the lookup, which keeps the null pointer from being used.
    const kqx::ResText* texts[] = {nullptr,          &ErrorFileCreate, &ErrorFileWrite,  &ErrorFileOpen,
                                   &ErrorFileRead,   &ErrorFileNotFound, &ErrorFileNotAFile, &ErrorFileSize,
                                   &ErrorFileType,   &ErrorFileHeader2, &ErrorZipEntry,   &ErrorZipSize,
                                   &ErrorSetBufSize};
    if (code == EncodedFileOk)
        return wxString();
    if (code == EncodedFileNewerVersion)
        return ErrorNewerVersion.Format1(fileName);
    // The table ends at code 12, so EncodedFileXmlError (13) gets the unknown-error text, as do
    // codes above 14. Code 14 was handled above.
    if (code >= sizeof texts / sizeof texts[0])
        return ErrorUnknown.GetText();
    return texts[code]->Format1(fileName);
}

EncodedFileResult kqxEncodedFile::ReadHead(const wxString& path, size_t magicLength, wxString& magic,
                                           size_t tagLength, wxString& tag)
{
    magic.clear();
    tag.clear();
    // With nothing to read, the path is not looked at: even a missing file gives 0.
    if (magicLength == 0 && tagLength == 0)
        return Result(EncodedFileOk);
    std::string bytes;
    // Minimum and count are equal, so on success both texts have their full length. A file that is
    // too short gives 7 and leaves both empty.
    const EncodedFileResult read = ReadFileStart(path, magicLength + tagLength, magicLength + tagLength, bytes);
    if (EncodedFileResultCode(read) != EncodedFileOk)
        return read;
    magic = HeaderText(bytes, 0, magicLength);
    tag = HeaderText(bytes, magicLength, tagLength);
    return Result(EncodedFileOk);
}

EncodedFileResult kqxEncodedFile::ReadHead(const wxFileName& path, size_t magicLength, wxString& magic,
                                           size_t tagLength, wxString& tag)
{
    return ReadHead(path.GetFullPath(), magicLength, magic, tagLength, tag);
}

EncodedFileResult kqxEncodedFile::ReadMagic(const wxString& path, size_t magicLength, wxString& magic)
{
    wxString tag;
    return ReadHead(path, magicLength, magic, 0, tag);
}

EncodedFileResult kqxEncodedFile::ReadMagic(const wxFileName& path, size_t magicLength, wxString& magic)
{
    return ReadMagic(path.GetFullPath(), magicLength, magic);
}

EncodedFileResult kqxEncodedFile::ReadTag(const wxString& path, const wxString& expectedMagic, size_t tagLength,
                                          wxString& tag)
{
    wxString magic;
    const EncodedFileResult read = ReadHead(path, expectedMagic.length(), magic, tagLength, tag);
    // The tag is already filled in when the magic turns out to differ, so callers must go by the
    // result and not by whether the tag is empty. An empty expected magic reads the tag from the
    // start of the file.
    if (EncodedFileResultCode(read) == EncodedFileOk && !expectedMagic.empty() && magic != expectedMagic)
        return MagicResult(magic, expectedMagic);
    return read;
}

EncodedFileResult kqxEncodedFile::ReadTag(const wxFileName& path, const wxString& expectedMagic, size_t tagLength,
                                          wxString& tag)
{
    return ReadTag(path.GetFullPath(), expectedMagic, tagLength, tag);
}
