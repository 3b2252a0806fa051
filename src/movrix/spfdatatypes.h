// Data types of the first family's tables: version numbers and operating times.
#pragma once
#include <wx/string.h>

#include <cstdint>

// major << 16 | minor; 0xFFFFFFFF (larger than any version) when a part exceeds 0xFFFF.
uint32_t MakeVersionNumber(uint32_t major, uint32_t minor);
// Hours (not limited), minutes and seconds: "%u:%02u:%02u"; 3725 gives "1:02:05".
wxString FormatOperatingTime(uint32_t seconds);
