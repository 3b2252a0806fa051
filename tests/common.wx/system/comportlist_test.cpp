/*
 * Checks port names and presence against pseudo-terminals linked into a temporary ports folder, so
 * no real serial hardware is needed. A port counts as present only while it can be opened, which
 * is why one that is already in use is reported absent.
 */
#include <gtest/gtest.h>

#include "common.wx/system/comportlist.h"
#include "platform/serialport.h"
#include "support/serialsupport.h"

#include <wx/log.h>

namespace
{
// Counts the toolkit's log messages while it is installed.
class CountingLog : public wxLog
{
public:
    CountingLog() : m_previous(wxLog::SetActiveTarget(this)) {}
    // Puts the earlier target back, since wxLog would otherwise keep pointing to a destroyed
    // object.
    ~CountingLog() override { wxLog::SetActiveTarget(m_previous); }
    int messages = 0;

protected:
    void DoLogRecord(wxLogLevel, const wxString&, const wxLogRecordInfo&) override { ++messages; }

private:
    wxLog* m_previous;
};
}

TEST(ComPortList, PortNamesTakeTheNumberAs16Bits)
{
    EXPECT_EQ("COM1", ComPortList::GetPortName(1));
    EXPECT_EQ("COM39", ComPortList::GetPortName(39));
    EXPECT_EQ("COM65535", ComPortList::GetPortName(65535));
}

TEST(ComPortList, APortIsPresentWhenItsDeviceCanBeOpenedNow)
{
    kqtest::ScopedPortsFolder ports;
    kqtest::PtyPair pty;
    ASSERT_TRUE(pty.IsOk());
    ASSERT_TRUE(ports.Link("COM5", pty.SlavePath()));
    ASSERT_TRUE(ports.Link("COM6", ports.Path() + "/unplugged"));

    EXPECT_EQ(wxString(pty.SlavePath()), ComPortList::MakeDevicePath("COM5"));
    EXPECT_TRUE(ComPortList::MakeDevicePath("COM12").empty());
    EXPECT_TRUE(ComPortList::IsPortPresent(5));
    {
        // The inner block closes the port at its end, after which it is present again.
        kqp::SerialPort link;
        ASSERT_TRUE(link.Open("COM5", 38400));
        EXPECT_FALSE(ComPortList::IsPortPresent(5));
    }
    EXPECT_TRUE(ComPortList::IsPortPresent(5));

    CountingLog log;
    EXPECT_FALSE(ComPortList::IsPortPresent(6));
    EXPECT_EQ(0, log.messages);
}
