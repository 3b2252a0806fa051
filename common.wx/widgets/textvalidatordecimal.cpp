/*
 * Limits signed decimal entries: the decimal checker handles the syntax, and CheckValue passes the
 * stored range and tolerable value to the shared CheckInt32.
 */
#include "common.wx/widgets/textvalidatordecimal.h"

#include "common.wx/widgets/syntaxcheckerdecimal.h"

#include <cfloat>
#include <climits>

namespace kqx
{
wxIMPLEMENT_DYNAMIC_CLASS(TextValidatorDecimal, TextValidator);

TextValidatorDecimal::TextValidatorDecimal()
    : TextValidatorDecimal(INT32_MIN, INT32_MAX)
{
}

TextValidatorDecimal::TextValidatorDecimal(int32_t minimum, int32_t maximum)
    : TextValidator(SyntaxCheckerDecimal()), m_minimum(minimum), m_maximum(maximum)
{
}

wxObject* TextValidatorDecimal::Clone() const
{
    // Must create this very class; the inherited Clone would make a plain TextValidator without
    // the limits.
    return new TextValidatorDecimal(*this);
}

int TextValidatorDecimal::CheckValue(const wxString& text) const
{
    // Base 10 is fixed, so a leading zero does not mean octal: "010" is 10.
    return CheckInt32(text, 10, m_minimum, m_maximum, m_hasTolerable, m_tolerable);
}

void TextValidatorDecimal::SetRange(int32_t minimum, int32_t maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
}

void TextValidatorDecimal::SetTolerableValue(int32_t value)
{
    m_tolerable = value;
    m_hasTolerable = true;
}
}
