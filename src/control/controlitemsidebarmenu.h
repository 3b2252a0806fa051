// The context menu of the windows that show control items: the item under a
// point, the menu that offers to copy it to the side bar, and the side bar's
// add command for the item's value.
#pragma once
#include <wx/gdicmn.h>

#include <vector>

class ControlItem;
class wxWindow;

namespace ControlItemSideBarMenu
{
// The index of the first item whose rectangle holds the point (in the items'
// parent's coordinates); -1 for none.
int FindItemAt(const std::vector<ControlItem*>& items, const wxPoint& point);
// Pops the menu up in the window, with "Add to side bar" under the command
// id. The item, when given, stays framed while the menu is up.
void Popup(wxWindow* window, int addId, ControlItem* framed);
// Posts the side bar's add command for the value of the item at the index to
// the window's outermost window; nothing for an index out of range.
void PostAddToSideBar(wxWindow* window, const std::vector<ControlItem*>& items, int index);
}
