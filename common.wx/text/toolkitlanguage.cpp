/*
 * Works out which LC_MESSAGES locale names suit the program's language, applies the first one the
 * system accepts, then points the wxWidgets catalogue at the same language. An empty list of names
 * leaves the locale and LANGUAGE alone, but the catalogue step still runs.
 */
#include "common.wx/text/toolkitlanguage.h"

#include <wx/arrstr.h>
#include <wx/translation.h>

#include <clocale>
#include <cstdlib>

namespace kqx
{
wxArrayString ToolkitMessageLocales(const wxString& languageId, const wxString& currentMessages)
{
    wxArrayString names;
    const wxString language = languageId.BeforeFirst('_');
    const bool currentIsPlain = currentMessages == "C" || currentMessages == "POSIX";
    if (language.empty() || language == "en")
    {
        // The "C" messages also set aside the LANGUAGE list of the desktop,
        // which an English locale would still follow.
        if (!currentIsPlain)
            names.Add("C");
        return names;
    }
    // Compares the language part only: a current "de_AT.UTF-8" already serves "de_DE", so nothing
    // is tried.
    if (currentMessages.BeforeFirst('_') == language)
        return names;
    names.Add(languageId + ".UTF-8");
    names.Add(languageId + ".utf8");
    names.Add(languageId);
    return names;
}

void UseProgramLanguageForToolkitTexts(const wxString& languageId)
{
    const char* current = std::setlocale(LC_MESSAGES, nullptr);
    for (const wxString& name : ToolkitMessageLocales(languageId, current ? wxString(current) : wxString()))
    {
        // A locale that is not installed gives null and changes nothing, so the next spelling gets
        // its turn.
        if (std::setlocale(LC_MESSAGES, name.utf8_str()) == nullptr)
            continue;
        if (name != "C")
            setenv("LANGUAGE", languageId.utf8_str(), 1);
        break;
    }
    // The library's own catalogue in the same language.
    if (wxTranslations* translations = wxTranslations::Get())
    {
        // The language must be set first, since the catalogue is looked up for it.
        translations->SetLanguage(languageId);
        translations->AddStdCatalog();
    }
}
}
