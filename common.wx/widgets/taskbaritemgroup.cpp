/*
 * Builds a header button over a two-column grid and turns clicks into requests and menu commands.
 * Row i of m_rows owns grid items 2i (the picture) and 2i + 1 (the text's cell), so vector and
 * grid must change together. A header click asks the task bar to expand or collapse the group. Row
 * clicks arrive by two routes that share m_pressedRow: from the picture and text through
 * OnRowMouse, from the space around them through OnMouse and the hit rectangles that Expand
 * computes.
 */
#include "common.wx/widgets/taskbaritemgroup.h"

#include "common.wx/widgets/gradientbutton.h"
#include "common.wx/widgets/labelgiveway.h"
#include "common.wx/widgets/taskbar.h"

#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace kqx
{
namespace
{
constexpr wxWindowID TaskGroupHeaderId = 6001;
}

wxIMPLEMENT_DYNAMIC_CLASS(TaskBarItemGroup, TaskBarItem);

wxBEGIN_EVENT_TABLE(TaskBarItemGroup, TaskBarItem)
    EVT_BUTTON(TaskGroupHeaderId, TaskBarItemGroup::OnHeaderButton)
    EVT_MOUSE_EVENTS(TaskBarItemGroup::OnMouse)
wxEND_EVENT_TABLE()

TaskBarItemGroup::TaskBarItemGroup(wxWindow* parent, wxWindowID id, const wxString& label)
    : TaskBarItem(parent, id, label)
{
    m_header = new wxGradientButton(this, TaskGroupHeaderId, label, wxDefaultPosition, wxSize(100, wxDefaultCoord));
    m_rowsSizer = new wxFlexGridSizer(2, 0, 0);
    // The picture column keeps its own width; spare width goes to the text column.
    m_rowsSizer->AddGrowableCol(1, 1);
    m_header->SetColours(wxColour(248, 248, 248), wxColour(222, 225, 228), wxColour(199, 203, 209),
                         wxColour(220, 223, 226), wxColour(200, 200, 200), wxColour(200, 200, 200));
    m_header->SetForegroundColour(wxColour(55, 60, 67));
    m_header->SetBackgroundColour(wxColour(200, 200, 200));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_header, 0, wxEXPAND, 0);
    sizer->Add(m_rowsSizer, 0, wxEXPAND, 0);
    SetSizer(sizer);
    m_rowsSizer->ShowItems(false);
    sizer->SetSizeHints(this);
    Layout();
}

void TaskBarItemGroup::SetLabel(const wxString& label)
{
    if (m_header != nullptr)
        m_header->SetLabel(label);
}

// Fits the group to its visible content, then lets the parent place it anew. It needs the sizer
// that the constructor with a parent sets.
void TaskBarItemGroup::Relayout()
{
    GetSizer()->SetSizeHints(this);
    if (auto* bar = wxDynamicCast(GetParent(), TaskBar))
        bar->RelayoutParent();
    else if (GetParent() != nullptr)
        GetParent()->Layout();
}

void TaskBarItemGroup::ShowRows(bool show)
{
    m_rowsSizer->ShowItems(show);
}

int TaskBarItemGroup::AddItem(int rowId, const wxString& text, const wxBitmap& bitmap)
{
    auto* picture = new wxStaticBitmap(this, rowId, bitmap, wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
    auto* label = new wxStaticText(this, rowId, text, wxDefaultPosition, wxDefaultSize, 0, "staticText");
    for (wxWindow* control : {static_cast<wxWindow*>(picture), static_cast<wxWindow*>(label)})
    {
        // Mouse events do not travel from a child window to its parent, so clicks on the controls
        // must be bound here to reach the group.
        control->Bind(wxEVT_LEFT_DOWN, &TaskBarItemGroup::OnRowMouse, this);
        control->Bind(wxEVT_LEFT_UP, &TaskBarItemGroup::OnRowMouse, this);
    }
    m_rows.push_back({rowId, picture, label, wxRect()});
    m_rowsSizer->Add(picture, 0, wxALL, 5);
    // In a narrow pane the text gives way and ends in an ellipsis. Grid
    // sizers refuse wxEXPAND together with an alignment: a row of its own
    // in the growable column gives the text that column's width.
    kqx::LetLabelGiveWay(label, 0);
    auto* cell = new wxBoxSizer(wxHORIZONTAL);
    cell->Add(label, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_rowsSizer->Add(cell, 1, wxEXPAND, 0);
    // New controls start visible, so a collapsed group has to hide them before the layout measures
    // it.
    if (!m_expanded)
        ShowRows(false);
    Relayout();
    return rowId;
}

void TaskBarItemGroup::SetItemText(int index, const wxString& text)
{
    // An index outside the rows, such as -1 or the row count, is ignored.
    if (index >= 0 && static_cast<size_t>(index) < m_rows.size())
        m_rows[index].text->SetLabel(text);
}

void TaskBarItemGroup::SetItemBitmap(int index, const wxBitmap& bitmap)
{
    if (index >= 0 && static_cast<size_t>(index) < m_rows.size())
        m_rows[index].bitmap->SetBitmap(bitmap);
}

bool TaskBarItemGroup::RemoveItem(unsigned index)
{
    if (index >= m_rows.size())
        return false;
    Row& row = m_rows[index];
    // The text's cell first: it stands after the picture.
    m_rowsSizer->Remove(static_cast<int>(2 * index + 1));
    // Detach only takes the picture out of the sizer; the windows themselves are destroyed below,
    // while the row reference is still valid.
    m_rowsSizer->Detach(row.bitmap);
    row.bitmap->Destroy();
    row.text->Destroy();
    m_rows.erase(m_rows.begin() + index);
    if (!m_expanded)
        ShowRows(false);
    Relayout();
    return true;
}

void TaskBarItemGroup::SetItemId(int index, int rowId)
{
    if (index >= 0 && static_cast<size_t>(index) < m_rows.size())
        m_rows[index].id = rowId;
}

bool TaskBarItemGroup::HasItem(int rowId) const
{
    return std::any_of(m_rows.begin(), m_rows.end(), [rowId](const Row& row) { return row.id == rowId; });
}

int TaskBarItemGroup::FindRowAt(const wxPoint& point) const
{
    for (const Row& row : m_rows)
    {
        if (row.hit.Contains(point))
            return row.id;
    }
    return -1;
}

void TaskBarItemGroup::PostCommand(int id)
{
    // The event is queued, not handled here, so a handler runs after Expand or Collapse has
    // finished and finds the new state.
    if (wxWindow* parent = GetParent())
    {
        wxCommandEvent command(wxEVT_MENU, id);
        wxPostEvent(parent->GetEventHandler(), command);
    }
}

bool TaskBarItemGroup::Expand()
{
    m_expanded = true;
    ShowRows(true);
    Relayout();
    for (size_t i = 0; i < m_rows.size(); ++i)
    {
        // Positions are final only after the layout above. The rectangle runs from the picture's
        // corner to the text's: a 16x16 picture at (5, 5) and a 60x13 text at (31, 7) grow to (0,
        // 0) 26x26 and (26, 2) 70x23, giving a hit area of 96x25 at (0, 0).
        wxRect picture = m_rowsSizer->GetItem(2 * i)->GetRect();
        wxRect text = m_rows[i].text->GetRect();
        picture.Inflate(5);
        text.Inflate(5);
        m_rows[i].hit = wxRect(picture.GetTopLeft(), text.GetBottomRight());
    }
    m_pressedRow = -1;
    PostCommand(GetId());
    return true;
}

void TaskBarItemGroup::Collapse()
{
    ShowRows(false);
    Relayout();
    PostCommand(GetId());
    m_pressedRow = -1;
    m_expanded = false;
}

wxSize TaskBarItemGroup::DoGetBestSize() const
{
    const wxSize header = GetTextExtent(m_header != nullptr ? m_header->GetLabel() : wxString());
    int width = header.x + 20;
    int height = header.y;
    // Rows count whether shown or not. A header text of 80x15 and one row with a 120x13 text and a
    // 16x16 picture give a width of max(100, 156) = 156 and a height of 15 + 16 = 31.
    for (const Row& row : m_rows)
    {
        const wxSize text = GetTextExtent(row.text->GetLabel());
        const wxSize picture = row.bitmap->GetBitmap().IsOk() ? row.bitmap->GetBitmap().GetSize() : wxSize(0, 0);
        width = std::max(width, text.x + picture.x + 20);
        height += std::max(text.y, picture.y);
    }
    return wxSize(width, height);
}

void TaskBarItemGroup::OnHeaderButton(wxCommandEvent&)
{
    auto* bar = wxDynamicCast(GetParent(), TaskBar);
    // Without a task bar as parent a header click does nothing.
    if (bar == nullptr)
        return;
    if (m_expanded)
        bar->CollapseItem(GetItemId());
    else
        bar->ExpandItem(GetItemId());
}

void TaskBarItemGroup::OnMouse(wxMouseEvent& event)
{
    if (!IsEnabled())
    {
        event.Skip();
        return;
    }
    if (event.Moving())
    {
        event.Skip();
        return;
    }
    if (event.LeftDown())
        m_pressedRow = FindRowAt(event.GetPosition());
    else if (event.LeftUp())
    {
        const int row = FindRowAt(event.GetPosition());
        // Press and release must hit the same row. The test for -1 keeps a click outside the rows,
        // where both are -1, from posting a command.
        if (row != -1 && row == m_pressedRow)
            PostCommand(row);
    }
    else if (event.Leaving())
        m_pressedRow = -1;
}

void TaskBarItemGroup::OnRowMouse(wxMouseEvent& event)
{
    if (!IsEnabled())
    {
        event.Skip();
        return;
    }
    // Picture and text were created with the row's id as their window id, so no hit test is
    // needed.
    const int row = event.GetId();
    if (event.LeftDown())
        m_pressedRow = row;
    else if (event.LeftUp() && row != -1 && row == m_pressedRow)
        PostCommand(row);
}
}
