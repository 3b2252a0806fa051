// Reads parameters into a parameter set through per-parameter readers that a
// format supplies. Each parameter is created through the set's own creation
// (a device set fills it from its templates) or reused when it exists; its
// properties are added or updated, and parameters the source lacks stay as
// they are. Numbers are read with "." as decimal point whatever the locale.
//
// A read value whose type differs from the type that the parameter's entry
// keeps is converted when the conversion loses nothing (a number never
// becomes a text); otherwise the entry keeps its value and the value is listed
// as a conflict for the caller to report.
#pragma once
#include "common.wx/values/typedvalue.h"

#include <cstdint>
#include <vector>

namespace kqx
{
class ParameterObject;
class ParameterObjectReader;
class ParameterObjectVector;

// A read value that did not fit the type of the entry it was meant for.
struct ParameterValueConflict
{
    uint32_t id;
    wxString key;
    kq::TypedValue value;  // as read
    uint32_t keptType;     // the entry's type, whose value stayed
};

class ParameterObjectVectorReader
{
public:
    virtual ~ParameterObjectVectorReader() = default;
    // False when the source cannot be read at all, or at the first parameter
    // without an id ("#" and hexadecimal digits); the parameters before it
    // stay read.
    virtual bool Read(ParameterObjectVector& set);
    const std::vector<ParameterValueConflict>& GetConflicts() const { return m_conflicts; }

protected:
    virtual bool Begin() { return true; }
    virtual ParameterObjectReader* NextReader() { return nullptr; }
    virtual bool ReleaseReader(ParameterObjectReader*) { return true; }
    virtual bool End() { return true; }

private:
    bool ReadParameter(ParameterObjectReader& reader, ParameterObjectVector& set);
    void Store(ParameterObject& parameter, const wxString& key, const kq::TypedValue& value);

    std::vector<ParameterValueConflict> m_conflicts;
};
}
