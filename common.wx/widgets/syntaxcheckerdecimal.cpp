/*
 * Skips at most one leading sign and requires digits after it, so "-12" passes while "-", "--1"
 * and "" fail.
 */
#include "common.wx/widgets/syntaxcheckerdecimal.h"

namespace kqx
{
bool SyntaxCheckerDecimal::IsCharValid(wchar_t c) const
{
    return IsSyntaxDigit(c) || IsSyntaxSign(c);
}

bool SyntaxCheckerDecimal::IsTextValid(const wxString& text) const
{
    return IsDigitsFrom(text, IsSyntaxSign(SyntaxCharAt(text, 0)) ? 1 : 0);
}

SyntaxChecker* SyntaxCheckerDecimal::Clone() const
{
    return new SyntaxCheckerDecimal(*this);
}
}
