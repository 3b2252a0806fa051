// The program's error log: one error line on the console and, unless the
// message boxes are quiet (batch mode), an error box.
#pragma once
#include <wx/string.h>

class wxWindow;

void LogError(wxWindow* parent, const wxString& text);
