/*
 * Creates the list element in the constructor, then a heap-allocated writer for each parameter.
 */
#include "common.wx/parameters/parameterobjectvectorxmlwriter.h"

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/parameters/parameterobjectxmlwriter.h"

namespace kqx
{
ParameterObjectVectorXMLWriter::ParameterObjectVectorXMLWriter(XmlNode parent)
    : m_element(parent.AppendChild(ParamXml::ParameterList))
{
}

ParameterObjectWriter* ParameterObjectVectorXMLWriter::CreateWriter()
{
    return new ParameterObjectXMLWriter(m_element);
}

bool ParameterObjectVectorXMLWriter::ReleaseWriter(ParameterObjectWriter* writer)
{
    // Pairs with the new in CreateWriter; the base class's loop calls it once per writer.
    delete writer;
    return true;
}
}
