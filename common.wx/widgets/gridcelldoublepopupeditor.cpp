/*
 * Edits a floating-point cell as text. OpenPopup turns the cell's settings into validator limits,
 * help text and an editable number, and keeps the two tolerances for the end of the edit.
 * IsChanged then compares the answer with the start value as doubles, and GetResultValue converts
 * it back to the type of the start value. Both read the answer through GetNormalisedAnswer, so
 * they see the same number whichever decimal mark was typed.
 */
#include "common.wx/widgets/gridcelldoublepopupeditor.h"

#include "common.wx/text/texthelpers.h"
#include "common.wx/values/numbertext.h"
#include "common.wx/values/tolerance.h"
#include "common.wx/widgets/gridcellpopupeditorctrl.h"
#include "common.wx/widgets/texteditwithunitpopupwindow.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace kqx
{
GridCellDoublePopupEditor::GridCellDoublePopupEditor(GridGateway* gateway)
    : GridCellPopupEditor(gateway),
      m_validator(-DBL_MAX, DBL_MAX, DBL_EPSILON, DBL_MIN),
      m_relativeEpsilon(DBL_EPSILON),
      m_absoluteEpsilon(DBL_MIN)
{
}

bool GridCellDoublePopupEditor::IsAcceptedKey(wxKeyEvent& event)
{
    return IsCommonAcceptedKey(event) && m_validator.IsCharValid(static_cast<wchar_t>(event.GetUnicodeKey()));
}

wxGridCellEditor* GridCellDoublePopupEditor::Clone() const
{
    return new GridCellDoublePopupEditor(GetGateway());
}

void GridCellDoublePopupEditor::OpenPopup(kq::PropertyMap& settings)
{
    const double lo = settings.GetDouble("limit_lo", -DBL_MAX);
    const double hi = settings.GetDouble("limit_hi", DBL_MAX);
    // Without the setting this equals the lower limit; it then goes into the limits text only, and
    // the validator is told of no tolerable value.
    const double tolerable = settings.GetDouble("value_tolerable", lo);
    m_validator.SetRange(lo, hi);
    if (settings.Has("value_tolerable"))
        m_validator.SetTolerableValue(tolerable);
    // Kept in members as well as in the validator, because IsChanged needs them when the settings
    // of this call are gone.
    m_relativeEpsilon = settings.GetDouble("epsilon_rel", DBL_EPSILON);
    m_absoluteEpsilon = settings.GetDouble("epsilon_abs", DBL_MIN);
    m_validator.SetEpsilon(m_relativeEpsilon, m_absoluteEpsilon);
    const wxString fieldUnit = settings.GetString("unit", wxString());
    wxString unit = fieldUnit;
    if (!unit.empty())
    {
        // The popup shows the formatted unit, while TakeUnits gets the plain one in fieldUnit,
        // into which a typed unit is converted.
        unit = kq::FormatValueWithUnit(unit, " ", " ");
        settings.SetValue("unit", kq::TypedValue(unit), kq::CreateOrSet);
    }
    const wxString limits = kq::FormatLimitsTextDouble(unit, lo, hi, tolerable, settings.GetLong("prec", -1));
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
    // The type is read before the conversion to text below, which would hide that the cell holds a
    // floating-point number.
    const uint32_t type = settings.GetTypeCode("value");
    if (type == kq::TvDouble || type == kq::TvFloat)
    {
        // The editor starts with the number the cell holds, in the fewest
        // digits that name it.
        settings.SetValue("value", kq::TypedValue(kq::FormatNumberForEditing(settings.GetDouble("value", 0.0))),
                          kq::CreateOrSet);
    }
    settings.ConvertType("value", kq::TvString);
    auto* popup = new TextEditWithUnitPopupWindow(settings, GetCellCtrl(), wxID_ANY, PopupPosition(), PopupSize(),
                                                  wxBORDER_NONE, TakeUnits(m_validator, fieldUnit),
                                                  "kqxTextEditWithUnitPopupWindow");
    popup->Show(true);
}

kq::TypedValue GridCellDoublePopupEditor::GetNormalisedAnswer() const
{
    kq::TypedValue answer = GetAnswerInFieldUnit();
    if (answer.IsString())
    {
        // The entry accepts either decimal mark; the conversion reads the locale's.
        wxString text = answer.ToString(wxString());
        const wxString point = kq::GetDecimalPoint();
        // Both marks become the locale's: where that is a comma, "1.5" turns into "1,5" and "1,5"
        // stays. A number converted from another unit comes in the C locale, with a point, and
        // needs the same step.
        text.Replace(",", point);
        text.Replace(".", point);
        answer = kq::TypedValue(text);
    }
    return answer;
}

kq::TypedValue GridCellDoublePopupEditor::GetResultValue() const
{
    kq::TypedValue value = GetNormalisedAnswer();
    // The override exists so that the marks are settled before this conversion, which starts from
    // text.
    value.ChangeType(GetStartValue().GetType());
    return value;
}

bool GridCellDoublePopupEditor::IsChanged() const
{
    if (!HasAnswer())
        return false;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    kq::TypedValue answer = GetNormalisedAnswer();
    // A text that is no number counts as no change, so EndEdit drops it and the cell keeps its
    // value.
    if (answer.ChangeType(kq::TvDouble) != kq::StatusOk)
        return false;
    const double newValue = answer.ToDouble(nan);
    kq::TypedValue start = GetStartValue();
    double oldValue = newValue;
    if (start.ChangeType(kq::TvDouble) == kq::StatusOk)
        oldValue = start.ToDouble(nan);
    // NaN equals nothing, not even itself, so it is settled before the tolerance test: NaN to NaN
    // is no change, while NaN to 5 or 5 to NaN is one.
    if (std::isnan(newValue))
        return !std::isnan(oldValue);
    if (std::isnan(oldValue))
        return true;
    return !kq::IsNearlyEqual(newValue, oldValue, m_relativeEpsilon, m_absoluteEpsilon);
}
}
