// A parameter set in XML: a "parameterlist" element below an element of the
// caller's (a file's root), holding one "parameter" element per parameter:
//   <parameter id="#0002012c"><property-map><property key=... type=... value=.../>...
#pragma once
#include "common.wx/parameters/parameterobjectvectorreader.h"
#include "common.wx/parameters/valueidlist.h"

class XmlNode;

namespace kqx
{
class ParameterObjectVector;

// Appends "parameterlist" to the parent and writes the parameters of the list
// (every one for null) in the set's order.
bool WriteParameterVectorXml(XmlNode& parent, const ParameterObjectVector& set, const ValueIdList* list);
// Reads the element's "parameterlist" into the set; false without one (the
// set unchanged) or at a parameter without an id. Values that did not fit the
// type an entry keeps are listed in conflicts when given.
bool ReadParameterVectorXml(const XmlNode& element, ParameterObjectVector& set,
                            std::vector<ParameterValueConflict>* conflicts = nullptr);
}
