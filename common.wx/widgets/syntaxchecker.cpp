/*
 * Supplies the base checker, which accepts everything, and the character and digit-run tests that
 * the derived checkers combine into their number forms. The run tests read through SyntaxCharAt,
 * whose 0 past the end belongs to no character class. Scanning loops can therefore stop at the end
 * of a text without a length test of their own.
 */
#include "common.wx/widgets/syntaxchecker.h"

#include <wctype.h>

namespace kqx
{
bool SyntaxChecker::IsCharValid(wchar_t) const
{
    return true;
}

bool SyntaxChecker::IsTextValid(const wxString&) const
{
    return true;
}

SyntaxChecker* SyntaxChecker::Clone() const
{
    return new SyntaxChecker(*this);
}

bool IsSyntaxDigit(wchar_t c)
{
    return c != 0 && iswdigit(static_cast<wint_t>(c)) != 0;
}

bool IsSyntaxHexDigit(wchar_t c)
{
    return IsSyntaxDigit(c) || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F');
}

bool IsSyntaxSign(wchar_t c)
{
    return c == L'+' || c == L'-';
}

wchar_t SyntaxCharAt(const wxString& text, size_t position)
{
    return position < text.length() ? static_cast<wchar_t>(text[position].GetValue()) : L'\0';
}

bool IsDigitsFrom(const wxString& text, size_t position)
{
    // An empty rest must fail here, because the loop below would not run and would let "" or a
    // lone sign pass.
    if (position >= text.length())
        return false;
    for (size_t i = position; i < text.length(); ++i)
        if (!IsSyntaxDigit(SyntaxCharAt(text, i)))
            return false;
    return true;
}

bool IsHexDigitsFrom(const wxString& text, size_t position)
{
    if (position >= text.length())
        return false;
    for (size_t i = position; i < text.length(); ++i)
        if (!IsSyntaxHexDigit(SyntaxCharAt(text, i)))
            return false;
    return true;
}

bool IsPrefixedHexText(const wxString& text)
{
    // The length test refuses a bare "0x".
    return text.length() > 2 && SyntaxCharAt(text, 0) == L'0' &&
           (SyntaxCharAt(text, 1) == L'x' || SyntaxCharAt(text, 1) == L'X') && IsHexDigitsFrom(text, 2);
}
}
