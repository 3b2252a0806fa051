// The program's error log: the text as an error line on the console and in the
// message log (kqx::ConsoleWriteError) and, unless the message boxes are quiet
// (batch mode with the quiet switch), in an error box.
#pragma once
#include <wx/string.h>

class wxWindow;

void LogError(wxWindow* parent, const wxString& text);
