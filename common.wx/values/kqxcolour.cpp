/*
 * Splits an ARGB number into bytes for wxColour, which takes red, green, blue and then alpha.
 */
#include "common.wx/values/kqxcolour.h"

namespace kqx
{
uint32_t GetTransparentColourARGB()
{
    return 0;
}

wxColour MakeColourFromARGB(uint32_t argb)
{
    const auto channel = [argb](int shift) { return static_cast<unsigned char>(argb >> shift); };
    return wxColour(channel(16), channel(8), channel(0), channel(24));
}
}
