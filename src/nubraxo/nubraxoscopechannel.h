// One channel of the second family's software oscilloscope: the value id the
// store assigns to it, the group it is read with, and, for parameters and
// actual values, the coordinates of the read.
#pragma once
#include <cstdint>

struct NubraxoScopeChannel
{
    uint32_t valueId = 0;
    uint32_t groupId = 0;
    int32_t c1 = 0;
    int32_t c2 = 0;
    int32_t c3 = 0;
};
