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
// UTF-16LE to text: surrogate pairs are joined, lone surrogates kept; an odd
// last byte is dropped.
wxString FromUtf16LE(const char* data, size_t size);
// Windows-1252 to text; the five unassigned bytes map to the same code points.
wxString FromWindows1252(const char* data, size_t size);
// Without a byte-order mark: more than half of the bytes at odd positions are
// zero and hardly any at even positions, as in UTF-16LE text of Latin letters.
bool LooksLikeUtf16LE(const char* data, size_t size);

// How a text without byte-order mark that is not UTF-16 is read.
enum class EightBit
{
    Windows1252,        // the system code page
    Utf8ElseWindows1252 // UTF-8 when the bytes are valid UTF-8
};

// Decodes the bytes of a text file. A byte-order mark decides first (UTF-8,
// UTF-16LE/BE, UTF-32LE/BE, the mark itself dropped), then LooksLikeUtf16LE,
// then eightBit. False when the bytes do not follow the encoding their mark
// names.
bool DecodeText(const char* data, size_t size, EightBit eightBit, wxString& text);

// Reads a whole file; false when it cannot be opened or read.
bool ReadFileBytes(const wxString& path, std::string& bytes);
}
