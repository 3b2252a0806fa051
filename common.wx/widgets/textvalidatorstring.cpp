/*
 * Accepts text by length alone, using the plain SyntaxChecker and a maximum kept in the validator.
 */
#include "common.wx/widgets/textvalidatorstring.h"

namespace kqx
{
wxIMPLEMENT_DYNAMIC_CLASS(TextValidatorString, TextValidator);

TextValidatorString::TextValidatorString(int32_t maxLength) : TextValidator(SyntaxChecker()), m_maxLength(maxLength)
{
}

wxObject* TextValidatorString::Clone() const
{
    return new TextValidatorString(*this);
}

int TextValidatorString::CheckValue(const wxString& text) const
{
    // Both sides are compared as signed 64-bit numbers. With a maximum of 3, "abc" passes and
    // "abcd" is too long.
    return static_cast<int64_t>(text.length()) > m_maxLength ? ValidationTooLong : ValidationOk;
}
}
