// What the error-state view lists, read from a document's parameter set: the
// chronology of the drive's last errors (newest first, with the drive values
// stored with each), the error counters, and the extra chronology columns for
// those stored values. No window here, so the rules are tested on their own.
#pragma once
#include <wx/string.h>

#include <cstdint>
#include <vector>

class InverterDocument;

// One chronology row; entry id is the value id (0xB0000 to 0xB0013) it came from.
struct ErrorChronologyEntry
{
    uint32_t number = 0;
    uint32_t timeStamp = 0;
    uint32_t activeTime = 0;
    uint32_t visible = 1;
    uint32_t id = 0;
    bool operator==(const ErrorChronologyEntry& other) const;
};

// One counters row; entry id is the value id (0x130002 to 0x13003F) it came from.
struct ErrorCounterEntry
{
    uint32_t number = 0;
    uint32_t count = 0;
    uint32_t id = 0;
    bool operator==(const ErrorCounterEntry& other) const;
};

// One extra chronology column: the entry's property of the key, shown with
// the unit and precision (-1: automatic) of the drive value it stores.
struct SnapshotColumn
{
    wxString key;
    wxString unit;
    int32_t precision = -1;
    wxString heading;
};

namespace ErrorStateEntries
{
constexpr uint32_t FirstChronologyId = 0xB0000;
constexpr uint32_t LastChronologyId = 0xB0013;
constexpr uint32_t FirstCounterId = 0x130002;
constexpr uint32_t LastCounterId = 0x13003F;
constexpr uint32_t EmptySlot = 0xFFFFFFFF;

// Empty slots, entries without a time stamp and, below access level 4,
// entries the drive hides from customers are not listed.
bool IsShown(const ErrorChronologyEntry& entry, int accessLevel);
// Inserts by time stamp, newest first; of equal time stamps the later-read
// one goes first, except that the last slot goes right behind the first when
// the first leads its time stamp (the drive's ring buffer wrapped there).
void InsertByTime(std::vector<ErrorChronologyEntry>& entries, const ErrorChronologyEntry& entry);
std::vector<ErrorChronologyEntry> ReadChronology(const InverterDocument& document, int accessLevel);
// The counters above 0, in id order.
std::vector<ErrorCounterEntry> ReadCounters(const InverterDocument& document);
// Seconds as hours:minutes:seconds, hours unbounded ("100:00:00").
wxString FormatTime(uint32_t seconds);
// The first family's stored drive values that the access level may read;
// some exist on QS and QST drives only. None for other families.
std::vector<SnapshotColumn> CollectSnapshotColumns(InverterDocument& document);
}
