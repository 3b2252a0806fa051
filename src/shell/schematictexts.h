// Language texts of the schematic panel.
#pragma once
#include "common.wx/text/kqxrestext.h"

namespace SchematicText
{
// E1002: $1 the schematic file, $2 the element's type, $3 why (the item's own text).
extern kqx::ResTextError ErrorInvalidControl;
// "unknown type": no item type has the element's type name.
extern kqx::ResText UnknownType;
}
