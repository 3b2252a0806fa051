/*
 * Steps through the child elements by a saved position and lends out one member reader, repointed
 * for each element.
 */
#include "common.wx/parameters/parameterobjectvectorxmlreader.h"

#include "common.wx/parameters/parameterkeys.h"

namespace kqx
{
ParameterObjectVectorXMLReader::ParameterObjectVectorXMLReader(const XmlNode& element)
    : m_list(element.FindChild(ParamXml::ParameterList))
{
}

bool ParameterObjectVectorXMLReader::Begin()
{
    // Starting over here lets the same object read its list again.
    m_position = 0;
    return !m_list.IsEmpty();
}

ParameterObjectReader* ParameterObjectVectorXMLReader::NextReader()
{
    const XmlNode element = m_list.FindChild(ParamXml::Parameter, &m_position);
    if (element.IsEmpty())
        return nullptr;
    m_reader.SetElement(element);
    return &m_reader;
}
}
