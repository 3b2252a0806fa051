// The link and its operations through the stand-in protocol library and a
// pseudo-terminal to the drive emulator.
#include <gtest/gtest.h>

#include "core/deviceport.h"
#include "movrix/spfanswerrecord.h"
#include "movrix/spfconnection.h"
#include "core/spferrorreport.h"
#include "movrix/spfpageoperations.h"
#include "movrix/spfsettings.h"
#include "movrix/spftableoperations.h"
#include "support/driveemulator.h"
#include "support/serialsupport.h"
#include "support/threadsupport.h"

#include <wx/config.h>
#include <wx/filefn.h>

#include <chrono>
#include <cstring>
#include <memory>

namespace
{
using kqtest::DriveEmulator;

// An emulator linked to a COM name of the test's ports folder.
struct LinkedEmulator
{
    // The emulator is a member and is started before the body runs, so its device is known when
    // the link is made. The checks are EXPECT because the ASSERT macros return from the function,
    // which a constructor does not allow.
    LinkedEmulator(const kqtest::ScopedPortsFolder& ports, int port, const std::vector<std::string>& options = {})
        : emulator(options)
    {
        EXPECT_TRUE(emulator.IsRunning());
        EXPECT_TRUE(ports.Link("COM" + std::to_string(port), emulator.Device()));
    }
    DriveEmulator emulator;
};

// A drive on a QS board whose availability tables have a few bits set: bits
// 0, 2 and 199 of the first map, bit 1 of the second, bit 193 of the third.
const char MappedDrive[] = R"([drive]
firmware = 3.92
serial = 2331700099999
board = 2
login = VEVODE
station_name = mapped

[tables]
199; u8 0x05; u16 0; u32 0; u32 0; u32 0; u32 0; u32 0; u8 0; u8 0x80; u8 0x02; u32 0; u32 0; u32 0; u32 0; u32 0; u32 0
200; u32 0; u32 0; u32 0; u32 0; u32 0; u32 0; u8 0x02; u8 0; u32 0; u32 0; u32 0; u32 0; u32 0; u32 0
)";

int BuiltLibraryCopies()
{
    const wxString folder = kqtest::BuiltProgramDir();
    // Counting starts with the plain file and follows the numbers up to the first one missing, so
    // a gap hides later copies.
    int copies = wxFileExists(folder + "/Spf_LQ.so") ? 1 : 0;
    while (wxFileExists(folder + wxString::Format("/Spf_LQ.%d.so", copies)))
        ++copies;
    return copies;
}
}

TEST(SpfConnectionWithEmulator, ConnectsAtTheBaudOfThePortTextAndIdentifiesTheDrive)
{
    kqtest::ScopedPortsFolder ports;
    LinkedEmulator drive(ports, 5);
    SPF::Connection link;
    // The baud rate follows the bar in the port text. Without one the link uses 38400, as the
    // reopen at the end of the test shows.
    ASSERT_EQ(0, link.ReopenWithPort(DevicePort("serial.spf:COM5|115200")));
    EXPECT_EQ("ok 115200", drive.emulator.Control("baud"));
    EXPECT_TRUE(link.IsOpen());
    EXPECT_EQ("SN2331700042318/3OS0407-03/HW02/SW03.92", GetIdentityText(link.GetIdentification()));
    // The link repacks the version in binary: the upper 16 bits are 3 and the lower 0x5C is 92, so
    // 0x3005C stands for the same 3.92 as in the identity text.
    EXPECT_EQ(0x3005Cu, link.GetFirmwareVersion());
    EXPECT_EQ(SPF::BoardQS, link.GetBoardType());
    EXPECT_EQ(0, link.GetFeatureByte());
    EXPECT_EQ("Pump P3", link.GetDriveName());
    // This drive marks everything as available, so each map must be completely set.
    for (const auto& map : link.GetAvailabilityMaps())
        EXPECT_TRUE(map.all());

    link.Close();
    ASSERT_EQ(0, link.ReopenWithPort(DevicePort("serial.auto:COM5")));
    EXPECT_EQ("ok 38400", drive.emulator.Control("baud"));
}

TEST(SpfConnectionWithEmulator, AReadAfterThePeerWentSilentReconnectsAndTheLinkStateIsReported)
{
    kqtest::ScopedPortsFolder ports;
    LinkedEmulator drive(ports, 5);
    SPF::Connection link;
    ASSERT_EQ(0, link.ReopenWithPort(DevicePort("serial.spf:COM5")));

    EXPECT_EQ("ok", drive.emulator.Control("silence on"));
    SpfAnswerRecord answer;
    // The failing read itself closes the link and marks the change. No separate call is needed to
    // notice the loss.
    EXPECT_EQ(7, SPF::ReadTable4Bytes(link, 88, answer));
    EXPECT_FALSE(link.IsOpen());
    EXPECT_TRUE(link.IsLinkChanged()) << "link lost";
    // The thread reports each change once; the next read starts afresh.
    link.ClearLinkChanged();
    EXPECT_EQ(7, SPF::ReadTable4Bytes(link, 88, answer)) << "the reconnect fails too";
    // The link was already closed, so a failed reconnect changes nothing and must not be reported
    // as a second loss.
    EXPECT_FALSE(link.IsLinkChanged());

    EXPECT_EQ("ok", drive.emulator.Control("silence off"));
    // This single call connects again and then reads, so the caller needs no explicit reopen.
    EXPECT_EQ(0, SPF::ReadTable4Bytes(link, 88, answer));
    EXPECT_EQ(3u, answer.Load<uint32_t>()) << "drive state: running";
    EXPECT_TRUE(link.IsOpen());
    EXPECT_TRUE(link.IsLinkChanged()) << "link back online";
    link.ClearLinkChanged();

    // A drive that answers "not online" is lost as well.
    EXPECT_EQ("ok", drive.emulator.Control("not-online on"));
    // The 3 comes from a drive that still answers, unlike the 7 above, but it closes the link just
    // the same.
    EXPECT_EQ(3, SPF::ReadTable4Bytes(link, 88, answer));
    EXPECT_FALSE(link.IsOpen());
    EXPECT_TRUE(link.IsLinkChanged());
}

// The views read the open flag from other threads to show whether the drive
// is online. A read on a lost link connects again first; while that connect
// fails on a drive that is silent, not online, refuses the login or is lost
// while being identified, the link is not open at any moment, and the failed
// connect is no second link change.
TEST(SpfConnectionWithEmulator, ALinkConnectingAgainToALostDriveNeverReadsAsOpen)
{
    // Each case holds the command that causes the fault, the one that ends it and the code the
    // read must return meanwhile.
    struct Case
    {
        const char* fault;
        const char* cleared;
        int code;
    };
    const Case cases[] = {{"silence on", "silence off", 7},
                          {"not-online on", "not-online off", 3},
                          {"login refuse", "login accept", 5},
                          // Online and logged in, but the identification is answered "not online".
                          {"fail 2 3", "fail 2 off", 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fault);
        // Each case gets its own folder, emulator and link, so no fault or flag is left over from
        // the case before.
        kqtest::ScopedPortsFolder ports;
        LinkedEmulator drive(ports, 5);
        SPF::Connection link;
        ASSERT_EQ(0, link.ReopenWithPort(DevicePort("serial.spf:COM5")));
        SpfAnswerRecord answer;
        // The link is first lost through silence in every case. The fault under test is switched
        // on only afterwards, so it strikes while the link connects again and not during an open
        // session.
        ASSERT_EQ("ok", drive.emulator.Control("silence on"));
        ASSERT_EQ(7, SPF::ReadTable4Bytes(link, 88, answer));
        ASSERT_FALSE(link.IsOpen());
        ASSERT_TRUE(link.IsLinkChanged());
        // The thread has reported the loss.
        link.ClearLinkChanged();
        ASSERT_EQ("ok", drive.emulator.Control("silence off"));
        ASSERT_EQ("ok", drive.emulator.Control(c.fault));

        // Another thread's view of the flag while the read connects again.
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            // The first function does the failing read while the second looks at the open flag at
            // intervals of 200 microseconds. This catches a flag that is set briefly during the
            // connect and cleared again, which the check after the read would miss.
            const kqtest::SampledWork failing = kqtest::SampleWhileRunning(
                [&] { return SPF::ReadTable4Bytes(link, 88, answer); }, [&] { return link.IsOpen(); },
                std::chrono::microseconds(200));
            EXPECT_EQ(c.code, failing.result);
            // The held count is the number of samples that saw the link open. Even one would mean
            // that another thread could have shown a lost drive as online.
            EXPECT_EQ(0, failing.held) << "open in " << failing.held << " of " << failing.samples
                                       << " samples while the lost drive was connected again";
            EXPECT_FALSE(link.IsOpen());
            EXPECT_FALSE(link.IsLinkChanged()) << "the loss was reported already";
        }

        ASSERT_EQ("ok", drive.emulator.Control(c.cleared));
        // Once the fault is gone, one read is enough to connect and get the value, and this time
        // the change is marked.
        EXPECT_EQ(0, SPF::ReadTable4Bytes(link, 88, answer));
        EXPECT_TRUE(link.IsOpen()) << "the drive that answers again is online";
        EXPECT_TRUE(link.IsLinkChanged());
    }
}

TEST(SpfConnectionWithEmulator, FailingAvailabilityTablesFillTheMaps)
{
    kqtest::TempDir folder;
    // The description is written once and used by the emulator of each case, so its folder is
    // declared outside the loop.
    const std::string file = folder.Write("mapped.drive", MappedDrive).utf8_string();
    // A null pointer in failing means that no table fails. The two flags tell whether each pair of
    // maps holds the bits of the drive or is filled completely.
    struct Case
    {
        const char* failing;
        bool firstTwoAsRead;
        bool lastTwoAsRead;
    };
    // Table 200 failing fills only the last two maps. Table 199 failing fills all four, even
    // though table 200 could still be read.
    const Case cases[] = {{nullptr, true, true}, {"200:41", true, false}, {"199:41", false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.failing ? c.failing : "none failing");
        kqtest::ScopedPortsFolder ports;
        std::vector<std::string> options{"--drive", file};
        if (c.failing)
            options.insert(options.end(), {"--fail", c.failing});
        LinkedEmulator drive(ports, 6, options);
        SPF::Connection link;
        ASSERT_EQ(0, link.ReopenWithPort(DevicePort("serial.spf:COM6")));
        const auto& maps = link.GetAvailabilityMaps();
        if (c.firstTwoAsRead)
        {
            // Bits count from the lowest of each byte, 25 bytes to a map. In table 199 byte 0 is
            // 0x05, giving bits 0 and 2, and byte 24 is 0x80, giving 24 * 8 + 7 = 199. Byte 25 is
            // the first of the second map, where 0x02 gives bit 1.
            EXPECT_EQ(3u, maps[0].count());
            EXPECT_TRUE(maps[0][0] && maps[0][2] && maps[0][199]);
            EXPECT_EQ(1u, maps[1].count());
            EXPECT_TRUE(maps[1][1]);
        }
        else
        {
            EXPECT_TRUE(maps[0].all() && maps[1].all());
        }
        if (c.lastTwoAsRead)
        {
            // Table 200 fills the third and fourth map in the same way: its byte 24 is 0x02,
            // giving 24 * 8 + 1 = 193, and the bytes of the fourth map are all zero.
            EXPECT_EQ(1u, maps[2].count());
            EXPECT_TRUE(maps[2][193]);
            EXPECT_TRUE(maps[3].none());
        }
        else
        {
            EXPECT_TRUE(maps[2].all() && maps[3].all());
        }
    }
}

TEST(SpfConnectionWithEmulator, TheRebootCommandLeavesTheLinkClosedUntilTheDriveIsBack)
{
    kqtest::ScopedPortsFolder ports;
    LinkedEmulator drive(ports, 5, {"--reboot-ms", "300"});
    SPF::Connection link;
    ASSERT_EQ(0, link.ReopenWithPort(DevicePort("serial.spf:COM5")));
    // The link closes itself after a successful reboot command, without waiting for a read to
    // fail.
    ASSERT_EQ(0, link.SendCommand(0x80));
    EXPECT_FALSE(link.IsOpen());

    SpfAnswerRecord answer;
    // The start value is not 0, so the loop is entered. Each round is a read that tries to connect
    // first, and any failure code leads to another try until the deadline.
    int result = -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (result != 0 && std::chrono::steady_clock::now() < deadline)
        result = SPF::ReadTable4Bytes(link, 88, answer);
    EXPECT_EQ(0, result);
    EXPECT_TRUE(link.IsLinkChanged());
}

TEST(SpfConnectionWithEmulator, AVerifiedFlashWriteReports9OnAMismatch)
{
    kqtest::ScopedPortsFolder ports;
    LinkedEmulator drive(ports, 5);
    SPF::Connection link;
    // The connect leaves out the identification, which the flash writes below do not depend on.
    link.SetIdentifyOnConnect(false);
    ASSERT_EQ(0, link.ReopenWithPort(DevicePort("serial.spf:COM5")));
    SpfDataBuffer record;
    // The whole buffer is filled, but only the 250 bytes set as the length belong to the record.
    for (size_t i = 0; i < SpfDataBuffer::Capacity; ++i)
        record.data[i] = static_cast<uint8_t>(i ^ 0x5A);
    record.length = 250;
    EXPECT_EQ(0, link.WriteFlashRecord(0x10000, record, true));
    EXPECT_EQ("ok", drive.emulator.Control("flash-mismatch on"));
    // The last argument asks for the record to be read back and compared. With the emulator
    // spoiling flash reads, the verified write gives 9 while the same write without verification
    // gives 0.
    EXPECT_EQ(9, link.WriteFlashRecord(0x10000, record, true));
    EXPECT_EQ(0, link.WriteFlashRecord(0x10000, record, false));
    // A mismatch concerns the data and not the connection, so unlike 3 or 7 it leaves the link
    // open.
    EXPECT_TRUE(link.IsOpen());
}

TEST(SpfConnectionWithEmulator, EachCopyOfTheLibraryServesALinkOfItsOwnAndOneMoreLinkGets112)
{
    const int copies = BuiltLibraryCopies();
    ASSERT_GE(copies, 3);
    kqtest::ScopedPortsFolder ports;
    std::vector<std::unique_ptr<LinkedEmulator>> drives;
    std::vector<std::unique_ptr<SPF::Connection>> links;
    for (int i = 0; i < copies; ++i)
    {
        drives.push_back(std::make_unique<LinkedEmulator>(
            ports, 10 + i, std::vector<std::string>{"--serial", "SN-TEST-0000" + std::to_string(i)}));
        links.push_back(std::make_unique<SPF::Connection>());
        // The links all stay alive, and each keeps its copy of the library. The serials are
        // compared only after the last one has connected, so a mix-up between copies would show.
        ASSERT_EQ(0, links.back()->ReopenWithPort(DevicePort(wxString::Format("serial.spf:COM%d", 10 + i))));
    }
    for (int i = 0; i < copies; ++i)
        EXPECT_EQ("SN-TEST-0000" + std::to_string(i), GetSerialNumberText(links[i]->GetIdentification()));

    LinkedEmulator oneMore(ports, 20);
    SPF::Connection extra;
    // The drive at COM20 is present and running; what this link lacks is a copy of the library.
    EXPECT_EQ(112, extra.ReopenWithPort(DevicePort("serial.spf:COM20")));
    // The code 112 has no text of its own and falls under the general message, which includes the
    // number and the port name.
    EXPECT_EQ("E109 Unknown error 112 at serial port 'COM20'!", GetSpfErrorText("serial.spf:COM20", 112));

    // A copy given back serves the next link.
    links.front().reset();
    SPF::Connection next;
    EXPECT_EQ(0, next.ReopenWithPort(DevicePort("serial.spf:COM20")));
}

TEST(SpfConnectionWithEmulator, TablesAndPagesOfTheDrive)
{
    kqtest::ScopedPortsFolder ports;
    LinkedEmulator drive(ports, 5);
    SPF::Connection link;
    ASSERT_EQ(0, link.ReopenWithPort(DevicePort("serial.spf:COM5")));

    SpfParameterRecord parameter;
    ASSERT_EQ(0, SPF::ReadParameterDescriptor(link, 1, parameter));
    EXPECT_STREQ("Max. frequency", parameter.header.defName);
    parameter.value = 60.0f;
    SpfParameterRecord written;
    // The write takes the whole record with the changed value. The descriptor is then read into
    // the same variable, so the 60 checked below comes from the drive.
    ASSERT_EQ(0, SPF::WriteParameter(link, parameter, 4, 0, written));
    ASSERT_EQ(0, SPF::ReadParameterDescriptor(link, 1, parameter));
    EXPECT_EQ(60.0f, parameter.value);

    SpfMmiDataRecord mmi;
    ASSERT_EQ(0, SPF::ReadMmiRecordChecked(link, 35, mmi));
    EXPECT_STREQ("North plant", mmi.header.usrName);
    // 4203 does not fit in the single byte that the library's calls return, so this code is set by
    // the operation above them.
    EXPECT_EQ(4203, SPF::ReadMmiRecordChecked(link, 36, mmi)) << "the records end";

    SpfFloatRecord error;
    ASSERT_EQ(0, SPF::ReadFloatRecord(link, 0, error));
    EXPECT_EQ(27u, error.errorNumber) << "the description's earth fault";

    SpfAnswerRecord answer;
    ASSERT_EQ(0, SPF::ReadBlock66(link, answer));
    EXPECT_EQ(2, answer.variant);
    ASSERT_EQ(0, SPF::ReadTableFloat(link, 77, answer));
    // The value is loaded as a double here, while the drive state of table 88 is loaded as a
    // 32-bit integer. The type asked for must match what the operation stored.
    EXPECT_NEAR(581.5, answer.Load<double>(), 0.76) << "the DC-link voltage with its noise";

    ASSERT_EQ(0, SPF::ReadStationName(link, answer));
    EXPECT_STREQ("plant-north.hall-2.pump-3", reinterpret_cast<const char*>(answer.data));
    // The new name has two labels where the old one had three. The exact comparison after it fails
    // if a leftover third label is still read.
    ASSERT_EQ(0, SPF::WriteStationName(link, "line-1.pump-7"));
    ASSERT_EQ(0, SPF::ReadStationName(link, answer));
    EXPECT_STREQ("line-1.pump-7", reinterpret_cast<const char*>(answer.data));

    ASSERT_EQ(0, SPF::ReadPageValues(link, answer));
    // The page holds 64 counters of 16 bits, 128 bytes in all. They are copied out to avoid
    // reading the byte buffer through another type.
    uint16_t counts[64];
    std::memcpy(counts, answer.data, sizeof(counts));
    // Error N's counter is value N + 1 of the page (the first value is unused).
    EXPECT_EQ(3, counts[2]);
    // By the same rule this is the counter of error 12, as the one before is that of error 1.
    EXPECT_EQ(5, counts[13]);
    ASSERT_EQ(0, SPF::DeleteErrorHistory(link));
    ASSERT_EQ(0, SPF::ReadPageValues(link, answer));
    // The array is a copy of the answer, so it has to be filled again to show the counters after
    // the deletion.
    std::memcpy(counts, answer.data, sizeof(counts));
    EXPECT_EQ(0, counts[2]);
}

TEST(SpfConnectionWithEmulator, ALoginWordOtherThanTheDrivesIsRefused)
{
    kqtest::ScopedConfig config;
    // The word has to be in the configuration before the link opens, because the connect logs in
    // with it.
    config.Config().Write(SPF::LoginNameKey, "WRONG");
    kqtest::ScopedPortsFolder ports;
    LinkedEmulator drive(ports, 5);
    SPF::Connection link;
    EXPECT_EQ(5, link.ReopenWithPort(DevicePort("serial.spf:COM5")));
    // The port opened and the drive answered, but a refused login must not leave the link looking
    // open.
    EXPECT_FALSE(link.IsOpen());
}
