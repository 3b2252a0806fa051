// Settings of one window in the toolkit's configuration: the group
// "/LastRun/Wnd" followed by the window's name (or, for a window named
// "frame", "dialog" or nothing, its class name). Every operation makes that
// group the configuration's current path and leaves it there, so keys read by
// relative names afterwards are the window's own.
#pragma once
#include <wx/string.h>

class wxConfigBase;
class wxWindow;

namespace kqx
{
wxString GetWindowConfigPath(const wxWindow* window);
// The application's configuration with the window's group as its current
// path; null when there is none (and the toolkit creates none).
wxConfigBase* GetWindowConfig(const wxWindow* window);

// The readers return false, leaving the value as it was, when the key is
// absent, cannot be read as the type, or there is no configuration object.
bool ReadWindowConfigString(const wxWindow* window, const wxString& key, wxString& text);
bool ReadWindowConfigLong(const wxWindow* window, const wxString& key, long& value);
// Stored as a long of the same 32 bits.
bool ReadWindowConfigULong(const wxWindow* window, const wxString& key, unsigned long& value);
bool ReadWindowConfigInt(const wxWindow* window, const wxString& key, int& value);
bool ReadWindowConfigDouble(const wxWindow* window, const wxString& key, double& value);
bool ReadWindowConfigBool(const wxWindow* window, const wxString& key, bool& value);

// The writers return false when there is no configuration object or the write failed.
bool WriteWindowConfigString(const wxWindow* window, const wxString& key, const wxString& text);
bool WriteWindowConfigLong(const wxWindow* window, const wxString& key, long value);
bool WriteWindowConfigULong(const wxWindow* window, const wxString& key, unsigned long value);
bool WriteWindowConfigInt(const wxWindow* window, const wxString& key, int value);
bool WriteWindowConfigDouble(const wxWindow* window, const wxString& key, double value);
bool WriteWindowConfigBool(const wxWindow* window, const wxString& key, bool value);
}
