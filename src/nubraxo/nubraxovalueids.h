// The second family's value ids as the link and the communication thread need
// them: the group under which an id is read, the series tests of a drive id,
// and the three coordinates by which the drive-support library reaches a
// parameter (kind 2) or an actual value (kind 6) of either series.
#pragma once
#include <cstdint>
#include <vector>

// The coordinates of one value for the library's single reads and writes.
struct NubraxoCoordinates
{
    int32_t c1 = 0;
    int32_t c2 = 0;
    int32_t c3 = 0;
};

// The id under which a read of the id is queued and answered.
uint32_t GetNubraxoValueGroupId(uint32_t id);
// Whether an actual value of that index is read under its own id.
bool IsNubraxoIndividualActualValue(uint16_t index);

// (driveId & 0xF0FF) = 2.
bool IsNubraxoStandardDriveId(int32_t driveId);
// The low 16 bits lie in 0x1000-0x1FFF.
bool IsNubraxoEDriveId(int32_t driveId);

// The coordinates of a parameter or actual value; false, leaving them at 0,
// for an id of any other kind, which has no coordinates.
bool GetNubraxoStandardCoordinates(uint32_t id, NubraxoCoordinates& coordinates);
bool GetNubraxoECoordinates(uint32_t id, NubraxoCoordinates& coordinates);
// The table of the drive id's series; false for an id of neither series or
// of a kind without coordinates.
bool GetNubraxoCoordinates(int32_t driveId, uint32_t id, NubraxoCoordinates& coordinates);

// Removes every occurrence of the id from the list; the rest keeps its order.
void RemoveValueId(std::vector<uint32_t>& list, uint32_t id);
// Appends the ids that every read after a connect begins with: the
// drive-information, status and drive-variables blocks, then the current
// errors (actual value 13) with the thousands digits 0 to 4.
void AddNubraxoInitialReadIds(std::vector<uint32_t>& list);
