#include "common.wx/widgets/gridcellpopupeditorctrl.h"

#include <wx/dcclient.h>
#include <wx/grid.h>

namespace kqx
{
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

void GridCellPopupEditorCtrl::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
}

void GridCellPopupEditorCtrl::OnEraseBackground(wxEraseEvent&)
{
}
}
