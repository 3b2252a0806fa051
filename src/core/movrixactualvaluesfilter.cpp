/*
 * Decides by value class first, then by version window, from the parameter's own properties and
 * the one version held.
 */
#include "core/movrixactualvaluesfilter.h"

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/parameters/parameterobject.h"

bool MovrixActualValuesFilter::Test(const kqx::ParameterObject& parameter) const
{
    // The class is the id's upper 16 bits: 0x70058 gives 7.
    const uint32_t valueClass = parameter.GetId() >> 16;
    if (valueClass != 6 && !(valueClass == 7 && parameter.Has(kqx::ParamKey::GroupIndex)))
        return false;
    const bool hasMin = parameter.Has(kqx::ParamKey::MinVersionNumber);
    const bool hasMax = parameter.Has(kqx::ParamKey::MaxVersionNumber);
    if ((!hasMin && !hasMax) || m_version == 0xFFFFFFFF)
        return true;
    // A missing bound leaves its side open: with only a minimum of 0x20005, 0x20004 fails and
    // 0x30000 passes.
    const uint32_t min = parameter.GetULong(kqx::ParamKey::MinVersionNumber, 0);
    const uint32_t max = parameter.GetULong(kqx::ParamKey::MaxVersionNumber, 0xFFFFFFFE);
    return min <= m_version && m_version <= max;
}

kqx::ParameterObjectFilter* MovrixActualValuesFilter::Clone() const
{
    return new MovrixActualValuesFilter(*this);
}
