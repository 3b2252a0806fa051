/*
 * Gives the link's login word, falling back to the built-in one without a setting or configuration
 * object.
 */
#include "movrix/spfsettings.h"

#include <wx/config.h>

namespace SPF
{
namespace
{
const char FactoryLoginName[] = "VEVODE";
}

const char LoginNameKey[] = "/Spf/Login";

wxString ReadLoginName()
{
    const wxConfigBase* config = wxConfigBase::Get();
    return config ? config->Read(LoginNameKey, FactoryLoginName) : wxString(FactoryLoginName);
}
}
