/*
 * Requires digits from the first character to the last, so "007" passes while "-7" and "" fail.
 */
#include "common.wx/widgets/syntaxcheckerunsigneddecimal.h"

namespace kqx
{
bool SyntaxCheckerUnsignedDecimal::IsCharValid(wchar_t c) const
{
    return IsSyntaxDigit(c);
}

bool SyntaxCheckerUnsignedDecimal::IsTextValid(const wxString& text) const
{
    return IsDigitsFrom(text, 0);
}

SyntaxChecker* SyntaxCheckerUnsignedDecimal::Clone() const
{
    return new SyntaxCheckerUnsignedDecimal(*this);
}
}
