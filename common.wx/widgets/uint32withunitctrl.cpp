/*
 * Keeps an unsigned 32-bit number together with the decimal label that shows it, and supplies an
 * editor with a validator, a help text and a starting text. Edited text comes back through
 * SetValueFromText, which parses it and lets SetValue update label and number together. Limits are
 * read from the settings at each call and not cached.
 */
#include "common.wx/widgets/uint32withunitctrl.h"

#include "common.wx/text/texthelpers.h"
#include "common.wx/values/numbertext.h"

#include <climits>

namespace kqx
{
namespace
{
constexpr wxWindowID ControlId = 6057;
}

wxIMPLEMENT_DYNAMIC_CLASS(UInt32WithUnitCtrl, TextWithUnitCtrl);

UInt32WithUnitCtrl::UInt32WithUnitCtrl() = default;

UInt32WithUnitCtrl::UInt32WithUnitCtrl(wxWindow* parent, wxWindowID, const wxString& value, const wxString& unit,
                                      const kq::PropertyMap& settings, const wxPoint&, const wxSize& size, long,
                                      const wxString& name)
    : TextWithUnitCtrl(parent, ControlId, value, unit, settings, wxDefaultPosition, size, 0, name)
{
}

wxString UInt32WithUnitCtrl::FormatValue(uint32_t value) const
{
    return wxString::Format("%u", value);
}

void UInt32WithUnitCtrl::SetValue(uint32_t value)
{
    SetLabel(FormatValue(value));
    m_value = value;
}

TextValidator& UInt32WithUnitCtrl::GetEditValidator()
{
    // Without settings the range is the full 32 bits, 0 to 4294967295. The validator is a member
    // returned by reference, so this sets up the same object again at each call.
    m_validator.SetRange(GetSettings().GetULong("minvalue", 0), GetSettings().GetULong("maxvalue", UINT32_MAX));
    if (GetSettings().Has("value_tolerable"))
        m_validator.SetTolerableValue(static_cast<uint32_t>(GetSettings().GetLong("value_tolerable", 0)));
    return m_validator;
}

wxString UInt32WithUnitCtrl::GetHelpText() const
{
    wxString help = GetSettings().GetText("helptext", wxString());
    const uint32_t minimum = GetSettings().GetULong("minvalue", 0);
    const uint32_t maximum = GetSettings().GetULong("maxvalue", UINT32_MAX);
    // Without a tolerable value the minimum takes its place.
    const uint32_t tolerable = GetSettings().GetULong("value_tolerable", minimum);
    const wxString limits = kq::FormatLimitsTextULong(minimum, maximum, tolerable, GetShownUnit());
    if (!limits.empty())
    {
        if (!help.empty())
            help += "\n";
        help += limits;
    }
    return help;
}

wxString UInt32WithUnitCtrl::GetValueText() const
{
    if (GetSettings().GetBool("display int as hex", false))
    {
        const int prec = GetSettings().GetLong("prec", -1);
        // Widening an unsigned value adds zeros, so 4294967295 stays FFFFFFFF in 64 bits.
        return kq::FormatHex64(prec, static_cast<uint64_t>(m_value), wxString(), "h");
    }
    return FormatValue(m_value);
}

bool UInt32WithUnitCtrl::SetValueFromText(const wxString& text)
{
    unsigned long number = 0;
    // The parser would accept a minus and wrap the number round, so the sign is refused first.
    // Where unsigned long has 64 bits, 4294967296 still parses and the last test refuses it.
    if (text.Find('-') != wxNOT_FOUND || !text.ToULong(&number, 10) || number > UINT32_MAX)
        return false;
    const uint32_t value = static_cast<uint32_t>(number);
    // False also means "nothing changed": with 7 held, "007" leaves number and label alone.
    if (value == m_value)
        return false;
    SetValue(value);
    return true;
}
}
