// Value ids of the first family: kind (value class) << 16 | index, composed
// as the document core composes them (core/familyrules.h), and the id lists
// and classifications of the first family's values.
#pragma once
#include "core/familyrules.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The drive's parameter numbers 0-480 and MMI numbers 0-1023.
bool IsValidParameterNumber(uint16_t number);
bool IsValidMmiNumber(uint16_t number);
// Parameters, MMI data and the lookup table (kinds 2, 14, 24, 25).
bool IsWritableValueId(uint32_t id);
// Parameters 70-79 and 144-153, whose names and limits travel with a write.
bool IsParameterWithWritableTexts(uint32_t id);
// Any id above 0xFFFF that is no parameter, MMI value or document key
// (kinds 1, 2, 14, 15, 16).
bool IsActualValueId(uint32_t id);
// The error-list values 0x70075-0x70077 and 0x7008D.
bool IsErrorValueId(uint32_t id);

// The id under which a read is queued, so that one exchange serves a whole
// block: the block id (kind << 16) for kinds 3, 4, 5, 8, 9, 10, 12 and 21, the
// parameter for kind 16, the id itself for every other.
uint32_t GetValueGroupId(uint32_t id);

// How the scope stores a value of a status word.
enum BitValueKind
{
    BitValueFloat = 0,
    BitValueBit = 1,
    BitValueUnsigned = 2,
};
BitValueKind GetBitValueKind(uint32_t id);
// The table that carries the id in a scope request at that firmware version.
uint16_t GetBitSourceTable(uint32_t version, uint32_t id);
// The id's bit of a status word read at that firmware version; false for ids
// that are no status bits.
bool GetBitValue(uint32_t version, uint32_t id, uint32_t word);

// Id lists (the same helpers serve the group-number lists of the filters).
bool ContainsValueId(const std::vector<uint32_t>& list, uint32_t id);
// Appends the id unless the list holds it; true when appended.
bool AddUniqueValueId(std::vector<uint32_t>& list, uint32_t id);
// AddUniqueValueId for each id of other in turn; the number appended.
size_t AddUniqueValueIds(std::vector<uint32_t>& list, const std::vector<uint32_t>& other);

// The list builders append. AddIdsOfKind(s) and the lookup-table ids of
// AddInitialReadIds skip ids already present; the others append as they are.
void AddAllParameterIds(std::vector<uint32_t>& list);
// The ids of one kind (2-5, 8-13, 21, 22); other kinds add nothing.
void AddIdsOfKind(std::vector<uint32_t>& list, uint32_t kind);
void AddIdsOfKinds(std::vector<uint32_t>& list, const std::vector<uint32_t>& kinds);
// Everything a full read fetches, blocks and single values first, then every parameter.
void AddInitialReadIds(std::vector<uint32_t>& list);
void AddIdentificationGroupIds(std::vector<uint32_t>& list);
void AddErrorValueIds(std::vector<uint32_t>& list);
void AddCurrentErrorIds(std::vector<uint32_t>& list);
void AddIoStatusValueIds(std::vector<uint32_t>& list);
void AddRemoteControlIds(std::vector<uint32_t>& list);
