// Unsigned integers, decimal or hexadecimal with the prefix "0x"; no sign.
#pragma once
#include "common.wx/widgets/syntaxchecker.h"

namespace kqx
{
class SyntaxCheckerUnsignedInt : public SyntaxChecker
{
public:
    SyntaxCheckerUnsignedInt() = default;
    bool IsCharValid(wchar_t c) const override;
    bool IsTextValid(const wxString& text) const override;
    SyntaxChecker* Clone() const override;
};
}
