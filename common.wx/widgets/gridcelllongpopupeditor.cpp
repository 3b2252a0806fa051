/*
 * Edits a signed 32-bit cell as text. OpenPopup takes limits, tolerable value and unit from the
 * settings, gives them to the validator and the help text, and shows the popup with the number as
 * a string. At the end of the edit IsChanged compares numbers again, and the base class converts
 * the answer to the type of the start value.
 */
#include "common.wx/widgets/gridcelllongpopupeditor.h"

#include "common.wx/text/texthelpers.h"
#include "common.wx/values/numbertext.h"
#include "common.wx/widgets/gridcellpopupeditorctrl.h"
#include "common.wx/widgets/texteditwithunitpopupwindow.h"

#include <climits>

namespace kqx
{
GridCellLongPopupEditor::GridCellLongPopupEditor(GridGateway* gateway)
    : GridCellPopupEditor(gateway), m_validator(INT32_MIN, INT32_MAX)
{
}

bool GridCellLongPopupEditor::IsAcceptedKey(wxKeyEvent& event)
{
    return IsCommonAcceptedKey(event) && m_validator.IsCharValid(static_cast<wchar_t>(event.GetUnicodeKey()));
}

wxGridCellEditor* GridCellLongPopupEditor::Clone() const
{
    return new GridCellLongPopupEditor(GetGateway());
}

void GridCellLongPopupEditor::OpenPopup(kq::PropertyMap& settings)
{
    const int32_t lo = settings.GetLong("limit_lo", INT32_MIN);
    const int32_t hi = settings.GetLong("limit_hi", INT32_MAX);
    // Falls back to the lower limit for the limits text; the validator gets a tolerable value only
    // when the settings have one.
    const int32_t tolerable = settings.GetLong("value_tolerable", lo);
    m_validator.SetRange(lo, hi);
    if (settings.Has("value_tolerable"))
        m_validator.SetTolerableValue(tolerable);
    const wxString fieldUnit = settings.GetString("unit", wxString());
    // Two forms of the unit are needed: this copy is formatted for display, and fieldUnit stays
    // plain for the conversion of a typed unit.
    wxString unit = fieldUnit;
    if (!unit.empty())
    {
        unit = kq::FormatValueWithUnit(unit, " ", " ");
        settings.SetValue("unit", kq::TypedValue(unit), kq::CreateOrSet);
    }
    const wxString limits = kq::FormatLimitsTextLong(lo, hi, tolerable, unit);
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
                                                  wxBORDER_NONE, TakeUnits(m_validator, fieldUnit),
                                                  "kqxTextEditWithUnitPopupWindow");
    popup->Show(true);
}

bool GridCellLongPopupEditor::IsChanged() const
{
    if (!HasAnswer())
        return false;
    // The unit is resolved before the comparison, so an answer given in another unit is compared
    // as the field's number, not by its leading digits.
    return GetAnswerInFieldUnit().ToLong(0) != GetStartValue().ToLong(0);
}
}
