// Changing a frame's menu bar while the program runs: enabling a command in
// menu bar and tool bar at once, showing and hiding items next to an anchor
// item and menus next to an anchor menu, and tidying the separators such
// changes leave behind. Items are found by command id, menus by title (as the
// menu bar shows it, without mnemonics). A null frame, menu bar or menu makes
// a function do nothing and return null, 0 or -1.
#pragma once
#include <wx/defs.h>
#include <wx/string.h>

#include <vector>

class wxFrame;
class wxMenu;
class wxMenuBar;
class wxMenuItem;

namespace kqx
{
// Enables or disables the id on the frame's menu bar and on its tool bar (the
// control with the id, else the tool).
void EnableCommand(wxFrame* frame, int id, bool enable);
void DisableCommand(wxFrame* frame, int id);

// Position of the item among the menu's own items, or -1.
int FindMenuItemPosition(wxMenu* menu, int id);
// Position of the item in the menu that holds it anywhere in the menu bar
// (stored in menu), or -1.
int FindMenuBarItemPosition(wxMenuBar* menuBar, int id, wxMenu** menu);

// Inserts a new item after (before) the anchor item, in the menu that holds
// the anchor; with separator a separator goes immediately before the new item.
// An item that is there already is returned as it is: showing twice changes
// nothing. Null when the anchor is not found (or lies in a submenu).
wxMenuItem* InsertMenuItemAfter(wxMenuBar* menuBar, int anchorId, int id, const wxString& text,
                                const wxString& help = wxString(), bool separator = false,
                                wxItemKind kind = wxITEM_NORMAL);
wxMenuItem* InsertMenuItemBefore(wxMenuBar* menuBar, int anchorId, int id, const wxString& text,
                                 const wxString& help = wxString(), bool separator = false,
                                 wxItemKind kind = wxITEM_NORMAL);
// The same, looking for the anchor only among the menu's own items.
wxMenuItem* InsertMenuItemAfter(wxMenu* menu, int anchorId, int id, const wxString& text,
                                const wxString& help = wxString(), bool separator = false,
                                wxItemKind kind = wxITEM_NORMAL);
wxMenuItem* InsertMenuItemBefore(wxMenu* menu, int anchorId, int id, const wxString& text,
                                 const wxString& help = wxString(), bool separator = false,
                                 wxItemKind kind = wxITEM_NORMAL);

// show: InsertMenuItemAfter (Before); hide: destroys the item with the id
// wherever it is and returns null.
wxMenuItem* ShowMenuItem(bool show, wxMenuBar* menuBar, int anchorId, int id, const wxString& text,
                         const wxString& help = wxString(), bool separator = false,
                         wxItemKind kind = wxITEM_NORMAL);
wxMenuItem* ShowMenuItemBefore(bool show, wxMenuBar* menuBar, int anchorId, int id, const wxString& text,
                               const wxString& help = wxString(), bool separator = false,
                               wxItemKind kind = wxITEM_NORMAL);
wxMenuItem* ShowMenuItem(bool show, wxMenu* menu, int anchorId, int id, const wxString& text,
                         const wxString& help = wxString(), bool separator = false,
                         wxItemKind kind = wxITEM_NORMAL);
wxMenuItem* ShowMenuItemBefore(bool show, wxMenu* menu, int anchorId, int id, const wxString& text,
                               const wxString& help = wxString(), bool separator = false,
                               wxItemKind kind = wxITEM_NORMAL);

// show: inserts the menu with its title after (before) the anchor menu and
// returns it; null when a menu of that title is there already, the anchor is
// missing or the insertion failed (the caller keeps the menu). hide: removes
// the menu of that title without destroying it and returns it (the caller
// owns it now); null when it is not there.
wxMenu* ShowMenuAfter(bool show, wxFrame* frame, const wxString& anchorTitle, wxMenu* menu, const wxString& title);
wxMenu* ShowMenuBefore(bool show, wxFrame* frame, const wxString& anchorTitle, wxMenu* menu,
                       const wxString& title);

// Removes leading, doubled and trailing separators (not in submenus); the
// number of items removed.
int RemoveRedundantMenuSeparators(wxMenu* menu);
int CleanupMenuByTitle(wxMenuBar* menuBar, const wxString& title);
int CleanupFrameMenuByTitle(wxFrame* frame, const wxString& title);
// The same tidying on a menu written as its item ids, the separator's id
// standing for each separator: the ids without leading, doubled and trailing
// separators. For the rules that plan a menu before it is built.
std::vector<int> WithoutRedundantSeparators(const std::vector<int>& ids, int separatorId);
}
