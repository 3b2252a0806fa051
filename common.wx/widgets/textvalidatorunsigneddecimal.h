// Unsigned 32-bit decimal entries with limits and a tolerable value.
#pragma once
#include "common.wx/widgets/textvalidator.h"

namespace kqx
{
class TextValidatorUnsignedDecimal : public TextValidator
{
public:
    TextValidatorUnsignedDecimal();
    TextValidatorUnsignedDecimal(uint32_t minimum, uint32_t maximum);
    TextValidatorUnsignedDecimal(const TextValidatorUnsignedDecimal& other) = default;

    wxObject* Clone() const override;
    int CheckValue(const wxString& text) const override;
    void SetRange(uint32_t minimum, uint32_t maximum);
    // A value that passes even outside the limits; it stays set for good.
    void SetTolerableValue(uint32_t value);

private:
    uint32_t m_minimum;
    uint32_t m_maximum;
    bool m_hasTolerable = false;
    uint32_t m_tolerable = 0;

    wxDECLARE_DYNAMIC_CLASS(TextValidatorUnsignedDecimal);
};
}
