/*
 * Appends one parameter list element to the parent when constructed, then hands out heap-allocated
 * writers that all write into that element; each goes back through ReleaseWriter, which deletes
 * it.
 */
#include "common.wx/parameterobjectvectorxmlwriter.h"

#include "common.wx/parameterkeys.h"
#include "common.wx/parameterobjectxmlwriter.h"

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
    delete writer;
    return true;
}
}
