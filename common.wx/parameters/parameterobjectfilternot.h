// Negates its child filter; without a child it rejects every parameter.
#pragma once
#include "common.wx/parameters/parameterobjectfilter.h"

#include <memory>

namespace kqx
{
class ParameterObjectFilterNOT : public ParameterObjectFilter
{
public:
    ParameterObjectFilterNOT() = default;
    // Keeps a clone; the caller keeps its own filter.
    explicit ParameterObjectFilterNOT(const ParameterObjectFilter& filter);
    ParameterObjectFilterNOT(const ParameterObjectFilterNOT& other);
    ParameterObjectFilterNOT& operator=(const ParameterObjectFilterNOT& other);

    bool Test(const ParameterObject& parameter) const override;
    ParameterObjectFilter* Clone() const override;

private:
    std::unique_ptr<ParameterObjectFilter> m_filter;
};
}
