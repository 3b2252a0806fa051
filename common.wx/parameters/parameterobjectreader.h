// Reads one parameter from some format; driven by ParameterObjectVectorReader.
// Each text is empty when the format holds none.
#pragma once
#include <wx/string.h>

namespace kq
{
class PropertyMap;
}

namespace kqx
{
class ParameterObjectReader
{
public:
    virtual ~ParameterObjectReader() = default;
    virtual bool Begin() = 0;
    virtual bool ReadId(wxString& idText) = 0;
    // The parameter's "value" as text, given only with a type name.
    virtual bool ReadValue(wxString& valueText) = 0;
    virtual bool ReadType(wxString& typeName) = 0;
    // Adds the parameter's properties to the map.
    virtual bool ReadProperties(kq::PropertyMap& properties) = 0;
    virtual bool End() = 0;
};
}
