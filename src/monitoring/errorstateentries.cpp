/*
 * Turns the error slots and counters of a document's parameter set into plain lists for display,
 * without keeping any state. ReadChronology walks the slot ids upwards, drops what IsShown rejects
 * and lets InsertByTime sort the rest. ReadCounters keeps id order, and CollectSnapshotColumns
 * describes the extra columns without reading a stored value.
 */
#include "monitoring/errorstateentries.h"

#include "core/inverterdocument.h"

#include <iterator>

bool ErrorChronologyEntry::operator==(const ErrorChronologyEntry& other) const
{
    return number == other.number && timeStamp == other.timeStamp && activeTime == other.activeTime &&
           visible == other.visible && id == other.id;
}

bool ErrorCounterEntry::operator==(const ErrorCounterEntry& other) const
{
    return number == other.number && count == other.count && id == other.id;
}

namespace ErrorStateEntries
{
namespace
{
constexpr int HiddenEntriesLevel = 4;

// The key names the property of a chronology entry, while the id is the live value that lends the
// column its heading, unit and precision. The table's order is the order of the columns.
struct SnapshotSource
{
    const char* key;
    uint32_t id;
    bool qsOnly;
};

const SnapshotSource SnapshotSources[] = {
    {"f_soll", 0x6004E, false},       {"f_soll_ramp", 0x60068, true}, {"f_mech_filter", 0x60049, false},
    {"i_motor", 0x6004B, false},      {"u_motor", 0x6004A, false},    {"u_zk", 0x6004D, false},
    {"p_zk", 0x60061, false},         {"u_netz", 0x60060, false},     {"n_act", 0x6009E, true},
    {"torque", 0x60065, true},        {"igbt_temp", 0x6004C, false},  {"innentemp", 0x60066, false},
};
}

bool IsShown(const ErrorChronologyEntry& entry, int accessLevel)
{
    if (entry.number == EmptySlot || entry.timeStamp == 0)
        return false;
    return entry.visible == 1 || accessLevel >= HiddenEntriesLevel;
}

void InsertByTime(std::vector<ErrorChronologyEntry>& entries, const ErrorChronologyEntry& entry)
{
    auto at = entries.begin();
    for (; at != entries.end(); ++at)
    {
        // The scan stops at the first entry that is not newer, so a later-read entry lands before
        // its equals: slots 0xB0000 and 0xB0001, both at time 500, end up as 0xB0001, 0xB0000.
        // With 0xB0000 and 0xB0013 at 500 the second test steps over 0xB0000, and the order stays
        // 0xB0000, 0xB0013.
        if (at->timeStamp < entry.timeStamp)
            break;
        if (at->timeStamp == entry.timeStamp && !(at->id == FirstChronologyId && entry.id == LastChronologyId))
            break;
    }
    entries.insert(at, entry);
}

std::vector<ErrorChronologyEntry> ReadChronology(const InverterDocument& document, int accessLevel)
{
    std::vector<ErrorChronologyEntry> entries;
    // The ids must be read in ascending order, because InsertByTime settles equal time stamps by
    // reading order.
    for (uint32_t id = FirstChronologyId; id <= LastChronologyId; ++id)
    {
        if (!document.HasParameter(id))
            continue;
        ErrorChronologyEntry entry;
        entry.number = document.GetParameterULong(id, "value", 0);
        entry.timeStamp = document.GetParameterULong(id, "time_stamp", 0);
        entry.activeTime = document.GetParameterULong(id, "drive_active", 0);
        // An entry without this property counts as visible, whereas one without a time stamp gets
        // 0 and is dropped by IsShown.
        entry.visible = document.GetParameterULong(id, "visible_to_customer", 1);
        entry.id = id;
        if (IsShown(entry, accessLevel))
            InsertByTime(entries, entry);
    }
    return entries;
}

std::vector<ErrorCounterEntry> ReadCounters(const InverterDocument& document)
{
    std::vector<ErrorCounterEntry> entries;
    for (uint32_t id = FirstCounterId; id <= LastCounterId; ++id)
    {
        if (!document.HasParameter(id))
            continue;
        ErrorCounterEntry entry;
        entry.number = document.GetParameterULong(id, "value", 0);
        entry.count = document.GetParameterULong(id, "count", 0);
        entry.id = id;
        if (entry.count != 0)
            entries.push_back(entry);
    }
    return entries;
}

wxString FormatTime(uint32_t seconds)
{
    // For 3725 seconds this gives 1, then 125 / 60 = 2, then 5: "1:02:05".
    return wxString::Format("%u:%02u:%02u", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

std::vector<SnapshotColumn> CollectSnapshotColumns(InverterDocument& document)
{
    std::vector<SnapshotColumn> columns;
    if (!document.IsMovrixDocument())
        return columns;
    const bool qs = document.IsVariantQS() || document.IsVariantQST();
    for (const SnapshotSource& source : SnapshotSources)
    {
        if ((source.qsOnly && !qs) || !document.IsParameterReadable(source.id))
            continue;
        SnapshotColumn column;
        column.key = source.key;
        column.unit = document.GetDisplayUnit(source.id, "value");
        column.precision = document.GetParameterLong(source.id, "prec", -1);
        column.heading = document.GetLabel(source.id);
        columns.push_back(column);
    }
    return columns;
}
}
