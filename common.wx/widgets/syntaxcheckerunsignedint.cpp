/*
 * Takes either prefixed hex or plain digits, so "0x1F" and "31" pass but "1F" fails, although each
 * of its characters may be typed.
 */
#include "common.wx/widgets/syntaxcheckerunsignedint.h"

namespace kqx
{
bool SyntaxCheckerUnsignedInt::IsCharValid(wchar_t c) const
{
    return IsSyntaxHexDigit(c) || c == L'x' || c == L'X';
}

bool SyntaxCheckerUnsignedInt::IsTextValid(const wxString& text) const
{
    return IsPrefixedHexText(text) || IsDigitsFrom(text, 0);
}

SyntaxChecker* SyntaxCheckerUnsignedInt::Clone() const
{
    return new SyntaxCheckerUnsignedInt(*this);
}
}
