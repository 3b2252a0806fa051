/*
 * Limits signed entries whose base follows from their prefix, and supplies the limit that the base
 * class's GetMessage names when a value is out of range.
 */
#include "common.wx/widgets/textvalidatorint.h"

#include "common.wx/widgets/syntaxcheckerint.h"

#include <cfloat>
#include <climits>

namespace kqx
{
wxIMPLEMENT_DYNAMIC_CLASS(TextValidatorInt, TextValidator);

TextValidatorInt::TextValidatorInt()
    : TextValidatorInt(INT32_MIN, INT32_MAX)
{
}

TextValidatorInt::TextValidatorInt(int32_t minimum, int32_t maximum)
    : TextValidator(SyntaxCheckerInt()), m_minimum(minimum), m_maximum(maximum)
{
}

wxObject* TextValidatorInt::Clone() const
{
    return new TextValidatorInt(*this);
}

int TextValidatorInt::CheckValue(const wxString& text) const
{
    // Base 0 lets the prefix decide: "10" is 10, "0x10" is 16 and "010" is 8.
    return CheckInt32(text, 0, m_minimum, m_maximum, m_hasTolerable, m_tolerable);
}

wxString TextValidatorInt::GetLimitText(int code) const
{
    // GetMessage asks only for the two limit codes, so the maximum stands for too large.
    return wxString::Format("%d", static_cast<int>(code == ValidationTooSmall ? m_minimum : m_maximum));
}

void TextValidatorInt::SetRange(int32_t minimum, int32_t maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
}

void TextValidatorInt::SetTolerableValue(int32_t value)
{
    m_tolerable = value;
    m_hasTolerable = true;
}
}
