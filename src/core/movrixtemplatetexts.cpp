/*
 * Defines the error texts of the templates, E8001 to E8004, and E541 for a parameter without
 * language data; callers fill in $1.
 */
#include "core/movrixtemplatetexts.h"

namespace MovrixTemplateText
{
kqx::ResTextError UnknownError("Application", "E8001", "E8001 Unknown error $1");
kqx::ResTextError CheckErrors("Application", "E8002", "E8002 Errors in file '$1'.");
kqx::ResTextError ItemMissing("Application", "E8003", "E8003 Item missing : $1");
kqx::ResTextError LabelMissing("Application", "E8004", "E8004 Label missing: $1");
}

namespace MovrixParameterText
{
kqx::ResTextError MissingLanguageData("Application", "E541", "E541 Missing language data for $1!");
}
