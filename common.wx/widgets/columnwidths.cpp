/*
 * Stores one integer per column in the application's global wxConfigBase. Saving and restoring
 * build the same group path from the control's name, so a control needs the same name in both
 * runs, and controls of one kind that share a name share their widths. Without a control or a
 * configuration, saving and restoring do nothing.
 */
#include "common.wx/widgets/columnwidths.h"

#include <wx/config.h>
#include <wx/grid.h>
#include <wx/listctrl.h>

namespace kqx
{
namespace
{
// Joins group and name without a separator: a wxGrid still named "grid" gives
// "/LastRun/GridwxGrid". The control must not be null; the callers below test it before they ask
// for the path.
wxString ControlGroup(const wxWindow* control, const char* group, const char* defaultName)
{
    wxString name = control->GetName();
    if (name.empty() || name == defaultName)
    {
        const wxClassInfo* info = control->GetClassInfo();
        name = info && info->GetClassName() ? wxString(info->GetClassName()) : wxString();
    }
    return group + name;
}

wxConfigBase* ConfigAt(const wxString& group)
{
    // The group starts with a slash, so the path is absolute and does not depend on where an
    // earlier call left it. The column keys are then relative to it.
    wxConfigBase* config = wxConfigBase::Get();
    if (config)
        config->SetPath(group);
    return config;
}

wxString ColumnKey(int column)
{
    return wxString::Format("Column%d", column);
}
}

wxString GetGridConfigPath(const wxGrid* grid)
{
    return ControlGroup(grid, "/LastRun/Grid", "grid");
}

void SaveGridColumnWidths(wxGrid* grid)
{
    wxConfigBase* config = grid ? ConfigAt(GetGridConfigPath(grid)) : nullptr;
    if (!config)
        return;
    for (int column = 0; column < grid->GetNumberCols(); ++column)
        config->Write(ColumnKey(column), grid->GetColSize(column));
}

void RestoreGridColumnWidths(wxGrid* grid)
{
    wxConfigBase* config = grid ? ConfigAt(GetGridConfigPath(grid)) : nullptr;
    if (!config)
        return;
    for (int column = 0; column < grid->GetNumberCols(); ++column)
    {
        int width = 0;
        if (config->Read(ColumnKey(column), &width))
            grid->SetColSize(column, width);
    }
}

wxString GetListCtrlConfigPath(const wxListCtrl* list)
{
    return ControlGroup(list, "/LastRun/List", "listCtrl");
}

void SaveListCtrlColumnWidths(wxListCtrl* list)
{
    wxConfigBase* config = list ? ConfigAt(GetListCtrlConfigPath(list)) : nullptr;
    if (!config)
        return;
    for (int column = 0; column < list->GetColumnCount(); ++column)
        config->Write(ColumnKey(column), list->GetColumnWidth(column));
}

void RestoreListCtrlColumnWidths(wxListCtrl* list)
{
    wxConfigBase* config = list ? ConfigAt(GetListCtrlConfigPath(list)) : nullptr;
    if (!config)
        return;
    for (int column = 0; column < list->GetColumnCount(); ++column)
    {
        int width = 0;
        if (config->Read(ColumnKey(column), &width))
            list->SetColumnWidth(column, width);
    }
}

bool AreListCtrlColumnWidthsStoredForItsColumns(wxListCtrl* list)
{
    wxConfigBase* config = list ? ConfigAt(GetListCtrlConfigPath(list)) : nullptr;
    if (!config)
        return false;
    // Counts the keys without a gap from Column0: with Column0, Column1 and Column3 stored the
    // count is 2. A list without columns matches an empty group.
    int stored = 0;
    while (config->Exists(ColumnKey(stored)))
        ++stored;
    return stored == list->GetColumnCount();
}
}
