// Language texts of the schematic panel.
#pragma once
#include "common.wx/text/kqxrestext.h"

namespace SchematicText
{
// E1002 with $1 the schematic file, $2 the element's type, $3 why (the item's
// own text). The text is the application's error list's; until that holds it,
// its English form.
wxString FormatInvalidControl(const wxString& file, const wxString& type, const wxString& reason);
// "unknown type": no item type has the element's type name.
extern kqx::ResText UnknownType;
}
