#include "nubraxo/nubraxovalueids.h"

#include <algorithm>

namespace
{
const uint32_t ParameterKind = 2;
const uint32_t ActualValueKind = 6;
const uint32_t StatusGroup = 0x70058;
const uint32_t VariablesGroup = 0x170000;

// Indexes count as signed 16-bit numbers divided with truncation.
int32_t SignedIndex(uint32_t id)
{
    return static_cast<int16_t>(id & 0xFFFF);
}
}

bool IsNubraxoIndividualActualValue(uint16_t index)
{
    switch (static_cast<int16_t>(index) % 100)
    {
    case 13:
    case 15:
    case 16:
    case 17:
    case 18:
    case 47:
        return true;
    default:
        return false;
    }
}

uint32_t GetNubraxoValueGroupId(uint32_t id)
{
    const uint32_t kind = id >> 16;
    const uint32_t index = id & 0xFFFF;
    switch (kind)
    {
    case 2:
        return 0x20000 + index % 1000;
    case 3:
    case 8:
        return StatusGroup;
    case 5:
        return 0x50000;
    case 6:
        return IsNubraxoIndividualActualValue(static_cast<uint16_t>(index)) ? id : 0x60000 + index % 1000;
    case 7:
        return id == 0x70102 ? VariablesGroup : StatusGroup;
    default:
        return id;
    }
}

bool IsNubraxoStandardDriveId(int32_t driveId)
{
    return (driveId & 0xF0FF) == 2;
}

bool IsNubraxoEDriveId(int32_t driveId)
{
    const int32_t low = driveId & 0xFFFF;
    return low >= 0x1000 && low <= 0x1FFF;
}

bool GetNubraxoStandardCoordinates(uint32_t id, NubraxoCoordinates& coordinates)
{
    const int32_t n = SignedIndex(id);
    switch (id >> 16)
    {
    case ParameterKind:
        coordinates.c1 = n % 100;
        return true;
    case ActualValueKind:
        coordinates.c2 = n % 100;
        coordinates.c3 = n / 1000;
        return true;
    default:
        return false;
    }
}

bool GetNubraxoECoordinates(uint32_t id, NubraxoCoordinates& coordinates)
{
    const int32_t n = SignedIndex(id);
    switch (id >> 16)
    {
    case ParameterKind:
        coordinates.c1 = n / 100 - (n / 1000) * 10;
        coordinates.c2 = n % 100;
        return true;
    case ActualValueKind:
        coordinates.c2 = n % 100;
        coordinates.c3 = n / 1000;
        return true;
    default:
        return false;
    }
}

bool GetNubraxoCoordinates(int32_t driveId, uint32_t id, NubraxoCoordinates& coordinates)
{
    if (IsNubraxoStandardDriveId(driveId))
        return GetNubraxoStandardCoordinates(id, coordinates);
    if (IsNubraxoEDriveId(driveId))
        return GetNubraxoECoordinates(id, coordinates);
    return false;
}

void RemoveValueId(std::vector<uint32_t>& list, uint32_t id)
{
    list.erase(std::remove(list.begin(), list.end(), id), list.end());
}

void AddNubraxoInitialReadIds(std::vector<uint32_t>& list)
{
    list.insert(list.end(), {0x50000, 0x70058, 0x170000, 0x6000D, 0x603F5, 0x607DD, 0x60BC5, 0x60FAD});
}
