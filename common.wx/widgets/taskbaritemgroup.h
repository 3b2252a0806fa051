// A collapsible group of the task bar: a gradient header button over rows of
// a small picture and a text. A click on a row posts a menu command with the
// row's id to the group's parent; expanding and collapsing post the group's
// window id.
#pragma once
#include "common.wx/widgets/taskbaritem.h"

#include <wx/bitmap.h>

#include <vector>

class wxFlexGridSizer;
class wxGradientButton;
class wxStaticBitmap;
class wxStaticText;

namespace kqx
{
class TaskBarItemGroup : public TaskBarItem
{
public:
    TaskBarItemGroup() = default;
    TaskBarItemGroup(wxWindow* parent, wxWindowID id, const wxString& label);

    int AddItem(int rowId, const wxString& text, const wxBitmap& bitmap);
    void SetItemText(int index, const wxString& text);
    void SetItemBitmap(int index, const wxBitmap& bitmap);
    bool RemoveItem(unsigned index);
    void SetItemId(int index, int rowId);
    bool HasItem(int rowId) const;
    // The id of the first row whose hit rectangle holds the point, else -1.
    int FindRowAt(const wxPoint& point) const;
    size_t GetRowCount() const { return m_rows.size(); }
    wxRect GetRowRect(size_t index) const { return index < m_rows.size() ? m_rows[index].hit : wxRect(); }
    wxGradientButton* GetHeader() const { return m_header; }

    void SetLabel(const wxString& label) override;
    bool Expand() override;
    void Collapse() override;

protected:
    wxSize DoGetBestSize() const override;

private:
    struct Row
    {
        int id;
        wxStaticBitmap* bitmap;
        wxStaticText* text;
        wxRect hit;
    };

    // Hides or shows the rows as the group's state says, and lays out the task bar.
    void ShowRows(bool show);
    void Relayout();
    void PostCommand(int id);
    void OnHeaderButton(wxCommandEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnRowMouse(wxMouseEvent& event);

    wxGradientButton* m_header = nullptr;
    wxFlexGridSizer* m_rowsSizer = nullptr;
    std::vector<Row> m_rows;
    int m_pressedRow = -1;

    wxDECLARE_DYNAMIC_CLASS(TaskBarItemGroup);
    wxDECLARE_EVENT_TABLE();
};
}
