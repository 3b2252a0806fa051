// Predicates over one parameter, with which a parameter set selects ids and
// documents and windows decide what to show, save or compare. Filters are
// combined with the NOT, AND and OR filters, which own clones of their children.
#pragma once

namespace kqx
{
class ParameterObject;

class ParameterObjectFilter
{
public:
    virtual ~ParameterObjectFilter() = default;
    // Passes every parameter unless a filter says otherwise.
    virtual bool Test(const ParameterObject& parameter) const;
    // A new filter of the same kind, owned by the caller.
    virtual ParameterObjectFilter* Clone() const = 0;
};

// True for a null filter, else the filter's Test.
bool TestFilter(const ParameterObjectFilter* filter, const ParameterObject& parameter);
// Null for a null filter, else its Clone.
ParameterObjectFilter* CloneFilter(const ParameterObjectFilter* filter);
}
