// The link over a drive played in memory: connecting, identification, the
// drop rule and the reconnect, flash records and the reboot command.
#include <gtest/gtest.h>

#include "core/deviceport.h"
#include "movrix/spfconnection.h"
#include "core/spferrorreport.h"
#include "movrix/spfsettings.h"
#include "support/fakespflibrary.h"
#include "support/testsupport.h"

#include <wx/config.h>

namespace
{
using kqtest::Bytes;
using kqtest::FakeSpfConnection;
using kqtest::FakeSpfDrive;

// Port text shared by the tests that don't depend on its wording; it has no baud rate, pause or
// other suffix.
const wxString DrivePort = "serial.spf:COM5";

// Lists the table numbers of the recorded RD_Table calls in call order, so a test can compare a
// whole connect sequence at once and also see which tables were left out.
std::vector<unsigned> TablesRead(const FakeSpfDrive& drive)
{
    std::vector<unsigned> tables;
    for (const kqtest::FakeSpfCall& call : drive.CallsOf("RD_Table"))
        tables.push_back(call.table);
    return tables;
}

class SpfConnectionTest : public testing::Test
{
protected:
    // Brings the shared link online and then empties the call log, so a test counts just the calls
    // it causes itself. It returns void because ASSERT_EQ needs that; a failed assertion leaves
    // this helper but does not stop the calling test.
    void Connect()
    {
        ASSERT_EQ(0, link.ReopenWithPort(DevicePort(DrivePort)));
        drive.calls.clear();
    }

    // The drive is declared before the link, so it is destroyed after it. The link's destructor
    // still takes the drive offline, so the reverse order would reach a dead object.
    FakeSpfDrive drive;
    FakeSpfConnection link{drive};
};
}

TEST_F(SpfConnectionTest, ConnectOpensThePortOfThePortTextAndReadsTheIdentification)
{
    struct Case
    {
        const char* port;
        int number;
        int baud;
    };
    // The number after '|' is the baud rate. Without one, or with a word such as "fast" in its
    // place, the rate is 38400. The prefixes serial.spf and serial.auto both lead to a connection
    // here.
    const Case cases[] = {{"serial.spf:COM12|115200", 12, 115200}, {"serial.auto:COM7", 7, 38400},
                          {"serial.spf:COM3|fast", 3, 38400}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.port);
        FakeSpfDrive drive;
        FakeSpfConnection link(drive);
        ASSERT_EQ(0, link.ReopenWithPort(DevicePort(c.port)));
        EXPECT_EQ(c.number, drive.port);
        EXPECT_EQ(c.baud, drive.baud);
        EXPECT_TRUE(link.IsOpen());
        EXPECT_TRUE(link.Pauses().empty());
        ASSERT_EQ(1u, drive.CallsOf("Login").size());
        EXPECT_EQ((Bytes{'V', 'E', 'V', 'O', 'D', 'E'}), drive.CallsOf("Login")[0].data);
        // The exact order of a full connect with the default drive. Table 179 is included because
        // its firmware is new enough, 199 and 200 because its board is type 2.
        EXPECT_EQ((std::vector<unsigned>{2, 89, 179, 199, 200}), TablesRead(drive));
        EXPECT_EQ("2331700042318", GetSerialNumberText(link.GetIdentification()));
        // The major number is in the upper 16 bits and the minor in the lower: 3 and 0x5C = 92, so
        // firmware 3.92.
        EXPECT_EQ(0x3005Cu, link.GetFirmwareVersion());
        EXPECT_EQ(2, link.GetBoardType());
        EXPECT_EQ(4, link.GetFeatureByte());
        EXPECT_EQ("Pump P3", link.GetDriveName());
        EXPECT_TRUE(link.GetAvailabilityMaps()[3].all());
    }
}

TEST_F(SpfConnectionTest, ABluetoothPortPausesBeforeTheLogin)
{
    // The #bluetooth suffix alone causes the pause; the plain ports of the connect test expect an
    // empty pause list.
    ASSERT_EQ(0, link.ReopenWithPort(DevicePort("serial.spf:COM40#bluetooth")));
    EXPECT_EQ(std::vector<int>{2000}, link.Pauses());
}

TEST_F(SpfConnectionTest, TheFeatureByteIsAskedForFromFirmware305OrOfABoardQST)
{
    struct Case
    {
        uint16_t firmware;
        uint8_t board;
        bool asked;
    };
    // Either condition is enough: firmware 3.04 on board 3 is asked, and so is 3.05 on board 1.
    // The word 0x9B05 has no valid decimal digits and decodes to 0xFFFFFFFF, which as an unsigned
    // number counts as newer than 3.05.
    const Case cases[] = {{0x0304, 1, false}, {0x0304, 3, true}, {0x0305, 1, true}, {0x9B05, 1, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.firmware << " board " << int(c.board));
        FakeSpfDrive drive;
        drive.SetFirmwareWord(c.firmware);
        drive.SetBoard(c.board);
        FakeSpfConnection link(drive);
        ASSERT_EQ(0, link.ReopenWithPort(DevicePort(DrivePort)));
        const std::vector<unsigned> tables = TablesRead(drive);
        // Searching the call log shows whether the request was sent at all; the feature byte alone
        // could not tell a skipped request from an answer of 0.
        EXPECT_EQ(c.asked, std::find(tables.begin(), tables.end(), 179u) != tables.end());
        // A feature byte that was not asked for stays 0; 4 is what the drive in memory answers.
        EXPECT_EQ(c.asked ? 4 : 0, link.GetFeatureByte());
        EXPECT_EQ(c.board != 1, std::find(tables.begin(), tables.end(), 199u) != tables.end())
            << "availability maps only of QS and QST boards";
    }
}

TEST_F(SpfConnectionTest, FailuresAfterOpeningCloseTheLinkAgain)
{
    struct Case
    {
        const char* what;
        // A plain function pointer is enough, since the lambdas capture nothing and get the drive
        // as their argument.
        void (*spoil)(FakeSpfDrive&);
        int result;
    };
    // The expected result is the code of the failing step, passed on unchanged. An identification
    // of 31 bytes is answered without an error but is too short, which gives 4200, the code
    // SpfDataBuffer also uses for a copy beyond its valid bytes.
    const Case cases[] = {
        {"login refused", [](FakeSpfDrive& d) { d.loginWord = "OTHER"; }, 5},
        {"identification", [](FakeSpfDrive& d) { d.failingTables[2] = 41; }, 41},
        {"short identification", [](FakeSpfDrive& d) { d.tables[2].resize(31); }, 4200},
        {"version block", [](FakeSpfDrive& d) { d.failingTables[89] = 30; }, 30},
        {"feature byte", [](FakeSpfDrive& d) { d.failingTables[179] = 41; }, 41},
        // The drive name and the maps are optional, but a drive lost while
        // reading them is not connected.
        {"drive lost at the name", [](FakeSpfDrive& d) { d.failingTables[90] = 7; }, 7},
        {"drive lost at the maps", [](FakeSpfDrive& d) { d.failingTables[200] = 3; }, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        FakeSpfDrive drive;
        c.spoil(drive);
        FakeSpfConnection link(drive);
        EXPECT_EQ(c.result, link.ReopenWithPort(DevicePort(DrivePort)));
        EXPECT_FALSE(link.IsOpen());
        // The port was open when the step failed, so it has to be released exactly once, even
        // after a refused login.
        EXPECT_EQ(1u, drive.CallsOf("Offline").size());
    }

    // The drive name and the availability maps are not needed.
    FakeSpfDrive drive;
    // The name comes from these records and not from an RD_Table call. With them gone the name
    // stays empty, and code 41 at the maps does not mean a lost drive, so connecting still
    // succeeds.
    drive.records.clear();
    drive.failingTables[200] = 41;
    FakeSpfConnection link(drive);
    EXPECT_EQ(0, link.ReopenWithPort(DevicePort(DrivePort)));
    EXPECT_EQ("", link.GetDriveName());

    // A port that does not open is not closed either.
    FakeSpfDrive unplugged;
    unplugged.portResult = 2;
    FakeSpfConnection none(unplugged);
    EXPECT_EQ(2, none.ReopenWithPort(DevicePort(DrivePort)));
    EXPECT_TRUE(unplugged.CallsOf("Offline").empty());
    EXPECT_TRUE(unplugged.CallsOf("Login").empty());
}

TEST_F(SpfConnectionTest, WithoutIdentificationOnlyTheLoginRuns)
{
    // This has to be set before connecting, because the connect decides by it whether any table is
    // read after the login.
    link.SetIdentifyOnConnect(false);
    ASSERT_EQ(0, link.ReopenWithPort(DevicePort(DrivePort)));
    EXPECT_TRUE(TablesRead(drive).empty());
    EXPECT_EQ(1u, drive.CallsOf("Login").size());
}

TEST_F(SpfConnectionTest, AFailingTable199FillsEveryMapAndAFailingTable200TheLastTwo)
{
    // One table answer carries two maps of 25 bytes, so 200 bits each. Bit n is in byte n / 8 at
    // position n % 8, lowest bit first: bit 199 is byte 24, position 7, mask 0x80.
    Bytes maps(50, 0);
    maps[0] = 0x05;  // bits 0 and 2 of map A
    maps[24] = 0x80; // bit 199 of map A
    maps[25] = 0x02; // bit 1 of map B
    struct Case
    {
        const char* what;
        // A 0 here or in shortAnswer means the case does not use that kind of failure.
        int failing;
        size_t shortAnswer;
        bool firstTwoAsRead;
    };
    const Case cases[] = {{"199 fails", 199, 0, false},
                          {"199 short", 0, 49, false},
                          {"200 fails", 200, 0, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        FakeSpfDrive drive;
        drive.tables[199] = c.shortAnswer ? Bytes(c.shortAnswer, 0) : maps;
        // Table 200 has a good answer even in the cases where 199 fails. Maps 2 and 3 must still
        // come out full there, so a failure at 199 decides all four maps.
        drive.tables[200] = maps;
        if (c.failing)
            drive.failingTables[static_cast<uint16_t>(c.failing)] = 41;
        FakeSpfConnection link(drive);
        ASSERT_EQ(0, link.ReopenWithPort(DevicePort(DrivePort))) << "the maps are not needed for connecting";
        const auto& read = link.GetAvailabilityMaps();
        // A map that could not be read has every bit set instead of none, so missing information
        // hides nothing.
        EXPECT_TRUE(read[2].all());
        EXPECT_TRUE(read[3].all());
        if (c.firstTwoAsRead)
        {
            // The bit counts together with the named bits prove that no further bit was set.
            EXPECT_EQ(3u, read[0].count());
            EXPECT_TRUE(read[0][0] && read[0][2] && read[0][199]);
            EXPECT_EQ(1u, read[1].count());
            EXPECT_TRUE(read[1][1]);
        }
        else
        {
            EXPECT_TRUE(read[0].all());
            EXPECT_TRUE(read[1].all());
        }
        for (const kqtest::FakeSpfCall& call : drive.CallsOf("RD_Table"))
        {
            if (call.table == 199 || call.table == 200)
            {
                EXPECT_EQ(Bytes{50}, call.data) << "preset length";
            }
        }
    }
}

TEST_F(SpfConnectionTest, ALostDriveClosesTheLinkAndTheNextOperationConnectsAgain)
{
    // These three codes mean that the drive is gone; the link closes itself on each of them.
    for (int lost : {3, 4, 7})
    {
        SCOPED_TRACE(lost);
        FakeSpfDrive drive;
        FakeSpfConnection link(drive);
        ASSERT_EQ(0, link.ReopenWithPort(DevicePort(DrivePort)));
        // Queued codes are handed out to the following library calls. This one is queued after the
        // connect, so the read of table 77 gets it.
        drive.nextCodes.push_back(lost);
        SpfDataBuffer buffer;
        EXPECT_EQ(lost, link.ReadTable(77, buffer));
        EXPECT_FALSE(link.IsOpen());
        EXPECT_TRUE(link.IsLinkChanged()) << "the thread reports the lost link";
        // The flag stays set until it is cleared. Clearing it here makes the later check prove
        // that the reconnect set it again.
        link.ClearLinkChanged();
        EXPECT_EQ(1u, drive.CallsOf("Offline").size());

        drive.tables[77] = {1, 2, 3, 4};
        drive.calls.clear();
        // The caller does nothing to reconnect: the read finds the link closed, connects with the
        // remembered port and then runs, returning its own result.
        EXPECT_EQ(0, link.ReadTable(77, buffer));
        EXPECT_EQ(4, buffer.length);
        EXPECT_TRUE(link.IsOpen());
        EXPECT_TRUE(link.IsLinkChanged()) << "the thread reports the link back online";
        link.ClearLinkChanged();
        EXPECT_EQ((std::vector<unsigned>{2, 89, 179, 199, 200, 77}), TablesRead(drive))
            << "a complete connect first";

        // With the link already open there is no new connect, so the flag stays clear.
        EXPECT_EQ(0, link.ReadTable(77, buffer));
        EXPECT_FALSE(link.IsLinkChanged());
    }
}

TEST_F(SpfConnectionTest, OtherCodesLeaveTheLinkOnline)
{
    Connect();
    // One code for each of the four operations below, in this order. None of them is 3, 4 or 7, so
    // each is returned to the caller and the link stays open.
    drive.nextCodes = {5, 30, 41, 1};
    SpfDataBuffer buffer;
    EXPECT_EQ(5, link.ReadTable(2, buffer));
    EXPECT_EQ(30, link.ReadPage(1, 0x2000000, buffer));
    EXPECT_EQ(41, link.WriteTable(250, buffer));
    EXPECT_EQ(1, link.QueryTable(9, buffer));
    EXPECT_TRUE(link.IsOpen());
    EXPECT_FALSE(link.IsLinkChanged());
    EXPECT_TRUE(drive.CallsOf("Offline").empty());
}

TEST_F(SpfConnectionTest, AReconnectThatFailsKeepsTheLibraryUncalled)
{
    Connect();
    drive.nextCodes.push_back(7);
    SpfDataBuffer buffer;
    EXPECT_EQ(7, link.ReadTable(77, buffer));
    // The thread has reported the loss.
    link.ClearLinkChanged();
    // The port itself now refuses to open. The read returns that code, 2, and is not attempted, as
    // the empty table list shows.
    drive.portResult = 2;
    drive.calls.clear();
    EXPECT_EQ(2, link.ReadTable(77, buffer));
    EXPECT_TRUE(TablesRead(drive).empty());
    EXPECT_FALSE(link.IsOpen());
    // The link was down before and is still down, so a failed attempt is no change to report.
    EXPECT_FALSE(link.IsLinkChanged());
}

TEST_F(SpfConnectionTest, AnOperationOnAClosedLinkConnectsFirst)
{
    drive.tables[77] = {1, 2, 3, 4};
    ASSERT_EQ(0, link.ReopenWithPort(DevicePort(DrivePort)));
    // Closing keeps the port text, which is why the read below can connect without being given a
    // port.
    link.Close();
    drive.calls.clear();
    SpfDataBuffer buffer;
    EXPECT_EQ(0, link.ReadTable(77, buffer));
    EXPECT_EQ(1u, drive.CallsOf("Online").size());
    EXPECT_TRUE(link.IsLinkChanged());
}

TEST_F(SpfConnectionTest, TheRebootCommandClosesTheLink)
{
    Connect();
    // A command is one byte written to table 3. Any value other than 0x80 tested here leaves the
    // link open.
    EXPECT_EQ(0, link.SendCommand(0x81));
    EXPECT_TRUE(link.IsOpen());
    // Making table 3 fail refuses the command itself. The link may close only after the drive has
    // accepted the reboot.
    drive.failingTables[3] = 41;
    EXPECT_EQ(41, link.SendCommand(0x80));
    EXPECT_TRUE(link.IsOpen()) << "a refused reboot changes nothing";
    drive.failingTables.clear();
    EXPECT_EQ(0, link.SendCommand(0x80));
    EXPECT_FALSE(link.IsOpen());
    EXPECT_FALSE(link.IsLinkChanged()) << "the reboot command reports the link itself";
    const auto writes = drive.CallsOf("WR_Table");
    // The refused command counts too, since its write reached the library: 0x81, 0x80 refused,
    // 0x80 accepted.
    ASSERT_EQ(3u, writes.size());
    EXPECT_EQ(3u, writes[2].table);
    EXPECT_EQ(Bytes{0x80}, writes[2].data);
}

TEST_F(SpfConnectionTest, AVerifiedFlashRecordThatReadsBackDifferentlyGives9)
{
    Connect();
    SpfDataBuffer record;
    // The values wrap at 256, for example 86 * 3 = 258 is stored as 2. Neighbouring bytes differ,
    // so a shifted read-back would not match.
    for (size_t i = 0; i < 200; ++i)
        record.data[i] = static_cast<uint8_t>(i * 3);
    record.length = 200;
    EXPECT_EQ(0, link.WriteFlashRecord(0x8000, record, true));
    ASSERT_EQ(1u, drive.CallsOf("RD_Page").size());
    // The read-back uses page type 128 and asks for exactly the 200 bytes of the record.
    EXPECT_EQ(128u, drive.CallsOf("RD_Page")[0].table);
    EXPECT_EQ(Bytes{200}, drive.CallsOf("RD_Page")[0].data);

    drive.spoilFlashReads = true;
    // Both the write and the read-back succeed here; 9 stands for the comparison that failed.
    EXPECT_EQ(9, link.WriteFlashRecord(0x8000, record, true));
    EXPECT_EQ(0, link.WriteFlashRecord(0x8000, record, false)) << "not verified";
    // One read for each of the two verified writes; the unverified one reads nothing back.
    EXPECT_EQ(2u, drive.CallsOf("RD_Page").size());

    drive.failingPages[0x8100] = 30;
    EXPECT_EQ(30, link.WriteFlashRecord(0x8100, record, true));
    drive.failingPages.clear();
    // The first code goes to the write and the second to the read-back, so 7 can come only from
    // the latter.
    drive.nextCodes = {0, 7};
    EXPECT_EQ(7, link.WriteFlashRecord(0x8000, record, true)) << "the read-back's code";
}

TEST_F(SpfConnectionTest, TheLoginWordIsASetting)
{
    kqtest::ScopedConfig config;
    const std::string word(70, 'W');
    config.Config().Write(SPF::LoginNameKey, wxString(word));
    // The drive accepts just its own login word, so a connect with all 70 characters would be
    // refused.
    drive.loginWord = word.substr(0, 63);
    FakeSpfConnection custom(drive);
    ASSERT_EQ(0, custom.ReopenWithPort(DevicePort(DrivePort))) << "cut to 63 characters";
    EXPECT_EQ(Bytes(63, 'W'), drive.CallsOf("Login").back().data);
}

TEST_F(SpfConnectionTest, DestroyingAnOpenLinkTakesTheDriveOffline)
{
    {
        // The inner block ends the life of this link while the drive still exists, so the calls of
        // the destructor can be counted afterwards.
        FakeSpfConnection other(drive);
        ASSERT_EQ(0, other.ReopenWithPort(DevicePort(DrivePort)));
    }
    EXPECT_EQ(1u, drive.CallsOf("Offline").size());
    EXPECT_FALSE(drive.online);
}

TEST(SpfErrorReport, TextsNameThePortAndTheCode)
{
    // The texts keep only the port name with its bracketed index; the prefix, the baud rate and
    // the Bluetooth suffix are dropped.
    const wxString port = "serial.spf:COM4[2]|57600#bluetooth";
    // Code 0 has no text. Codes without a text of their own, such as 112 and 4200, share E109 and
    // show their number in it.
    const std::pair<int, const char*> cases[] = {
        {0, ""},
        {2, "E102 Cannot open serial port 'COM4[2]'!"},
        {3, "E105 Not online 'COM4[2]'!"},
        {7, "E103 No answer received at serial port 'COM4[2]'!"},
        {30, "E104 Address not accessible 'COM4[2]'!"},
        {112, "E109 Unknown error 112 at serial port 'COM4[2]'!"},
        {4200, "E109 Unknown error 4200 at serial port 'COM4[2]'!"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.second, GetSpfErrorText(port, c.first));

    // Collects the message boxes so the test can read them. Success must not open one, so a caller
    // can pass on any result without checking it first.
    kqtest::ExpectMessageBoxes boxes;
    ReportSpfError(port, 0);
    EXPECT_TRUE(boxes.Boxes().empty());
    ReportSpfError("serial.spf:COM9", 7);
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("E103 No answer received at serial port 'COM9'!", boxes.Boxes()[0].message);
}
