/*
 * Turns bytes into Base64 text and back. Encoding takes three bytes at a time and fills up a short
 * last group with padding marks. Decoding goes over the text twice: the first pass checks the
 * characters and settles the size and the result code, the second packs the sextets into the
 * member buffer. An illegal character ends the work before the buffer is touched, while an odd
 * length yields a warning code beside the bytes.
 */
#include "common.wx/files/xmlbase64codec.h"

#include "common.wx/files/kqxxmlparser.h"

namespace
{
const char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int SextetOf(wxUniChar c)
{
    const unsigned code = c.GetValue();
    if (code >= 'A' && code <= 'Z')
        return code - 'A';
    if (code >= 'a' && code <= 'z')
        return code - 'a' + 26;
    if (code >= '0' && code <= '9')
        return code - '0' + 52;
    if (code == '+')
        return 62;
    if (code == '/')
        return 63;
    return -1;
}

bool IsSkipped(wxUniChar c)
{
    return c == '\t' || c == '\n' || c == '\r' || c == ' ';
}
}

wxString XmlBase64Codec::Encode(const unsigned char* data, size_t length, bool lineBreaks)
{
    wxString text;
    for (size_t i = 0; i < length; i += 3)
    {
        // 54 bytes make 18 groups of 4 characters, one line of 72. The break is put in front of a
        // further group, so none ends the text.
        if (lineBreaks && i > 0 && i % 54 == 0)
            text += '\n';
        const size_t group = std::min<size_t>(3, length - i);
        const unsigned bits = data[i] << 16 | (group > 1 ? data[i + 1] << 8 : 0) | (group > 2 ? data[i + 2] : 0);
        text += Alphabet[bits >> 18 & 63];
        text += Alphabet[bits >> 12 & 63];
        text += group > 1 ? Alphabet[bits >> 6 & 63] : '=';
        text += group > 2 ? Alphabet[bits & 63] : '=';
    }
    return text;
}

const unsigned char* XmlBase64Codec::Decode(const wxString& text, size_t* length, int* result)
{
    size_t count = 0;
    size_t padding = 0;
    for (const wxUniChar c : text)
    {
        if (IsSkipped(c))
            continue;
        if (c != '=' && SextetOf(c) < 0)
        {
            if (length)
                *length = 0;
            if (result)
                *result = XmlBase64IllegalCharacter;
            return nullptr;
        }
        ++count;
        padding = c == '=' ? padding + 1 : 0;
    }
    int code = XmlNoError;
    if (count % 4 == 1)
        code = XmlBase64TruncatedWarning;
    else if (count % 4 != 0)
        code = XmlBase64LengthWarning;
    // Each data character carries three quarters of a byte: "TWE=" has count 4 and padding 1, so 3
    // * 3 / 4 gives 2 bytes.
    const size_t size = (count - padding) * 3 / 4;
    if (length)
        *length = size;
    if (result)
        *result = code;
    if (size == 0)
        return nullptr;
    // The buffer never shrinks, so *length tells where the data ends, not the buffer's size.
    m_buffer.resize(std::max(m_buffer.size(), size));
    size_t written = 0;
    unsigned bits = 0;
    int pending = 0;
    for (const wxUniChar c : text)
    {
        const int sextet = SextetOf(c);
        if (sextet < 0)
            continue;
        bits = bits << 6 | sextet;
        pending += 6;
        if (pending >= 8 && written < size)
        {
            pending -= 8;
            // The cast drops the bits of earlier bytes that are still in the upper part.
            m_buffer[written++] = static_cast<unsigned char>(bits >> pending);
        }
    }
    return m_buffer.data();
}
