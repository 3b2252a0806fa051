/*
 * Tests serial ports by probing: a number becomes its port name, a name without a link triggers
 * one round of assigning the enumerated devices, and the probe's result decides. EnumeratePorts
 * repeats this for each number in turn.
 */
#include "common.wx/system/comportlist.h"

#include "platform/comports.h"
#include "platform/serialport.h"

#include <wx/utils.h>

bool ComPortList::IsPortPresent(uint16_t number)
{
    const std::string name = kqp::ComPortName(number);
    if (kqp::ResolveComPort(name).empty())
        kqp::AssignComPorts(kqp::EnumerateSerialDevices());
    return kqp::ProbeComPort(name) == kqp::SerialError::None;
}

wxString ComPortList::GetPortName(uint16_t number)
{
    return wxString::FromUTF8(kqp::ComPortName(number));
}

bool ComPortList::EnumeratePorts(wxArrayString& names, unsigned limit)
{
    wxBusyCursor busy;
    // The limit itself is not probed: 40 covers COM1 to COM39.
    for (unsigned number = 1; number < limit; ++number)
    {
        if (IsPortPresent(static_cast<uint16_t>(number)))
            names.Add(GetPortName(static_cast<uint16_t>(number)));
    }
    return true;
}

wxString ComPortList::MakeDevicePath(const wxString& name)
{
    return wxString(kqp::ResolveComPort(std::string(name.utf8_str())).c_str(), wxConvFile);
}
