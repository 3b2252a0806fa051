// Constants and helpers that the sources of InverterDocument share; for
// those sources only.
#pragma once
#include <cstdint>

namespace InverterDocumentInternal
{
// An id's upper 16 bits are its value class, so class 2 covers the ids 0x20000 to 0x2FFFF; the
// InverterDocument sources sort ids by these numbers.
const uint32_t ParameterClass = 2;
const uint32_t ActualValueClass = 6;
const uint32_t ControlValueClass = 13;
const uint32_t MmiClass = 14;
const uint32_t LookupHeaderClass = 24;
const uint32_t LookupRowClass = 25;
const uint32_t UserLevelStampId = 0xF0001;
const uint32_t ParameterIdsFirst = 0x20000;
const uint32_t ParameterIdsLast = 0x2FFFF;
const int32_t UnwrittenLevel = 10;
const int32_t MostWritableLevel = 5;
const int32_t GroupNameGroup = 31;
const int32_t SelectAll = -1;
const int OrderByGroup = 0;

// Both ends belong to the range: 0x20000 and 0x2FFFF are inside.
inline bool IsInRange(uint32_t id, uint32_t first, uint32_t last)
{
    return id >= first && id <= last;
}
}
