/*
 * Keeps creations in one list and both kinds of change in the other, so an id created and then
 * changed stands in both.
 */
#include "common.wx/parameters/modifiedcreatedcollector.h"

namespace kqx
{
bool ModifiedCreatedCollector::OnCreated(uint32_t id, ParameterObject*)
{
    AddUniqueId(m_createdIds, id);
    return true;
}

bool ModifiedCreatedCollector::OnPropertyChanged(uint32_t id, ParameterObject*, const wxString&)
{
    AddUniqueId(m_modifiedIds, id);
    return true;
}

bool ModifiedCreatedCollector::OnModified(uint32_t id, ParameterObject*)
{
    AddUniqueId(m_modifiedIds, id);
    return true;
}
}
