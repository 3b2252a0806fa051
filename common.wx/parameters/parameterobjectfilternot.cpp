/*
 * Inverts the answer of one owned child filter, which is cloned on construction, copying and
 * assignment so that no two NOT filters share it.
 */
#include "common.wx/parameters/parameterobjectfilternot.h"

namespace kqx
{
ParameterObjectFilterNOT::ParameterObjectFilterNOT(const ParameterObjectFilter& filter) : m_filter(filter.Clone())
{
}

ParameterObjectFilterNOT::ParameterObjectFilterNOT(const ParameterObjectFilterNOT& other)
    : ParameterObjectFilter(), m_filter(CloneFilter(other.m_filter.get()))
{
}

ParameterObjectFilterNOT& ParameterObjectFilterNOT::operator=(const ParameterObjectFilterNOT& other)
{
    // The clone exists before reset deletes the old child; a null source child leaves this filter
    // without one.
    if (this != &other)
        m_filter.reset(CloneFilter(other.m_filter.get()));
    return *this;
}

bool ParameterObjectFilterNOT::Test(const ParameterObject& parameter) const
{
    return !TestFilter(m_filter.get(), parameter);
}

ParameterObjectFilter* ParameterObjectFilterNOT::Clone() const
{
    return new ParameterObjectFilterNOT(*this);
}
}
