/*
 * Supplies the pass-all default and the null-tolerant helpers on which the combining filters rely
 * for their missing children.
 */
#include "common.wx/parameters/parameterobjectfilter.h"

namespace kqx
{
bool ParameterObjectFilter::Test(const ParameterObject&) const
{
    return true;
}

bool TestFilter(const ParameterObjectFilter* filter, const ParameterObject& parameter)
{
    return filter == nullptr || filter->Test(parameter);
}

ParameterObjectFilter* CloneFilter(const ParameterObjectFilter* filter)
{
    return filter ? filter->Clone() : nullptr;
}
}
