// Settings of one window in the toolkit's configuration: the group
// "/LastRun/Wnd" followed by the window's name (or, for a window named
// "frame", "dialog" or nothing, its class name).
#pragma once
#include <wx/string.h>

class wxWindow;

namespace kqx
{
wxString GetWindowConfigPath(const wxWindow* window);
// False when the key is absent or there is no configuration object.
bool ReadWindowConfigString(const wxWindow* window, const wxString& key, wxString& text);
// False when there is no configuration object or the write failed.
bool WriteWindowConfigString(const wxWindow* window, const wxString& key, const wxString& text);
}
