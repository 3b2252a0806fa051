// The drive emulator as the first family's peer: drives described by data
// files, and the faults it plays on request.
#include <gtest/gtest.h>

#include "platform/spfframereader.h"
#include "support/spfdrive.h"

#include <cstdio>
#include <cstring>
#include <sys/wait.h>

namespace
{
using kqtest::SpfBytes;
using kqtest::SpfDrive;

// Runs the drive emulator and looks at it from two sides: SpfDrive sends it protocol requests as a
// PC would, and Control sends it text commands that are answered with "ok" or "error". Many tests
// change something on one side and check it on the other. Connect comes before the requests, since
// it also logs in. Each test starts an emulator of its own, so no drive state passes between
// tests. OtherDrive is the description that the first test loads and reads back section by
// section.
const char OtherDrive[] = R"(# An older drive on a QL/QR board.
[drive]
firmware = 3.04
serial = ABCDE12345678
board = 1
login = SECRET
station_name = solo
error_counts = 0, 9

[parameters]
  1; 1; 1; 0; 1; 2; Max. frequency; ; Hz; 5; 120; 60;
123; 11; 4; 0; 1; 3; IP address; ; ipv4; ; ; 10.0.0.7; 10.0.0.8

[mmi]
0; 12; 1; 1; 0; 1; Language; ; ; 0; 7; 0; 2

[errors]
0; 44; 1000; 0; 50; 10; 10; 560; 400; 3; 80; 1; 35; 10; 290; 5; 1

[tables]
66; u32 0x3; f32 1.5

[actual]
152; u32 7
)";

// The reply of an emulator on the system clock to the command that lets time pass.
std::string DriveEmulatorWithoutManualClock()
{
    // Started without --manual-clock, so the command must be refused; the caller expects the reply
    // to begin with "error".
    kqtest::DriveEmulator emulator;
    return emulator.Control("clock 1000");
}

// Runs the emulator with a data file that it must refuse; its output.
std::string RefusedDriveFile(const kqtest::TempDir& folder, const std::string& content)
{
    // The cases overwrite the same file name, which is why their expected messages can begin with
    // "drive.txt:".
    const wxString file = folder.Write("drive.txt", content);
    // Standard input is empty, and standard error is joined to standard output because the pipe
    // carries only the latter.
    const std::string command = (kqtest::BuiltProgramDir() + "/drive-emulator --drive " + file).utf8_string() +
                                " </dev/null 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return "cannot run " + command;
    std::string output;
    char buffer[256];
    // Reads until the program closes its output; closing the pipe earlier could cut off the
    // message or end the program before its own exit.
    while (size_t got = fread(buffer, 1, sizeof(buffer), pipe))
        output.append(buffer, got);
    const int status = pclose(pipe);
    // pclose returns a wait status, so a normal exit is checked before the code is taken from it.
    // Only exit code 2 counts as a refusal. EXPECT lets the output still reach the caller, which
    // searches it for the message.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << output;
    return output;
}
}

// Loads OtherDrive and follows its values into the tables, records and pages, where they stand at
// fixed offsets with the low byte first. The clock is manual, so the motor model is still in its
// first state when it is read.
TEST(DriveEmulator, ADataFileDescribesAnotherDrive)
{
    kqtest::TempDir folder;
    kqtest::ScopedPortsFolder ports;
    SpfDrive drive(ports, 5, {"--drive", folder.Write("old.drive", OtherDrive).utf8_string(), "--manual-clock"});
    // Connect tries the default login word and returns the drive's refusal, 5. The line stays
    // usable, so Login can follow without connecting again.
    EXPECT_EQ(5, drive.Connect()) << "this drive takes another login word";
    ASSERT_EQ(0, drive.Login("SECRET"));

    SpfBytes answer;
    ASSERT_EQ(0, drive.ReadTable(89, answer));
    // Firmware 3.04 is one word: major 3 in the high byte, minor 04 in the low byte.
    EXPECT_EQ(0x0304u, kqtest::SpfWordAt(answer, 0));
    ASSERT_EQ(0, drive.ReadTable(2, answer));
    EXPECT_EQ("ABCDE12345678", kqtest::SpfSerialOf(answer));
    // The board key's value, 1, follows in the same table as the serial number.
    EXPECT_EQ(1, answer.at(28));
    ASSERT_EQ(0, drive.ReadTable(88, answer));
    EXPECT_EQ((SpfBytes{0, 0, 0, 0}), answer) << "the motor model's initial state";
    ASSERT_EQ(0, drive.ReadTable(152, answer));
    EXPECT_EQ((SpfBytes{7, 0, 0, 0}), answer);
    ASSERT_EQ(0, drive.ReadTable(66, answer));
    // The line "66; u32 0x3; f32 1.5" is packed without gaps: four bytes for the integer, then the
    // float at offset 4.
    EXPECT_EQ(8u, answer.size());
    EXPECT_FLOAT_EQ(1.5f, kqtest::SpfFloatAt(answer, 4));
    EXPECT_EQ(41, drive.ReadTable(194, answer)) << "no such actual value";

    ASSERT_EQ(0, drive.Query(9, kqtest::SpfRecordRequest(123), answer));
    EXPECT_EQ("ipv4", kqtest::SpfTextAt(answer, 36, 8));
    EXPECT_EQ((SpfBytes{8, 0, 0, 10}), SpfBytes(answer.begin() + 52, answer.begin() + 56)) << "10.0.0.8";
    EXPECT_EQ((SpfBytes{7, 0, 0, 10}), SpfBytes(answer.begin() + 56, answer.begin() + 60)) << "10.0.0.7";
    // The file lists only the parameters 1 and 123. Number 2 lies between them and still gets
    // result 1, unlike the gaps of the default drive, which are answered with reserved records.
    EXPECT_EQ(1, drive.Query(9, kqtest::SpfRecordRequest(2), answer));
    ASSERT_EQ(0, drive.Query(90, kqtest::SpfRecordRequest(0), answer));
    // The last field of the [mmi] line, 2, is read back at offset 56.
    EXPECT_EQ(2u, kqtest::SpfWordAt(answer, 56));
    EXPECT_EQ(1, drive.Query(90, kqtest::SpfRecordRequest(1), answer));

    ASSERT_EQ(0, drive.Query(116, SpfBytes{0}, answer));
    EXPECT_EQ(48u, answer.size()) << "the short float record of the QL/QR board";
    // The second field of the [errors] line, 44, is the record's first byte.
    EXPECT_EQ(44, answer[0]);

    // One label; the three others are absent.
    ASSERT_EQ(0, drive.ReadPage(0, 0x1007CF0, 16, answer));
    EXPECT_EQ(4u, kqtest::SpfWordAt(answer, 0));
    // An entry takes two words, so the six words from offset 4 to 14 are the three absent labels.
    for (size_t entry = 4; entry < 16; entry += 2)
        EXPECT_EQ(0xFFFFu, kqtest::SpfWordAt(answer, entry));
    ASSERT_EQ(0, drive.ReadPage(1, 0x1007300, 64, answer));
    // From "error_counts = 0, 9": one word for each count, so the second count is at offset 2.
    EXPECT_EQ(9u, kqtest::SpfWordAt(answer, 2));
}

TEST(DriveEmulator, AFaultyDataFileIsRefusedWithItsLine)
{
    struct Case
    {
        const char* name;
        std::string content;
        // Only a part of the output, found anywhere in it; conflicts between sections are expected
        // without a line number.
        const char* message;
    };
    // A trailing semicolon counts: "1;1;1;0;1;2;Name;;;0;1;0" has 12 fields and is refused, while
    // the same line with ";" at its end has an empty thirteenth. Parameter number 1024 is one more
    // than the ten bits that a record keeps for its number can hold.
    const Case cases[] = {
        {"unknown key", "[drive]\nlogin = X\ncolour = red\n", "drive.txt:3: unknown key \"colour\""},
        {"one-digit minor", "[drive]\nlogin = X\nfirmware = 3.5\n", "drive.txt:3: firmware \"3.5\""},
        {"short serial", "[drive]\nlogin = X\nserial = 123\n", "drive.txt:3: serial \"123\""},
        {"long name", "[drive]\nlogin = X\n[parameters]\n1;1;1;0;1;2;A name of seventeen;;;0;1;0;\n",
         "drive.txt:4: name \"A name of seventeen\" is longer than 16"},
        {"missing field", "[drive]\nlogin = X\n[parameters]\n1;1;1;0;1;2;Name;;;0;1;0\n",
         "drive.txt:4: expected 13 fields"},
        {"number out of range", "[drive]\nlogin = X\n[parameters]\n1024;1;1;0;1;2;Name;;;0;1;0;\n",
         "drive.txt:4: number \"1024\""},
        {"twice", "[drive]\nlogin = X\n[mmi]\n0;1;1;1;0;1;A;;;0;1;0;0\n0;1;1;1;0;1;B;;;0;1;0;0\n",
         "drive.txt:5: MMI record 0 appears twice"},
        {"bad value", "[drive]\nlogin = X\n[tables]\n66; u32 7; f32 fast\n", "drive.txt:4: f32 \"fast\""},
        {"identification table", "[drive]\nlogin = X\n[tables]\n89; u16 0x0392\n",
         "drive.txt:4: table 89 comes from the keys of [drive]"},
        {"table twice", "[drive]\nlogin = X\n[tables]\n152; u32 2\n[actual]\n152; u32 3\n",
         "table 152 is both in [tables] and in [actual]"},
        {"model table", "[drive]\nlogin = X\n[actual]\n88; u32 3\n", "table 88 comes from the motor model"},
        {"line outside a section", "login = X\n", "drive.txt:1: a line outside the sections"},
        {"no login", "[drive]\nboard = 2\n", "names no login word"},
    };
    kqtest::TempDir folder;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string output = RefusedDriveFile(folder, c.content);
        EXPECT_NE(std::string::npos, output.find(c.message)) << output;
    }
}

// The default drive's 4 kW motor (50 Hz, 400 V, asynchronous) in the
// simulator's demonstration cycle, on a clock that moves only when told.
TEST(DriveEmulator, ActualValuesFollowTheMotorModel)
{
    kqtest::ScopedPortsFolder ports;
    SpfDrive drive(ports, 5, {"--manual-clock"});
    ASSERT_EQ(0, drive.Connect());
    // An answer of the wrong length gives -1, which matches none of the expected states.
    auto state = [&drive]() {
        SpfBytes answer;
        EXPECT_EQ(0, drive.ReadTable(88, answer));
        return answer.size() == 4 ? answer[0] : -1;
    };
    auto value = [&drive](unsigned short table) {
        SpfBytes answer;
        EXPECT_EQ(0, drive.ReadTable(table, answer));
        return answer.size() == 4 ? kqtest::SpfFloatAt(answer, 0) : -1.0f;
    };

    EXPECT_EQ(0, state());
    EXPECT_EQ("ok", drive.Emulator().Control("clock 2000"));
    EXPECT_EQ(2, state());
    EXPECT_EQ("ok", drive.Emulator().Control("clock 1000"));
    EXPECT_EQ(3, state());
    EXPECT_EQ(0.0f, value(73));
    // The clock now stands at 2 + 1 + 2.5 = 5.5 s. The run began at 3 s with 0 Hz, so 2.5 s of a
    // ramp that takes 5 s to 50 Hz give 25 Hz.
    EXPECT_EQ("ok", drive.Emulator().Control("clock 2500"));
    EXPECT_NEAR(25.0f, value(73), 1e-3f) << "half way up the ramp to 50 Hz";
    EXPECT_NEAR(50.0f, value(78), 1e-3f);
    // The boost is 1 % of 400 V, or 4 V; half of the remaining 396 V is added at half the
    // frequency, which makes 202 V.
    EXPECT_NEAR((400.0f - 4.0f) / 2 + 4.0f, value(74), 1e-2f) << "V/f with the boost of 1 %";
    EXPECT_GT(value(75), 0.0f) << "the motor draws current";

    // The setpoint and the I/O stimulation reach the model.
    SpfBytes values(24, 0);
    const float input = 1.5f;
    std::memcpy(&values[8], &input, sizeof(input));
    ASSERT_EQ(0, drive.Spf().WR_Table(154, 24, values.data()));
    ASSERT_EQ(0, drive.WriteChecked(153, SpfBytes{0x20, 0, 0, 0}));
    SpfBytes inputs;
    ASSERT_EQ(0, drive.ReadTable(115, inputs));
    ASSERT_EQ(16u, inputs.size());
    // The value 1.5 written at offset 8 comes back as 10 - 4 * 1.5 = 4. No clock command lies
    // between the writes and this read, so the inputs must follow while the clock stands still.
    EXPECT_FLOAT_EQ(10.0f - 4 * input, kqtest::SpfFloatAt(inputs, 0));

    // Position 0 means that the reply begins with "error"; a reply without the word would give
    // npos. The tests below check refused commands the same way.
    EXPECT_EQ(0u, DriveEmulatorWithoutManualClock().find("error")) << "time passes by itself";
}

// A fault belongs to one table and lasts until it is switched off: 199 fails from the command line
// on while 200 still answers, then 200 is made to fail and 199 is released. The drive stays
// connected throughout.
TEST(DriveEmulator, TablesFailOnRequest)
{
    kqtest::ScopedPortsFolder ports;
    SpfDrive drive(ports, 5, {"--fail", "199:41"});
    ASSERT_EQ(0, drive.Connect());
    SpfBytes answer;
    EXPECT_EQ(41, drive.ReadTable(199, answer, 50));
    EXPECT_EQ(0, drive.ReadTable(200, answer, 50));
    EXPECT_EQ("ok", drive.Emulator().Control("fail 200 30"));
    EXPECT_EQ(30, drive.ReadTable(200, answer, 50));
    EXPECT_EQ("ok", drive.Emulator().Control("fail 199 off"));
    EXPECT_EQ(0, drive.ReadTable(199, answer, 50));
    EXPECT_EQ(0, drive.ReadTable(2, answer)) << "30 leaves the session alone";
    // A result code that isn't a number is refused.
    EXPECT_EQ(0, drive.Emulator().Control("fail 200 zero").find("error"));
}

// The serial number changes under an open session, and the next read of table 2 already shows it.
// As in a data file, it needs 13 characters, so "12345" is refused.
TEST(DriveEmulator, TheDriveCanBecomeAnotherOne)
{
    kqtest::ScopedPortsFolder ports;
    SpfDrive drive(ports, 5);
    ASSERT_EQ(0, drive.Connect());
    EXPECT_EQ("ok", drive.Emulator().Control("serial 9999900000001"));
    SpfBytes answer;
    ASSERT_EQ(0, drive.ReadTable(2, answer));
    EXPECT_EQ("9999900000001", kqtest::SpfSerialOf(answer));
    EXPECT_EQ(0, drive.Emulator().Control("serial 12345").find("error"));
}

TEST(DriveEmulator, ErrorsAreAcknowledgedAndTheHistoryIsDeleted)
{
    kqtest::ScopedPortsFolder ports;
    SpfDrive drive(ports, 5);
    ASSERT_EQ(0, drive.Connect());
    SpfBytes answer;
    ASSERT_EQ(0, drive.Query(116, SpfBytes{0}, answer));
    ASSERT_NE(0, answer[0]);
    ASSERT_EQ(0, drive.ReadPage(1, 0x1007300, 64, answer));
    ASSERT_NE(SpfBytes(64, 0), answer);

    // Kept before the raise, because answer is overwritten by the later reads.
    const SpfBytes counts = answer;
    ASSERT_EQ("ok", drive.Emulator().Control("raise 3"));
    // Exactly one current error after the raise, although the history already held records: the
    // two are kept apart.
    ASSERT_EQ("ok 1", drive.Emulator().Control("errors"));
    SpfBytes history;
    // Read after the raise but before the acknowledgement, so that the comparison below shows the
    // effect of the acknowledgement alone.
    ASSERT_EQ(0, drive.Query(116, SpfBytes{0}, history));

    // The acknowledgement ends the current error; the history keeps its records and counters.
    unsigned char one = 1;
    ASSERT_EQ(0, drive.Spf().WR_Table(133, 1, &one));
    EXPECT_EQ("ok 0", drive.Emulator().Control("errors"));
    ASSERT_EQ(0, drive.Query(116, SpfBytes{0}, answer));
    EXPECT_EQ(history, answer);
    ASSERT_EQ(0, drive.Query(116, SpfBytes{2}, answer));
    // The raised error is found in record 2, not in record 0.
    EXPECT_EQ(3u, kqtest::SpfWordAt(answer, 0)) << "the raised error's record";
    ASSERT_EQ(0, drive.ReadPage(1, 0x1007300, 64, answer));
    EXPECT_NE(counts, answer) << "error 3 counted once more";
    EXPECT_NE(SpfBytes(64, 0), answer);

    // Delete empties the history: records and counters.
    ASSERT_EQ(0, drive.Spf().WR_Table(196, 1, &one));
    // Record 2 held the raised error and must be gone as well. An empty record is still answered
    // with result 0, as 64 zero bytes.
    for (unsigned char record : {0, 1, 2})
    {
        ASSERT_EQ(0, drive.Query(116, SpfBytes{record}, answer));
        EXPECT_EQ(SpfBytes(64, 0), answer) << int(record);
    }
    ASSERT_EQ(0, drive.ReadPage(1, 0x1007300, 64, answer));
    EXPECT_EQ(SpfBytes(64, 0), answer);
}

// The test holds the master end of a pseudo terminal and the emulator opens the slave end as its
// serial device, so no client code stands between the test and the bytes. The pair is declared
// first and thus outlives the emulator.
TEST(DriveEmulator, AnswersOnAGivenDevice)
{
    kqtest::PtyPair line;
    ASSERT_TRUE(line.IsOk());
    kqtest::DriveEmulator emulator({"--device", line.SlavePath(), "--baud", "115200"});
    ASSERT_EQ(line.SlavePath(), emulator.Device());
    EXPECT_EQ("ok 115200", emulator.Control("baud"));

    // The frames on the wire, written and read by the test itself.
    kqp::SpfFrame online;
    online.sequence = 42;
    online.operation = static_cast<uint8_t>(kqp::SpfOperation::Online);
    const std::vector<uint8_t> request = online.Encode();
    ASSERT_TRUE(line.WriteMaster(std::string(request.begin(), request.end())));
    // The answer has no payload, like the request, so it is just as long.
    const std::string bytes = line.ReadMaster(request.size());
    kqp::SpfFrameReader reader;
    reader.Add(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    kqp::SpfFrame answer;
    ASSERT_TRUE(reader.Next(answer));
    EXPECT_TRUE(answer.answer);
    // The answer carries the request's sequence number, which ties the two together.
    EXPECT_EQ(42, answer.sequence);
    EXPECT_EQ(online.operation, answer.operation);
    EXPECT_EQ(kqp::SpfOk, answer.status);
    EXPECT_TRUE(answer.payload.empty());
}

TEST(DriveEmulator, TheDefaultDriveHoldsEveryParameterUpToItsLast)
{
    kqtest::ScopedPortsFolder ports;
    SpfDrive drive(ports, 5);
    ASSERT_EQ(0, drive.Connect());
    struct Case
    {
        unsigned number;
        int result;
        const char* name;
    };
    // Listed ones keep their descriptors; the numbers between them and up to
    // the last one are reserved for the service level; beyond it nothing.
    const Case cases[] = {{0, 0, "Access code"}, {17, 0, "Reserved"}, {373, 0, "Boost voltage"},
                          {479, 0, "Reserved"},  {480, 0, "Reserved"}, {481, 1, ""}};
    for (const Case& expected : cases)
    {
        SCOPED_TRACE(expected.number);
        SpfBytes answer;
        ASSERT_EQ(expected.result, drive.Query(9, kqtest::SpfRecordRequest(expected.number), answer));
        // Without a record there is no number or name to compare.
        if (expected.result != 0)
            continue;
        // The number takes the low ten bits of the first word; the mask removes what the record
        // keeps above them.
        EXPECT_EQ(expected.number, kqtest::SpfWordAt(answer, 0) & 0x3FF);
        EXPECT_EQ(expected.name, kqtest::SpfTextAt(answer, 4, 16));
        if (std::string(expected.name) == "Reserved")
        {
            // Two fields of three bits, both at 7: 7 + 56 = 63. Comparing the whole byte also
            // requires its two top bits to be 0.
            EXPECT_EQ(7 | 7 << 3, answer.at(2)) << "read and write at the service level";
        }
    }
}

// Both passes expect the same counts, since pacing may change only how long the bytes take. The
// counters are read before Connect to show that they start at 0.
TEST(DriveEmulator, CountsTheLineAndPacesItWithLineTiming)
{
    for (const bool paced : {false, true})
    {
        SCOPED_TRACE(paced);
        kqtest::ScopedPortsFolder ports;
        SpfDrive drive(ports, 5, paced ? std::vector<std::string>{"--line-timing"} : std::vector<std::string>{});
        ASSERT_EQ("ok received 0 sent 0 answers 0 payload 0", drive.Emulator().Control("stats"));
        ASSERT_EQ(0, drive.Connect(115200));
        SpfBytes answer;
        // The record of 60 bytes is the only answer with a payload: three answers make 3 * 8 + 60
        // = 84 bytes sent. The requests make 3 * 8 + 6 for the login + 6 for this query = 36
        // received.
        ASSERT_EQ(0, drive.Query(9, kqtest::SpfRecordRequest(1), answer));
        EXPECT_EQ("Max. frequency", kqtest::SpfTextAt(answer, 4, 16));
        // Online, login (6 letters) and the query: frames of 8 bytes around their payloads.
        EXPECT_EQ("ok received 36 sent 84 answers 3 payload 60", drive.Emulator().Control("stats"));
        // The same question again is told apart from a new one.
        EXPECT_EQ("ok new 3 repeated 0 in-a-row 0", drive.Emulator().Control("requests"));
        // Neither of these two counts as new: the total of repeats and the current row both reach
        // 2.
        ASSERT_EQ(0, drive.Query(9, kqtest::SpfRecordRequest(1), answer));
        ASSERT_EQ(0, drive.Query(9, kqtest::SpfRecordRequest(1), answer));
        EXPECT_EQ("ok new 3 repeated 2 in-a-row 2", drive.Emulator().Control("requests"));
        ASSERT_EQ(0, drive.Query(9, kqtest::SpfRecordRequest(2), answer));
        // Another record number is a new request: it ends the row, while the total of repeats
        // stays at 2.
        EXPECT_EQ("ok new 4 repeated 2 in-a-row 0", drive.Emulator().Control("requests"));
    }
}

TEST(DriveEmulator, TellsTheParameterValuesItHolds)
{
    kqtest::ScopedPortsFolder ports;
    SpfDrive drive(ports, 5);
    ASSERT_EQ(0, drive.Connect());
    // "Accel. time 1": 5 s in both data sets as described.
    EXPECT_EQ("ok 5 5", drive.Emulator().Control("parameter 10"));
    SpfBytes record;
    ASSERT_EQ(0, drive.Query(9, kqtest::SpfRecordRequest(10), record));
    // The edit below writes the bytes 56 to 59, the last four of the record.
    ASSERT_EQ(60u, record.size());
    const float edited = 7.5f;
    std::memcpy(&record[56], &edited, sizeof(edited));
    ASSERT_EQ(0, drive.WriteChecked(9, record));
    // Offset 56 holds the first of the two values, so the second stays at 5.
    EXPECT_EQ("ok 7.5 5", drive.Emulator().Control("parameter 10"));
    EXPECT_EQ(0u, drive.Emulator().Control("parameter 481").find("error")) << "beyond the last parameter";
    EXPECT_EQ(0u, drive.Emulator().Control("parameter ten").find("error"));
}

namespace
{
// The bytes of a "lut" reply's hexadecimal text.
SpfBytes LutMemory(kqtest::DriveEmulator& emulator)
{
    const std::string reply = emulator.Control("lut");
    SpfBytes bytes;
    // Any other reply gives no bytes, which the caller's check of the size then reports.
    if (reply.compare(0, 3, "ok ") != 0)
        return bytes;
    // Starts behind "ok " and takes two digits for each byte; the bound leaves out a single digit
    // at the end.
    for (size_t i = 3; i + 1 < reply.size(); i += 2)
        bytes.push_back(static_cast<unsigned char>(std::stoul(reply.substr(i, 2), nullptr, 16)));
    return bytes;
}

TEST(DriveEmulator, HoldsTheLookupTableOfItsFileAndShowsItsMemory)
{
    kqtest::ScopedPortsFolder ports;
    SpfDrive drive(ports, 5);
    ASSERT_EQ(0, drive.Connect());
    const SpfBytes memory = LutMemory(drive.Emulator());
    // A header of 32 bytes and 112 points of 4 bytes: 32 + 448 = 480.
    ASSERT_EQ(480u, memory.size());
    // The header as the pages give it: 112 points, its selections and its name.
    SpfBytes header;
    ASSERT_EQ(0, drive.ReadPage(1, 0x100FEE0, 32, header));
    EXPECT_EQ(SpfBytes(memory.begin(), memory.begin() + 32), header);
    EXPECT_EQ(112u, kqtest::SpfWordAt(header, 0));
    EXPECT_EQ("Pump curve P3", kqtest::SpfTextAt(header, 16, 16));
    SpfBytes row;
    ASSERT_EQ(0, drive.ReadPage(1, 0x100FBC0 + 13 * 32, 32, row));
    EXPECT_FLOAT_EQ(4.2f, kqtest::SpfFloatAt(row, 0)) << "the head at full speed and no flow";
    // Rows are 32 bytes, or eight points, so row 13 is the last of 14. The memory text puts the
    // header first, hence the extra 32, although the header's page address lies above the points.
    EXPECT_EQ(SpfBytes(memory.begin() + 32 + 13 * 32, memory.begin() + 32 + 14 * 32), row);
    // A written table is what the memory then shows, byte for byte.
    SpfBytes points(64);
    // Multiples of 7 cut to a byte are all different over 64 bytes, so a shifted or swapped byte
    // would show.
    for (size_t i = 0; i < points.size(); ++i)
        points[i] = static_cast<unsigned char>(i * 7);
    ASSERT_EQ(0, drive.WritePage(0, 0x100FBC0, points));
    const SpfBytes written = LutMemory(drive.Emulator());
    // The 64 written bytes are the first two rows, directly behind the header.
    EXPECT_EQ(points, SpfBytes(written.begin() + 32, written.begin() + 96));
}
}

// Remote on/off (table 186) takes the motor from its demonstration cycle,
// the setpoint of table 108 sets its speed, and 0 gives the cycle back; a drive
// without a PC on/off source has no table 186, and its setpoint starts and
// stops the motor instead.
TEST(DriveEmulator, RemoteControlRunsAndStopsTheMotor)
{
    // Spells out the four bytes with the low one first, as the drive takes them.
    auto word = [](uint32_t value) {
        return SpfBytes{static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                        static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
    };
    auto percent = [](float value) {
        SpfBytes bytes(4);
        std::memcpy(bytes.data(), &value, sizeof(value));
        return bytes;
    };
    // One write and what follows from it. The steps of a case run on the same drive, so each
    // starts from the state that the one before it left.
    struct Step
    {
        unsigned short table;
        SpfBytes data;
        // The expected result of the write; a refused write doesn't end the case, and the clock
        // still moves on.
        unsigned char result;
        // The model's clock runs this long on; then the motor command answers
        // this, unless it is null.
        const char* clock;
        const char* motor;
    };
    struct Case
    {
        const char* file;
        std::vector<Step> steps;
    };
    // The setpoint is a percentage of 50 Hz: 40 gives 20 Hz, and -20 gives -10 Hz, the other
    // direction. It is kept while the motor stands, and even after 0 has ended the remote control.
    // The unknown word 1117 is refused with 40 and changes nothing. On the fan drive table 186
    // gives 41, and there a setpoint of 60 starts the motor and 0 stops it.
    const Case cases[] = {
        {"movrix.drive",
         {{186, word(1118), 0, "clock 3000", "ok state 2 run 0 frequency 0.00 setpoint 0 remote 1"},
          {108, percent(40.0f), 0, "clock 3000", "ok state 2 run 0 frequency 0.00 setpoint 40 remote 1"},
          {186, word(1119), 0, "clock 3000", "ok state 3 run 1 frequency 20.00 setpoint 40 remote 1"},
          {108, percent(-20.0f), 0, "clock 3000", "ok state 3 run 1 frequency -10.00 setpoint -20 remote 1"},
          {186, word(1118), 0, "clock 3000", "ok state 2 run 0 frequency 0.00 setpoint -20 remote 1"},
          {186, word(1117), 40, "clock 3000", "ok state 2 run 0 frequency 0.00 setpoint -20 remote 1"},
          // The cycle waits in its ready state before it runs again.
          {186, word(0), 0, "clock 500", "ok state 2 run 0 frequency 0.00 setpoint -20 remote 0"}}},
        {"movrix-fan.drive",
         {{186, word(1119), 41, "clock 500", nullptr},
          {108, percent(0.0f), 0, "clock 500", nullptr},
          {108, percent(60.0f), 0, "clock 3000", "ok state 3 run 1 frequency 30.00 setpoint 60 remote 1"},
          {108, percent(0.0f), 0, "clock 3000", "ok state 2 run 0 frequency 0.00 setpoint 0 remote 1"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        // A new drive for each case, so no setpoint or remote state is carried over.
        kqtest::ScopedPortsFolder ports;
        SpfDrive drive(ports, 5,
                       {"--manual-clock", "--drive", (kqtest::BuiltProgramDir() + "/" + c.file).utf8_string()});
        ASSERT_EQ(0, drive.Connect());
        // Into the demonstration cycle's forward run.
        ASSERT_EQ("ok", drive.Emulator().Control("clock 4500"));
        for (const Step& step : c.steps)
        {
            SCOPED_TRACE(testing::Message() << step.table << " " << step.clock);
            SpfBytes data = step.data;
            EXPECT_EQ(step.result,
                      drive.Spf().WR_Table(step.table, static_cast<unsigned char>(data.size()), data.data()));
            // The clock is manual, so without this the motor would not move between the write and
            // the check.
            ASSERT_EQ("ok", drive.Emulator().Control(step.clock));
            if (step.motor)
            {
                EXPECT_EQ(step.motor, drive.Emulator().Control("motor"));
            }
        }
    }
}
