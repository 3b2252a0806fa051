/*
 * Checks how a device port is read from text and written back. The full form is kind, colon, port
 * name, bracket text, "|" with an extra text, and "#bluetooth"; the parts after the name may be
 * absent. One table runs texts through the parser and compares every getter and the rewritten
 * text, and further tests cover the round trip, the port number, the setters and a kind outside
 * the known ones. A text without a known kind is kept whole as the port name.
 */
#include <gtest/gtest.h>

#include "core/deviceport.h"
#include "support/testsupport.h"

namespace
{
// One text with everything the port must answer after parsing it.
struct ParseCase
{
    const char* text;
    DevicePort::DeviceType type;
    const char* portName;
    const char* displayName;
    int extraNumber;  // with the default -1
    // 1 when the brackets are absent, empty or do not hold a number.
    int bracketNumber;
    bool bluetooth;
    // Differs from the input where parsing drops or completes something: an unclosed bracket is
    // closed, and empty brackets or an empty extra text vanish.
    const char* written;
};

// Kinds are matched with their exact case, so "Serial.spf:COM3" has none and keeps its prefix in
// the name. In "serial.drivesupport:COM7[12]|115200" the name is COM7, the display name adds the
// brackets, and both numbers are read. An extra text such as "57600x" is no number, so the default
// comes back, but the text itself is kept for writing.
const ParseCase ParseCases[] = {
    {"COM3", DevicePort::None, "COM3", "COM3", -1, 1, false, "COM3"},
    {"C:\\data\\drive.mvx", DevicePort::None, "C:\\data\\drive.mvx", "C:\\data\\drive.mvx", -1, 1, false,
     "C:\\data\\drive.mvx"},
    {"serial.usb:COM3", DevicePort::None, "serial.usb:COM3", "serial.usb:COM3", -1, 1, false, "serial.usb:COM3"},
    {"Serial.spf:COM3", DevicePort::None, "Serial.spf:COM3", "Serial.spf:COM3", -1, 1, false, "Serial.spf:COM3"},
    {"serial.auto:COM1", DevicePort::SerialAuto, "COM1", "COM1", -1, 1, false, "serial.auto:COM1"},
    {"serial.spf:COM4|57600#bluetooth", DevicePort::SerialSpf, "COM4", "COM4", 57600, 1, true,
     "serial.spf:COM4|57600#bluetooth"},
    {"serial.drivesupport:COM7[12]|115200", DevicePort::SerialDriveSupport, "COM7", "COM7[12]", 115200, 12, false,
     "serial.drivesupport:COM7[12]|115200"},
    {"simulator.spf:Simulator", DevicePort::SimulatorSpf, "Simulator", "Simulator", -1, 1, false,
     "simulator.spf:Simulator"},
    {"serial.spf:COM2#bluetooth", DevicePort::SerialSpf, "COM2", "COM2", -1, 1, true, "serial.spf:COM2#bluetooth"},
    // The mark must follow "#" at once; anything else after "#" is dropped.
    {"serial.spf:COM2#blue", DevicePort::SerialSpf, "COM2", "COM2", -1, 1, false, "serial.spf:COM2"},
    // The extra text starts at the first "|", inside the brackets as well.
    {"serial.drivesupport:COM5[3|x]|9600", DevicePort::SerialDriveSupport, "COM5", "COM5[3|x]", -1, 1, false,
     "serial.drivesupport:COM5[3|x]|x]|9600"},
    // An unclosed bracket runs to the end of the text.
    {"serial.drivesupport:COM5[7", DevicePort::SerialDriveSupport, "COM5", "COM5[7]", -1, 7, false,
     "serial.drivesupport:COM5[7]"},
    {"serial.spf:COM4|57600x", DevicePort::SerialSpf, "COM4", "COM4", -1, 1, false, "serial.spf:COM4|57600x"},
    {"serial.drivesupport:COM5[]|", DevicePort::SerialDriveSupport, "COM5", "COM5", -1, 1, false,
     "serial.drivesupport:COM5"},
    {"serial.spf:", DevicePort::SerialSpf, "", "", -1, 1, false, "serial.spf:"},
    {"", DevicePort::None, "", "", -1, 1, false, ""},
};
}

TEST(DevicePort, ParsesAndWritesEveryForm)
{
    for (const ParseCase& c : ParseCases)
    {
        SCOPED_TRACE(c.text);
        const DevicePort port(c.text);
        EXPECT_EQ(c.type, port.GetType());
        // A port is valid by its kind alone; "serial.spf:" counts although its name is empty.
        EXPECT_EQ(c.type != DevicePort::None, port.IsValid());
        EXPECT_EQ(c.type == DevicePort::SerialAuto, port.IsSerialAuto());
        EXPECT_EQ(c.type == DevicePort::SerialSpf, port.IsSerialSpf());
        EXPECT_EQ(c.type == DevicePort::SerialDriveSupport, port.IsDriveSupport());
        EXPECT_EQ(c.type == DevicePort::SimulatorSpf, port.IsSimulation());
        EXPECT_EQ(c.portName, port.GetPortName());
        EXPECT_EQ(c.displayName, port.GetDisplayName());
        // -1 comes back only as the default, since no text in the table holds that number.
        EXPECT_EQ(c.extraNumber, port.GetExtraNumber(-1));
        EXPECT_EQ(c.bracketNumber, port.GetBracketNumber());
        EXPECT_EQ(c.bluetooth, port.IsBluetooth());
        EXPECT_EQ(c.written, port.ToString());
    }
}

TEST(DevicePort, WrittenTextParsesBackToTheSamePort)
{
    // The bracket text "a b" shows that brackets need not hold a number to survive the trip.
    const DevicePort ports[] = {
        DevicePort(DevicePort::SerialAuto, "COM1", "", ""),
        DevicePort(DevicePort::SerialSpf, "COM12", "", "38400"),
        DevicePort(DevicePort::SerialDriveSupport, "COM39", "31", "115200"),
        DevicePort(DevicePort::SimulatorSpf, "Simulator", "a b", ""),
    };
    // Taken by value, because the loop body changes the Bluetooth mark.
    for (DevicePort port : ports)
    {
        for (bool bluetooth : {false, true})
        {
            port.SetBluetooth(bluetooth);
            SCOPED_TRACE(port.ToString());
            const DevicePort back(port.ToString());
            EXPECT_EQ(port.GetType(), back.GetType());
            // The display name compares the bracket text itself; GetBracketNumber would give 1 for
            // "a b" just as for no brackets.
            EXPECT_EQ(port.GetDisplayName(), back.GetDisplayName());
            EXPECT_EQ(port.GetExtraNumber(0), back.GetExtraNumber(0));
            EXPECT_EQ(bluetooth, back.IsBluetooth());
            EXPECT_EQ(port.ToString(), back.ToString());
        }
    }
}

TEST(DevicePort, PortNumberFromTheLastDigits)
{
    // At most the last two digits count, so COM123 gives 23. Digits must end the name: COM5a gives
    // 0. The prefix need not be COM, as USB7 shows, yet the short C1 gives 0.
    const std::pair<const char*, int> cases[] = {
        {"COM1", 1}, {"COM10", 10}, {"COM12", 12}, {"COM123", 23}, {"COM", 0}, {"C1", 0},
        {"COMx", 0}, {"COM5a", 0},  {"USB7", 7},   {"", 0},
    };
    for (const auto& [name, number] : cases)
    {
        SCOPED_TRACE(name);
        // The name is passed on its own here, so no text is parsed.
        EXPECT_EQ(number, DevicePort(DevicePort::SerialSpf, name, "", "").GetPortNumber());
    }
}

TEST(DevicePort, SettersAssignAndClear)
{
    DevicePort port("serial.spf:COM4[2]|57600#bluetooth");
    port.SetExtraNumber(-19200);
    EXPECT_EQ(-19200, port.GetExtraNumber(0));
    // Changing the kind leaves name, brackets, extra text and mark alone, as the written text
    // shows.
    port.SetType(DevicePort::SerialAuto);
    EXPECT_EQ("serial.auto:COM4[2]|-19200#bluetooth", port.ToString());

    // Assign replaces the whole port: the brackets [2] and the mark of the earlier text must not
    // linger, so the bracket number is back at 1.
    port.Assign("COM9");
    EXPECT_EQ("COM9", port.ToString());
    EXPECT_FALSE(port.IsBluetooth());
    EXPECT_EQ(1, port.GetBracketNumber());

    // The mark is set again first, so that Clear has something to remove.
    port.Assign("serial.spf:COM4#bluetooth");
    port.Clear();
    EXPECT_FALSE(port.IsValid());
    EXPECT_FALSE(port.IsBluetooth());
    EXPECT_EQ("", port.ToString());
}

TEST(DevicePort, UnknownTypeIsReportedAndWrittenWithoutKind)
{
    DevicePort port(DevicePort::SerialSpf, "COM4", "", "9600");
    // The cast gives a value that none of the kinds has.
    port.SetType(static_cast<DevicePort::DeviceType>(7));
    // Must exist before ToString runs, since that call raises the message box to be collected.
    kqtest::ExpectMessageBoxes boxes;
    // Only the kind is left out; the colon and the other parts are still written.
    EXPECT_EQ(":COM4|9600", port.ToString());
    // Ends the test when no box came, because the lines below index the first one.
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_TRUE(boxes.Boxes()[0].message.StartsWith("E99998"));
    EXPECT_TRUE(boxes.Boxes()[0].message.Contains("value=7"));
}
