/*
 * Hashes a text by folding its UTF-16 units one after another through Step, where unsigned
 * overflow supplies the modulo 2^32.
 */
#include "common.wx/text/hashtext.h"

namespace kq
{
namespace
{
constexpr uint32_t Multiplier = 65599;

uint32_t Step(uint32_t hash, uint32_t unit)
{
    return hash * Multiplier + unit;
}
}

uint32_t HashText(const wxString& text)
{
    uint32_t hash = 0;
    for (const wxUniChar c : text)
    {
        const uint32_t code = c.GetValue();
        if (code == 0)
            break;
        if (code > 0xFFFF)
        {
            // U+1F600 has the offset 0xF600 and counts as 0xD83D, then 0xDE00.
            const uint32_t offset = code - 0x10000;
            hash = Step(hash, 0xD800 + (offset >> 10));
            hash = Step(hash, 0xDC00 + (offset & 0x3FF));
        }
        else
            hash = Step(hash, code);
    }
    return hash;
}
}
