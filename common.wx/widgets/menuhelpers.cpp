/*
 * Changes menus and tool bars in place, by command id or menu title. The public insert functions
 * all end in InsertNextToAnchor, and the show functions add a destroy step for hiding; whole menus
 * go through ShowMenuNextTo, which detaches them instead. These changes can leave separators at
 * the edges or side by side, and the show and insert functions do not tidy them: the caller runs a
 * cleanup function after its last change.
 */
#include "common.wx/widgets/menuhelpers.h"

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

namespace kqx
{
namespace
{
// The search for the new id goes into submenus too, so an item anywhere below this menu stops the
// insertion. The anchor must be one of the menu's own items, because Insert counts positions among
// those.
wxMenuItem* InsertNextToAnchor(wxMenu* menu, int anchorId, int id, const wxString& text, const wxString& help,
                               bool separator, wxItemKind kind, bool after)
{
    if (wxMenuItem* present = menu->FindItem(id))
        return present;
    const int anchor = FindMenuItemPosition(menu, anchorId);
    if (anchor < 0)
        return nullptr;
    const size_t position = static_cast<size_t>(after ? anchor + 1 : anchor);
    wxMenuItem* item = menu->Insert(position, new wxMenuItem(menu, id, text, help, kind));
    // The separator takes the position the item has just got and pushes it down by one. After an
    // anchor at 2 the item lands at 3, then the separator takes 3 and the item ends at 4. Before
    // an anchor at 2 the order becomes separator 2, item 3, anchor 4.
    if (item && separator)
        menu->InsertSeparator(position);
    return item;
}

wxMenuItem* InsertInMenuBar(wxMenuBar* menuBar, int anchorId, int id, const wxString& text, const wxString& help,
                            bool separator, wxItemKind kind, bool after)
{
    if (!menuBar)
        return nullptr;
    // The whole bar is searched, so an item that sits in another menu than the anchor is returned
    // from there and not moved.
    if (wxMenuItem* present = menuBar->FindItem(id))
        return present;
    wxMenu* menu = nullptr;
    // FindItem stores the menu that directly holds the anchor, which can be a submenu; the
    // position is then looked up in that one.
    if (!menuBar->FindItem(anchorId, &menu) || !menu)
        return nullptr;
    return InsertNextToAnchor(menu, anchorId, id, text, help, separator, kind, after);
}

void DestroyItem(wxMenuBar* menuBar, int id)
{
    wxMenu* menu = nullptr;
    // An item can be destroyed only through the menu that directly holds it, hence the holder from
    // FindItem and not the top menu.
    if (wxMenuItem* item = menuBar ? menuBar->FindItem(id, &menu) : nullptr)
        menu->Destroy(item);
}

void DestroyItem(wxMenu* menu, int id)
{
    wxMenu* holder = nullptr;
    if (wxMenuItem* item = menu ? menu->FindItem(id, &holder) : nullptr)
        (holder ? holder : menu)->Destroy(item);
}

wxMenu* ShowMenuNextTo(bool show, wxFrame* frame, const wxString& anchorTitle, wxMenu* menu, const wxString& title,
                       bool after)
{
    wxMenuBar* menuBar = frame ? frame->GetMenuBar() : nullptr;
    if (!menuBar)
        return nullptr;
    // Hiding needs only the title: the anchor is looked up later, so a menu can be taken out even
    // when its anchor is gone.
    const int present = menuBar->FindMenu(title);
    if (!show)
        return present == wxNOT_FOUND ? nullptr : menuBar->Remove(static_cast<size_t>(present));
    if (present != wxNOT_FOUND || !menu)
        return nullptr;
    const int anchor = menuBar->FindMenu(anchorTitle);
    if (anchor == wxNOT_FOUND)
        return nullptr;
    return menuBar->Insert(static_cast<size_t>(after ? anchor + 1 : anchor), menu, title) ? menu : nullptr;
}

bool IsSeparatorAt(wxMenu* menu, size_t position)
{
    return menu->FindItemByPosition(position)->IsSeparator();
}
}

void EnableCommand(wxFrame* frame, int id, bool enable)
{
    if (!frame)
        return;
    // wxMenuBar::Enable asserts on an id it does not have, so the item is looked up first; a
    // command may be on the tool bar alone.
    if (wxMenuBar* menuBar = frame->GetMenuBar(); menuBar && menuBar->FindItem(id))
        menuBar->Enable(id, enable);
    wxToolBar* toolBar = frame->GetToolBar();
    if (!toolBar)
        return;
    if (wxControl* control = toolBar->FindControl(id))
        control->Enable(enable);
    else if (toolBar->FindById(id))
        toolBar->EnableTool(id, enable);
}

void DisableCommand(wxFrame* frame, int id)
{
    EnableCommand(frame, id, false);
}

int FindMenuItemPosition(wxMenu* menu, int id)
{
    if (!menu)
        return -1;
    // Submenus are not entered, so the result is an index that Insert and FindItemByPosition of
    // this same menu accept. Of several items with the id, the first counts.
    for (size_t i = 0; i < menu->GetMenuItemCount(); ++i)
        if (menu->FindItemByPosition(i)->GetId() == id)
            return static_cast<int>(i);
    return -1;
}

int FindMenuBarItemPosition(wxMenuBar* menuBar, int id, wxMenu** menu)
{
    wxMenu* holder = nullptr;
    if (!menuBar || !menuBar->FindItem(id, &holder) || !holder)
        return -1;
    // Written only once the holder is known; when the item is not found, the caller's pointer
    // keeps its old value.
    if (menu)
        *menu = holder;
    return FindMenuItemPosition(holder, id);
}

wxMenuItem* InsertMenuItemAfter(wxMenuBar* menuBar, int anchorId, int id, const wxString& text,
                                const wxString& help, bool separator, wxItemKind kind)
{
    return InsertInMenuBar(menuBar, anchorId, id, text, help, separator, kind, true);
}

wxMenuItem* InsertMenuItemBefore(wxMenuBar* menuBar, int anchorId, int id, const wxString& text,
                                 const wxString& help, bool separator, wxItemKind kind)
{
    return InsertInMenuBar(menuBar, anchorId, id, text, help, separator, kind, false);
}

wxMenuItem* InsertMenuItemAfter(wxMenu* menu, int anchorId, int id, const wxString& text, const wxString& help,
                                bool separator, wxItemKind kind)
{
    return menu ? InsertNextToAnchor(menu, anchorId, id, text, help, separator, kind, true) : nullptr;
}

wxMenuItem* InsertMenuItemBefore(wxMenu* menu, int anchorId, int id, const wxString& text, const wxString& help,
                                 bool separator, wxItemKind kind)
{
    return menu ? InsertNextToAnchor(menu, anchorId, id, text, help, separator, kind, false) : nullptr;
}

wxMenuItem* ShowMenuItem(bool show, wxMenuBar* menuBar, int anchorId, int id, const wxString& text,
                         const wxString& help, bool separator, wxItemKind kind)
{
    if (show)
        return InsertMenuItemAfter(menuBar, anchorId, id, text, help, separator, kind);
    // Only the item with the id goes. A separator inserted together with it stays until a cleanup
    // finds it doubled or outermost.
    DestroyItem(menuBar, id);
    return nullptr;
}

wxMenuItem* ShowMenuItemBefore(bool show, wxMenuBar* menuBar, int anchorId, int id, const wxString& text,
                               const wxString& help, bool separator, wxItemKind kind)
{
    if (show)
        return InsertMenuItemBefore(menuBar, anchorId, id, text, help, separator, kind);
    DestroyItem(menuBar, id);
    return nullptr;
}

wxMenuItem* ShowMenuItem(bool show, wxMenu* menu, int anchorId, int id, const wxString& text,
                         const wxString& help, bool separator, wxItemKind kind)
{
    if (show)
        return InsertMenuItemAfter(menu, anchorId, id, text, help, separator, kind);
    DestroyItem(menu, id);
    return nullptr;
}

wxMenuItem* ShowMenuItemBefore(bool show, wxMenu* menu, int anchorId, int id, const wxString& text,
                               const wxString& help, bool separator, wxItemKind kind)
{
    if (show)
        return InsertMenuItemBefore(menu, anchorId, id, text, help, separator, kind);
    DestroyItem(menu, id);
    return nullptr;
}

wxMenu* ShowMenuAfter(bool show, wxFrame* frame, const wxString& anchorTitle, wxMenu* menu, const wxString& title)
{
    return ShowMenuNextTo(show, frame, anchorTitle, menu, title, true);
}

wxMenu* ShowMenuBefore(bool show, wxFrame* frame, const wxString& anchorTitle, wxMenu* menu, const wxString& title)
{
    return ShowMenuNextTo(show, frame, anchorTitle, menu, title, false);
}

// Works in three passes: leading, doubled, trailing. With S for a separator, S A S S B S becomes A
// S S B S, then A S B S, then A S B, and 3 is returned. A menu of separators only is emptied by
// the first pass.
int RemoveRedundantMenuSeparators(wxMenu* menu)
{
    if (!menu)
        return 0;
    int removed = 0;
    while (menu->GetMenuItemCount() > 0 && IsSeparatorAt(menu, 0))
    {
        menu->Destroy(menu->FindItemByPosition(0));
        ++removed;
    }
    for (size_t i = 1; i < menu->GetMenuItemCount();)
    {
        if (IsSeparatorAt(menu, i - 1) && IsSeparatorAt(menu, i))
        {
            // The index stays where it is, since the following items have moved up by one; a run
            // of three separators thus shrinks to one.
            menu->Destroy(menu->FindItemByPosition(i - 1));
            ++removed;
        }
        else
            ++i;
    }
    // The count is tested first: for an empty menu, the count minus one would wrap around to a
    // huge position.
    while (menu->GetMenuItemCount() > 0 && IsSeparatorAt(menu, menu->GetMenuItemCount() - 1))
    {
        menu->Destroy(menu->FindItemByPosition(menu->GetMenuItemCount() - 1));
        ++removed;
    }
    return removed;
}

int CleanupMenuByTitle(wxMenuBar* menuBar, const wxString& title)
{
    if (!menuBar)
        return 0;
    const int position = menuBar->FindMenu(title);
    return position == wxNOT_FOUND ? 0 : RemoveRedundantMenuSeparators(menuBar->GetMenu(position));
}

int CleanupFrameMenuByTitle(wxFrame* frame, const wxString& title)
{
    return frame ? CleanupMenuByTitle(frame->GetMenuBar(), title) : 0;
}

std::vector<int> WithoutRedundantSeparators(const std::vector<int>& ids, int separatorId)
{
    std::vector<int> result;
    for (const int id : ids)
    {
        // A separator is kept only after a real id. With 0 as the separator, 0 5 0 0 7 0 becomes 5
        // 0 7 0 in this loop.
        if (id == separatorId && (result.empty() || result.back() == separatorId))
            continue;
        result.push_back(id);
    }
    // The loop leaves no two separators in a row, so a single removal is enough: 5 0 7 0 ends as 5
    // 0 7.
    if (!result.empty() && result.back() == separatorId)
        result.pop_back();
    return result;
}
}
