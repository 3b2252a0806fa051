/*
 * Passes a parameter when two owned child filters both pass it. Construction, copying and
 * assignment clone the children, so no two AND filters share one and each can be destroyed
 * independently. A default-constructed filter has no children and passes everything.
 */
#include "common.wx/parameters/parameterobjectfilterand.h"

namespace kqx
{
ParameterObjectFilterAND::ParameterObjectFilterAND(const ParameterObjectFilter& first,
                                                   const ParameterObjectFilter& second)
    : m_first(first.Clone()), m_second(second.Clone())
{
}

ParameterObjectFilterAND::ParameterObjectFilterAND(const ParameterObjectFilterAND& other)
    : ParameterObjectFilter(), m_first(CloneFilter(other.m_first.get())), m_second(CloneFilter(other.m_second.get()))
{
}

ParameterObjectFilterAND& ParameterObjectFilterAND::operator=(const ParameterObjectFilterAND& other)
{
    if (this != &other)
    {
        // The new clone is made before reset deletes the old child; a null child in the other
        // filter clears this one.
        m_first.reset(CloneFilter(other.m_first.get()));
        m_second.reset(CloneFilter(other.m_second.get()));
    }
    return *this;
}

// Both children are evaluated, whatever the first answers.
bool ParameterObjectFilterAND::Test(const ParameterObject& parameter) const
{
    const bool first = TestFilter(m_first.get(), parameter);
    const bool second = TestFilter(m_second.get(), parameter);
    return first && second;
}

ParameterObjectFilter* ParameterObjectFilterAND::Clone() const
{
    return new ParameterObjectFilterAND(*this);
}
}
