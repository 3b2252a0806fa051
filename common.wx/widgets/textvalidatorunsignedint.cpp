/*
 * Limits unsigned entries whose base follows from their prefix; conversion, tolerable value and
 * range test are left to the shared CheckUInt32.
 */
#include "common.wx/widgets/textvalidatorunsignedint.h"

#include "common.wx/widgets/syntaxcheckerunsignedint.h"

#include <cfloat>
#include <climits>

namespace kqx
{
wxIMPLEMENT_DYNAMIC_CLASS(TextValidatorUnsignedInt, TextValidator);

TextValidatorUnsignedInt::TextValidatorUnsignedInt()
    : TextValidatorUnsignedInt(0, UINT32_MAX)
{
}

TextValidatorUnsignedInt::TextValidatorUnsignedInt(uint32_t minimum, uint32_t maximum)
    : TextValidator(SyntaxCheckerUnsignedInt()), m_minimum(minimum), m_maximum(maximum)
{
}

wxObject* TextValidatorUnsignedInt::Clone() const
{
    // Copies the range and the tolerable value along with a checker of the clone's own.
    return new TextValidatorUnsignedInt(*this);
}

int TextValidatorUnsignedInt::CheckValue(const wxString& text) const
{
    // Base 0 reads "0xFF" as 255 and "017" as 15, so limits apply to the number, not to its
    // notation.
    return CheckUInt32(text, 0, m_minimum, m_maximum, m_hasTolerable, m_tolerable);
}

void TextValidatorUnsignedInt::SetRange(uint32_t minimum, uint32_t maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
}

void TextValidatorUnsignedInt::SetTolerableValue(uint32_t value)
{
    m_tolerable = value;
    m_hasTolerable = true;
}
}
