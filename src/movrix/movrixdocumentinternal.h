// Constants and helpers that the sources of MovrixDocument share; for those
// sources only.
#pragma once
#include <cstdint>

namespace MovrixDocumentInternal
{
const uint32_t FeatureValueId = 0x700C1;
const uint32_t DriveStateId = 0x70058;
const uint32_t ActiveDataSetId = 0x700C2;
const uint32_t DataSetSelectionId = 0x2008A;
const uint32_t NotifiedParameterId = 0x200BD;
const uint32_t TextLanguageId = 0x20101;
const uint32_t AnalogProcessValue1 = 0x90005;
const uint32_t AnalogProcessValue2 = 0x90006;
// The drive's answer to an odd firmware version: the station name cannot be read.
const uint32_t NoStationNameMark = 4711;
const int32_t GroupNamesGroup = 31;
const uint32_t NoFirmware = 0xFFFFFFFF;
// From this firmware on the drive tells its station-name features itself.
const uint32_t FeatureVersion = 0x30056;

inline uint32_t KindOf(uint32_t id)
{
    return id >> 16;
}
}
