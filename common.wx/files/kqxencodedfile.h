// The container of the program's own documents: a plain header (the magic
// "kqXDPV1" and a tag that names the kind of document), then a ZIP archive with
// one entry that holds the text as UTF-16LE, every byte of the archive combined
// with a one-byte key by exclusive or. A kqxEncodedFile describes one kind of
// document; its static operations read and write such files.
//
// Nothing is shown and nothing thrown: every operation returns a result whose
// low 32 bits are the code and whose high 32 bits are the detail (the errno
// value for the codes that come with one). GetErrorText turns it into a message.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <string>

class wxFileName;

using EncodedFileResult = uint64_t;

enum EncodedFileCode : uint32_t
{
    EncodedFileOk = 0,
    EncodedFileCannotCreate = 1,   // detail: errno
    EncodedFileWriteFailed = 2,    // detail: errno
    EncodedFileCannotOpen = 3,     // detail: errno
    EncodedFileReadFailed = 4,     // not raised by the container itself
    EncodedFileNotFound = 5,
    EncodedFileNotAFile = 6,       // a directory
    EncodedFileBadSize = 7,        // shorter than the header, 4 GiB or more, or read short (detail: errno)
    EncodedFileBadMagic = 8,
    EncodedFileBadTag = 9,
    EncodedFileNoEntry = 10,       // no archive entry: also what a wrong key gives
    EncodedFileEntryShort = 11,    // the entry's data ends early or does not match its checksum
    EncodedFileEntryTooLarge = 12, // the entry declares more than MaxEntrySize bytes
    EncodedFileXmlError = 13,      // kqxEncodedXMLFile only; detail: the parser's code
    EncodedFileNewerVersion = 14   // the magic of a later version of the container
};

inline EncodedFileResult MakeEncodedFileResult(uint32_t code, uint32_t detail = 0)
{
    return static_cast<EncodedFileResult>(detail) << 32 | code;
}
inline uint32_t EncodedFileResultCode(EncodedFileResult result)
{
    return static_cast<uint32_t>(result);
}
inline uint32_t EncodedFileResultDetail(EncodedFileResult result)
{
    return static_cast<uint32_t>(result >> 32);
}

class kqxEncodedFile
{
public:
    static constexpr const char* LibraryMagic = "kqXDPV1";
    static constexpr uint8_t DefaultKey = 0x6B;
    // The largest entry a reader accepts; a larger declared size is refused
    // before anything is allocated.
    static constexpr uint64_t MaxEntrySize = uint64_t(256) << 20;

    // No tag, the library's magic and key, entry "file.xml", root "Device" of
    // family "Unknown".
    kqxEncodedFile();

    const wxString& GetTag() const { return m_tag; }
    void SetTag(const wxString& tag) { m_tag = tag; }
    const wxString& GetMagic() const { return m_magic; }
    void SetMagic(const wxString& magic) { m_magic = magic; }
    // The getters below give their default for an empty text.
    wxString GetEntryName() const;
    void SetEntryName(const wxString& name) { m_entryName = name; }
    wxString GetRootName() const;
    void SetRootName(const wxString& name) { m_rootName = name; }
    wxString GetFamily() const;
    void SetFamily(const wxString& family) { m_family = family; }
    wxString GetAttributeName(const wxString& def) const;
    void SetAttributeName(const wxString& name) { m_attributeName = name; }
    uint8_t GetKey() const { return m_key; }
    void SetKey(uint8_t key) { m_key = key; }

    // Reads the text of a file of the described kind: magic and tag must match,
    // the archive's first entry (whatever its name) is the text, read up to its
    // end or its first character 0.
    static EncodedFileResult ReadText(const wxString& path, const kqxEncodedFile& description, wxString& text);
    static EncodedFileResult ReadText(const wxFileName& path, const kqxEncodedFile& description, wxString& text);
    // The same into a wide string: a reader that parses the text at once
    // keeps no second copy of a large file's text.
    static EncodedFileResult ReadText(const wxString& path, const kqxEncodedFile& description, std::wstring& text);
    // Writes the text as a file of the described kind. The file is replaced
    // only once it was written completely: a failed write keeps the previous one.
    static EncodedFileResult WriteText(const wxString& path, const kqxEncodedFile& description, const wxString& text);
    static EncodedFileResult WriteText(const wxFileName& path, const kqxEncodedFile& description,
                                       const wxString& text);
    // Which of the tags the file carries after the library's magic: index of the
    // first one it begins with, -1 when none (the result is still 0). 8 for a
    // file without the magic.
    static EncodedFileResult DetectTag(const wxString& path, const wxArrayString& tags, int& index);

    // The message of a result: the code's text with the file name, and for a
    // detail a line "System error #XXXXXXXXH - '<the system's text>'.".
    static wxString GetErrorText(const wxString& fileName, EncodedFileResult result);
    // The code's text alone; empty for 0.
    static wxString GetCodeText(uint32_t code, const wxString& fileName);

    // The header texts as they are in the file (one byte per character), not compared.
    static EncodedFileResult ReadHead(const wxString& path, size_t magicLength, wxString& magic, size_t tagLength,
                                      wxString& tag);
    static EncodedFileResult ReadHead(const wxFileName& path, size_t magicLength, wxString& magic,
                                      size_t tagLength, wxString& tag);
    static EncodedFileResult ReadMagic(const wxString& path, size_t magicLength, wxString& magic);
    static EncodedFileResult ReadMagic(const wxFileName& path, size_t magicLength, wxString& magic);
    // 8 when a magic is expected and the file's differs.
    static EncodedFileResult ReadTag(const wxString& path, const wxString& expectedMagic, size_t tagLength,
                                     wxString& tag);
    static EncodedFileResult ReadTag(const wxFileName& path, const wxString& expectedMagic, size_t tagLength,
                                     wxString& tag);

private:
    wxString m_tag;
    wxString m_magic;
    wxString m_entryName;
    wxString m_rootName;
    wxString m_family;
    wxString m_attributeName;
    uint8_t m_key;
};
