#include "shell/schematictexts.h"

namespace SchematicText
{
kqx::ResText UnknownType("Application", "SchematicUnknownType", "unknown type");
}
