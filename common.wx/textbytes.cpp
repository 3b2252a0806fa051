/*
 * Converts between wxString and encoded bytes, and reads or writes those bytes in files. The
 * writers pass through one helper that turns short or failed writes into false. For decoding,
 * DecodeText picks the encoding from a mark, then from the pattern of zero bytes, then from the
 * caller's choice, and hands the bytes to a converter. UTF-16LE and Windows-1252 are converted by
 * hand here, so malformed UTF-16 does not make the decoding fail.
 */
#include "common.wx/textbytes.h"

#include <wx/file.h>
#include <wx/log.h>
#include <wx/strconv.h>

#include <cstdio>
#include <cstring>

namespace
{
const char Utf16Mark[] = {'\xFF', '\xFE'};
const char Utf8Mark[] = {'\xEF', '\xBB', '\xBF'};

bool StartsWith(const void* data, size_t size, const char* prefix, size_t length)
{
    // The size is tested before the comparison, so a buffer shorter than the prefix is never read
    // past its end.
    return data && size >= length && std::memcmp(data, prefix, length) == 0;
}

bool WriteBytes(wxFile& file, const void* data, size_t size)
{
    // A failed write is reported by the result; the toolkit must not show a box.
    wxLogNull quiet;
    return file.IsOpened() && file.Write(data, size) == size;
}

bool DecodeWith(const wxMBConv& conv, const char* data, size_t size, wxString& text)
{
    text = wxString(data, conv, size);
    // A failed conversion leaves the string empty, so an empty result from a non-empty input means
    // failure. No input at all, as in a file holding just its mark, is a success.
    return size == 0 || !text.empty();
}
}

bool WriteUtf16Mark(wxFile& file)
{
    return WriteBytes(file, Utf16Mark, sizeof Utf16Mark);
}

bool WriteUtf8Mark(wxFile& file)
{
    return WriteBytes(file, Utf8Mark, sizeof Utf8Mark);
}

bool WriteUtf16LineEnd(wxFile& file)
{
    // The length is given explicitly because the literal contains zero bytes.
    return WriteBytes(file, "\r\0\n\0", 4);
}

bool WriteUtf16Text(wxFile& file, const wxString& text)
{
    if (text.empty())
        return true;
    std::string bytes;
    kq::AppendUtf16LE(bytes, text);
    return WriteBytes(file, bytes.data(), bytes.size());
}

bool StartsWithUtf16Mark(const void* data, size_t size)
{
    return StartsWith(data, size, Utf16Mark, sizeof Utf16Mark);
}

bool StartsWithUtf8Mark(const void* data, size_t size)
{
    return StartsWith(data, size, Utf8Mark, sizeof Utf8Mark);
}

namespace kq
{
void AppendUtf16LE(std::string& bytes, const wxString& text)
{
    bytes.reserve(bytes.size() + 2 * text.length());
    const auto put = [&bytes](unsigned unit) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>((unit >> 8) & 0xFF));
    };
    for (const wxUniChar c : text)
    {
        const unsigned code = c.GetValue();
        if (code > 0xFFFF && code <= 0x10FFFF)
        {
            // U+1F600 less 0x10000 is 0xF600: its upper bits 0x3D give D83D, its lower ten bits
            // 0x200 give DE00, stored as 3D D8 00 DE.
            put(0xD800 + ((code - 0x10000) >> 10));
            put(0xDC00 + ((code - 0x10000) & 0x3FF));
        }
        else
            put(code);
    }
}

wxString FromUtf16LE(const char* data, size_t size)
{
    // Unsigned bytes are needed: a signed char from 0x80 up would spread its sign into the
    // combined unit.
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    const size_t units = size / 2;
    std::wstring text;
    text.reserve(units);
    for (size_t i = 0; i < units; ++i)
    {
        const wchar_t unit = bytes[2 * i] | (bytes[2 * i + 1] << 8);
        // The bound on i keeps the look-ahead inside the buffer; a high surrogate in the last unit
        // is kept as it stands.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units)
        {
            const wchar_t low = bytes[2 * i + 2] | (bytes[2 * i + 3] << 8);
            if (low >= 0xDC00 && low < 0xE000)
            {
                // Undoes the split of AppendUtf16LE: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
                // 0x1F600. This needs a wchar_t wider than 16 bits.
                text.push_back(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        text.push_back(unit);
    }
    return wxString(text);
}

wxString FromWindows1252(const char* data, size_t size)
{
    static const wchar_t High[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    std::wstring text(size, L'\0');
    for (size_t i = 0; i < size; ++i)
    {
        const unsigned char byte = data[i];
        // Only 0x80 to 0x9F go through the table; any other byte is its own code point.
        text[i] = byte >= 0x80 && byte < 0xA0 ? High[byte - 0x80] : byte;
    }
    return wxString(text);
}

bool LooksLikeUtf16LE(const char* data, size_t size)
{
    // A sample at the start is enough: markup and the usual texts are mostly Latin.
    const size_t pairs = std::min<size_t>(size, 8192) / 2;
    size_t oddZeros = 0;
    size_t evenZeros = 0;
    for (size_t i = 0; i < pairs; ++i)
    {
        evenZeros += data[2 * i] == 0;
        oddZeros += data[2 * i + 1] == 0;
    }
    // With a full sample of 4096 pairs, at least 2049 odd bytes must be zero and at most 511 even
    // ones. Fewer than two bytes never qualify.
    return pairs > 0 && oddZeros * 2 > pairs && evenZeros * 8 < pairs;
}

bool DecodeText(const char* data, size_t size, EightBit eightBit, wxString& text)
{
    // The UTF-32LE mark begins with the UTF-16LE one, so it must be tested before it.
    if (StartsWith(data, size, "\xFF\xFE\0\0", 4))
        return DecodeWith(wxMBConvUTF32LE(), data + 4, size - 4, text);
    if (StartsWith(data, size, "\0\0\xFE\xFF", 4))
        return DecodeWith(wxMBConvUTF32BE(), data + 4, size - 4, text);
    if (StartsWithUtf8Mark(data, size))
        return DecodeWith(wxMBConvStrictUTF8(), data + 3, size - 3, text);
    if (StartsWithUtf16Mark(data, size))
    {
        text = FromUtf16LE(data + 2, size - 2);
        return true;
    }
    if (StartsWith(data, size, "\xFE\xFF", 2))
        return DecodeWith(wxMBConvUTF16BE(), data + 2, size - 2, text);
    // A failed UTF-8 attempt may have changed the text, but Windows-1252 then overwrites it. That
    // fallback accepts every byte, so input without a mark cannot fail.
    if (LooksLikeUtf16LE(data, size))
        text = FromUtf16LE(data, size);
    else if (eightBit != EightBit::Utf8ElseWindows1252 || !DecodeWith(wxMBConvStrictUTF8(), data, size, text))
        text = FromWindows1252(data, size);
    return true;
}

bool ReadFileBytes(const wxString& path, std::string& bytes)
{
    bytes.clear();
    std::FILE* file = std::fopen(path.fn_str(), "rb");
    if (!file)
        return false;
    char chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.append(chunk, got);
    // fread returns 0 both at the end and on an error; only the stream's error flag tells them
    // apart, and it must be read before the close. Bytes read before an error stay in the result.
    const bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}
}
