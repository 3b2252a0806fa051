// Reads one "parameter" element: the attributes "id", "type" and "value" and
// the properties of its "property-map" child. Pointed at each element in turn.
#pragma once
#include "common.wx/files/kqxxmlparser.h"
#include "common.wx/parameters/parameterobjectreader.h"

namespace kqx
{
class ParameterObjectXMLReader : public ParameterObjectReader
{
public:
    void SetElement(const XmlNode& element) { m_element = element; }

    bool Begin() override { return true; }
    bool ReadId(wxString& idText) override;
    bool ReadValue(wxString& valueText) override;
    bool ReadType(wxString& typeName) override;
    bool ReadProperties(kq::PropertyMap& properties) override;
    bool End() override { return true; }

private:
    // The attribute's value; empty when it is absent or has none.
    wxString Attribute(const wchar_t* name) const;

    XmlNode m_element;
};
}
