// A syntax checker decides whether input has the form of one kind of number or
// of a time of day: one character while the user types, and a whole text before
// it is converted. It converts nothing and knows no limits; the text validators
// own one each and add conversion, limits and messages. This base accepts
// everything.
#pragma once
#include <wx/string.h>

namespace kqx
{
class SyntaxChecker
{
public:
    SyntaxChecker() = default;
    virtual ~SyntaxChecker() = default;

    virtual bool IsCharValid(wchar_t c) const;
    virtual bool IsTextValid(const wxString& text) const;
    // A new checker of the same class with the same state; the caller owns it.
    virtual SyntaxChecker* Clone() const;

protected:
    SyntaxChecker(const SyntaxChecker&) = default;
    SyntaxChecker& operator=(const SyntaxChecker&) = default;
};

// Character classes shared by the kinds. A digit is what the C library's wide
// digit test accepts; reading past the end of a text yields 0.
bool IsSyntaxDigit(wchar_t c);
bool IsSyntaxHexDigit(wchar_t c);
bool IsSyntaxSign(wchar_t c);
wchar_t SyntaxCharAt(const wxString& text, size_t position);
// One or more characters of the class from position to the end.
bool IsDigitsFrom(const wxString& text, size_t position);
bool IsHexDigitsFrom(const wxString& text, size_t position);
// "0x" or "0X", then one or more hex digits.
bool IsPrefixedHexText(const wxString& text);
}
