/*
 * Runs an emulated second-family drive line for a test and makes it reachable under a COM name.
 * The constructor starts the emulator and links its device into the ports folder, and the port
 * texts are built from the same number. Values are read over the emulator's control channel, while
 * the drive is commanded through the library and that port.
 */
#include "support/nubraxoline.h"

#include "nubraxo/drivesupportwrapper.h"

#include <gtest/gtest.h>

namespace kqtest
{
std::vector<std::string> NubraxoOptions(const std::vector<std::string>& options)
{
    std::vector<std::string> all{"--family", "nubraxo"};
    all.insert(all.end(), options.begin(), options.end());
    return all;
}

NubraxoLine::NubraxoLine(const ScopedPortsFolder& ports, int port, const std::vector<std::string>& options)
    : m_emulator(NubraxoOptions(options)), m_port(port)
{
    // EXPECT, since ASSERT returns and cannot be used in a constructor; construction goes on after
    // a failure.
    EXPECT_TRUE(m_emulator.IsRunning());
    EXPECT_TRUE(ports.Link("COM" + std::to_string(port), m_emulator.Device()));
}

wxString NubraxoLine::PortName() const
{
    return wxString::Format("COM%d", m_port);
}

wxString NubraxoLine::PortText(int address) const
{
    return wxString::Format("serial.drivesupport:%s[%d]", PortName(), address);
}

std::string NubraxoLine::ParameterValue(int address, int c1, int c2, int c3)
{
    return m_emulator.Control("parameter " + std::to_string(address) + " " + std::to_string(c1) + " " +
                              std::to_string(c2) + " " + std::to_string(c3));
}

void NubraxoLine::LeaveRunningUnderPCControl(int address, int32_t speedReference, bool run)
{
    // The library's own calls, as the program makes them; the port closes
    // with the wrapper, as it does when a program is killed.
    Nubraxo::DriveSupportWrapper wrapper;
    // A failing ASSERT leaves only this function; the calling test goes on.
    ASSERT_TRUE(wrapper.IsComplete());
    std::wstring port = PortName().ToStdWstring();
    ASSERT_EQ(0, wrapper.InitializeDriveSupport(&port, 0));
    ASSERT_EQ(0, wrapper.EnableCommunication());
    const int32_t deviceType = address == EDrive ? 1 : 2;
    // The reference goes first, so the motor starts with it: 1800 steps of 1/60 Hz are 30 Hz.
    ASSERT_EQ(0, wrapper.SetDriveSpeedRef(address, deviceType, speedReference));
    if (run)
        ASSERT_EQ(0, wrapper.RunDrive(address, deviceType));
}
}
