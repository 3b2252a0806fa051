#include "common.wx/ui/kqxwindowgeometry.h"

#include "common.wx/ui/kqxwindowconfig.h"
#include "common.wx/system/resourcefolder.h"

#include <wx/config.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/icon.h>
#include <wx/log.h>
#include <wx/toplevel.h>

#include <algorithm>

namespace kqx
{
namespace
{
// The client area of the display that shows the window; false when none does.
bool GetDisplayArea(const wxWindow* window, wxRect& area)
{
    const int display = wxDisplay::GetFromWindow(window);
    if (display == wxNOT_FOUND)
        return false;
    area = wxDisplay(static_cast<unsigned>(display)).GetClientArea();
    return true;
}
}

wxWindow* GetTopLevelParent(wxWindow* window)
{
    while (window && !window->IsTopLevel())
        window = window->GetParent();
    return window;
}

wxPoint GetDialogPositionNearParent(wxWindow* parent)
{
    wxRect area;
    if (!parent || !GetDisplayArea(parent, area))
        return wxDefaultPosition;
    const wxRect rect = parent->GetRect();
    const int x = std::max(rect.x + rect.width / 2 - 100, rect.x + 20);
    const int y = std::max(rect.y + rect.height / 2 - 100, rect.y + 20);
    if (area.width < 100 || area.height < 100)
        return wxDefaultPosition;
    return wxPoint(std::min(area.x + area.width - 101, std::max(area.x, x)),
                   std::min(area.y + area.height - 101, std::max(area.y, y)));
}

void PlaceDialogNearParent(wxDialog* dialog)
{
    if (!dialog)
        return;
    wxPoint position = GetDialogPositionNearParent(dialog->GetParent());
    wxRect area;
    if (position == wxDefaultPosition || !GetDisplayArea(dialog->GetParent(), area))
        return;
    const wxSize size = dialog->GetSize();
    if (position.x + size.x > area.GetRight() - 50)
        position.x = area.x + area.width - 51 - size.x;
    if (position.y + size.y > area.GetBottom() - 50)
        position.y = area.y + area.height - 51 - size.y;
    dialog->Move(position);
}

void AdjustDialogWidth(wxDialog* dialog)
{
    if (!dialog)
        return;
    const wxSize size = dialog->GetSize();
    const int target = 3 * size.y / 2;
    if (size.x < target)
        dialog->SetSize(std::max((size.x + target) / 2, 0), std::max(size.y, 0));
}

void SetFrameIcon(wxTopLevelWindow* window)
{
    const wxString path = kq::GetResourceFilePath("app.ico");
    if (!window || !wxFileName::FileExists(path))
        return;
    // An unreadable file leaves the window as it is, without a word.
    wxLogNull quiet;
    wxIcon icon;
    if (icon.LoadFile(path, wxBITMAP_TYPE_ICO))
        window->SetIcon(icon);
}

bool IsRectOnDisplay(const wxRect& rect)
{
    const int side = rect.width / 5;
    const wxRect test(rect.x + side, rect.y, rect.width - 2 * side, 4 * rect.height / 5);
    for (unsigned i = 0; i < wxDisplay::GetCount(); ++i)
    {
        const wxRect area = wxDisplay(i).GetClientArea();
        if (area.Contains(test.GetTopLeft()) && area.Contains(test.GetBottomRight()))
            return true;
    }
    return false;
}

void SaveWindowGeometry(wxWindow* window)
{
    wxConfigBase* config = wxConfigBase::Get(false);
    if (!window || !config)
        return;
    const wxString group = GetWindowConfigPath(window) + "/";
    const wxRect rect = window->GetRect();
    if (IsRectOnDisplay(rect))
    {
        config->Write(group + "XPosition", rect.x);
        config->Write(group + "YPosition", rect.y);
        config->Write(group + "Width", rect.width);
        config->Write(group + "Height", rect.height);
    }
    const wxTopLevelWindow* top = wxDynamicCast(window, wxTopLevelWindow);
    if (!top)
        return;
    const char* state = top->IsMaximized() ? "maximized"
                        : top->IsIconized() ? "iconized"
                        : top->IsFullScreen() ? "fullscreen"
                                              : "normal";
    config->Write(group + "State", wxString(state));
}

void RestoreWindowGeometry(wxWindow* window)
{
    wxConfigBase* config = wxConfigBase::Get(false);
    if (!window || !config)
        return;
    const wxString group = GetWindowConfigPath(window) + "/";
    wxRect rect;
    if (config->Read(group + "XPosition", &rect.x) && config->Read(group + "YPosition", &rect.y) &&
        config->Read(group + "Width", &rect.width) && config->Read(group + "Height", &rect.height) &&
        IsRectOnDisplay(rect))
        window->SetSize(rect, wxSIZE_AUTO);
    wxTopLevelWindow* top = wxDynamicCast(window, wxTopLevelWindow);
    wxString state;
    if (top && config->Read(group + "State", &state) && state == "maximized")
        top->Maximize();
}
}
