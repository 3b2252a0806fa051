// Free text entries of a limited length.
#pragma once
#include "common.wx/widgets/textvalidator.h"

namespace kqx
{
// Replaces the base class's empty limit check with one on the number of characters.
class TextValidatorString : public TextValidator
{
public:
    // The default of INT32_MAX leaves the length practically unlimited.
    explicit TextValidatorString(int32_t maxLength = INT32_MAX);
    TextValidatorString(const TextValidatorString& other) = default;

    wxObject* Clone() const override;
    int CheckValue(const wxString& text) const override;
    void SetMaxLength(int32_t maxLength) { m_maxLength = maxLength; }

private:
    // The greatest length that still passes; 0 allows only an empty text.
    int32_t m_maxLength;

    wxDECLARE_DYNAMIC_CLASS(TextValidatorString);
};
}
