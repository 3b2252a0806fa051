// COM port names on Linux. A name "COMn" resolves to a device through a folder
// of symbolic links (ports/COM5 -> /dev/ttyUSB0). The folder is named by the
// environment variable KQ_PORTS_DIR, else it is ~/.config/movrixpc/ports.
// Serial devices that have no link yet get the lowest free numbers.
#pragma once
#include <string>
#include <vector>

namespace kqp
{
// The highest COM number the program uses.
const unsigned MaxComPort = 39;

std::string PortsFolder();
// "COM" and the number in decimal.
std::string ComPortName(unsigned number);
// The number of a name "COM" followed only by digits; 0 for any other name.
unsigned ComPortNumber(const std::string& name);
// The device a COM name is linked to (a relative link is taken relative to
// the folder); empty when the folder has no entry of that name.
std::string ResolveComPort(const std::string& name);

struct SerialDevice
{
    std::string path;
    bool bluetooth;
};

bool IsBluetoothDevice(const std::string& path);
// The serial devices of the system, sorted by path: those libserialport finds
// and the Bluetooth serial devices (/dev/rfcomm*).
std::vector<SerialDevice> EnumerateSerialDevices();

struct ComLink
{
    std::string name;
    std::string device;
};

// Links every device that no entry of the folder points at yet to the lowest
// free COM number (1 to MaxComPort), creating the folder when needed. Returns
// the links made.
std::vector<ComLink> AssignComPorts(const std::vector<SerialDevice>& devices);
}
