// Base64 (RFC 4648, standard alphabet, "=" padding) for binary data in XML
// texts. The codec keeps one buffer that it reuses: a decoded result stays valid
// until the next call or the codec's end.
#pragma once
#include <wx/string.h>
#include <cstddef>
#include <vector>

class XmlBase64Codec
{
public:
    // With line breaks, a line feed follows every 72 characters (none at the end).
    wxString Encode(const unsigned char* data, size_t length, bool lineBreaks = false);
    // The bytes of a text; white space is skipped. Null, with code 19, for a
    // character outside the alphabet, and null for a text without data. Code 18
    // (warning) when the characters are not a multiple of 4, 20 (warning) when
    // a last lone character carries no whole byte.
    const unsigned char* Decode(const wxString& text, size_t* length = nullptr, int* result = nullptr);

private:
    std::vector<unsigned char> m_buffer;
};
