// The toolkits' own texts (GTK's key names in menu accelerators, its file
// dialogs, the library's standard texts) in the program's language rather
// than the desktop's: an English program on a German desktop shows
// "Ctrl+Q", not "Strg+Q". Only the messages follow; numbers, dates and the
// character set keep the desktop's locale.
#pragma once
#include <wx/string.h>

namespace kqx
{
// Call once the program's language is chosen and before the first window
// is made: GTK reads its key names when it first draws an accelerator.
void UseProgramLanguageForToolkitTexts(const wxString& languageId);
// The message locale (LC_MESSAGES) that gives the toolkits' texts in the
// language: "C" for English, whose texts are the untranslated ones; the
// locale names to try for another language; empty when the current one
// already speaks it.
wxArrayString ToolkitMessageLocales(const wxString& languageId, const wxString& currentMessages);
}
