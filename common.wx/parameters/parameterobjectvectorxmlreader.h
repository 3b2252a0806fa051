// Reads the "parameter" elements of the first "parameterlist" child of an
// element into a parameter set.
#pragma once
#include "common.wx/files/kqxxmlparser.h"
#include "common.wx/parameters/parameterobjectvectorreader.h"
#include "common.wx/parameters/parameterobjectxmlreader.h"

namespace kqx
{
class ParameterObjectVectorXMLReader : public ParameterObjectVectorReader
{
public:
    explicit ParameterObjectVectorXMLReader(const XmlNode& element);

protected:
    // False without a "parameterlist".
    bool Begin() override;
    ParameterObjectReader* NextReader() override;

private:
    XmlNode m_list;
    ParameterObjectXMLReader m_reader;
    int m_position = 0;
};
}
