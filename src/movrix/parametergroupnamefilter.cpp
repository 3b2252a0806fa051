/*
 * Decides by a parameter's filter group alone. The fallback 9999 is neither 31 nor 63, so a
 * parameter without that entry does not pass.
 */
#include "movrix/parametergroupnamefilter.h"

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/parameters/parameterobject.h"
#include "movrix/movrixvalueids.h"

bool ParameterGroupNameFilter::Test(const kqx::ParameterObject& parameter) const
{
    return IsNameFilterGroup(parameter.GetULong(kqx::ParamKey::FilterGroup, 9999));
}

kqx::ParameterObjectFilter* ParameterGroupNameFilter::Clone() const
{
    return new ParameterGroupNameFilter(*this);
}
