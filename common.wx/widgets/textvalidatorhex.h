// Bare hexadecimal entries (no prefix) with unsigned 32-bit limits.
#pragma once
#include "common.wx/widgets/textvalidator.h"

namespace kqx
{
// Adds an inclusive range to the base validator, whose CheckText calls CheckValue after the syntax
// check.
class TextValidatorHex : public TextValidator
{
public:
    TextValidatorHex(uint32_t minimum = 0, uint32_t maximum = UINT32_MAX);
    TextValidatorHex(const TextValidatorHex& other) = default;

    wxObject* Clone() const override;
    int CheckValue(const wxString& text) const override;
    // Takes effect at the next check; a text already in the field is not looked at again here.
    void SetRange(uint32_t minimum, uint32_t maximum);

private:
    uint32_t m_minimum;
    uint32_t m_maximum;

    wxDECLARE_DYNAMIC_CLASS(TextValidatorHex);
};
}
