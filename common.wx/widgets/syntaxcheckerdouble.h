// Decimal numbers with an optional fraction and exponent. Both "." and "," are
// accepted as the decimal mark, so that a user types either whatever the
// locale; Convert reads the number with the mark the text has.
#pragma once
#include "common.wx/widgets/syntaxchecker.h"

namespace kqx
{
class SyntaxCheckerDouble : public SyntaxChecker
{
public:
    SyntaxCheckerDouble() = default;
    bool IsCharValid(wchar_t c) const override;
    bool IsTextValid(const wxString& text) const override;
    SyntaxChecker* Clone() const override;

    // The number of a whole text, read with whichever mark it uses and not with
    // the locale's alone; false when something is left over, nothing was read
    // or the number is out of the double range.
    static bool Convert(const wxString& text, double& value);
};
}
