// Passes the parameters that name groups: "filter_group" 31 or 63.
#pragma once
#include "common.wx/parameters/parameterobjectfilter.h"

class ParameterGroupNameFilter : public kqx::ParameterObjectFilter
{
public:
    bool Test(const kqx::ParameterObject& parameter) const override;
    kqx::ParameterObjectFilter* Clone() const override;
};
