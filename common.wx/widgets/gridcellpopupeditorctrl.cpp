#include "common.wx/widgets/gridcellpopupeditorctrl.h"

#include "common.wx/widgets/popupwindow.h"

#include <wx/dcclient.h>
#include <wx/grid.h>

namespace kqx
{
namespace
{
const wxEventTypeTag<wxMouseEvent> ClickTypes[] = {wxEVT_LEFT_DOWN, wxEVT_LEFT_DCLICK, wxEVT_LEFT_UP};
}

wxIMPLEMENT_DYNAMIC_CLASS(GridCellPopupEditorCtrl, wxControl);

wxBEGIN_EVENT_TABLE(GridCellPopupEditorCtrl, wxControl)
    EVT_POPUPWINDOW_CANCEL_HANDLER(wxID_ANY, GridCellPopupEditorCtrl::OnPopupCancel)
    EVT_POPUPWINDOW_OK_HANDLER(wxID_ANY, GridCellPopupEditorCtrl::OnPopupOK)
    EVT_PAINT(GridCellPopupEditorCtrl::OnPaint)
    EVT_ERASE_BACKGROUND(GridCellPopupEditorCtrl::OnEraseBackground)
wxEND_EVENT_TABLE()

GridCellPopupEditorCtrl::GridCellPopupEditorCtrl() = default;

GridCellPopupEditorCtrl::GridCellPopupEditorCtrl(wxWindow* parent, wxWindowID id)
{
    Create(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxTRANSPARENT_WINDOW, wxDefaultValidator,
           "control");
    // A key typed while the popup has not yet taken the keyboard reaches the
    // window under the cell; it belongs to the popup, or it would be lost.
    parent->Bind(wxEVT_KEY_DOWN, &GridCellPopupEditorCtrl::OnOwnerKey, this);
    parent->Bind(wxEVT_CHAR, &GridCellPopupEditorCtrl::OnOwnerKey, this);
    for (const auto& type : ClickTypes)
        parent->Bind(type, &GridCellPopupEditorCtrl::OnOwnerClick, this);
}

GridCellPopupEditorCtrl::~GridCellPopupEditorCtrl()
{
    if (wxWindow* parent = GetParent())
    {
        parent->Unbind(wxEVT_KEY_DOWN, &GridCellPopupEditorCtrl::OnOwnerKey, this);
        parent->Unbind(wxEVT_CHAR, &GridCellPopupEditorCtrl::OnOwnerKey, this);
        for (const auto& type : ClickTypes)
            parent->Unbind(type, &GridCellPopupEditorCtrl::OnOwnerClick, this);
    }
}

PopupWindow* GridCellPopupEditorCtrl::GetPopup() const
{
    for (wxWindow* child : GetChildren())
        if (auto* popup = wxDynamicCast(child, PopupWindow); popup && popup->IsShown() && !popup->IsBeingDeleted())
            return popup;
    return nullptr;
}

void GridCellPopupEditorCtrl::Reset(wxGrid* grid)
{
    m_grid = grid;
    Reset();
}

void GridCellPopupEditorCtrl::Reset()
{
    m_cancelled = true;
    m_value = kq::TypedValue();
}

void GridCellPopupEditorCtrl::OnPopupCancel(PopupWindowCancelEvent&)
{
    m_cancelled = true;
    m_value = kq::TypedValue();
    EndGridEdit();
}

void GridCellPopupEditorCtrl::OnPopupOK(PopupWindowOKEvent& event)
{
    m_value = event.GetValue();
    m_cancelled = false;
    EndGridEdit();
}

void GridCellPopupEditorCtrl::EndGridEdit()
{
    SetFocus();
    if (m_grid)
    {
        m_grid->EnableCellEditControl(false);
        // The grid had the keyboard before the edit; it gets it back.
        m_grid->SetFocus();
    }
}

void GridCellPopupEditorCtrl::OnOwnerKey(wxKeyEvent& event)
{
    m_lastKeyTime = static_cast<uint32_t>(event.GetTimestamp());
    PopupWindow* popup = m_grid && m_grid->IsCellEditControlEnabled() ? GetPopup() : nullptr;
    if (popup == nullptr || !popup->TypeKey(event))
        event.Skip();
}

void GridCellPopupEditorCtrl::OnOwnerClick(wxMouseEvent& event)
{
    // A window manager that takes a click to focus or raise before it passes
    // it on lets the keys typed right after the click overtake it. A click
    // made no later than a key the grid has taken arrives late: that key has
    // started or finished the edit already, and the click would end the edit
    // without the typed value or open a second one.
    const uint32_t clickTime = static_cast<uint32_t>(event.GetTimestamp());
    if (m_lastKeyTime && static_cast<int32_t>(clickTime - *m_lastKeyTime) <= 0)
        return;
    m_lastKeyTime.reset();
    // The popup covers the cell it edits: a click on that cell reached the
    // grid only because a busy program had not yet put the popup on the
    // screen. It is the user's click on the editor; the grid would end the
    // edit without an answer and lose what the user types next.
    if (PopupWindow* popup = m_grid && m_grid->IsCellEditControlEnabled() ? GetPopup() : nullptr;
        popup && GetRect().Contains(event.GetPosition()))
    {
        popup->TakeBackTheKeyboard();
        return;
    }
    event.Skip();
}

void GridCellPopupEditorCtrl::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
}

void GridCellPopupEditorCtrl::OnEraseBackground(wxEraseEvent&)
{
}
}
