/*
 * Turns a link result code into a message and logs it. ReportSpfError calls DescribeSpfError,
 * which takes the basic text from GetSpfErrorText and adds a second line for two codes: the
 * outcome of a fresh port probe when the port did not open, and a fixed explanation when the
 * log-in was refused.
 */
#include "core/spferrorreport.h"

#include "common.wx/text/kqxrestext.h"
#include "core/deviceport.h"
#include "common.wx/ui/errorlog.h"
#include "core/spferrorcodes.h"
#include "platform/serialport.h"

namespace
{
kqx::ResTextError LinkPortNotOpenedError("Application", "E102", "E102 Cannot open serial port '$1'!");
kqx::ResTextError NoLinkAnswerError("Application", "E103", "E103 No answer received at serial port '$1'!");
kqx::ResTextError LinkAddressError("Application", "E104", "E104 Address not accessible '$1'!");
kqx::ResTextError LinkNotOnlineError("Application", "E105", "E105 Not online '$1'!");
kqx::ResTextError UnknownLinkError("Application", "E109", "E109 Unknown error $2 at serial port '$1'!");
kqx::ResText PortInUse("Application", "port.busy", "The port is in use by another program.");
kqx::ResText PortInUseBy("Application", "port.busy by", "The port is in use by another program: $1 (process $2).");
kqx::ResText PortNotPermitted("Application", "port.permission",
                              "You may not open the port: add your user to the group \"dialout\" and log in again.");
kqx::ResText PortMissing("Application", "port.missing", "There is no such device.");
kqx::ResText AccessRefusedReason("Application", "access.refused",
                                 "The drive refused the access: it did not take the program's log-in.");
}

wxString GetSpfErrorText(const wxString& portText, int code)
{
    // Messages show the port's display name, while the probe further down works with its port
    // name.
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
        // Codes without a case land here, among them LinkLost and AccessRefused: code 4 gives
        // "E109 Unknown error 4 at serial port ...".
        return UnknownLinkError.Format2(port, wxString::Format("%d", code));
    }
}

// Probes the port anew, so the answer describes its state now, which may have changed since the
// failed open.
wxString GetPortOpenReason(const wxString& portText)
{
    const std::string name(DevicePort(portText).GetPortName().utf8_str());
    switch (kqp::ProbeComPort(name))
    {
    case kqp::SerialError::Busy:
        // Process 0 means that no holder was found; the text without a name is used then.
        if (const kqp::PortHolder holder = kqp::FindComPortHolder(name); holder.process != 0)
            return PortInUseBy.Format2(wxString::FromUTF8(holder.name), wxString::Format("%d", holder.process));
        return PortInUse.GetText();
    case kqp::SerialError::Permission:
        return PortNotPermitted.GetText();
    case kqp::SerialError::Missing:
        return PortMissing.GetText();
    case kqp::SerialError::None:
    // The probe gives no reason worth showing, so the result is empty and the caller adds no line.
    case kqp::SerialError::Other:
        break;
    }
    return wxString();
}

wxString DescribeSpfError(const wxString& portText, int code)
{
    wxString text = GetSpfErrorText(portText, code);
    // The probe runs for this code alone, as the other codes do not concern opening the port.
    if (code == SPF::PortNotOpened)
        if (const wxString reason = GetPortOpenReason(portText); !reason.empty())
            text << "\n" << reason;
    // The drive answered: its number alone would read as a fault of the line.
    if (code == SPF::AccessRefused)
        text << "\n" << AccessRefusedReason.GetText();
    return text;
}

void ReportSpfError(const wxString& portText, int code, wxWindow* parent)
{
    // Ok is left out here because its text is empty and would log a blank entry.
    if (code != SPF::Ok)
        LogError(parent, DescribeSpfError(portText, code));
}
