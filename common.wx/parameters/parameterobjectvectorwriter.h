// Walks a parameter set and writes every parameter, or those of an id list,
// through per-parameter writers that a format supplies. Numbers are written
// with "." as decimal point whatever the user's locale.
#pragma once
#include "common.wx/parameters/valueidlist.h"

namespace kqx
{
class ParameterObject;
class ParameterObjectVector;
class ParameterObjectWriter;

class ParameterObjectVectorWriter
{
public:
    virtual ~ParameterObjectVectorWriter() = default;
    // The set's order; a null list writes every parameter. Stops at the first
    // parameter that fails; true when every one written succeeded.
    virtual bool Write(const ParameterObjectVector& set, const ValueIdList* list);

protected:
    virtual bool Begin() { return true; }
    virtual ParameterObjectWriter* CreateWriter() { return nullptr; }
    // The id as "#" and eight lower-case hexadecimal digits, then the properties.
    virtual bool WriteParameter(const ParameterObject* parameter, ParameterObjectWriter* writer);
    virtual bool ReleaseWriter(ParameterObjectWriter*) { return true; }
    virtual bool End() { return true; }
};
}
