// The language texts of the document's result codes (domain "Application",
// keyed by their E-number); "$1" stands for the caller's prefix.
#pragma once
#include "common.wx/text/kqxrestext.h"

// The text of a result code, or null for a code without one (0, 100 to 103,
// and every code outside 1 to 106).
const kqx::ResTextError* FindParameterErrorText(int code);
// "E299 $1 unknown error $2!": $2 is the code.
const kqx::ResTextError& GetUnknownParameterErrorText();
