// The invisible window that a grid places over the cell being edited by a
// popup cell editor: it receives the popup's answer, keeps it, and asks the
// grid to end the edit.
#pragma once
#include "common.wx/values/typedvalue.h"
#include "common.wx/widgets/popupwindowcancelevent.h"
#include "common.wx/widgets/popupwindowokevent.h"

#include <wx/control.h>

#include <cstdint>
#include <optional>

class wxGrid;

namespace kqx
{
class PopupWindow;

class GridCellPopupEditorCtrl : public wxControl
{
public:
    GridCellPopupEditorCtrl();
    GridCellPopupEditorCtrl(wxWindow* parent, wxWindowID id);
    ~GridCellPopupEditorCtrl() override;

    bool HasTransparentBackground() override { return true; }
    void SetLabel(const wxString&) override {}
    wxString GetLabel() const override { return wxString(); }

    // The start of an edit: the grid is kept, no answer yet.
    void Reset(wxGrid* grid);
    // The grid is kept.
    void Reset();

    wxGrid* GetGrid() const { return m_grid; }
    bool IsCancelled() const { return m_cancelled; }
    const kq::TypedValue& GetValue() const { return m_value; }
    // The open popup that stands in for the control; null when there is none.
    PopupWindow* GetPopup() const;

    virtual void OnPopupCancel(PopupWindowCancelEvent& event);
    virtual void OnPopupOK(PopupWindowOKEvent& event);

private:
    void EndGridEdit();
    void OnOwnerKey(wxKeyEvent& event);
    void OnOwnerClick(wxMouseEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);

    wxGrid* m_grid = nullptr;
    bool m_cancelled = true;
    kq::TypedValue m_value;
    // When the window under the cell last got a key (the server's time): a
    // click made no later than that arrives late and is not the user's next step.
    std::optional<uint32_t> m_lastKeyTime;

    wxDECLARE_DYNAMIC_CLASS(GridCellPopupEditorCtrl);
    wxDECLARE_EVENT_TABLE();
};
}
