#include "common.wx/widgets/syntaxcheckerint.h"

namespace kqx
{
bool SyntaxCheckerInt::IsCharValid(wchar_t c) const
{
    return IsSyntaxHexDigit(c) || IsSyntaxSign(c) || c == L'x' || c == L'X';
}

bool SyntaxCheckerInt::IsTextValid(const wxString& text) const
{
    if (IsPrefixedHexText(text))
        return true;
    // A sign belongs to the decimal form only: "-0x10" is no number here.
    return IsDigitsFrom(text, IsSyntaxSign(SyntaxCharAt(text, 0)) ? 1 : 0);
}

SyntaxChecker* SyntaxCheckerInt::Clone() const
{
    return new SyntaxCheckerInt(*this);
}
}
