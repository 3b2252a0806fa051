/*
 * Ties a time syntax checker to the validator and keeps the flags in that checker, not in a second
 * copy here.
 */
#include "common.wx/widgets/textvalidatortime.h"

namespace kqx
{
wxIMPLEMENT_DYNAMIC_CLASS(TextValidatorTime, TextValidator);

TextValidatorTime::TextValidatorTime(uint32_t flags, wxString* bound)
    : TextValidator(SyntaxCheckerTime(flags), bound)
{
}

wxObject* TextValidatorTime::Clone() const
{
    return new TextValidatorTime(*this);
}

uint32_t TextValidatorTime::GetTimeFlags() const
{
    auto* checker = dynamic_cast<const SyntaxCheckerTime*>(GetChecker());
    return checker ? checker->GetFlags() : 0;
}

void TextValidatorTime::SetTimeFlags(uint32_t flags)
{
    // Changes this validator's own checker only; clones made earlier keep their flags.
    if (auto* checker = dynamic_cast<SyntaxCheckerTime*>(GetChecker()))
        checker->SetFlags(flags);
}
}
