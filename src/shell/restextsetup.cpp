/*
 * Overrides the type name that a text reports for itself.
 */
#include "shell/restextsetup.h"

wxString ResTextSetup::GetTypeName() const
{
    return "Setup";
}
