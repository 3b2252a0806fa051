// A vertical strip of collapsible items of which at most one is expanded. The
// task bar handles no commands: its items post menu command events that
// travel up to the window holding it.
#pragma once
#include <wx/panel.h>

#include <vector>

namespace kqx
{
class TaskBarItem;

// A new item of a type ("group"), else null.
TaskBarItem* CreateTaskBarItem(const wxString& typeName, wxWindow* parent, wxWindowID id, const wxString& label);

class TaskBar : public wxPanel
{
public:
    TaskBar() = default;
    explicit TaskBar(wxWindow* parent);

    // The new item's id (1, 2, 3, ... never reused); 0 for an unknown type.
    int AddItem(wxWindowID id, const wxString& typeName, const wxString& label);
    // Collapses the expanded item first; false for an unknown id or an item that cannot expand.
    bool ExpandItem(int itemId);
    void CollapseItem(int itemId);
    int GetExpandedItem() const { return m_expandedId; }
    // The item and its index; null and the number of items when not found.
    TaskBarItem* FindItem(int itemId, size_t* index = nullptr) const;
    int FindItemByName(const wxString& name) const;
    int GetFirstItem(int& cookie) const;
    int GetNextItem(int& cookie) const;
    size_t GetItemCount() const { return m_items.size(); }

    // Size hints from the sizer, and a layout of the parent (a scrolled one
    // recomputes its scroll area).
    void RelayoutParent();

protected:
    wxSize DoGetBestSize() const override;

private:
    int m_lastId = 0;
    int m_expandedId = 0;
    std::vector<TaskBarItem*> m_items;

    wxDECLARE_DYNAMIC_CLASS(TaskBar);
};
}
