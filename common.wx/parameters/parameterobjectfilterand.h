// Passes when both children pass; a missing child counts as passed.
#pragma once
#include "common.wx/parameters/parameterobjectfilter.h"

#include <memory>

namespace kqx
{
class ParameterObjectFilterAND : public ParameterObjectFilter
{
public:
    ParameterObjectFilterAND() = default;
    // Keeps clones; the caller keeps its own filters.
    ParameterObjectFilterAND(const ParameterObjectFilter& first, const ParameterObjectFilter& second);
    ParameterObjectFilterAND(const ParameterObjectFilterAND& other);
    ParameterObjectFilterAND& operator=(const ParameterObjectFilterAND& other);

    bool Test(const ParameterObject& parameter) const override;
    ParameterObjectFilter* Clone() const override;

private:
    std::unique_ptr<ParameterObjectFilter> m_first;
    std::unique_ptr<ParameterObjectFilter> m_second;
};
}
