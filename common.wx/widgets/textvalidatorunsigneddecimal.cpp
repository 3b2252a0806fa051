/*
 * Limits unsigned decimal entries: CheckValue hands the stored range and the optional tolerable
 * value to the shared CheckUInt32, which also refuses a minus sign.
 */
#include "common.wx/widgets/textvalidatorunsigneddecimal.h"

#include "common.wx/widgets/syntaxcheckerunsigneddecimal.h"

#include <cfloat>
#include <climits>

namespace kqx
{
wxIMPLEMENT_DYNAMIC_CLASS(TextValidatorUnsignedDecimal, TextValidator);

TextValidatorUnsignedDecimal::TextValidatorUnsignedDecimal()
    : TextValidatorUnsignedDecimal(0, UINT32_MAX)
{
}

TextValidatorUnsignedDecimal::TextValidatorUnsignedDecimal(uint32_t minimum, uint32_t maximum)
    : TextValidator(SyntaxCheckerUnsignedDecimal()), m_minimum(minimum), m_maximum(maximum)
{
}

wxObject* TextValidatorUnsignedDecimal::Clone() const
{
    return new TextValidatorUnsignedDecimal(*this);
}

int TextValidatorUnsignedDecimal::CheckValue(const wxString& text) const
{
    // With base 10 a leading zero changes nothing: "010" is 10, where base 0 would read 8.
    return CheckUInt32(text, 10, m_minimum, m_maximum, m_hasTolerable, m_tolerable);
}

void TextValidatorUnsignedDecimal::SetRange(uint32_t minimum, uint32_t maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
}

void TextValidatorUnsignedDecimal::SetTolerableValue(uint32_t value)
{
    m_tolerable = value;
    // Without the flag, the initial 0 in m_tolerable would pass as a tolerable value.
    m_hasTolerable = true;
}
}
