// Writes a parameter set as a "parameterlist" element with one "parameter"
// child per parameter.
#pragma once
#include "common.wx/files/kqxxmlparser.h"
#include "common.wx/parameters/parameterobjectvectorwriter.h"

namespace kqx
{
class ParameterObjectVectorXMLWriter : public ParameterObjectVectorWriter
{
public:
    // Appends the "parameterlist" child to the parent at once, also when
    // nothing is written afterwards.
    explicit ParameterObjectVectorXMLWriter(XmlNode parent);

protected:
    ParameterObjectWriter* CreateWriter() override;
    bool ReleaseWriter(ParameterObjectWriter* writer) override;

private:
    XmlNode m_element;
};
}
