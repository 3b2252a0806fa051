// Value ids of the first family: kind (value class) << 16 | index. Parameters
// (kind 2) and MMI data (kind 14) have 1024 places; an index beyond gives 0,
// which names no value.
#pragma once
#include <cstdint>

uint32_t MakeMovrixValueId(uint32_t kind, uint16_t index);
// 0x20000 + index below 1024, else 0.
uint32_t ParameterIdFromIndex(uint16_t index);
// 0xE0000 + index below 1024, else 0.
uint32_t MmiIdFromIndex(uint16_t index);
