// Reports a failed operation of a first-family link to the user.
#pragma once
#include <wx/string.h>

class wxWindow;

// The message of a link result for the port written as text: "E102" (2),
// "E105" (3), "E103" (7), "E104" (30) or "E109" (any other, with the code);
// empty for 0.
wxString GetSpfErrorText(const wxString& portText, int code);
// Why the port of a link cannot be opened, found by trying it now: it is in
// use, the user may not open it (and the group that may), or there is no such
// device; empty when it can be opened now or the reason is not known.
wxString GetPortOpenReason(const wxString& portText);
// The message of GetSpfErrorText; for a port that could not be opened (2) a
// line follows that says why, when that is known.
wxString DescribeSpfError(const wxString& portText, int code);
// Writes the described message to the program's error log (an error box over the
// parent unless in batch mode); nothing for 0.
void ReportSpfError(const wxString& portText, int code, wxWindow* parent = nullptr);
