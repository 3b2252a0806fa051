// Passes the parameters whose value class (the high 16 bits of the id) is one
// of a list of classes.
#pragma once
#include "common.wx/parameters/parameterobjectfilter.h"

#include <cstdint>
#include <vector>

class MovrixSPFGroupFilter : public kqx::ParameterObjectFilter
{
public:
    // The list is copied without duplicates.
    explicit MovrixSPFGroupFilter(const std::vector<uint32_t>& groups);
    explicit MovrixSPFGroupFilter(uint32_t group);

    bool Test(const kqx::ParameterObject& parameter) const override;
    kqx::ParameterObjectFilter* Clone() const override;

private:
    std::vector<uint32_t> m_groups;
};
