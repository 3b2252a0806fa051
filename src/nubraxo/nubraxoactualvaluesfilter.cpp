/*
 * Accepts a parameter when the upper 16 bits of its id equal 6: 0x60000 to 0x6FFFF.
 */
#include "nubraxo/nubraxoactualvaluesfilter.h"

#include "common.wx/parameters/parameterobject.h"

bool NubraxoActualValuesFilter::Test(const kqx::ParameterObject& parameter) const
{
    return (parameter.GetId() & 0xFFFF0000) == 0x60000;
}

kqx::ParameterObjectFilter* NubraxoActualValuesFilter::Clone() const
{
    return new NubraxoActualValuesFilter(*this);
}
