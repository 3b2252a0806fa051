/*
 * Classifies value ids by their high 16 bits or by fixed id ranges, decodes status words, and
 * builds the id lists for reading. The classifiers keep no state and work on the id alone; only
 * the table choice and the bit decoding also depend on the firmware version. The list builders
 * append to the caller's list and never clear it, so the order of calls is the order of the ids.
 * Duplicates are kept out only where a builder goes through AddUniqueValueId.
 */
#include "movrix/movrixvalueids.h"

#include "movrix/spfdatatypes.h"

#include <algorithm>
#include <iterator>

namespace
{
// This is a count, so 1023 is the highest valid MMI number, while LastParameterNumber is itself
// valid. The two checks therefore compare with < and <=.
constexpr uint16_t IndexedPlaces = 1024;
constexpr uint16_t LastParameterNumber = 480;

uint32_t IdKindOf(uint32_t id)
{
    return id >> 16;
}

bool InRange(uint32_t id, uint32_t first, uint32_t last)
{
    return id >= first && id <= last;
}

// Both ends are included, and ids already in the list are appended again.
void AddRange(std::vector<uint32_t>& list, uint32_t first, uint32_t last)
{
    for (uint32_t id = first; id <= last; ++id)
        list.push_back(id);
}

// Searches the list for each id, so it costs more than AddRange on long lists but can be repeated
// without effect.
void AddUniqueRange(std::vector<uint32_t>& list, uint32_t first, uint32_t last)
{
    for (uint32_t id = first; id <= last; ++id)
        AddUniqueValueId(list, id);
}

template <size_t N>
void AddUniqueIds(std::vector<uint32_t>& list, const uint32_t (&ids)[N])
{
    for (uint32_t id : ids)
        AddUniqueValueId(list, id);
}

// Status bits 0x30001-0x30008 and 0x3000F of table 66 (or 79 in a scope request).
bool IsBlock66Bit(uint32_t id)
{
    return InRange(id, 0x30001, 0x30008) || id == 0x3000F;
}

bool IsStatusBit(uint32_t id)
{
    return InRange(id, 0x80001, 0x80005);
}

// The remote-control values of the I/O stimulation, then the PC control values.
const uint32_t StimulationIds[] = {0xD0001, 0xD0002, 0xD000B, 0xD000C, 0xD000D, 0xD000E,
                                   0xD0015, 0xD001F, 0xD0020, 0xD0029, 0xD002A};
const uint32_t PcControlIds[] = {0xD005B, 0xD005C, 0xD005D, 0xD005E};
}

bool IsValidParameterNumber(uint16_t number)
{
    return number <= LastParameterNumber;
}

bool IsValidMmiNumber(uint16_t number)
{
    return number < IndexedPlaces;
}

bool IsWritableValueId(uint32_t id)
{
    const uint32_t kind = IdKindOf(id);
    return kind == 2 || kind == 14 || kind == 24 || kind == 25;
}

bool IsParameterWithWritableTexts(uint32_t id)
{
    return InRange(id, 0x20046, 0x2004F) || InRange(id, 0x20090, 0x20099);
}

bool IsActualValueId(uint32_t id)
{
    const uint32_t kind = IdKindOf(id);
    // The first test shuts out kind 0, that is bare numbers without a value class, which the kind
    // comparisons would let through.
    return id > 0xFFFF && kind != 1 && kind != 2 && kind != 14 && kind != 15 && kind != 16;
}

bool IsErrorValueId(uint32_t id)
{
    return InRange(id, 0x70075, 0x70077) || id == 0x7008D;
}

// Ids with the same result share one exchange. For example, 0x30005 and 0x3000F both give 0x30000,
// while 0x70058 stays as it is.
uint32_t GetValueGroupId(uint32_t id)
{
    switch (IdKindOf(id))
    {
    case 3:
    case 4:
    case 5:
    case 8:
    case 9:
    case 10:
    case 12:
    case 21:
        return id & 0xFFFF0000;
    case 16:
        // The cast drops the kind and keeps the index, so 0x100046 becomes 0x20046, the id of
        // parameter 70.
        return ParameterIdFromIndex(static_cast<uint16_t>(id));
    default:
        return id;
    }
}

BitValueKind GetBitValueKind(uint32_t id)
{
    if (IsBlock66Bit(id) || IsStatusBit(id))
        return BitValueBit;
    if (id == 0x70098 || id == 0x700B9)
        return BitValueUnsigned;
    return BitValueFloat;
}

// Status bits move with the firmware: above Version369 they come from table 187, above Version366
// up to and including Version369 from 186, and before that from 114.
uint16_t GetBitSourceTable(uint32_t version, uint32_t id)
{
    if (IsBlock66Bit(id))
        return 79;
    if (IsStatusBit(id))
    {
        if (version > SPF::Version369)
            return 187;
        return version > SPF::Version366 ? 186 : 114;
    }
    switch (id)
    {
    case 0x90001:
    case 0x90005:
        return 135;
    case 0x90002:
    case 0x90006:
        return 136;
    case 0x90003:
        return 148;
    default:
        // For the remaining ids the low byte of the index is the table number: 0x70098 gives 0x98,
        // table 152.
        return id & 0xFF;
    }
}

// In the byte form, 0x80002 shifts the word by 8 and tests the low byte, so 0x0000FF00 gives true.
// For 0x80004, a word above 0xFFFFFF is the same as a top byte that is not zero.
bool GetBitValue(uint32_t version, uint32_t id, uint32_t word)
{
    // Firmware up to 3.66 reports the first four status bits as one byte each.
    if (InRange(id, 0x80001, 0x80004) && version <= SPF::Version366)
        return id == 0x80004 ? word > 0xFFFFFF : ((word >> (8 * (id - 0x80001))) & 0xFF) != 0;
    // Index 1 is bit 0 in both ranges: 0x30003 tests bit 2, mask 0x4. 0x3000F follows the same
    // rule with bit 14, mask 0x4000.
    unsigned bit = 0;
    if (InRange(id, 0x30001, 0x30008))
        bit = id - 0x30001;
    else if (InRange(id, 0x80001, 0x80005))
        bit = id - 0x80001;
    else if (id == 0x3000F)
        bit = 14;
    else
        return false;
    return (word >> bit & 1) != 0;
}

bool ContainsValueId(const std::vector<uint32_t>& list, uint32_t id)
{
    return std::find(list.begin(), list.end(), id) != list.end();
}

bool AddUniqueValueId(std::vector<uint32_t>& list, uint32_t id)
{
    if (ContainsValueId(list, id))
        return false;
    list.push_back(id);
    return true;
}

// Repeats inside the other list count once: adding {2, 2, 3} to an empty list returns 2.
size_t AddUniqueValueIds(std::vector<uint32_t>& list, const std::vector<uint32_t>& other)
{
    size_t added = 0;
    for (uint32_t id : other)
        added += AddUniqueValueId(list, id) ? 1 : 0;
    return added;
}

void AddAllParameterIds(std::vector<uint32_t>& list)
{
    AddRange(list, ParameterIdFromIndex(0), ParameterIdFromIndex(LastParameterNumber));
}

// The fixed tables are appended in the order written, which is not always ascending: 0x3000F comes
// before 0x30005. Kinds 2 and 11 start at index 0, the other ranges at index 1.
void AddIdsOfKind(std::vector<uint32_t>& list, uint32_t kind)
{
    static const uint32_t Block66[] = {0x30001, 0x30002, 0x30003, 0x30004, 0x3000F, 0x30005,
                                       0x30021, 0x30022, 0x30023, 0x30007, 0x30008, 0x30009};
    static const uint32_t Identification[] = {0x50001, 0x50002, 0x50003, 0x50004, 0x50005, 0x5000A,
                                              0x50006, 0x5000C, 0x50007, 0x50008, 0x50009, 0x5000B};
    static const uint32_t Block188[] = {0x150011, 0x150012};
    switch (kind)
    {
    case 2:
        AddUniqueRange(list, ParameterIdFromIndex(0), ParameterIdFromIndex(LastParameterNumber));
        break;
    case 3:
        AddUniqueIds(list, Block66);
        break;
    case 4:
        AddUniqueRange(list, 0x40001, 0x40007);
        break;
    case 5:
        AddUniqueIds(list, Identification);
        break;
    case 8:
        AddUniqueRange(list, 0x80001, 0x80005);
        break;
    case 9:
        AddUniqueRange(list, 0x90001, 0x90006);
        break;
    case 10:
        AddUniqueRange(list, 0xA0001, 0xA0003);
        break;
    case 11:
        AddUniqueRange(list, 0xB0000, 0xB0013);
        break;
    case 12:
        AddUniqueRange(list, 0xC0001, 0xC0003);
        break;
    case 13:
        AddUniqueIds(list, StimulationIds);
        AddUniqueIds(list, PcControlIds);
        break;
    case 21:
        AddUniqueIds(list, Block188);
        break;
    case 22:
        AddUniqueValueId(list, 0x160001);
        break;
    default:
        break;
    }
}

void AddIdsOfKinds(std::vector<uint32_t>& list, const std::vector<uint32_t>& kinds)
{
    for (uint32_t kind : kinds)
        AddIdsOfKind(list, kind);
}

// A kind << 16 entry stands for a whole block, as GetValueGroupId forms it. The parameters go
// last, all 481 of them, so the blocks are ahead of them in the list.
void AddInitialReadIds(std::vector<uint32_t>& list)
{
    static const uint32_t Blocks[] = {0x150000, 0x30000, 0x40000, 0x50000, 0x80000, 0x90000, 0xA0000,
                                      0xC0000,  0x70058, 0x7008D, 0x70075, 0x70076, 0x70077};
    list.insert(list.end(), std::begin(Blocks), std::end(Blocks));
    AddCurrentErrorIds(list);
    list.push_back(0x130000);
    // The lookup table: its header and its points, one block per ten.
    AddUniqueValueId(list, 0x180000);
    // The step of ten gives 0x190000, 0x19000A and so on up to 0x190078; the line after the loop
    // adds index 130 (0x82), the next step.
    for (uint32_t n = 0; n <= 12; ++n)
        AddUniqueValueId(list, 0x190000 + 10 * n);
    AddUniqueValueId(list, 0x190082);
    AddAllParameterIds(list);
}

void AddIdentificationGroupIds(std::vector<uint32_t>& list)
{
    list.insert(list.end(), {0x40000, 0x50000, 0xC0000});
}

void AddErrorValueIds(std::vector<uint32_t>& list)
{
    list.insert(list.end(), {0x7008D, 0x70075, 0x70076, 0x70077});
}

void AddCurrentErrorIds(std::vector<uint32_t>& list)
{
    AddRange(list, 0xB0000, 0xB0013);
}

void AddIoStatusValueIds(std::vector<uint32_t>& list)
{
    list.insert(list.end(), {0x30001, 0x30002, 0x30003, 0x30004, 0x3000F, 0x90001, 0x90002, 0x150011, 0x150012});
}

// Leaves out the PC control values, which AddIdsOfKind adds as well for kind 13.
void AddRemoteControlIds(std::vector<uint32_t>& list)
{
    list.insert(list.end(), std::begin(StimulationIds), std::end(StimulationIds));
}
