#include <gtest/gtest.h>

#include "common.wx/system/comportlist.h"
#include "platform/serialport.h"
#include "support/serialsupport.h"

// The listing shows the busy cursor, so it runs with a display.
TEST(ComPortList, EnumerationListsThePresentPortsInAscendingOrder)
{
    kqtest::ScopedPortsFolder ports;
    kqtest::PtyPair first, second, held;
    ASSERT_TRUE(first.IsOk() && second.IsOk() && held.IsOk());
    ASSERT_TRUE(ports.Link("COM12", first.SlavePath()));
    ASSERT_TRUE(ports.Link("COM3", second.SlavePath()));
    ASSERT_TRUE(ports.Link("COM4", held.SlavePath()));
    ASSERT_TRUE(ports.Link("COM5", ports.Path() + "/unplugged"));
    kqp::SerialPort link;
    ASSERT_TRUE(link.Open("COM4", 9600));

    wxArrayString names;
    names.Add("kept");
    EXPECT_TRUE(ComPortList::EnumeratePorts(names, 13));
    // Devices of the machine may take free numbers; ours must be listed in order.
    const int kept = names.Index("kept");
    const int com3 = names.Index("COM3");
    const int com12 = names.Index("COM12");
    EXPECT_EQ(0, kept);
    EXPECT_LT(0, com3);
    EXPECT_LT(com3, com12);
    EXPECT_EQ(wxNOT_FOUND, names.Index("COM4"));
    EXPECT_EQ(wxNOT_FOUND, names.Index("COM5"));

    wxArrayString below;
    ComPortList::EnumeratePorts(below, 12);
    EXPECT_EQ(wxNOT_FOUND, below.Index("COM12"));
}
