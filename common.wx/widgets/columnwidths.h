// Column widths of grids and list controls kept from one run to the next: the
// group "/LastRun/Grid" or "/LastRun/List" followed by the control's name (its
// class name when it has the toolkit's default name "grid" or "listCtrl", or
// none), the keys "Column0", "Column1", ... Each operation leaves the
// configuration's current path at that group.
#pragma once
#include <wx/string.h>

class wxGrid;
class wxListCtrl;

namespace kqx
{
wxString GetGridConfigPath(const wxGrid* grid);
void SaveGridColumnWidths(wxGrid* grid);
// Columns without a stored width keep theirs.
void RestoreGridColumnWidths(wxGrid* grid);

wxString GetListCtrlConfigPath(const wxListCtrl* list);
void SaveListCtrlColumnWidths(wxListCtrl* list);
void RestoreListCtrlColumnWidths(wxListCtrl* list);
// True when the widths stored for the list are those of as many columns as it
// has: a list whose columns vary (a history with the drive's values at each
// error) would otherwise give a column the width of another.
bool AreListCtrlColumnWidthsStoredForItsColumns(wxListCtrl* list);
}
