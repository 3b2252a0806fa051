// Unsigned decimal integers: digits only.
#pragma once
#include "common.wx/widgets/syntaxchecker.h"

namespace kqx
{
// Both checks rest on IsSyntaxDigit, so a sign is refused while typing as well as in a whole text.
class SyntaxCheckerUnsignedDecimal : public SyntaxChecker
{
public:
    SyntaxCheckerUnsignedDecimal() = default;
    bool IsCharValid(wchar_t c) const override;
    bool IsTextValid(const wxString& text) const override;
    SyntaxChecker* Clone() const override;
};
}
