/*
 * Carries one edit from the grid to a popup and back to the cell. BeginEdit reads the settings,
 * keeps the start value and lets the derived class open its popup. The answer arrives at the cell
 * control, which asks the grid to end the edit. EndEdit then asks IsChanged and stores the result
 * in m_newValue, and ApplyEdit writes that to the gateway or, without one, to the grid's table.
 * ApplyEdit relies on an EndEdit that returned true, since m_newValue is set nowhere else.
 */
#include "common.wx/widgets/gridcellpopupeditor.h"

#include "common.wx/widgets/gridcellpopupeditorctrl.h"
#include "common.wx/widgets/gridgateway.h"
#include "common.wx/widgets/popupwindow.h"

namespace kqx
{
GridCellPopupEditor::GridCellPopupEditor(GridGateway* gateway) : m_gateway(gateway)
{
}

void GridCellPopupEditor::Create(wxWindow* parent, wxWindowID id, wxEvtHandler* handler)
{
    // The control must be set first: the toolkit's Create pushes the event handler onto it.
    SetControl(new GridCellPopupEditorCtrl(parent, id));
    wxGridCellEditor::Create(parent, id, handler);
}

// Null until Create has run, which is why the callers in this class test it.
GridCellPopupEditorCtrl* GridCellPopupEditor::GetCellCtrl() const
{
    return wxDynamicCast(const_cast<GridCellPopupEditor*>(this)->GetControl(), GridCellPopupEditorCtrl);
}

void GridCellPopupEditor::BeginEdit(int row, int column, wxGrid* grid)
{
    GridCellPopupEditorCtrl* ctrl = GetCellCtrl();
    if (ctrl == nullptr || grid == nullptr)
        return;
    // Drops the answer of the previous edit, which would otherwise count for this one.
    ctrl->Reset(grid);
    // A kind that calls TakeUnits in OpenPopup sets these again; for the others the null makes
    // GetAnswerInFieldUnit return the answer as typed.
    m_field = nullptr;
    m_fieldUnit.clear();
    kq::PropertyMap settings;
    if (m_gateway)
        m_gateway->GetCellProperties(row, column, grid, settings, kq::CreateOrConvert);
    else if (wxGridTableBase* table = grid->GetTable())
    {
        if (table->CanGetValueAs(row, column, wxGRID_VALUE_STRING))
            settings.SetValue("value", kq::TypedValue(table->GetValue(row, column)), kq::CreateOrSet);
    }
    // Taken before OpenPopup, which may convert "value" to the type its popup edits.
    // GetResultValue needs the cell's own type to convert back.
    m_startValue = settings.GetValueCopy("value", kq::TypedValue());
    settings.SetBool("selectall", true);
    // The popup stands in for the cell control.
    ctrl->Show(false);
    OpenPopup(settings);
}

bool GridCellPopupEditor::EndEdit(int, int, const wxGrid* grid, const wxString&, wxString*)
{
    // The grid ends the edit itself, a click on a cell, while the popup has
    // not answered: the popup goes with its edit, closed without an answer,
    // or it would take the keys meant for the next edit.
    GridCellPopupEditorCtrl* ctrl = GetCellCtrl();
    if (PopupWindow* popup = ctrl ? ctrl->GetPopup() : nullptr)
        popup->Close();
    if (grid == nullptr || !IsChanged())
        return false;
    m_newValue = GetResultValue();
    return true;
}

void GridCellPopupEditor::ApplyEdit(int row, int column, wxGrid* grid)
{
    if (m_gateway)
    {
        m_gateway->SetCellValue(row, column, grid, m_newValue);
        return;
    }
    wxGridTableBase* table = grid ? grid->GetTable() : nullptr;
    if (table && table->CanSetValueAs(row, column, wxGRID_VALUE_STRING))
        table->SetValue(row, column, m_newValue.ToString(wxString()));
}

void GridCellPopupEditor::Reset()
{
    if (GridCellPopupEditorCtrl* ctrl = GetCellCtrl())
        ctrl->Reset();
}

void GridCellPopupEditor::StartingKey(wxKeyEvent& event)
{
    GridCellPopupEditorCtrl* ctrl = GetCellCtrl();
    // The key that started the edit is handed to the popup, since the cell control is hidden and
    // the user expects that first key to be typed.
    if (PopupWindow* popup = ctrl ? ctrl->GetPopup() : nullptr)
        popup->StartWithKey(event);
}

wxString GridCellPopupEditor::GetValue() const
{
    GridCellPopupEditorCtrl* ctrl = GetCellCtrl();
    return ctrl ? ctrl->GetValue().ToString(wxString()) : wxString();
}

kq::TypedValue GridCellPopupEditor::GetResultValue() const
{
    kq::TypedValue value = GetAnswerInFieldUnit();
    value.ChangeType(m_startValue.GetType());
    return value;
}

kq::TypedValue GridCellPopupEditor::GetAnswer() const
{
    GridCellPopupEditorCtrl* ctrl = GetCellCtrl();
    return ctrl ? ctrl->GetValue() : kq::TypedValue();
}

// Where cm converts into mm, "2 cm" typed in a field of mm comes back as the text "20", while "20"
// alone is returned unchanged. An answer that is not a string is returned as it is.
kq::TypedValue GridCellPopupEditor::GetAnswerInFieldUnit() const
{
    const kq::TypedValue answer = GetAnswer();
    if (m_field == nullptr || !answer.IsString())
        return answer;
    const kq::UnitEntry entry = UnitTextValidator(*m_field, m_fieldUnit).Read(answer.ToString(wxString()));
    // A number without a unit, or one the popup would not have let through,
    // stays as typed: the field's own conversion judges it.
    if (entry.GetUnit().empty() || entry.GetFieldText().empty())
        return answer;
    return kq::TypedValue(entry.GetFieldText());
}

UnitTextValidator GridCellPopupEditor::TakeUnits(const TextValidator& field, const wxString& fieldUnit)
{
    m_field = &field;
    m_fieldUnit = fieldUnit;
    return UnitTextValidator(field, fieldUnit);
}

bool GridCellPopupEditor::HasAnswer() const
{
    GridCellPopupEditorCtrl* ctrl = GetCellCtrl();
    // Reset marks the control as cancelled, so a popup that has not answered yet counts the same
    // as one that was cancelled.
    return ctrl && !ctrl->IsCancelled();
}

wxPoint GridCellPopupEditor::PopupPosition() const
{
    GridCellPopupEditorCtrl* ctrl = GetCellCtrl();
    if (ctrl == nullptr)
        return wxDefaultPosition;
    // From the parent: the control is hidden while the popup stands in for it.
    wxWindow* parent = ctrl->GetParent();
    // The control's position is relative to its parent's client area, so the parent converts it.
    // With the cell at (100, 40), no client offset and the parent's client area at (300, 200) on
    // the screen, the popup opens at (401, 241).
    const wxPoint origin = ctrl->GetPosition() + ctrl->GetClientAreaOrigin();
    return (parent ? parent->ClientToScreen(origin) : origin) + wxPoint(1, 1);
}

wxSize GridCellPopupEditor::PopupSize() const
{
    GridCellPopupEditorCtrl* ctrl = GetCellCtrl();
    return ctrl ? ctrl->GetClientSize() : wxDefaultSize;
}

bool GridCellPopupEditor::IsCommonAcceptedKey(wxKeyEvent& event)
{
    const int k = event.GetKeyCode();
    // Modifier keys, the special keys, Delete and control characters such as Tab, Return and
    // Escape are refused here; space, code 32, goes on to the toolkit's test.
    if ((k >= WXK_START && k <= WXK_CONTROL) || (k >= WXK_SPECIAL1 && k <= WXK_SPECIAL20) || k == WXK_DELETE ||
        k < 32)
        return false;
    return wxGridCellEditor::IsAcceptedKey(event);
}
}
