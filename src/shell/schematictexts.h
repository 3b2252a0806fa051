// Language texts of the schematic panel.
#pragma once
#include "common.wx/text/kqxrestext.h"

namespace SchematicText
{
// The panel reports a bad element with AppError::InvalidControl (E1002); this
// text is its reason for an element of no known type.
// "unknown type": no item type has the element's type name.
extern kqx::ResText UnknownType;
}
