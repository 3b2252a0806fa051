/*
 * Wraps the vector writer and reader in two free functions, each building its object for a single
 * call.
 */
#include "common.wx/parameters/parametervectorxml.h"

#include "common.wx/parameters/parameterobjectvectorxmlreader.h"
#include "common.wx/parameters/parameterobjectvectorxmlwriter.h"

namespace kqx
{
bool WriteParameterVectorXml(XmlNode& parent, const ParameterObjectVector& set, const ValueIdList* list)
{
    ParameterObjectVectorXMLWriter writer(parent);
    return writer.Write(set, list);
}

bool ReadParameterVectorXml(const XmlNode& element, ParameterObjectVector& set,
                            std::vector<ParameterValueConflict>* conflicts)
{
    ParameterObjectVectorXMLReader reader(element);
    const bool read = reader.Read(set);
    // Conflicts are handed over even when reading failed; the assignment replaces what the
    // caller's vector held.
    if (conflicts)
        *conflicts = reader.GetConflicts();
    return read;
}
}
