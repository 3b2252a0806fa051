/*
 * Gives each notification a default that does nothing, so an observer overrides just the ones it
 * needs.
 */
#include "common.wx/parameters/parameterobjectobserver.h"

namespace kqx
{
bool ParameterObjectObserver::OnCreated(uint32_t, ParameterObject*)
{
    return true;
}

bool ParameterObjectObserver::OnPropertyChanged(uint32_t, ParameterObject*, const wxString&)
{
    return true;
}

bool ParameterObjectObserver::OnModified(uint32_t, ParameterObject*)
{
    return true;
}
}
