/*
 * Moves text between files and wide strings. On the way in, a file is loaded whole, its encoding
 * is found from its mark or the pattern of zero bytes, and the bytes after the mark go to a
 * toolkit converter, the UTF-16LE loop or the Windows-1252 table. On the way out, text becomes
 * UTF-16LE bytes in memory and is then written at the file's current position, so a mark has to be
 * written before the text. Nothing is remembered between calls; results go into strings the caller
 * owns.
 */
#include "common.wx/text/textbytes.h"

#include <wx/file.h>
#include <wx/log.h>
#include <wx/strconv.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace
{
// Neither array has a terminating zero, so sizeof gives the length of the mark itself.
const char Utf16Mark[] = {'\xFF', '\xFE'};
const char Utf8Mark[] = {'\xEF', '\xBB', '\xBF'};

// The size is compared before memcmp runs, so a short buffer is not read past its end. The length
// is passed in because some prefixes contain zero bytes, where strlen would stop.
bool StartsWithBytes(const void* data, size_t size, const char* prefix, size_t length)
{
    return data && size >= length && std::memcmp(data, prefix, length) == 0;
}

bool WriteBytes(wxFile& file, const void* data, size_t size)
{
    // A failed write is reported by the result; the toolkit must not show a box.
    wxLogNull quiet;
    if (!file.IsOpened())
        return false;
    // A write cut short (the disk filled up) goes on with the rest: the next
    // write fails with the system's reason, which the caller may read.
    const char* bytes = static_cast<const char*>(data);
    for (size_t done = 0; done < size;)
    {
        const size_t written = file.Write(bytes + done, size - done);
        if (written == 0)
            return false;
        done += written;
    }
    return true;
}

bool DecodeWith(const wxMBConv& conv, const char* data, size_t size, std::wstring& text)
{
    // The first pass only measures: without a target, ToWChar returns the number of characters, or
    // wxCONV_FAILED for bytes that do not fit the encoding, and text then stays as it was. The
    // second pass fills the string.
    const size_t length = conv.ToWChar(nullptr, 0, data, size);
    if (length == wxCONV_FAILED)
        return false;
    text.resize(length);
    return length == 0 || conv.ToWChar(&text[0], length, data, size) == length;
}

std::wstring FromWindows1252(const char* data, size_t size)
{
    std::wstring text(size, L'\0');
    for (size_t i = 0; i < size; ++i)
        text[i] = kq::Windows1252Char(static_cast<unsigned char>(data[i]));
    return text;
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
    // The length is given by hand because the literal holds zero bytes: 0D 00 0A 00.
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
    return StartsWithBytes(data, size, Utf16Mark, sizeof Utf16Mark);
}

bool StartsWithUtf8Mark(const void* data, size_t size)
{
    return StartsWithBytes(data, size, Utf8Mark, sizeof Utf8Mark);
}

namespace kq
{
void AppendUtf16LE(std::string& bytes, const wxString& text)
{
    AppendUtf16LE(bytes, text.wc_str(), text.length());
}

void AppendUtf16LE(std::string& bytes, const wchar_t* text, size_t length)
{
    // Sized once and filled by index: files of many megabytes pass through here.
    size_t at = bytes.size();
    // A character beyond U+FFFF takes two units. The test has to match the one in the writing loop
    // below, or that loop would overrun the room made here or leave part of it unfilled.
    size_t units = length;
    for (size_t i = 0; i < length; ++i)
        units += static_cast<uint32_t>(text[i]) > 0xFFFF && static_cast<uint32_t>(text[i]) <= 0x10FFFF;
    bytes.resize(at + 2 * units);
    char* out = &bytes[0];
    const auto put = [out, &at](unsigned unit) {
        out[at++] = static_cast<char>(unit & 0xFF);
        out[at++] = static_cast<char>((unit >> 8) & 0xFF);
    };
    for (size_t i = 0; i < length; ++i)
    {
        const auto code = static_cast<uint32_t>(text[i]);
        if (code > 0xFFFF && code <= 0x10FFFF)
        {
            // For U+1F600 the remainder is 0xF600: its upper ten bits, 0x3D, give D83D and its
            // lower ten, 0x200, give DE00, stored as 3D D8 00 DE.
            put(0xD800 + ((code - 0x10000) >> 10));
            put(0xDC00 + ((code - 0x10000) & 0x3FF));
        }
        else
            put(code);
    }
}

std::u16string ToUtf16Units(const char* data, size_t size)
{
    // Unsigned, since a negative char would be sign-extended and spoil the upper byte of the unit.
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    std::u16string units(size / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    return units;
}

namespace
{
// Surrogate pairs are joined, lone surrogates kept; unitAt(i) gives unit i.
// The characters go through a pointer into room made once: appending them one
// by one was most of the time a large file's text took to decode.
template <class UnitAt>
void AppendUnits(std::wstring& text, size_t count, UnitAt unitAt)
{
    // Text already in the string stays. A unit yields at most one character, so count is room
    // enough; the pointers are taken after the resize because it may move the buffer.
    const size_t start = text.size();
    text.resize(start + count);
    wchar_t* const first = &text[0];
    wchar_t* out = first + start;
    for (size_t i = 0; i < count; ++i)
    {
        const char16_t unit = unitAt(i);
        // Past the last unit a 0 is used, which is no low surrogate, so a high surrogate at the
        // end is kept by itself.
        const char16_t next = i + 1 < count ? unitAt(i + 1) : 0;
        // D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and the second
        // unit is then skipped.
        if (unit >= 0xD800 && unit < 0xDC00 && next >= 0xDC00 && next < 0xE000)
        {
            *out++ = static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
            ++i;
        }
        else
            *out++ = unit;
    }
    // Each joined pair left one character of room unused, which is cut off here.
    text.resize(static_cast<size_t>(out - first));
}
}

void AppendUtf16Units(std::wstring& text, const char16_t* units, size_t count)
{
    AppendUnits(text, count, [units](size_t i) { return units[i]; });
}

void AppendUtf16LEBytes(std::wstring& text, const char* data, size_t size)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    AppendUnits(text, size / 2,
                [bytes](size_t i) { return static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8); });
}

wchar_t Windows1252Char(unsigned char byte)
{
    // Covers 0x80 to 0x9F, where Windows-1252 differs from Latin-1; any other byte is its own
    // character code.
    static const wchar_t High[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    return byte >= 0x80 && byte < 0xA0 ? High[byte - 0x80] : byte;
}

bool ToWindows1252Byte(wchar_t c, unsigned char& byte)
{
    const auto code = static_cast<uint32_t>(c);
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
    {
        byte = static_cast<unsigned char>(code);
        return true;
    }
    // Codes 0x80 to 0x9F are searched for as well, not copied: U+0081 is in the table, U+0080 is
    // not and gives false. On failure byte keeps its old value.
    for (unsigned high = 0x80; high < 0xA0; ++high)
    {
        if (static_cast<uint32_t>(Windows1252Char(static_cast<unsigned char>(high))) == code)
        {
            byte = static_cast<unsigned char>(high);
            return true;
        }
    }
    return false;
}

size_t FindNonWindows1252(const wxString& text)
{
    unsigned char byte = 0;
    for (size_t i = 0; i < text.length(); ++i)
        if (!ToWindows1252Byte(static_cast<wchar_t>(text[i].GetValue()), byte))
            return i;
    return wxString::npos;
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
    // For 41 00 42 00 there are two pairs, two odd zeros and no even one: 4 > 2 and 0 < 2, so
    // true. A full sample of 4096 pairs needs more than 2048 odd zeros and fewer than 512 even
    // ones.
    return pairs > 0 && oddZeros * 2 > pairs && evenZeros * 8 < pairs;
}

DetectedEncoding DetectEncoding(const char* data, size_t size)
{
    // Has to come before the UTF-16LE test, because FF FE 00 00 also starts with FF FE.
    if (StartsWithBytes(data, size, "\xFF\xFE\0\0", 4))
        return {TextEncoding::Utf32LE, 4};
    if (StartsWithBytes(data, size, "\0\0\xFE\xFF", 4))
        return {TextEncoding::Utf32BE, 4};
    if (StartsWithUtf8Mark(data, size))
        return {TextEncoding::Utf8, 3};
    if (StartsWithUtf16Mark(data, size))
        return {TextEncoding::Utf16LE, 2};
    if (StartsWithBytes(data, size, "\xFE\xFF", 2))
        return {TextEncoding::Utf16BE, 2};
    if (LooksLikeUtf16LE(data, size))
        return {TextEncoding::Utf16LE, 0};
    return {TextEncoding::EightBit, 0};
}

bool DecodeText(const char* data, size_t size, EightBit eightBit, std::wstring& text)
{
    const DetectedEncoding detected = DetectEncoding(data, size);
    // Detection matched the whole mark inside the buffer, so markLength is at most size and the
    // subtraction cannot wrap.
    data += detected.markLength;
    size -= detected.markLength;
    text.clear();
    switch (detected.encoding)
    {
    case TextEncoding::Utf8:
        return DecodeWith(wxMBConvStrictUTF8(), data, size, text);
    case TextEncoding::Utf16LE:
        AppendUtf16LEBytes(text, data, size);
        return true;
    case TextEncoding::Utf16BE:
        return DecodeWith(wxMBConvUTF16BE(), data, size, text);
    case TextEncoding::Utf32LE:
        return DecodeWith(wxMBConvUTF32LE(), data, size, text);
    case TextEncoding::Utf32BE:
        return DecodeWith(wxMBConvUTF32BE(), data, size, text);
    case TextEncoding::EightBit:
        break;
    }
    // A lone byte E9 is not valid UTF-8 and so becomes U+00E9 through the table. The assignment
    // replaces whatever the failed attempt left in text.
    if (eightBit != EightBit::Utf8ElseWindows1252 || !DecodeWith(wxMBConvStrictUTF8(), data, size, text))
        text = FromWindows1252(data, size);
    return true;
}

bool ReadFileBytes(const wxString& path, std::string& bytes)
{
    bytes.clear();
    std::FILE* file = std::fopen(path.fn_str(), "rb");
    if (!file)
        return false;
    // One allocation for a regular file; anything else is read as it comes.
    struct stat status;
    // The size only reserves room; the loop below reads until fread returns 0, so a file that has
    // grown since is still read to its end.
    if (::fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode))
        bytes.reserve(static_cast<size_t>(status.st_size));
    char chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.append(chunk, got);
    // fread returns 0 at the end and on an error alike; ferror tells them apart and must be asked
    // before the stream is closed. After an error, bytes holds what was read until then.
    const bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}
}
