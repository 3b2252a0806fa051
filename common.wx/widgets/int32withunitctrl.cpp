/*
 * Holds a signed 32-bit number and the label text that shows it. Limits, precision and the hex
 * choice are read from the settings at each call, so a changed setting counts from the next call
 * on. An edited text comes in through SetValueFromText, which stores it by way of SetValue.
 */
#include "common.wx/widgets/int32withunitctrl.h"

#include "common.wx/text/texthelpers.h"
#include "common.wx/values/numbertext.h"

#include <climits>

namespace kqx
{
namespace
{
constexpr wxWindowID ControlId = 6049;
}

wxIMPLEMENT_DYNAMIC_CLASS(Int32WithUnitCtrl, TextWithUnitCtrl);

Int32WithUnitCtrl::Int32WithUnitCtrl() = default;

// The value text goes to the base only; m_value stays 0 until SetValue or SetValueFromText stores
// a number.
Int32WithUnitCtrl::Int32WithUnitCtrl(wxWindow* parent, wxWindowID, const wxString& value, const wxString& unit,
                                    const kq::PropertyMap& settings, const wxPoint&, const wxSize&, long,
                                    const wxString& name)
    : TextWithUnitCtrl(parent, ControlId, value, unit, settings, wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER, name)
{
}

wxString Int32WithUnitCtrl::FormatValue(int32_t value) const
{
    const int prec = GetSettings().GetLong("prec", -1);
    // The number is sign-extended to 64 bits: -1 is handed over as 0xFFFFFFFFFFFFFFFF.
    if (GetSettings().GetBool("display int as hex", false))
        return kq::FormatHex64(prec, static_cast<uint64_t>(static_cast<int64_t>(value)), wxString(), "h");
    return wxString::Format("%d", value);
}

void Int32WithUnitCtrl::SetValue(int32_t value)
{
    SetLabel(FormatValue(value));
    m_value = value;
}

TextValidator& Int32WithUnitCtrl::GetEditValidator()
{
    m_validator.SetRange(GetSettings().GetLong("minvalue", INT32_MIN), GetSettings().GetLong("maxvalue", INT32_MAX));
    if (GetSettings().Has("value_tolerable"))
        m_validator.SetTolerableValue(static_cast<int32_t>(GetSettings().GetLong("value_tolerable", 0)));
    return m_validator;
}

wxString Int32WithUnitCtrl::GetHelpText() const
{
    wxString help = GetSettings().GetText("helptext", wxString());
    const int32_t minimum = GetSettings().GetLong("minvalue", INT32_MIN);
    const int32_t maximum = GetSettings().GetLong("maxvalue", INT32_MAX);
    // Without the setting, the minimum stands in for the tolerable value.
    const int32_t tolerable = GetSettings().GetLong("value_tolerable", minimum);
    const wxString limits = kq::FormatLimitsTextLong(minimum, maximum, tolerable, GetShownUnit());
    if (!limits.empty())
    {
        if (!help.empty())
            help += "\n";
        help += limits;
    }
    return help;
}

wxString Int32WithUnitCtrl::GetValueText() const
{
    return FormatValue(m_value);
}

bool Int32WithUnitCtrl::SetValueFromText(const wxString& text)
{
    long number = 0;
    const int base = GetSettings().GetBool("display int as hex", false) ? 16 : 10;
    // Where long has 64 bits, 2147483648 parses well and only the range test keeps the cast below
    // from wrapping it.
    if (!text.ToLong(&number, base) || number < INT32_MIN || number > INT32_MAX)
        return false;
    const int32_t value = static_cast<int32_t>(number);
    // An unchanged number gives false as well, so false alone does not mean that the text was bad.
    if (value == m_value)
        return false;
    SetValue(value);
    return true;
}
}
