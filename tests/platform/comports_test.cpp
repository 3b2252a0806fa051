/*
 * Checks how a COM name maps to a serial device through symbolic links in a ports folder. The
 * tests go from parsing a name, through finding the folder and following one link, to handing out
 * new names and listing devices. They share no fixture: each one that touches the folder redirects
 * it by scoped environment variables or a scoped folder, so the settings of the user who runs them
 * stay out of the result.
 */
#include <gtest/gtest.h>

#include "platform/comports.h"
#include "support/serialsupport.h"

#include <algorithm>
#include <memory>

TEST(ComPorts, NamesAndNumbers)
{
    struct Case
    {
        const char* name;
        unsigned number;
    };
    // Zero means "no port name": lower case, a leading zero, a sign, six digits or extra
    // characters on either side all give it, while 65535 still counts.
    const Case cases[] = {
        {"COM1", 1}, {"COM39", 39}, {"COM65535", 65535}, {"COM", 0},    {"COM0", 0},  {"COM05", 0},
        {"com5", 0}, {"COM5x", 0},  {"XCOM5", 0},        {"COM-1", 0}, {"COM123456", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.number, kqp::ComPortNumber(c.name));
    }
    EXPECT_EQ("COM7", kqp::ComPortName(7));
}

TEST(ComPorts, ThePortsFolderComesFromTheEnvironment)
{
    {
        kqtest::ScopedEnv folder("KQ_PORTS_DIR", "/tmp/links");
        EXPECT_EQ("/tmp/links", kqp::PortsFolder());
    }
    // Stays in force to the end of the test, so the lookup falls through to XDG_CONFIG_HOME and,
    // once that is null too, to .config under HOME.
    kqtest::ScopedEnv noFolder("KQ_PORTS_DIR", nullptr);
    {
        kqtest::ScopedEnv config("XDG_CONFIG_HOME", "/tmp/config");
        EXPECT_EQ("/tmp/config/movrixpc/ports", kqp::PortsFolder());
    }
    kqtest::ScopedEnv noConfig("XDG_CONFIG_HOME", nullptr);
    kqtest::ScopedEnv home("HOME", "/tmp/home");
    EXPECT_EQ("/tmp/home/.config/movrixpc/ports", kqp::PortsFolder());
}

TEST(ComPorts, ALinkResolvesToItsDevice)
{
    kqtest::ScopedPortsFolder ports;
    ASSERT_TRUE(ports.Link("COM1", "/dev/ttyUSB0"));
    // A relative target counts from the ports folder, not from the working directory.
    ASSERT_TRUE(ports.Link("COM2", "relative"));
    EXPECT_EQ("/dev/ttyUSB0", kqp::ResolveComPort("COM1"));
    EXPECT_EQ(ports.Path() + "/relative", kqp::ResolveComPort("COM2"));
    EXPECT_EQ("", kqp::ResolveComPort("COM3"));
    // A name holding a path is refused, so a lookup cannot leave the folder.
    EXPECT_EQ("", kqp::ResolveComPort("../COM1"));
}

TEST(ComPorts, UnlinkedDevicesGetTheLowestFreeNumbers)
{
    kqtest::ScopedPortsFolder parent;
    // The folder is made when it is missing.
    kqtest::ScopedEnv folder("KQ_PORTS_DIR", (parent.Path() + "/settings/ports").c_str());
    const std::string links = kqp::PortsFolder();
    kqtest::PtyPair linked, other, third;
    ASSERT_TRUE(linked.IsOk() && other.IsOk() && third.IsOk());
    ASSERT_TRUE(kqp::AssignComPorts({}).empty());

    // COM1 is taken by a device reached through another path, COM3 by a link
    // whose device is unplugged.
    ASSERT_TRUE(parent.Link("alias", linked.SlavePath()));
    std::vector<kqp::ComLink> made = kqp::AssignComPorts({{parent.Path() + "/alias", false}});
    ASSERT_EQ(1u, made.size());
    EXPECT_EQ("COM1", made[0].name);
    ASSERT_EQ(0, symlink("/dev/unplugged", (links + "/COM3").c_str()));

    // The first device already has COM1 through the alias and the absent one is skipped. That
    // leaves two new links: COM2, then COM4, because the dangling COM3 keeps its number.
    made = kqp::AssignComPorts({{linked.SlavePath(), false},
                                {other.SlavePath(), false},
                                {"/dev/no-such-device", false},
                                {third.SlavePath(), false}});
    ASSERT_EQ(2u, made.size());
    EXPECT_EQ("COM2", made[0].name);
    EXPECT_EQ(other.SlavePath(), made[0].device);
    EXPECT_EQ("COM4", made[1].name);
    EXPECT_EQ(third.SlavePath(), kqp::ResolveComPort("COM4"));

    EXPECT_TRUE(kqp::AssignComPorts({{other.SlavePath(), false}, {third.SlavePath(), false}}).empty());
}

TEST(ComPorts, EnumerationIsSortedAndMarksBluetoothDevices)
{
    EXPECT_TRUE(kqp::IsBluetoothDevice("/dev/rfcomm0"));
    EXPECT_FALSE(kqp::IsBluetoothDevice("/dev/ttyUSB0"));
    const std::vector<kqp::SerialDevice> devices = kqp::EnumerateSerialDevices();
    // The list depends on the machine and may be empty. The strict comparison also rules out a
    // path listed twice.
    for (size_t i = 0; i < devices.size(); ++i)
    {
        SCOPED_TRACE(devices[i].path);
        EXPECT_EQ(kqp::IsBluetoothDevice(devices[i].path), devices[i].bluetooth);
        if (i > 0)
        {
            EXPECT_LT(devices[i - 1].path, devices[i].path);
        }
    }
}
