// A language text of the setup program: registered and translated like every
// text, listed in the language files under the type name "Setup"; the program
// itself never shows it.
#pragma once
#include "common.wx/text/kqxrestext.h"

class ResTextSetup : public kqx::ResText
{
public:
    using kqx::ResText::ResText;
    wxString GetTypeName() const override;
};
