// Second-family drives of the drive emulator on one line, linked to a COM
// name of a test's ports folder, the port texts by which the program
// reaches the drive at a bus address, and the values the drives hold.
#pragma once
#include "support/driveemulator.h"
#include "support/serialsupport.h"

#include <wx/string.h>

#include <string>
#include <vector>

namespace kqtest
{
class NubraxoLine
{
public:
    // The bus addresses of the default drive file's drives.
    static constexpr int StandardDrive = 1;
    static constexpr int EDrive = 2;
    static constexpr int OtherDrive = 3;

    NubraxoLine(const ScopedPortsFolder& ports, int port, const std::vector<std::string>& options = {});

    DriveEmulator& Emulator() { return m_emulator; }
    // "COM<port>".
    wxString PortName() const;
    // "serial.drivesupport:COM<port>[address]".
    wxString PortText(int address) const;
    // The emulator's reply for the value of the drive at the bus address and
    // the coordinates: "ok VALUE" in the drive's units ("ok 45.5"), or an error line.
    std::string ParameterValue(int address, int c1, int c2, int c3);
    // What a program that ended while it ran the motor leaves behind: the
    // drive at the bus address running under the PC's run command, at the
    // speed reference (in the drive's steps of 1/60 Hz); with run false, the
    // reference set and the motor left standing.
    void LeaveRunningUnderPCControl(int address, int32_t speedReference, bool run = true);

private:
    DriveEmulator m_emulator;
    int m_port;
};

// The emulator's options for the second family followed by the given ones.
std::vector<std::string> NubraxoOptions(const std::vector<std::string>& options);
}
