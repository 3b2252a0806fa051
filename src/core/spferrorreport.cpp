#include "core/spferrorreport.h"

#include "common.wx/text/kqxrestext.h"
#include "core/deviceport.h"
#include "common.wx/ui/errorlog.h"
#include "core/spferrorcodes.h"

namespace
{
kqx::ResTextError LinkPortNotOpenedError("Application", "E102", "E102 Cannot open serial port '$1'!");
kqx::ResTextError NoLinkAnswerError("Application", "E103", "E103 No answer received at serial port '$1'!");
kqx::ResTextError LinkAddressError("Application", "E104", "E104 Address not accessible '$1'!");
kqx::ResTextError LinkNotOnlineError("Application", "E105", "E105 Not online '$1'!");
kqx::ResTextError UnknownLinkError("Application", "E109", "E109 Unknown error $2 at serial port '$1'!");
}

wxString GetSpfErrorText(const wxString& portText, int code)
{
    const wxString port = DevicePort(portText).GetDisplayName();
    switch (code)
    {
    case SPF::Ok:
        return wxString();
    case SPF::PortNotOpened:
        return LinkPortNotOpenedError.Format1(port);
    case SPF::NotOnline:
        return LinkNotOnlineError.Format1(port);
    case SPF::NoAnswer:
        return NoLinkAnswerError.Format1(port);
    case SPF::AddressNotAccessible:
        return LinkAddressError.Format1(port);
    default:
        return UnknownLinkError.Format2(port, wxString::Format("%d", code));
    }
}

void ReportSpfError(const wxString& portText, int code, wxWindow* parent)
{
    if (code != SPF::Ok)
        LogError(parent, GetSpfErrorText(portText, code));
}
