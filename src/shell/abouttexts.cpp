/*
 * Defines the About box's texts, each with its domain, its key and an English default whose $
 * marks are filled in by the caller.
 */
#include "shell/abouttexts.h"

namespace AboutText
{
kqx::ResText Title("About", "Title", "About $1");
kqx::ResText Version("About", "Version", "$1\nVersion $2 (Build $3)");
kqx::ResText Description("About", "Description", "This is the PC user interface for $1 of $2");
kqx::ResText Copyright("About", "Copyright", L"Copyright \u00A9 2008-2026 $1. All rights reserved.");
kqx::ResText SoftwareBy("About", "SWby", "Software by");
}
