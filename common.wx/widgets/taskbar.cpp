/*
 * Stacks items vertically in a panel and lets ExpandItem open one after closing the item recorded
 * as expanded. Items are created by type name, kept in m_items in the order added, and addressed
 * by a number from m_lastId; 0 is the answer for "no item". Adding, expanding and collapsing end
 * in RelayoutParent, which passes the changed size on to the parent.
 */
#include "common.wx/widgets/taskbar.h"

#include "common.wx/widgets/taskbaritemgroup.h"

#include <wx/scrolwin.h>
#include <wx/sizer.h>

namespace kqx
{
namespace
{
const wxString TaskBarGroupType = "group";
}

TaskBarItem* CreateTaskBarItem(const wxString& typeName, wxWindow* parent, wxWindowID id, const wxString& label)
{
    if (typeName == TaskBarGroupType)
        return new TaskBarItemGroup(parent, id, label);
    // An unknown type name gives null, which AddItem turns into the id 0 without using up a
    // number.
    return nullptr;
}

wxIMPLEMENT_DYNAMIC_CLASS(TaskBar, wxPanel);

TaskBar::TaskBar(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_SUNKEN, "TaskBar")
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    sizer->SetSizeHints(this);
}

int TaskBar::AddItem(wxWindowID id, const wxString& typeName, const wxString& label)
{
    TaskBarItem* item = CreateTaskBarItem(typeName, this, id, label);
    if (item == nullptr)
        return 0;
    item->SetItemId(++m_lastId);
    GetSizer()->Add(item, 0, wxEXPAND, 0);
    Layout();
    m_items.push_back(item);
    // The new header needs room at once, not only after the first expansion.
    RelayoutParent();
    return item->GetItemId();
}

TaskBarItem* TaskBar::FindItem(int itemId, size_t* index) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
    {
        if (m_items[i]->GetItemId() == itemId)
        {
            if (index != nullptr)
                *index = i;
            return m_items[i];
        }
    }
    if (index != nullptr)
        *index = m_items.size();
    return nullptr;
}

// The panel's own size hints are renewed first, so that the parent lays out with the new minimum
// size. A scrolled parent also has to refit its virtual size, or its scroll range would stay as it
// was.
void TaskBar::RelayoutParent()
{
    GetSizer()->SetSizeHints(this);
    wxWindow* parent = GetParent();
    if (parent == nullptr)
        return;
    if (auto* scrolled = wxDynamicCast(parent, wxScrolledWindow))
        scrolled->FitInside();
    parent->Layout();
}

bool TaskBar::ExpandItem(int itemId)
{
    TaskBarItem* item = FindItem(itemId);
    if (item == nullptr)
        return false;
    // The old item closes before the new one opens, so if Expand fails, the old one stays closed.
    // Expanding the item that is already open closes and reopens it.
    CollapseItem(m_expandedId);
    if (!item->Expand())
        return false;
    m_expandedId = itemId;
    RelayoutParent();
    return true;
}

void TaskBar::CollapseItem(int itemId)
{
    TaskBarItem* item = FindItem(itemId);
    if (item == nullptr)
        return;
    item->Collapse();
    m_expandedId = 0;
    RelayoutParent();
}

int TaskBar::FindItemByName(const wxString& name) const
{
    for (const TaskBarItem* item : m_items)
    {
        if (item->GetName() == name)
            return item->GetItemId();
    }
    return 0;
}

// The cookie is an index into m_items: this call sets it to 0 and GetNextItem advances it before
// reading, so the caller must pass the same variable on.
int TaskBar::GetFirstItem(int& cookie) const
{
    cookie = 0;
    return m_items.empty() ? 0 : m_items.front()->GetItemId();
}

int TaskBar::GetNextItem(int& cookie) const
{
    ++cookie;
    return cookie >= 0 && static_cast<size_t>(cookie) < m_items.size() ? m_items[cookie]->GetItemId() : 0;
}

wxSize TaskBar::DoGetBestSize() const
{
    // The widest item sets the width and the heights add up: items of 120 x 20 and 90 x 30 give
    // 120 x 50.
    wxSize best(0, 0);
    for (const TaskBarItem* item : m_items)
    {
        const wxSize size = item->GetBestSize();
        best.x = std::max(best.x, size.x);
        best.y += size.y;
    }
    return best;
}
}
