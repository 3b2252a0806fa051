// Signed 32-bit entries, decimal, "0x" hexadecimal or "0" octal, with limits and a tolerable value.
#pragma once
#include "common.wx/widgets/textvalidator.h"

namespace kqx
{
class TextValidatorInt : public TextValidator
{
public:
    TextValidatorInt();
    TextValidatorInt(int32_t minimum, int32_t maximum);
    TextValidatorInt(const TextValidatorInt& other) = default;

    wxObject* Clone() const override;
    int CheckValue(const wxString& text) const override;
    wxString GetLimitText(int code) const override;
    void SetRange(int32_t minimum, int32_t maximum);
    // A value that passes even outside the limits; it stays set for good.
    void SetTolerableValue(int32_t value);

private:
    int32_t m_minimum;
    int32_t m_maximum;
    bool m_hasTolerable = false;
    int32_t m_tolerable = 0;

    wxDECLARE_DYNAMIC_CLASS(TextValidatorInt);
};
}
