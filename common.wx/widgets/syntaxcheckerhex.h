// Bare hexadecimal numbers: hex digits, no prefix and no suffix.
#pragma once
#include "common.wx/widgets/syntaxchecker.h"

namespace kqx
{
class SyntaxCheckerHex : public SyntaxChecker
{
public:
    SyntaxCheckerHex() = default;
    bool IsCharValid(wchar_t c) const override;
    bool IsTextValid(const wxString& text) const override;
    SyntaxChecker* Clone() const override;
};
}
