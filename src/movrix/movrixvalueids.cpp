#include "movrix/movrixvalueids.h"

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
    return index < IndexedPlaces ? 0x20000u + index : 0;
}

uint32_t MmiIdFromIndex(uint16_t index)
{
    return index < IndexedPlaces ? 0xE0000u + index : 0;
}
