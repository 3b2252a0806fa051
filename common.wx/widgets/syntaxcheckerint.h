// Signed integers, decimal or hexadecimal with the prefix "0x".
#pragma once
#include "common.wx/widgets/syntaxchecker.h"

namespace kqx
{
class SyntaxCheckerInt : public SyntaxChecker
{
public:
    SyntaxCheckerInt() = default;
    bool IsCharValid(wchar_t c) const override;
    bool IsTextValid(const wxString& text) const override;
    SyntaxChecker* Clone() const override;
};
}
