// Lists of value ids: the 32-bit ids of the parameter model (value class in
// the high 16 bits, index in the low 16 bits) in the order they were added.
// Where an operation takes a list by pointer, a null list stands for every id.
#pragma once
#include <cstdint>
#include <vector>

namespace kqx
{
using ValueIdList = std::vector<uint32_t>;

// Appends the id unless the list holds it; true when appended.
bool AddUniqueId(ValueIdList& list, uint32_t id);
// True for a null list, else whether the list holds the id.
bool IdListContains(const ValueIdList* list, uint32_t id);
}
