// Passes the actual values of the second family's E series: value class 6.
#pragma once
#include "common.wx/parameters/parameterobjectfilter.h"

class NubraxoActualValuesFilter : public kqx::ParameterObjectFilter
{
public:
    bool Test(const kqx::ParameterObject& parameter) const override;
    kqx::ParameterObjectFilter* Clone() const override;
};
