// The key hash of property maps: h = h * 65599 + unit over the text's UTF-16
// code units, modulo 2^32. Characters above U+FFFF count as their two
// surrogate units, so the hash is the same on every platform whatever the width
// of wchar_t.
#pragma once
#include <wx/string.h>

#include <cstdint>

namespace kq
{
// Stops at the first character 0; the empty text hashes to 0.
uint32_t HashText(const wxString& text);
}
