// Passes the first family's parameters: ids of value class 2 (0x20000-0x2FFFF).
#pragma once
#include "common.wx/parameters/parameterobjectfilter.h"

class MovrixSPFParameterFilter : public kqx::ParameterObjectFilter
{
public:
    bool Test(const kqx::ParameterObject& parameter) const override;
    kqx::ParameterObjectFilter* Clone() const override;
};
