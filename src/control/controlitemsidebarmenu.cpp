/*
 * Works on an index into the caller's list of items: FindItemAt gives it, and PostAddToSideBar
 * takes it once the menu's command comes, so the list must keep its order in between.
 */
#include "control/controlitemsidebarmenu.h"

#include "common.wx/ui/kqxwindowgeometry.h"
#include "common.wx/widgets/popupmenu.h"
#include "control/controlitem.h"
#include "core/applicationmenutexts.h"
#include "core/devicecommandtexts.h"

namespace ControlItemSideBarMenu
{
int FindItemAt(const std::vector<ControlItem*>& items, const wxPoint& point)
{
    // Where items overlap, the earliest in the list wins.
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]->GetRect().Contains(point))
            return static_cast<int>(i);
    return -1;
}

void Popup(wxWindow* window, int addId, ControlItem* framed)
{
    if (framed)
        framed->DrawHighlightFrame();
    {
        // The inner scope destroys the menu before the frame is wiped.
        kqx::PopupMenu menu(window);
        menu.Append(addId, MenuText::AddToSidebar.GetText(), MenuText::AddToSidebarHelp.GetText());
        menu.Popup();
    }
    // The highlight goes with the menu, whatever was chosen.
    if (framed)
        framed->Refresh();
}

void PostAddToSideBar(wxWindow* window, const std::vector<ControlItem*>& items, int index)
{
    // Takes the -1 of a miss as well.
    if (index < 0 || static_cast<size_t>(index) >= items.size())
        return;
    const int32_t id = items[static_cast<size_t>(index)]->GetPropertyMap().GetLong("valueid", 0);
    if (wxWindow* root = kqx::GetRootTopLevelWindow(window))
        PostAddToSideBarCommand(root, static_cast<uint32_t>(id));
}
}
