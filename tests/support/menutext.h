// A menu written as text for comparisons in tests.
#pragma once
#include <wx/menu.h>
#include <wx/string.h>

namespace kqtest
{
// Every item id of the menu in order, "|" for a separator and "[" and "]"
// around a submenu's items: "5003 5004 | 6022 [6025 6028]".
inline wxString MenuItemIds(const wxMenu* menu)
{
    wxString text;
    for (const wxMenuItem* item : menu->GetMenuItems())
    {
        if (!text.empty())
            text << " ";
        if (item->IsSeparator())
            text << "|";
        else
            text << item->GetId();
        if (item->GetSubMenu())
            text << " [" << MenuItemIds(item->GetSubMenu()) << "]";
    }
    return text;
}
}
