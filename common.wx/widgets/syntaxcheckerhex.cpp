/*
 * Requires hex digits from the first character on, so "1F" passes while "0x1F" and "" fail.
 */
#include "common.wx/widgets/syntaxcheckerhex.h"

namespace kqx
{
bool SyntaxCheckerHex::IsCharValid(wchar_t c) const
{
    return IsSyntaxHexDigit(c);
}

bool SyntaxCheckerHex::IsTextValid(const wxString& text) const
{
    return IsHexDigitsFrom(text, 0);
}

SyntaxChecker* SyntaxCheckerHex::Clone() const
{
    return new SyntaxCheckerHex(*this);
}
}
