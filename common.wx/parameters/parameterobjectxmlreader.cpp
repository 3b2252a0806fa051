/*
 * Turns attributes and the property map into the values that the set reader asks for, reporting
 * success even when an attribute is missing.
 */
#include "common.wx/parameters/parameterobjectxmlreader.h"

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/parameters/propertymapxml.h"

namespace kqx
{
wxString ParameterObjectXMLReader::Attribute(const wchar_t* name) const
{
    const wxString* value = m_element.FindAttribute(name);
    // The set reader acts on the empty text: without an id it stops, without a type it skips the
    // value.
    return value ? *value : wxString();
}

bool ParameterObjectXMLReader::ReadId(wxString& idText)
{
    idText = Attribute(ParamXml::Id);
    return true;
}

bool ParameterObjectXMLReader::ReadValue(wxString& valueText)
{
    valueText = Attribute(ParamXml::Value);
    return true;
}

bool ParameterObjectXMLReader::ReadType(wxString& typeName)
{
    typeName = Attribute(ParamXml::Type);
    return true;
}

bool ParameterObjectXMLReader::ReadProperties(kq::PropertyMap& properties)
{
    kq::ReadPropertyMapXml(m_element, properties);
    return true;
}
}
