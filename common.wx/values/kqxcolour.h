// Colours as 32-bit numbers 0xAARRGGBB (alpha in the top byte), the form in
// which control settings hold colours with transparency.
#pragma once
#include <wx/colour.h>

#include <cstdint>

namespace kqx
{
// The library's transparent colour (all four channels 0) as 0xAARRGGBB.
uint32_t GetTransparentColourARGB();
wxColour MakeColourFromARGB(uint32_t argb);
}
