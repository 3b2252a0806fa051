// Passes the parameters whose id is in a list.
#pragma once
#include "common.wx/parameters/parameterobjectfilter.h"

#include <cstdint>
#include <vector>

class MovrixSPFNativeIDFilter : public kqx::ParameterObjectFilter
{
public:
    // The list is copied without duplicates.
    explicit MovrixSPFNativeIDFilter(const std::vector<uint32_t>& ids);

    bool Test(const kqx::ParameterObject& parameter) const override;
    kqx::ParameterObjectFilter* Clone() const override;

private:
    std::vector<uint32_t> m_ids;
};
