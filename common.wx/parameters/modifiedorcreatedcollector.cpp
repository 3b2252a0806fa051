/*
 * Feeds all three notifications into one list, so an id created and then changed in the same
 * operation stands there once.
 */
#include "common.wx/parameters/modifiedorcreatedcollector.h"

namespace kqx
{
bool ModifiedOrCreatedCollector::OnCreated(uint32_t id, ParameterObject*)
{
    AddUniqueId(m_ids, id);
    return true;
}

bool ModifiedOrCreatedCollector::OnPropertyChanged(uint32_t id, ParameterObject*, const wxString&)
{
    AddUniqueId(m_ids, id);
    return true;
}

bool ModifiedOrCreatedCollector::OnModified(uint32_t id, ParameterObject*)
{
    AddUniqueId(m_ids, id);
    return true;
}
}
