/*
 * Keeps id lists free of duplicates by searching the whole list before appending, so first-added
 * order is preserved.
 */
#include "common.wx/parameters/valueidlist.h"

#include <algorithm>

namespace kqx
{
bool AddUniqueId(ValueIdList& list, uint32_t id)
{
    if (std::find(list.begin(), list.end(), id) != list.end())
        return false;
    list.push_back(id);
    return true;
}

bool IdListContains(const ValueIdList* list, uint32_t id)
{
    return list == nullptr || std::find(list->begin(), list->end(), id) != list->end();
}
}
