// The base of the task bar's items: a panel that can be expanded and
// collapsed and carries the item id that the task bar gave it.
#pragma once
#include <wx/panel.h>

namespace kqx
{
class TaskBarItem : public wxPanel
{
public:
    TaskBarItem() = default;
    TaskBarItem(wxWindow* parent, wxWindowID id, const wxString& name);

    // The task bar's id of the item, distinct from the window id.
    void SetItemId(int id) { m_itemId = id; }
    int GetItemId() const { return m_itemId; }
    bool IsExpanded() const { return m_expanded; }

    // The base cannot expand.
    virtual bool Expand() { return false; }
    virtual void Collapse() { m_expanded = false; }

protected:
    bool m_expanded = false;

private:
    int m_itemId = 0;

    wxDECLARE_DYNAMIC_CLASS(TaskBarItem);
};
}
