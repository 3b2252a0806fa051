/*
 * Composes and limits the numbers that the two drive families use, as plain functions without
 * state, where 0 or 0xFFFFFFFF stands for an input out of range.
 */
#include "core/familyrules.h"

namespace
{
constexpr uint16_t IndexedPlaces = 1024;
}

uint32_t MakeMovrixValueId(uint32_t kind, uint16_t index)
{
    if (kind == 2)
        return ParameterIdFromIndex(index);
    if (kind == 14)
        return MmiIdFromIndex(index);
    return kind << 16 | index;
}

uint32_t ParameterIdFromIndex(uint16_t index)
{
    // Index 1023 gives 0x203FF, the last place; 1024 gives 0.
    return index < IndexedPlaces ? 0x20000u + index : 0;
}

uint32_t MmiIdFromIndex(uint16_t index)
{
    return index < IndexedPlaces ? 0xE0000u + index : 0;
}

uint32_t MakeNubraxoValueId(uint32_t kind, uint16_t index)
{
    if (kind == 2)
        return index < 4000 ? 0x20000u + index : 0;
    // The index has 16 bits, so the sum never carries into the kind.
    return (kind << 16) + index;
}

uint32_t MakeVersionNumber(uint32_t major, uint32_t minor)
{
    // A larger minor would spill into the major's bits, and a larger major would lose its upper
    // bits in the shift.
    if (major > 0xFFFF || minor > 0xFFFF)
        return 0xFFFFFFFF;
    return major << 16 | minor;
}

wxString FormatOperatingTime(uint32_t seconds)
{
    return wxString::Format("%u:%02u:%02u", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

int AccessLevelToPasswordLevel(int accessLevel)
{
    if (accessLevel <= 2)
        return 0;
    return accessLevel <= 4 ? 1 : 2;
}

bool IsNameFilterGroup(uint32_t group)
{
    return group == 31 || group == 63;
}

void AddIoAssignmentParameterIds(std::vector<uint32_t>& list)
{
    list.insert(list.end(), {0x20005, 0x20007, 0x20029, 0x20035});
}
