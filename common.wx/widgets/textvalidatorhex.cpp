/*
 * Converts a bare hexadecimal entry and holds it against an inclusive unsigned range, with the
 * syntax left to the hexadecimal checker.
 */
#include "common.wx/widgets/textvalidatorhex.h"

#include "common.wx/widgets/syntaxcheckerhex.h"

namespace kqx
{
wxIMPLEMENT_DYNAMIC_CLASS(TextValidatorHex, TextValidator);

TextValidatorHex::TextValidatorHex(uint32_t minimum, uint32_t maximum)
    : TextValidator(SyntaxCheckerHex()), m_minimum(minimum), m_maximum(maximum)
{
}

wxObject* TextValidatorHex::Clone() const
{
    return new TextValidatorHex(*this);
}

int TextValidatorHex::CheckValue(const wxString& text) const
{
    // Base 16 reads "10" as 16; the last two arguments switch the tolerable value off.
    return CheckUInt32(text, 16, m_minimum, m_maximum, false, 0);
}

void TextValidatorHex::SetRange(uint32_t minimum, uint32_t maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
}
}
