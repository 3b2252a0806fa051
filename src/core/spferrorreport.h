// Reports a failed operation of a first-family link to the user.
#pragma once
#include <wx/string.h>

class wxWindow;

// The message of a link result for the port written as text: "E102" (2),
// "E105" (3), "E103" (7), "E104" (30) or "E109" (any other, with the code);
// empty for 0.
wxString GetSpfErrorText(const wxString& portText, int code);
// Writes that message to the program's error log (an error box over the
// parent unless in batch mode); nothing for 0.
void ReportSpfError(const wxString& portText, int code, wxWindow* parent = nullptr);
