/*
 * Turns a result code of the drive link into a message for the user and logs it. GetSpfErrorText
 * picks one of the text resources below and fills in the port's display name; ReportSpfError
 * passes that text on to the error log.
 */
#include "movrix/spferrorreport.h"

#include "common.wx/text/kqxrestext.h"
#include "core/deviceport.h"
#include "common.wx/ui/errorlog.h"
#include "movrix/spfdatatypes.h"

namespace
{
// In these texts $1 stands for the port name and $2, used only by the unknown error, for the
// numeric code.
kqx::ResTextError PortNotOpenedError("Application", "E102", "E102 Cannot open serial port '$1'!");
kqx::ResTextError NoAnswerError("Application", "E103", "E103 No answer received at serial port '$1'!");
kqx::ResTextError AddressError("Application", "E104", "E104 Address not accessible '$1'!");
kqx::ResTextError NotOnlineError("Application", "E105", "E105 Not online '$1'!");
kqx::ResTextError UnknownError("Application", "E109", "E109 Unknown error $2 at serial port '$1'!");
}

wxString GetSpfErrorText(const wxString& portText, int code)
{
    const wxString port = DevicePort(portText).GetDisplayName();
    switch (code)
    {
    case SPF::Ok:
        return wxString();
    case SPF::PortNotOpened:
        return PortNotOpenedError.Format1(port);
    case SPF::NotOnline:
        return NotOnlineError.Format1(port);
    case SPF::NoAnswer:
        return NoAnswerError.Format1(port);
    case SPF::AddressNotAccessible:
        return AddressError.Format1(port);
    // Codes without a text of their own keep their number in the message, so the cause can still
    // be looked up.
    default:
        return UnknownError.Format2(port, wxString::Format("%d", code));
    }
}

void ReportSpfError(const wxString& portText, int code, wxWindow* parent)
{
    if (code != SPF::Ok)
        LogError(parent, GetSpfErrorText(portText, code));
}
