/*
 * Gives one parameter its XML element at construction and fills it through the shared node
 * m_element.
 */
#include "common.wx/parameters/parameterobjectxmlwriter.h"

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/parameters/propertymapxml.h"

namespace kqx
{
ParameterObjectXMLWriter::ParameterObjectXMLWriter(XmlNode list) : m_element(list.AppendChild(ParamXml::Parameter))
{
}

bool ParameterObjectXMLWriter::WriteId(const wxString& idText)
{
    // No result is checked here, so only WriteProperties can report a failure.
    m_element.AppendAttribute(ParamXml::Id, idText);
    return true;
}

bool ParameterObjectXMLWriter::WriteProperties(const kq::PropertyMap& properties)
{
    return kq::WritePropertyMapXml(m_element, properties);
}
}
