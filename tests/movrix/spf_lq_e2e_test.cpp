// The stand-in protocol library, loaded through the binding, talking to the
// drive emulator over a pseudo-terminal.
#include <gtest/gtest.h>

#include "platform/crc16.h"
#include "support/spfdrive.h"

#include <wx/filefn.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

namespace
{
using kqtest::SpfBytes;
using kqtest::SpfDrive;

// Table 2 is expected to carry this serial when the emulator starts without a --serial option.
const char DefaultSerial[] = "2331700042318";
}

TEST(SpfLibraryWithEmulator, ConnectsAtTheGivenBaudAndReadsTheIdentification)
{
    // The ports folder is declared before the drive that refers to it, so the drive is destroyed
    // first.
    kqtest::ScopedPortsFolder ports;
    SpfDrive drive(ports, 5);
    ASSERT_EQ(0, drive.Connect(115200));
    // The emulator reports the rate it sees on its side, so this shows that the baud rate given to
    // Connect reached the port.
    EXPECT_EQ("ok 115200", drive.Emulator().Control("baud"));

    SpfBytes answer;
    // ReadTable returns the result code and puts the data in answer. The later checks index into
    // answer, so a failed read or a wrong size has to end the test here.
    ASSERT_EQ(0, drive.ReadTable(2, answer));
    ASSERT_EQ(32u, answer.size());
    EXPECT_EQ(DefaultSerial, kqtest::SpfSerialOf(answer));
    EXPECT_EQ(2, answer[28]) << "board type QS";

    ASSERT_EQ(0, drive.ReadTable(89, answer));
    ASSERT_EQ(40u, answer.size());
    // The version is packed as hexadecimal digits, not as a binary number: high byte 0x03 and low
    // byte 0x92 read as 3.92.
    EXPECT_EQ(0x0392u, kqtest::SpfWordAt(answer, 0)) << "firmware 3.92";

    // The braces make a vector of one zero byte, while the parentheses in the next comparison make
    // 50 bytes of 0xFF.
    ASSERT_EQ(0, drive.ReadTable(179, answer));
    EXPECT_EQ(SpfBytes{0}, answer);
    ASSERT_EQ(0, drive.ReadTable(199, answer, 50));
    EXPECT_EQ(SpfBytes(50, 0xFF), answer);
    // A wanted length below the full table shortens the answer: the same table gave 50 bytes above
    // and gives 10 here.
    ASSERT_EQ(0, drive.ReadTable(199, answer, 10)) << "the preset length is the most wanted";
    EXPECT_EQ(10u, answer.size());

    ASSERT_EQ(0, drive.ReadTable(88, answer));
    EXPECT_EQ(4u, answer.size()) << "the drive state";
    ASSERT_EQ(0, drive.ReadTable(77, answer));
    // The emulated voltage varies from read to read, so anything between 580.74 and 582.26 passes.
    EXPECT_NEAR(581.5f, kqtest::SpfFloatAt(answer, 0), 0.76f) << "the DC-link voltage with its noise";
    EXPECT_EQ(41, drive.ReadTable(250, answer)) << "a table the drive does not have";
}

TEST(SpfLibraryWithEmulator, ParameterAndMmiRecordsAreReadAndWritten)
{
    kqtest::ScopedPortsFolder ports;
    SpfDrive drive(ports, 5);
    ASSERT_EQ(0, drive.Connect());

    SpfBytes record;
    // Query sends a request that picks the record and gets the record back through the same table
    // number. Here table 9 is asked for parameter 1.
    ASSERT_EQ(0, drive.Query(9, kqtest::SpfRecordRequest(1), record));
    ASSERT_EQ(60u, record.size());
    // Only the low ten bits of the first word hold the parameter number. The mask keeps the upper
    // bits out of the comparison.
    EXPECT_EQ(1u, kqtest::SpfWordAt(record, 0) & 0x3FF);
    EXPECT_EQ("Max. frequency", kqtest::SpfTextAt(record, 4, 16));
    EXPECT_EQ("Hz", kqtest::SpfTextAt(record, 36, 8));
    EXPECT_FLOAT_EQ(400.0f, kqtest::SpfFloatAt(record, 48));
    EXPECT_FLOAT_EQ(50.0f, kqtest::SpfFloatAt(record, 56));

    // The write sends the record and an access byte; the drive takes the value.
    SpfBytes written = record;
    // The value is the last float of the record: offset 56 plus 4 bytes is exactly the 60 bytes
    // read. Copying the bytes avoids a float access at an address that may not be aligned.
    const float value = 60.0f;
    std::memcpy(&written[56], &value, sizeof(value));
    // The access byte goes behind the 60 bytes of the record, so 61 bytes are sent.
    written.push_back(5);
    ASSERT_EQ(0, drive.WriteChecked(9, written));
    // The record is read from the drive again, so the next check sees what the drive stored and
    // not the local copy that was sent.
    ASSERT_EQ(0, drive.Query(9, kqtest::SpfRecordRequest(1), record));
    EXPECT_FLOAT_EQ(60.0f, kqtest::SpfFloatAt(record, 56));
    EXPECT_EQ(1, drive.Query(9, kqtest::SpfRecordRequest(999), record)) << "no such parameter";

    // Table 90 follows the same pattern as table 9, with a record number in the request and text
    // at fixed offsets in the answer.
    ASSERT_EQ(0, drive.Query(90, kqtest::SpfRecordRequest(31), record));
    EXPECT_EQ("Pump P3", kqtest::SpfTextAt(record, 20, 16)) << "the drive name";
    EXPECT_EQ(1, drive.Query(90, kqtest::SpfRecordRequest(36), record)) << "the MMI records end";

    // Table 116 takes a request of a single byte, the index of the record counted from 0. Index 20
    // below is already refused with 1.
    ASSERT_EQ(0, drive.Query(116, SpfBytes{0}, record));
    ASSERT_EQ(64u, record.size());
    EXPECT_EQ(27, record[0]) << "error number of the first record: the description's earth fault";
    EXPECT_EQ(1, record[60]);
    EXPECT_EQ(1, drive.Query(116, SpfBytes{20}, record));
}

TEST(SpfLibraryWithEmulator, MemoryAndFlashPagesAreReadAndWritten)
{
    kqtest::ScopedPortsFolder ports;
    SpfDrive drive(ports, 5);
    ASSERT_EQ(0, drive.Connect());

    // The station name's first label and its directory entry with the CRC.
    SpfBytes directory;
    // The directory entry starts with the length of the label as a word, followed at byte 2 by its
    // CRC. For "plant-north" the length is 11.
    ASSERT_EQ(0, drive.ReadPage(0, 0x1007CF0, 16, directory));
    const std::string label = "plant-north";
    EXPECT_EQ(label.size(), kqtest::SpfWordAt(directory, 0));
    // The CRC covers just the characters of the label, without a terminating zero.
    EXPECT_EQ(kqp::Crc16Arc(label.data(), label.size()), kqtest::SpfWordAt(directory, 2));
    SpfBytes text;
    // The text itself is stored apart from its directory entry. Exactly the 11 bytes of the label
    // are read, so the comparison needs no trimming.
    ASSERT_EQ(0, drive.ReadPage(0, 0x1007C00, static_cast<unsigned char>(label.size()), text));
    EXPECT_EQ(label, std::string(text.begin(), text.end()));

    // The lookup table is written as page type 0 and read as type 1.
    SpfBytes header(32);
    // The largest value is 31 * 7 = 217, so no byte wraps and all 32 differ. A shifted or swapped
    // byte would show in the comparison.
    for (size_t i = 0; i < header.size(); ++i)
        header[i] = static_cast<unsigned char>(i * 7);
    ASSERT_EQ(0, drive.WritePage(0, 0x100FEE0, header));
    SpfBytes back;
    ASSERT_EQ(0, drive.ReadPage(1, 0x100FEE0, 32, back));
    EXPECT_EQ(header, back);
    // A bad address is refused with a result code of its own and does not end the session: the
    // flash reads below go on without a new Connect.
    EXPECT_EQ(30, drive.ReadPage(1, 0x2000000, 16, back)) << "address not accessible";

    // Flash: erased bytes read 0xFF; a written record reads back, unless the
    // drive is told to spoil it.
    ASSERT_EQ(0, drive.ReadPage(128, 0x8000, 16, back));
    EXPECT_EQ(SpfBytes(16, 0xFF), back);
    SpfBytes record(250);
    // The bytes run from 0 to 249 without repeating, so a misplaced byte cannot go unnoticed.
    for (size_t i = 0; i < record.size(); ++i)
        record[i] = static_cast<unsigned char>(i);
    // The record covers 0x80F0 to 0x81E9 and so crosses the 256-byte boundary at 0x8100. Its
    // length of 250 is no multiple of 16, which is accepted as long as programming has not been
    // started.
    ASSERT_EQ(0, drive.WritePage(128, 0x80F0, record));
    ASSERT_EQ(0, drive.ReadPage(128, 0x80F0, 250, back));
    EXPECT_EQ(record, back);
    EXPECT_EQ("ok", drive.Emulator().Control("flash-mismatch on"));
    // The spoiled read still returns 0. Only comparing the bytes reveals the mismatch, so a caller
    // that wants certainty has to read back and compare.
    ASSERT_EQ(0, drive.ReadPage(128, 0x80F0, 250, back));
    EXPECT_NE(record, back);
}

TEST(SpfLibraryWithEmulator, ProgrammingChecksEachRecordAndRebootsIntoTheVersionOfTheImage)
{
    kqtest::ScopedPortsFolder ports;
    SpfDrive drive(ports, 5, {"--reboot-ms", "100"});
    ASSERT_EQ(0, drive.Connect());
    // A command is one byte written to table 3. The lambda passes the address of its own
    // parameter, which lives until the call returns.
    auto command = [&](unsigned char code) { return drive.Spf().WR_Table(3, 1, &code); };
    const SpfBytes row(16, 0x5A);
    // Something other than 0xFF must be in the flash first, or the check after the erase would
    // pass without any erase.
    ASSERT_EQ(0, drive.WritePage(128, 0x8000, row));

    // The start of programming erases the flash; records must be whole rows
    // of 16 bytes inside the flash.
    ASSERT_EQ(0, command(4));
    SpfBytes back;
    ASSERT_EQ(0, drive.ReadPage(128, 0x8000, 16, back));
    EXPECT_EQ(SpfBytes(16, 0xFF), back);
    // 15 bytes are no whole row, which gives 40. The next write has whole rows but would run from
    // 0xFFFFF0 to 0x100000F, past the end of the flash, which gives 30.
    EXPECT_EQ(40, drive.WritePage(128, 0x8000, SpfBytes(15, 1)));
    EXPECT_EQ(30, drive.WritePage(128, 0xFFFFF0, SpfBytes(32, 1)));
    // Only the length has to be a multiple of 16. The start address does not, as 0x8003 shows.
    ASSERT_EQ(0, drive.WritePage(128, 0x8003, row));
    ASSERT_EQ(0, drive.ReadPage(128, 0x8003, 16, back));
    EXPECT_EQ(row, back);
    // The two bytes after the four letters are the version, low byte first: 0x05, 0x04 make the
    // word 0x0405 that is expected after the reboot.
    SpfBytes info = {'M', 'V', 'X', 'F', 0x05, 0x04};
    // Padding to 16 bytes makes a whole row, without which the write would be refused during
    // programming. The filler is the value of erased flash.
    info.resize(16, 0xFF);
    ASSERT_EQ(0, drive.WritePage(128, 0x100, info));

    // Normal mode: the drive answers, reboots and reports the image's version.
    EXPECT_EQ(0, command(0));
    // The wait is twice the 100 ms reboot time given to the emulator, so the drive should be back
    // before the next connect.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // The reboot ended the old session, so a new connect has to come before the table read.
    ASSERT_EQ(0, drive.Connect());
    SpfBytes version;
    ASSERT_EQ(0, drive.ReadTable(89, version));
    EXPECT_EQ(0x0405u, kqtest::SpfWordAt(version, 0));
    EXPECT_EQ("ok 0405", drive.Emulator().Control("firmware"));
}

// Programming erased the old firmware: a reset then leaves the drive in its
// loader, which names no version and still takes flash writes.
TEST(SpfLibraryWithEmulator, AResetEndsProgrammingWithoutAnyFirmware)
{
    kqtest::ScopedPortsFolder ports;
    SpfDrive drive(ports, 5, {"--reboot-ms", "100", "--refuse-baud"});
    // Only failure is checked, not a particular code. The connect at the default rate that follows
    // shows that the drive itself is fine.
    EXPECT_NE(0, drive.Connect(115200)) << "no answer at another baud rate";
    ASSERT_EQ(0, drive.Connect());
    auto command = [&](unsigned char code) { return drive.Spf().WR_Table(3, 1, &code); };
    ASSERT_EQ(0, command(4));
    SpfBytes info = {'M', 'V', 'X', 'F', 0x05, 0x04};
    info.resize(16, 0xFF);
    // This is the same version row as in the programming test. It does not count here, because the
    // reset command 128 is sent in place of command 0.
    ASSERT_EQ(0, drive.WritePage(128, 0x100, info));
    EXPECT_EQ(0, command(128));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ("ok incomplete", drive.Emulator().Control("firmware"));
    // Back out of programming: the flash takes any write again.
    ASSERT_EQ(0, drive.Connect());
    SpfBytes version;
    ASSERT_EQ(0, drive.ReadTable(89, version));
    EXPECT_EQ(0xFFFFu, kqtest::SpfWordAt(version, 0)) << "the erased firmware word";
    // The same 15-byte write gives 40 during programming, so a result of 0 proves that the drive
    // has left that mode.
    EXPECT_EQ(0, drive.WritePage(128, 0x8000, SpfBytes(15, 1)));
}

TEST(SpfLibraryWithEmulator, ASilentDriveGives7AndTheLinkComesBack)
{
    kqtest::ScopedPortsFolder ports;
    SpfDrive drive(ports, 5);
    ASSERT_EQ(0, drive.Connect());
    SpfBytes answer;
    EXPECT_EQ("ok", drive.Emulator().Control("silence on"));
    EXPECT_EQ(7, drive.ReadTable(2, answer));
    // The session is closed first, so the 7 below comes from a fresh connect to the drive that is
    // still silent.
    drive.Spf().Offline();
    EXPECT_EQ(7, drive.Connect());

    EXPECT_EQ("ok", drive.Emulator().Control("silence off"));
    ASSERT_EQ(0, drive.Connect());
    EXPECT_EQ(0, drive.ReadTable(2, answer));
}

TEST(SpfLibraryWithEmulator, SpoiledAnswersAreAskedForAgain)
{
    kqtest::ScopedPortsFolder ports;
    SpfDrive drive(ports, 5);
    ASSERT_EQ(0, drive.Connect());
    SpfBytes answer;
    // The command spoils the given number of coming answers. A read makes three attempts, so two
    // spoiled answers stay hidden from the caller and three use up every attempt.
    EXPECT_EQ("ok", drive.Emulator().Control("corrupt 2"));
    EXPECT_EQ(0, drive.ReadTable(2, answer)) << "the third attempt gets a good answer";
    EXPECT_EQ(32u, answer.size());
    EXPECT_EQ("ok", drive.Emulator().Control("corrupt 3"));
    EXPECT_EQ(7, drive.ReadTable(2, answer)) << "every attempt spoiled";
    // The third spoiled answer used up the count, and the session survived the failed read: no new
    // Connect is needed.
    EXPECT_EQ(0, drive.ReadTable(2, answer));
}

TEST(SpfLibraryWithEmulator, ADriveThatIsNotOnlineGives3)
{
    kqtest::ScopedPortsFolder ports;
    SpfDrive drive(ports, 5, {"--not-online"});
    EXPECT_EQ(3, drive.Connect());
    SpfBytes answer;
    // The failed connect left no session, so the read gives the same 3.
    EXPECT_EQ(3, drive.ReadTable(2, answer));

    EXPECT_EQ("ok", drive.Emulator().Control("not-online off"));
    ASSERT_EQ(0, drive.Connect());
    EXPECT_EQ("ok", drive.Emulator().Control("not-online on"));
    EXPECT_EQ(3, drive.ReadTable(2, answer));
    EXPECT_EQ("ok", drive.Emulator().Control("not-online off"));
    // The drive is online again, but the library stays out of session after the earlier 3 until
    // Connect is called.
    EXPECT_EQ(3, drive.ReadTable(2, answer)) << "the session ended with the drive's 3";
    EXPECT_EQ(0, drive.Connect());
    EXPECT_EQ(0, drive.ReadTable(2, answer));
}

TEST(SpfLibraryWithEmulator, ARefusedLoginGives5)
{
    kqtest::ScopedPortsFolder ports;
    SpfDrive drive(ports, 5, {"--refuse-login"});
    EXPECT_EQ(5, drive.Connect());
    SpfBytes answer;
    EXPECT_EQ(5, drive.ReadTable(2, answer)) << "no login, no data";
    EXPECT_EQ("ok", drive.Emulator().Control("login accept"));
    // The emulator now accepts logins, so this 5 is due to the wrong word alone.
    EXPECT_EQ(5, drive.Login("VEVODE2"));
    // A login by itself is enough after the refusal; the connect does not have to be repeated.
    EXPECT_EQ(0, drive.Login(SpfDrive::LoginWord));
    EXPECT_EQ(0, drive.ReadTable(2, answer));
}

TEST(SpfLibraryWithEmulator, AfterTheRebootCommandTheDriveIsSilentForAWhile)
{
    kqtest::ScopedPortsFolder ports;
    SpfDrive drive(ports, 5, {"--reboot-ms", "1500"});
    ASSERT_EQ(0, drive.Connect());
    unsigned char reboot = 0x80;
    // The command is answered before the drive goes down, so the write succeeds and the next read
    // is the first to fail.
    ASSERT_EQ(0, drive.Spf().WR_Table(3, 1, &reboot));
    SpfBytes answer;
    EXPECT_EQ(7, drive.ReadTable(2, answer)) << "restarting";
    drive.Spf().Offline();

    // Back after the restart, with a new session.
    unsigned char result = 7;
    // Starting with 7 makes the loop run at least once. It repeats only while the drive is silent:
    // any other code ends it at once and fails the check below, and the deadline stops a drive
    // that never returns.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (result == 7 && std::chrono::steady_clock::now() < deadline)
        result = drive.Connect();
    ASSERT_EQ(0, result);
    EXPECT_EQ(0, drive.ReadTable(2, answer));
}

TEST(SpfLibraryWithEmulator, APortThatCannotBeOpenedGives2)
{
    kqtest::ScopedPortsFolder ports;
    SPF::SPF_LQ spf;
    // The name COM6 exists but leads to a path where nothing is, while COM7 below has no link at
    // all. Both give 2.
    ASSERT_TRUE(ports.Link("COM6", ports.Path() + "/unplugged"));
    EXPECT_EQ(2, spf.SetCOMPort(6, 38400));
    EXPECT_EQ(2, spf.SetCOMPort(7, 38400)) << "no link";
    EXPECT_EQ(2, spf.SetCOMPort(0, 38400));
    // With no port open, going online gives the code of the port and not the 3 of a missing
    // session.
    EXPECT_EQ(2, spf.Online());

    // A port another link holds is busy.
    SpfDrive drive(ports, 5);
    // The drive must hold COM5 before the other binding tries it. Both are alive at once, so this
    // part needs two free copies of the library.
    ASSERT_EQ(0, drive.Connect());
    EXPECT_EQ(2, spf.SetCOMPort(5, 38400));
}

TEST(SpfLibraryWithEmulator, EachCopyServesADriveOfItsOwnAndNoneIsLeftForOneMore)
{
    // The plain file counts as one and the numbered ones follow from 1, so the count ends at the
    // first gap: Spf_LQ.so, Spf_LQ.1.so and Spf_LQ.2.so give 3.
    int copies = wxFileExists(kqtest::BuiltProgramDir() + "/Spf_LQ.so") ? 1 : 0;
    while (wxFileExists(kqtest::BuiltProgramDir() + wxString::Format("/Spf_LQ.%d.so", copies)))
        ++copies;
    ASSERT_GE(copies, 3);

    kqtest::ScopedPortsFolder ports;
    std::vector<std::unique_ptr<SpfDrive>> drives;
    std::vector<std::string> serials;
    for (int i = 0; i < copies; ++i)
    {
        serials.push_back("SN-TEST-0000" + std::to_string(i));
        // The ports run upwards from COM10, which leaves COM20 free for the extra drive as long as
        // there are ten copies or fewer.
        drives.push_back(std::make_unique<SpfDrive>(ports, 10 + i, std::vector<std::string>{"--serial", serials.back()}));
        ASSERT_EQ(0, drives.back()->Connect());
    }
    EXPECT_FALSE(SPF::SPF_LQ::IsSpfLibraryAvailable());
    // Every copy kept its own port and session.
    for (int i = copies - 1; i >= 0; --i)
    {
        SpfBytes answer;
        // The reads start only after all drives are connected and go in reverse order. If two
        // copies shared a port or session, a serial would not match.
        ASSERT_EQ(0, drives[i]->ReadTable(2, answer));
        EXPECT_EQ(serials[i], kqtest::SpfSerialOf(answer));
    }

    SpfDrive oneMore(ports, 20);
    // The emulator behind COM20 is running. The connect fails because the binding found no free
    // copy, and NotBound tells that apart from the codes of the drive.
    EXPECT_EQ(SPF::SPF_LQ::NotBound, oneMore.Connect());
    SpfBytes answer;
    EXPECT_EQ(SPF::SPF_LQ::NotBound, oneMore.ReadTable(2, answer));

    // Destroying one drive gives its copy back, which makes the library available again.
    drives.erase(drives.begin());
    EXPECT_TRUE(SPF::SPF_LQ::IsSpfLibraryAvailable());
}
