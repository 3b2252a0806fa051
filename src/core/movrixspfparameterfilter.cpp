/*
 * Selects parameters by the upper 16 bits of their id.
 */
#include "core/movrixspfparameterfilter.h"

#include "common.wx/parameters/parameterobject.h"

bool MovrixSPFParameterFilter::Test(const kqx::ParameterObject& parameter) const
{
    // The mask drops the low 16 bits: 0x20015 becomes 0x20000 and passes, 0x30015 becomes 0x30000
    // and fails.
    return (parameter.GetId() & 0xFFFF0000) == 0x20000;
}

kqx::ParameterObjectFilter* MovrixSPFParameterFilter::Clone() const
{
    // The caller receives a new heap object.
    return new MovrixSPFParameterFilter(*this);
}
