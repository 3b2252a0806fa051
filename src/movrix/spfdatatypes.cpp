#include "movrix/spfdatatypes.h"

uint32_t MakeVersionNumber(uint32_t major, uint32_t minor)
{
    if (major > 0xFFFF || minor > 0xFFFF)
        return 0xFFFFFFFF;
    return major << 16 | minor;
}

wxString FormatOperatingTime(uint32_t seconds)
{
    return wxString::Format("%u:%02u:%02u", seconds / 3600, seconds / 60 % 60, seconds % 60);
}
