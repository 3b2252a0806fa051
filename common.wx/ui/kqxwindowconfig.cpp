#include "common.wx/ui/kqxwindowconfig.h"

#include <wx/config.h>
#include <wx/window.h>

namespace kqx
{
namespace
{
wxString KeyPath(const wxWindow* window, const wxString& key)
{
    return GetWindowConfigPath(window) + "/" + key;
}
}

wxString GetWindowConfigPath(const wxWindow* window)
{
    wxString name = window->GetName();
    if (name.empty() || name == "frame" || name == "dialog")
    {
        const wxClassInfo* info = window->GetClassInfo();
        name = info && info->GetClassName() ? wxString(info->GetClassName()) : wxString();
    }
    return "/LastRun/Wnd" + name;
}

bool ReadWindowConfigString(const wxWindow* window, const wxString& key, wxString& text)
{
    wxConfigBase* config = wxConfigBase::Get(false);
    return config && config->Read(KeyPath(window, key), &text);
}

bool WriteWindowConfigString(const wxWindow* window, const wxString& key, const wxString& text)
{
    wxConfigBase* config = wxConfigBase::Get(false);
    return config && config->Write(KeyPath(window, key), text);
}
}
