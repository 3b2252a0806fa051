// Passes when either child passes; a missing child counts as passed, so an OR
// with a missing child passes every parameter.
#pragma once
#include "common.wx/parameters/parameterobjectfilter.h"

#include <memory>

namespace kqx
{
class ParameterObjectFilterOR : public ParameterObjectFilter
{
public:
    ParameterObjectFilterOR() = default;
    // Keeps clones; the caller keeps its own filters.
    ParameterObjectFilterOR(const ParameterObjectFilter& first, const ParameterObjectFilter& second);
    ParameterObjectFilterOR(const ParameterObjectFilterOR& other);
    ParameterObjectFilterOR& operator=(const ParameterObjectFilterOR& other);

    bool Test(const ParameterObject& parameter) const override;
    ParameterObjectFilter* Clone() const override;

private:
    std::unique_ptr<ParameterObjectFilter> m_first;
    std::unique_ptr<ParameterObjectFilter> m_second;
};
}
