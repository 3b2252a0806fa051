// Signed decimal integers: an optional sign, then digits.
#pragma once
#include "common.wx/widgets/syntaxchecker.h"

namespace kqx
{
class SyntaxCheckerDecimal : public SyntaxChecker
{
public:
    SyntaxCheckerDecimal() = default;
    bool IsCharValid(wchar_t c) const override;
    bool IsTextValid(const wxString& text) const override;
    SyntaxChecker* Clone() const override;
};
}
