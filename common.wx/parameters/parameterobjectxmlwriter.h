// Writes one parameter as a "parameter" element: the id as its attribute
// "id", the properties as its "property-map" child.
#pragma once
#include "common.wx/files/kqxxmlparser.h"
#include "common.wx/parameters/parameterobjectwriter.h"

namespace kqx
{
class ParameterObjectXMLWriter : public ParameterObjectWriter
{
public:
    // Appends a "parameter" child to the "parameterlist" element.
    explicit ParameterObjectXMLWriter(XmlNode list);

    bool Begin() override { return true; }
    bool WriteId(const wxString& idText) override;
    bool WriteProperties(const kq::PropertyMap& properties) override;
    bool End() override { return true; }

private:
    XmlNode m_element;
};
}
