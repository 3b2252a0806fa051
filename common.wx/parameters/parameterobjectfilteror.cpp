/*
 * Passes a parameter when at least one of two owned child filters passes it. As in the AND filter,
 * children are cloned and not shared, so a copy stays valid after its source is gone.
 */
#include "common.wx/parameters/parameterobjectfilteror.h"

namespace kqx
{
ParameterObjectFilterOR::ParameterObjectFilterOR(const ParameterObjectFilter& first,
                                                 const ParameterObjectFilter& second)
    : m_first(first.Clone()), m_second(second.Clone())
{
}

ParameterObjectFilterOR::ParameterObjectFilterOR(const ParameterObjectFilterOR& other)
    : ParameterObjectFilter(), m_first(CloneFilter(other.m_first.get())), m_second(CloneFilter(other.m_second.get()))
{
}

ParameterObjectFilterOR& ParameterObjectFilterOR::operator=(const ParameterObjectFilterOR& other)
{
    if (this != &other)
    {
        // Each clone is made before reset deletes the child it replaces; a null source child
        // clears this one, which makes the filter pass everything.
        m_first.reset(CloneFilter(other.m_first.get()));
        m_second.reset(CloneFilter(other.m_second.get()));
    }
    return *this;
}

// Both children are evaluated, whatever the first answers.
bool ParameterObjectFilterOR::Test(const ParameterObject& parameter) const
{
    const bool first = TestFilter(m_first.get(), parameter);
    const bool second = TestFilter(m_second.get(), parameter);
    return first || second;
}

ParameterObjectFilter* ParameterObjectFilterOR::Clone() const
{
    return new ParameterObjectFilterOR(*this);
}
}
