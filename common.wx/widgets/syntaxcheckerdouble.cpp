#include "common.wx/widgets/syntaxcheckerdouble.h"

namespace kqx
{
bool SyntaxCheckerDouble::IsCharValid(wchar_t c) const
{
    return IsSyntaxDigit(c) || IsSyntaxSign(c) || c == L',' || c == L'.' || c == L'E' || c == L'e';
}

bool SyntaxCheckerDouble::IsTextValid(const wxString& text) const
{
    if (text.empty())
        return false;
    const size_t end = text.length();
    size_t i = 0;
    if (IsSyntaxSign(SyntaxCharAt(text, i)))
        ++i;
    if (i == end)
        return false;

    size_t integerDigits = 0;
    while (IsSyntaxDigit(SyntaxCharAt(text, i)))
        ++i, ++integerDigits;
    if (i == end && integerDigits > 0)
        return true;

    const wchar_t separator = SyntaxCharAt(text, i);
    if (separator == L'.' || separator == L',')
    {
        ++i;
        if (i == end)
            return integerDigits > 0;
    }

    size_t fractionDigits = 0;
    while (IsSyntaxDigit(SyntaxCharAt(text, i)))
        ++i, ++fractionDigits;
    if (i == end && fractionDigits > 0)
        return true;
    if (integerDigits == 0 && fractionDigits == 0)
        return false;

    const wchar_t exponent = SyntaxCharAt(text, i);
    if (exponent != L'E' && exponent != L'e')
        return false;
    ++i;
    if (IsSyntaxSign(SyntaxCharAt(text, i)))
        ++i;
    return IsDigitsFrom(text, i);
}

SyntaxChecker* SyntaxCheckerDouble::Clone() const
{
    return new SyntaxCheckerDouble(*this);
}

bool SyntaxCheckerDouble::Convert(const wxString& text, double& value)
{
    // The check admits "." and "," alike; reading with the C rules after
    // turning a comma into a point takes the number as the user wrote it,
    // under a decimal-comma locale as under any other.
    wxString number(text);
    number.Replace(",", ".", false);
    return number.ToCDouble(&value);
}
}
