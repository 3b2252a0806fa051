// The families' rules that the document core applies to the sets of both
// families itself: how each family composes its value ids (kind << 16 |
// index, with its own number of places), version numbers and operating times
// as the drives report them, the drive's password level of an access level,
// the groups that hold names and the first family's I/O assignment
// parameters.
#pragma once
#include <wx/string.h>

#include <cstdint>
#include <vector>

// The first family: parameters (kind 2) and MMI data (kind 14) have 1024
// places; an index beyond gives 0, which names no value.
uint32_t MakeMovrixValueId(uint32_t kind, uint16_t index);
// 0x20000 + index below 1024, else 0.
uint32_t ParameterIdFromIndex(uint16_t index);
// 0xE0000 + index below 1024, else 0.
uint32_t MmiIdFromIndex(uint16_t index);

// The second family: parameters (kind 2) have 4000 places; an index beyond gives 0.
uint32_t MakeNubraxoValueId(uint32_t kind, uint16_t index);

// major << 16 | minor; 0xFFFFFFFF (larger than any version) when a part exceeds 0xFFFF.
uint32_t MakeVersionNumber(uint32_t major, uint32_t minor);
// Hours (not limited), minutes and seconds: "%u:%02u:%02u"; 3725 gives "1:02:05".
wxString FormatOperatingTime(uint32_t seconds);
// The drive's password level: 0 for access levels up to 2, 1 for 3 and 4, 2 above.
int AccessLevelToPasswordLevel(int accessLevel);

// The "filter_group" values of group names, 31 and 63.
bool IsNameFilterGroup(uint32_t group);
// The first family's parameters that assign the I/O terminals (appended).
void AddIoAssignmentParameterIds(std::vector<uint32_t>& list);
