/*
 * Reads and writes single values under a group of the application's configuration that belongs to
 * one window. Each call first goes through GetWindowConfig, which builds the group's path and
 * makes it current, so no state is held between calls but that path. The integer writers all end
 * in WriteWindowConfigLong, while the other types go to the configuration directly.
 */
#include "common.wx/ui/kqxwindowconfig.h"

#include <wx/config.h>
#include <wx/window.h>

#include <cstdint>

namespace kqx
{
// The window must not be null. Windows that end up with the same name share one group, and so
// overwrite each other's values.
wxString GetWindowConfigPath(const wxWindow* window)
{
    wxString name = window->GetName();
    // These are the toolkit's default names, which many windows carry at once; the class name
    // tells them apart.
    if (name.empty() || name == "frame" || name == "dialog")
    {
        const wxClassInfo* info = window->GetClassInfo();
        name = info && info->GetClassName() ? wxString(info->GetClassName()) : wxString();
    }
    return "/LastRun/Wnd" + name;
}

wxConfigBase* GetWindowConfig(const wxWindow* window)
{
    wxConfigBase* config = wxConfigBase::Get();
    // The path starts with a slash, so it is absolute and does not depend on the path an earlier
    // call left.
    if (config)
        config->SetPath(GetWindowConfigPath(window));
    return config;
}

bool ReadWindowConfigString(const wxWindow* window, const wxString& key, wxString& text)
{
    wxConfigBase* config = GetWindowConfig(window);
    return config && config->Read(key, &text);
}

bool ReadWindowConfigLong(const wxWindow* window, const wxString& key, long& value)
{
    wxConfigBase* config = GetWindowConfig(window);
    return config && config->Read(key, &value);
}

bool ReadWindowConfigULong(const wxWindow* window, const wxString& key, unsigned long& value)
{
    // Read into a local first, so that a failed read leaves the caller's value alone.
    long stored = 0;
    if (!ReadWindowConfigLong(window, key, stored))
        return false;
    // The same 32 bits that the writer stored.
    value = static_cast<uint32_t>(stored);
    return true;
}

bool ReadWindowConfigInt(const wxWindow* window, const wxString& key, int& value)
{
    wxConfigBase* config = GetWindowConfig(window);
    return config && config->Read(key, &value);
}

bool ReadWindowConfigDouble(const wxWindow* window, const wxString& key, double& value)
{
    wxConfigBase* config = GetWindowConfig(window);
    return config && config->Read(key, &value);
}

bool ReadWindowConfigBool(const wxWindow* window, const wxString& key, bool& value)
{
    wxConfigBase* config = GetWindowConfig(window);
    return config && config->Read(key, &value);
}

bool WriteWindowConfigString(const wxWindow* window, const wxString& key, const wxString& text)
{
    wxConfigBase* config = GetWindowConfig(window);
    return config && config->Write(key, text);
}

// A value beyond 32 bits is cut without a failure: where long has 64 bits, 5000000000 is stored as
// 705032704.
bool WriteWindowConfigLong(const wxWindow* window, const wxString& key, long value)
{
    wxConfigBase* config = GetWindowConfig(window);
    // Registry numbers have 32 bits: a long keeps only those.
    return config && config->Write(key, static_cast<long>(static_cast<int32_t>(value)));
}

bool WriteWindowConfigULong(const wxWindow* window, const wxString& key, unsigned long value)
{
    // Values from 2147483648 up are stored as negative numbers: 4294967295 becomes -1, which
    // ReadWindowConfigULong turns back into 4294967295.
    return WriteWindowConfigLong(window, key, static_cast<long>(static_cast<int32_t>(static_cast<uint32_t>(value))));
}

bool WriteWindowConfigInt(const wxWindow* window, const wxString& key, int value)
{
    return WriteWindowConfigLong(window, key, value);
}

bool WriteWindowConfigDouble(const wxWindow* window, const wxString& key, double value)
{
    wxConfigBase* config = GetWindowConfig(window);
    return config && config->Write(key, value);
}

bool WriteWindowConfigBool(const wxWindow* window, const wxString& key, bool value)
{
    wxConfigBase* config = GetWindowConfig(window);
    return config && config->Write(key, value);
}
}
