#include "shell/schematictexts.h"

namespace SchematicText
{
kqx::ResTextError ErrorInvalidControl("Application", "E1002", "E1002 Invalid control '$2'\nin XML-File '$1':\n  $3");
kqx::ResText UnknownType("Application", "SchematicUnknownType", "unknown type");
}
