// Passes the actual values that a drive of one firmware version has: every
// float actual value (class 6) and the 32-bit ones (class 7) that have a place
// in the actual-value list ("group_index"), each only within its version
// window ("min_version_number" to "max_version_number"). A drive that gave no
// version (0xFFFFFFFF) has every one of them.
#pragma once
#include "common.wx/parameters/parameterobjectfilter.h"

#include <cstdint>

class MovrixActualValuesFilter : public kqx::ParameterObjectFilter
{
public:
    explicit MovrixActualValuesFilter(uint32_t version) : m_version(version) {}

    bool Test(const kqx::ParameterObject& parameter) const override;
    kqx::ParameterObjectFilter* Clone() const override;

private:
    uint32_t m_version;
};
