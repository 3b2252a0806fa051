/*
 * Exercises the serial port against a pseudo-terminal that the fixture links as COM5. The tests
 * compare two views of a port: the probe, which only reports a state, and an open, which also
 * leaves an error code and a text for the user. They go through a port that is held, missing,
 * forbidden or unsuitable, and end with bytes sent both ways. The master end of the pair plays the
 * connected device.
 */
#include <gtest/gtest.h>

#include "linkedpty.h"
#include "platform/serialport.h"
#include "support/serialsupport.h"

#include <sys/stat.h>
#include <unistd.h>

namespace
{
using SerialPortTest = platformtest::LinkedPty<testing::Test>;
}

TEST_F(SerialPortTest, ALinkedPortIsPresentUnlessALinkHoldsIt)
{
    EXPECT_EQ(kqp::SerialError::None, kqp::ProbeComPort("COM5"));
    {
        // The inner scope matters: the port's end of life gives up its hold, which the last probe
        // relies on.
        kqp::SerialPort port;
        ASSERT_TRUE(port.Open("COM5", 38400)) << port.GetErrorText();
        EXPECT_EQ(kqp::SerialError::Busy, kqp::ProbeComPort("COM5"));

        kqp::SerialPort second;
        EXPECT_FALSE(second.Open("COM5", 38400));
        EXPECT_EQ(kqp::SerialError::Busy, second.GetError());
        EXPECT_NE(std::string::npos, second.GetErrorText().find("COM5 (" + m_pty.SlavePath() + ")"));
        EXPECT_NE(std::string::npos, second.GetErrorText().find("in use"));
    }
    EXPECT_EQ(kqp::SerialError::None, kqp::ProbeComPort("COM5"));
}

TEST_F(SerialPortTest, AMissingPortIsAbsentWithoutAMessage)
{
    // COM6 has a link whose device is gone, COM7 has no link at all. Both are Missing, and only
    // the error text tells them apart.
    ASSERT_TRUE(m_ports.Link("COM6", m_ports.Path() + "/unplugged"));
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    EXPECT_EQ(kqp::SerialError::Missing, kqp::ProbeComPort("COM6"));
    EXPECT_EQ(kqp::SerialError::Missing, kqp::ProbeComPort("COM7"));
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    EXPECT_EQ("", testing::internal::GetCapturedStderr());

    kqp::SerialPort unplugged;
    EXPECT_FALSE(unplugged.Open("COM6", 38400));
    EXPECT_EQ(kqp::SerialError::Missing, unplugged.GetError());
    EXPECT_NE(std::string::npos, unplugged.GetErrorText().find("device is missing"));
    kqp::SerialPort unlinked;
    EXPECT_FALSE(unlinked.Open("COM7", 38400));
    EXPECT_NE(std::string::npos, unlinked.GetErrorText().find("no link in " + m_ports.Path()));
}

TEST_F(SerialPortTest, APortTheUserMayNotOpenSaysWhy)
{
    // Permission bits do not stop root, so the open below would succeed.
    if (geteuid() == 0)
        GTEST_SKIP() << "root opens every device";
    ASSERT_EQ(0, chmod(m_pty.SlavePath().c_str(), 0));
    EXPECT_EQ(kqp::SerialError::Permission, kqp::ProbeComPort("COM5"));
    kqp::SerialPort port;
    EXPECT_FALSE(port.Open("COM5", 38400));
    EXPECT_NE(std::string::npos, port.GetErrorText().find("dialout"));
}

TEST_F(SerialPortTest, OnlySerialDevicesAndKnownBaudRatesOpen)
{
    kqp::SerialPort port;
    // The refused rate leaves the port closed, and the same object is used again for the next
    // open.
    EXPECT_FALSE(port.Open("COM5", 12345));
    EXPECT_EQ(kqp::SerialError::Other, port.GetError());
    EXPECT_FALSE(port.IsOpen());

    const std::string file = m_ports.Path() + "/plain-file";
    // If creat fails it returns -1, close then fails as well, and the assertion catches both.
    ASSERT_EQ(0, close(creat(file.c_str(), 0600)));
    ASSERT_TRUE(m_ports.Link("COM8", file));
    EXPECT_FALSE(port.Open("COM8", 38400));
    EXPECT_EQ(kqp::SerialError::Other, port.GetError());
    // The failed open gave its lock back.
    EXPECT_EQ(kqp::SerialError::None, kqp::ProbeComPort("COM8"));
}

TEST_F(SerialPortTest, BytesGoBothWaysInRawMode)
{
    kqp::SerialPort port;
    ASSERT_TRUE(port.Open("COM5", 115200)) << port.GetErrorText();
    // Bytes that the line discipline would otherwise change.
    const std::string frame("\x02\r\n\x03\x7f\x00\x11", 7);
    // The explicit length of 7 keeps the zero byte in the frame, where a plain C string would end
    // after five bytes.
    ASSERT_TRUE(m_pty.WriteMaster(frame));
    std::string got(frame.size(), '\0');
    ASSERT_EQ(static_cast<int>(frame.size()), port.Read(&got[0], got.size(), 10000));
    EXPECT_EQ(frame, got);

    ASSERT_TRUE(port.Write(frame.data(), frame.size(), 10000));
    EXPECT_EQ(frame, m_pty.ReadMaster(frame.size()));

    // A read that ends at its time-out gives what came.
    ASSERT_TRUE(m_pty.WriteMaster("ab"));
    char buffer[8] = {};
    // Eight bytes are asked for and two arrive, so the read runs its full 500 ms.
    EXPECT_EQ(2, port.Read(buffer, sizeof(buffer), 500));
    // Nothing waiting on an open port gives 0; a closed port gives -1 below.
    EXPECT_EQ(0, port.Read(buffer, sizeof(buffer), 0));

    port.Close();
    EXPECT_EQ(-1, port.Read(buffer, sizeof(buffer), 0));
    EXPECT_FALSE(port.Write("x", 1, 0));
}
