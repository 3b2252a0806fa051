/*
 * Edits a cell as plain text with an optional greatest length. OpenPopup sets that length in the
 * validator, adds it to the help text and shows the text popup. It hands over the validator itself
 * instead of calling TakeUnits, so an answer such as "5 mm" is kept as typed and not read as a
 * number with a unit.
 */
#include "common.wx/widgets/gridcellstringpopupeditor.h"

#include "common.wx/text/kqxstandardtexts.h"
#include "common.wx/widgets/gridcellpopupeditorctrl.h"
#include "common.wx/widgets/texteditwithunitpopupwindow.h"

#include <climits>

namespace kqx
{
GridCellStringPopupEditor::GridCellStringPopupEditor(GridGateway* gateway)
    : GridCellPopupEditor(gateway), m_validator(INT32_MAX)
{
}

bool GridCellStringPopupEditor::IsAcceptedKey(wxKeyEvent& event)
{
    return IsCommonAcceptedKey(event) && m_validator.IsCharValid(static_cast<wchar_t>(event.GetUnicodeKey()));
}

wxGridCellEditor* GridCellStringPopupEditor::Clone() const
{
    return new GridCellStringPopupEditor(GetGateway());
}

void GridCellStringPopupEditor::OpenPopup(kq::PropertyMap& settings)
{
    const int32_t maxLength = settings.GetLong("limit_hi", INT32_MAX);
    m_validator.SetMaxLength(maxLength);
    wxString limits;
    // INT32_MAX stands for no limit and adds no line to the help; a limit of 20 adds one that
    // names 20.
    if (maxLength != INT32_MAX)
        limits = StdText::EditCtrlMaxLen.Format1(wxString::Format("%ld", static_cast<long>(maxLength)));
    wxString help = settings.GetString("helptext", wxString());
    if (!limits.empty())
    {
        if (!help.empty())
            help += "\n";
        help += limits;
    }
    if (!help.empty())
        settings.SetValue("helptext", kq::TypedValue(help), kq::CreateOrSet);
    settings.SetTypeChangeAllowed("value", true);
    settings.ConvertType("value", kq::TvString);
    auto* popup = new TextEditWithUnitPopupWindow(settings, GetCellCtrl(), wxID_ANY, PopupPosition(), PopupSize(),
                                                  wxBORDER_NONE, m_validator, "kqxTextEditWithUnitPopupWindow");
    popup->Show(true);
}

bool GridCellStringPopupEditor::IsChanged() const
{
    if (!HasAnswer())
        return false;
    // Compared as text, so "1.0" in place of "1" is a change here.
    return GetAnswer().ToString(wxString()) != GetStartValue().ToString(wxString());
}
}
