// Time-of-day entries; the time syntax alone decides, there are no limits.
#pragma once
#include "common.wx/widgets/syntaxcheckertime.h"
#include "common.wx/widgets/textvalidator.h"

namespace kqx
{
class TextValidatorTime : public TextValidator
{
public:
    explicit TextValidatorTime(uint32_t flags = TimeAll, wxString* bound = nullptr);
    TextValidatorTime(const TextValidatorTime& other) = default;

    wxObject* Clone() const override;
    // The flags of the owned time checker (0 without one).
    uint32_t GetTimeFlags() const;
    void SetTimeFlags(uint32_t flags);

private:
    wxDECLARE_DYNAMIC_CLASS(TextValidatorTime);
};
}
