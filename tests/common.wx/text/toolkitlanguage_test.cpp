// Which message locale gives the toolkits' texts in the program's language:
// the untranslated "C" texts for English, whatever the desktop speaks; the
// language's own locale for another one, unless the desktop speaks it.
#include <gtest/gtest.h>

#include "common.wx/text/toolkitlanguage.h"

#include <wx/arrstr.h>

TEST(ToolkitLanguage, TheMessageLocaleFollowsTheProgramsLanguage)
{
    struct Case
    {
        const char* language;
        const char* current;
        const char* tried;
    } cases[] = {
        {"en_US", "de_DE.UTF-8", "C"},
        {"en_US", "en_GB.UTF-8", "C"},
        {"en_US", "C", ""},
        {"en_US", "POSIX", ""},
        {"", "fr_FR.UTF-8", "C"},
        {"de_DE", "de_AT.UTF-8", ""},
        {"de_DE", "C", "de_DE.UTF-8 de_DE.utf8 de_DE"},
        {"fr_FR", "de_DE.UTF-8", "fr_FR.UTF-8 fr_FR.utf8 fr_FR"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.tried, wxJoin(kqx::ToolkitMessageLocales(c.language, c.current), ' '))
            << c.language << " on " << c.current;
}
