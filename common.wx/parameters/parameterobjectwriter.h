// Writes one parameter in some format; driven by ParameterObjectVectorWriter.
#pragma once
#include <wx/string.h>

namespace kq
{
class PropertyMap;
}

namespace kqx
{
class ParameterObjectWriter
{
public:
    virtual ~ParameterObjectWriter() = default;
    virtual bool Begin() = 0;
    virtual bool WriteId(const wxString& idText) = 0;
    virtual bool WriteProperties(const kq::PropertyMap& properties) = 0;
    virtual bool End() = 0;
};
}
