/*
 * Passes the parameters of value class 2 whatever their index: 0x20046 masks to 0x20000 and
 * passes, 0x30001 does not. The filter keeps no list of its own.
 */
#include "movrix/movrixspfparameterfilter.h"

#include "common.wx/parameterobject.h"

bool MovrixSPFParameterFilter::Test(const kqx::ParameterObject& parameter) const
{
    return (parameter.GetId() & 0xFFFF0000) == 0x20000;
}

kqx::ParameterObjectFilter* MovrixSPFParameterFilter::Clone() const
{
    return new MovrixSPFParameterFilter(*this);
}
