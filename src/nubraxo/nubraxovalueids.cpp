#include "nubraxo/nubraxovalueids.h"

uint32_t MakeNubraxoValueId(uint32_t kind, uint16_t index)
{
    if (kind == 2)
        return index < 4000 ? 0x20000u + index : 0;
    return (kind << 16) + index;
}
