// Value ids of the second family: kind (value class) << 16 | index. Its
// parameters (kind 2) have 4000 places; an index beyond gives 0.
#pragma once
#include <cstdint>

uint32_t MakeNubraxoValueId(uint32_t kind, uint16_t index);
