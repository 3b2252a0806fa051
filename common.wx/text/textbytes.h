// Text at the byte level, shared by the CSV and XML files and the document
// container: byte-order marks, UTF-16LE, Windows-1252 and whole-file reads.
#pragma once
#include <wx/string.h>
#include <cstddef>
#include <string>

class wxFile;

// Writes FF FE, EF BB BF, CR LF as UTF-16LE, or a text as UTF-16LE without a
// terminator; each is true when every byte was written (an empty text: true).
bool WriteUtf16Mark(wxFile& file);
bool WriteUtf8Mark(wxFile& file);
bool WriteUtf16LineEnd(wxFile& file);
bool WriteUtf16Text(wxFile& file, const wxString& text);
// A buffer of at least 2 (3) bytes that starts with FF FE (EF BB BF).
bool StartsWithUtf16Mark(const void* data, size_t size);
bool StartsWithUtf8Mark(const void* data, size_t size);

namespace kq
{
// Appends a text as UTF-16LE code units; characters beyond U+FFFF become pairs.
void AppendUtf16LE(std::string& bytes, const wxString& text);
void AppendUtf16LE(std::string& bytes, const wchar_t* text, size_t length);
// The UTF-16 code units of UTF-16LE bytes; an odd last byte is dropped.
std::u16string ToUtf16Units(const char* data, size_t size);
// Appends UTF-16 code units as text: surrogate pairs are joined, lone
// surrogates kept as they are.
void AppendUtf16Units(std::wstring& text, const char16_t* units, size_t count);
// The same for UTF-16LE bytes, without a copy of the units; an odd last byte is dropped.
void AppendUtf16LEBytes(std::wstring& text, const char* data, size_t size);
// The character of a Windows-1252 byte; the five unassigned bytes keep their code.
wchar_t Windows1252Char(unsigned char byte);
// The Windows-1252 byte of a character; false when the code page has none.
bool ToWindows1252Byte(wchar_t c, unsigned char& byte);
// The index of the first character without a Windows-1252 byte; npos when
// every character has one.
size_t FindNonWindows1252(const wxString& text);
// Without a byte-order mark: more than half of the bytes at odd positions are
// zero and hardly any at even positions, as in UTF-16LE text of Latin letters.
bool LooksLikeUtf16LE(const char* data, size_t size);

enum class TextEncoding
{
    Utf8,
    Utf16LE,
    Utf16BE,
    Utf32LE,
    Utf32BE,
    EightBit // no mark, not UTF-16: Windows-1252 or UTF-8 (see EightBit)
};

struct DetectedEncoding
{
    TextEncoding encoding;
    size_t markLength; // bytes of the byte-order mark to skip
};

// The encoding of a text file's bytes: its byte-order mark, else
// LooksLikeUtf16LE, else 8-bit.
DetectedEncoding DetectEncoding(const char* data, size_t size);

// How a text without byte-order mark that is not UTF-16 is read.
enum class EightBit
{
    Windows1252,        // the system code page
    Utf8ElseWindows1252 // UTF-8 when the bytes are valid UTF-8
};

// Decodes the bytes of a text file in the encoding DetectEncoding finds (the
// mark dropped), 8-bit text as eightBit says. False when the bytes do not
// follow the encoding their mark names.
// The text is a plain wide string: files can be large, and the readers need
// no more.
bool DecodeText(const char* data, size_t size, EightBit eightBit, std::wstring& text);

// Reads a whole file; false when it cannot be opened or read.
bool ReadFileBytes(const wxString& path, std::string& bytes);
}
