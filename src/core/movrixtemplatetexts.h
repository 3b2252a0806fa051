// Language texts of the first family's templates.
#pragma once
#include "common.wx/text/kqxrestext.h"

namespace MovrixTemplateText
{
extern kqx::ResTextError UnknownError;  // E8001, $1 the number
extern kqx::ResTextError CheckErrors;   // E8002, $1 the file
extern kqx::ResTextError ItemMissing;   // E8003, $1 the value's index text
extern kqx::ResTextError LabelMissing;  // E8004, $1 the value's index text
}

namespace MovrixParameterText
{
extern kqx::ResTextError MissingLanguageData;  // E541, $1 the parameter's caption
}
