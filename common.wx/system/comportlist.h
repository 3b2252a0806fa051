// Which serial ports exist and can be opened now, for the port selection.
// Ports keep their names "COM1" ... "COM39" (see platform/comports.h).
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>

class ComPortList
{
public:
    // True when the port can be opened now; a port held by any link, this
    // program's included, reads as absent. A port number without a link first
    // gives the serial devices that have none the lowest free numbers.
    static bool IsPortPresent(uint16_t number);
    // "COM" and the number.
    static wxString GetPortName(uint16_t number);
    // Appends, in ascending order, the name of every present port from 1 to
    // limit - 1, showing the busy cursor meanwhile.
    static bool EnumeratePorts(wxArrayString& names, unsigned limit);
    // The device a port name is linked to; empty without a link.
    static wxString MakeDevicePath(const wxString& name);
};
