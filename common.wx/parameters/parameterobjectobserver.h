// What a parameter set reports while it is being changed: created parameters
// and changed properties. Observers belong to the caller that passes them and
// are called only during that one operation; nobody keeps a pointer to one.
// Every notification answers true by default; callers ignore the answer.
#pragma once
#include <wx/string.h>

#include <cstdint>

namespace kqx
{
class ParameterObject;

class ParameterObjectObserver
{
public:
    virtual ~ParameterObjectObserver() = default;

    // The set created the parameter and appended it.
    virtual bool OnCreated(uint32_t id, ParameterObject* parameter);
    // The map created the key or replaced its value.
    virtual bool OnPropertyChanged(uint32_t id, ParameterObject* parameter, const wxString& key);
    // A value read from the drive was stored with its time stamp; the
    // families' converters pass no parameter.
    virtual bool OnModified(uint32_t id, ParameterObject* parameter);
};
}
