/*
 * Compares the high 16 bits of a parameter's id with a list that the constructors fill and nothing
 * here changes afterwards. An empty list passes no parameter.
 */
#include "movrix/movrixspfgroupfilter.h"

#include "common.wx/parameters/parameterobject.h"
#include "movrix/movrixvalueids.h"

MovrixSPFGroupFilter::MovrixSPFGroupFilter(const std::vector<uint32_t>& groups)
{
    AddUniqueValueIds(m_groups, groups);
}

MovrixSPFGroupFilter::MovrixSPFGroupFilter(uint32_t group) : m_groups{group}
{
}

bool MovrixSPFGroupFilter::Test(const kqx::ParameterObject& parameter) const
{
    // The shift drops the index: 0x20046 gives 2, so the list must hold bare class numbers, not
    // whole ids.
    return ContainsValueId(m_groups, parameter.GetId() >> 16);
}

kqx::ParameterObjectFilter* MovrixSPFGroupFilter::Clone() const
{
    return new MovrixSPFGroupFilter(*this);
}
