/*
 * Looks up a parameter's whole id, class and index together, in a list that is filled at
 * construction and that each clone copies. An empty list passes no parameter.
 */
#include "movrix/movrixspfnativeidfilter.h"

#include "common.wx/parameters/parameterobject.h"
#include "movrix/movrixvalueids.h"

MovrixSPFNativeIDFilter::MovrixSPFNativeIDFilter(const std::vector<uint32_t>& ids)
{
    AddUniqueValueIds(m_ids, ids);
}

bool MovrixSPFNativeIDFilter::Test(const kqx::ParameterObject& parameter) const
{
    return ContainsValueId(m_ids, parameter.GetId());
}

kqx::ParameterObjectFilter* MovrixSPFNativeIDFilter::Clone() const
{
    return new MovrixSPFNativeIDFilter(*this);
}
