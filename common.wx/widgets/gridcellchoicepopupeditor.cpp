/*
 * Edits a numeric cell through the choice popup. The key that starts an edit decides in
 * IsAcceptedKey whether the list comes dropped down, and OpenPopup passes that on with the
 * settings.
 */
#include "common.wx/widgets/gridcellchoicepopupeditor.h"

#include "common.wx/widgets/choicepopupwindow.h"
#include "common.wx/widgets/gridcellpopupeditorctrl.h"

namespace kqx
{
GridCellChoicePopupEditor::GridCellChoicePopupEditor(GridGateway* gateway) : GridCellPopupEditor(gateway)
{
}

bool GridCellChoicePopupEditor::IsAcceptedKey(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_F4)
    {
        m_dropDown = true;
        return true;
    }
    m_dropDown = false;
    return IsCommonAcceptedKey(event);
}

wxGridCellEditor* GridCellChoicePopupEditor::Clone() const
{
    return new GridCellChoicePopupEditor(GetGateway());
}

void GridCellChoicePopupEditor::OpenPopup(kq::PropertyMap& settings)
{
    settings.SetTypeChangeAllowed("value", true);
    settings.ConvertType("value", kq::TvLong);
    settings.SetBool("show_drop_down_list", m_dropDown);
    // The flag serves one edit: a later one that starts without passing IsAcceptedKey opens with
    // the list closed.
    m_dropDown = false;
    ShowChoicePopup(settings, GetCellCtrl(), PopupPosition(), PopupSize());
}

bool GridCellChoicePopupEditor::IsChanged() const
{
    if (!HasAnswer())
        return false;
    return GetAnswer().ToLong(0) != GetStartValue().ToLong(0);
}
}
