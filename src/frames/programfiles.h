// The program's own files that windows ask for: folders beside the program,
// the manuals and the scope files' filter. Free of the application object, so
// the windows of every subsystem can use them.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

// Folders beside the program.
wxString GetResourcePath(const wxString& name);
wxString GetManualsFolder();
// Appends the full path of every "*.pdf" directly in the manuals folder.
void ListManualFiles(wxArrayString& files);
wxString GetDeveloperPath(const wxString& name);
// The extension part of the scope files' filter: "ScopeFileExtension", and
// ";*.MOVRIXScope" for the edition whose vendor is "VORSKA".
wxString GetScopeFileFilter();
