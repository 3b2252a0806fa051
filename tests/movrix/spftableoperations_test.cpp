// The table exchanges and record layouts over a drive played in memory.
#include <gtest/gtest.h>

#include "core/deviceport.h"
#include "movrix/spfanswerrecord.h"
#include "movrix/spftableoperations.h"
#include "support/fakespflibrary.h"

#include <cstring>

namespace
{
using kqtest::Bytes;

// The records stand in for the drive's own bytes: the object's memory is copied as it lies, so the
// tests compare struct layout and host byte order along with the values.
template <typename Record>
Bytes BytesOf(const Record& record)
{
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&record);
    return Bytes(bytes, bytes + sizeof(record));
}

template <typename Record>
Record RecordOf(const Bytes& bytes)
{
    Record record;
    EXPECT_LE(sizeof(record), bytes.size());
    std::memcpy(&record, bytes.data(), std::min(sizeof(record), bytes.size()));
    return record;
}

// Fills the rest of the field with zeros. A text of `size` or more characters is cut to fit and
// leaves no terminator, so such a field must not be read as a C string.
void SetText(char* field, size_t size, const char* text)
{
    std::memset(field, 0, size);
    std::memcpy(field, text, std::min(size, std::strlen(text)));
}

// Builds what the drive would answer for one parameter. `word` goes in unchanged, with the number
// in its low ten bits and the group from bit 10 on, so a caller that passes a bare number gets
// group 0.
SpfParameterRecord Parameter(uint16_t word, float value, const char* name = "Max. frequency")
{
    SpfParameterRecord record{};
    record.header.word = word;
    // In binary 10 010 001: the status takes the top two bits, the write level the middle three
    // and the read level the low three.
    record.header.access = 0x91; // read level 1, write level 2, status 2
    record.header.groupIndex = 7;
    SetText(record.header.defName, sizeof(record.header.defName), name);
    SetText(record.header.unit, sizeof(record.header.unit), "Hz");
    record.limitLo = 5;
    record.limitHi = 400;
    record.value2 = value;
    record.value = value;
    return record;
}

// The group is fixed at 12, so the word of record 5 is 0x3005. Access 0x08 is 00 001 000 in
// binary: write level 1, read level 0, status 0. The test of mode 1 writes relies on these levels.
SpfMmiDataRecord Mmi(uint16_t number, uint32_t value)
{
    SpfMmiDataRecord record{};
    record.header.word = static_cast<uint16_t>(number | 12 << 10);
    record.header.access = 0x08;
    SetText(record.header.defName, sizeof(record.header.defName), "Contrast");
    record.mmiLimitHi = 100;
    record.mmiValue = value;
    return record;
}

class SpfTableOperationsTest : public testing::Test
{
protected:
    void SetUp() override { Connect("serial.spf:COM5"); }

    // Empties the call log after opening, so that a test counts its own exchanges and none from
    // the opening. A test that connects again to another port also starts with an empty log.
    void Connect(const char* port)
    {
        ASSERT_EQ(0, link.ReopenWithPort(DevicePort(port)));
        drive.calls.clear();
    }

    // The bytes written to a table, by WR_Table or a checked write.
    std::vector<Bytes> Writes(unsigned table) const
    {
        // Copies in call order, so the result stays as it is when `drive.calls` is cleared later.
        std::vector<Bytes> writes;
        for (const kqtest::FakeSpfCall& call : drive.calls)
        {
            if ((call.name == "WR_Table" || call.name == "WriteChecked") && call.table == table)
                writes.push_back(call.data);
        }
        return writes;
    }

    // Must stay declared before `link`, which is constructed from it: members are initialised in
    // the order of their declaration and destroyed in reverse.
    kqtest::FakeSpfDrive drive;
    kqtest::FakeSpfConnection link{drive};
    SpfAnswerRecord answer;
};
}

TEST_F(SpfTableOperationsTest, ParameterDescriptorLayout)
{
    // Parameter 257 of group 12 on the power controller.
    const uint16_t word = static_cast<uint16_t>(257 | 12 << 10 | 1 << 15);
    // The fake finds its answer by table and number. The stored word is 0x0101 + 0x3000 + 0x8000 =
    // 0xB101.
    drive.records[{9, 257}] = BytesOf(Parameter(word, 50.0f));
    SpfParameterRecord record;
    ASSERT_EQ(0, SPF::ReadParameterDescriptor(link, 257, record));
    ASSERT_EQ(1u, drive.CallsOf("Query").size());
    EXPECT_EQ(9u, drive.CallsOf("Query")[0].table);
    // 257 is 0x0101, so the number gives two bytes of 1 in either byte order; a third byte, 5,
    // follows.
    EXPECT_EQ((Bytes{0x01, 0x01, 5}), drive.CallsOf("Query")[0].data);
    // Takes 0xB101 apart again: the low ten bits are 0x101 = 257, the bits from 10 on give 12, and
    // bit 15 gives the 1 of `Ucsel`.
    EXPECT_EQ(257, record.header.Number());
    EXPECT_EQ(12u, record.header.Group());
    EXPECT_EQ(1u, record.header.Ucsel());
    EXPECT_EQ(1u, record.header.ReadLevel());
    EXPECT_EQ(2u, record.header.WriteLevel());
    EXPECT_EQ(2u, record.header.Status());
    EXPECT_EQ(7, record.header.groupIndex);
    EXPECT_STREQ("Max. frequency", record.header.defName);
    EXPECT_EQ(400.0f, record.limitHi);
    EXPECT_EQ(50.0f, record.value);
}

TEST_F(SpfTableOperationsTest, ShortAnswersGive4200AndLeaveNoHalfRecord)
{
    Bytes shortParameter = BytesOf(Parameter(1, 50.0f));
    // 59 bytes, one less than a full record, are already too few.
    shortParameter.pop_back();
    drive.records[{9, 1}] = shortParameter;
    // Filled beforehand, so that the zeros expected below can come only from the reader clearing
    // the record.
    SpfParameterRecord parameter = Parameter(1, 7.0f);
    EXPECT_EQ(4200, SPF::ReadParameterDescriptor(link, 1, parameter));
    EXPECT_EQ(Bytes(60, 0), BytesOf(parameter));
    // A failure of the exchange itself keeps its own code, 41; 4200 is for an answer that arrived
    // but is too short.
    drive.failingTables[9] = 41;
    EXPECT_EQ(41, SPF::ReadParameterDescriptor(link, 1, parameter));

    Bytes shortMmi = BytesOf(Mmi(1, 60));
    shortMmi.resize(44);
    drive.records[{90, 1}] = shortMmi;
    // Starts out valid with value 60, so a reader that left the old content in place would be
    // noticed.
    SpfMmiDataRecord mmi = Mmi(1, 60);
    EXPECT_EQ(4200, SPF::ReadMmiRecord(link, 1, mmi));
    EXPECT_FALSE(mmi.header.IsValid());
    EXPECT_EQ(0u, mmi.mmiValue);

    struct Case
    {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing. They fix the
        // table number for the readers that take one, which gives them the signature of the other
        // readers.
        int (*read)(SPF::Connection&, SpfAnswerRecord&);
        uint16_t table;
        size_t enough;
    };
    const Case cases[] = {
        {"4 bytes", [](SPF::Connection& c, SpfAnswerRecord& a) { return SPF::ReadTable4Bytes(c, 88, a); }, 88, 4},
        {"float", [](SPF::Connection& c, SpfAnswerRecord& a) { return SPF::ReadTableFloat(c, 77, a); }, 77, 4},
        {"byte", [](SPF::Connection& c, SpfAnswerRecord& a) { return SPF::ReadTableByte(c, 20, a); }, 20, 1},
        {"identification", SPF::ReadIdentification, 2, 32},
        {"version block", SPF::ReadVersionBlock, 89, 40},
        {"block 84", SPF::ReadBlock84, 84, 12},
        {"block 188", SPF::ReadBlock188, 188, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // One byte below the limit must fail and three above it must pass: for the version block
        // 39 bytes give 4200 and 43 give 0. Surplus bytes are no error.
        drive.tables[c.table] = Bytes(c.enough - 1, 0x11);
        EXPECT_EQ(4200, c.read(link, answer));
        drive.tables[c.table] = Bytes(c.enough + 3, 0x11);
        EXPECT_EQ(0, c.read(link, answer));
        EXPECT_TRUE(link.IsOpen()) << "a short answer leaves the link as it is";
    }
}

TEST_F(SpfTableOperationsTest, SingleValuesAndTheVersionBlock)
{
    const float frequency = 42.5f;
    drive.tables[73] = BytesOf(frequency);
    ASSERT_EQ(0, SPF::ReadTableFloat(link, 73, answer));
    // The float is held widened to double, so it must be loaded as a double. 42.5 is exact in both
    // types, which allows the exact comparison.
    EXPECT_EQ(42.5, answer.Load<double>());
    // Two bytes arrive and the first one counts. Loaded as 32 bits it is 0xFE, so the byte is
    // widened without a sign.
    drive.tables[20] = {0xFE, 0x33};
    ASSERT_EQ(0, SPF::ReadTableByte(link, 20, answer));
    EXPECT_EQ(0xFEu, answer.Load<uint32_t>());
    drive.tables[88] = {3, 0, 1, 0};
    ASSERT_EQ(0, SPF::ReadTable4Bytes(link, 88, answer));
    EXPECT_EQ(0x10003u, answer.Load<uint32_t>());
    // The test sets no table 89, so this reads what the fake drive holds by default.
    ASSERT_EQ(0, SPF::ReadVersionBlock(link, answer));
    EXPECT_EQ(1, answer.variant);
    EXPECT_EQ(0x0392, answer.Load<uint16_t>());
}

TEST_F(SpfTableOperationsTest, BlocksOfTwoSizes)
{
    struct Case
    {
        int (*read)(SPF::Connection&, SpfAnswerRecord&);
        uint16_t table;
        size_t answered;
        int result;
        // Which of the two sizes arrived: 1 for the shorter, 2 for the longer, 0 when the answer
        // was refused.
        uint16_t variant;
        size_t copied;
        size_t zeroed;
    };
    // A length between the two sizes is refused although it exceeds the shorter one, and bytes
    // beyond the longer size are dropped. For table 66, 16 bytes give variant 1, 20 give 4200, and
    // 30 give variant 2 with 24 bytes copied.
    const Case cases[] = {
        {SPF::ReadBlock66, 66, 16, 0, 1, 16, 8},  {SPF::ReadBlock66, 66, 20, 4200, 0, 0, 0},
        {SPF::ReadBlock66, 66, 24, 0, 2, 24, 0},  {SPF::ReadBlock66, 66, 30, 0, 2, 24, 0},
        {SPF::ReadBlock66, 66, 15, 4200, 0, 0, 0}, {SPF::ReadBlock85, 85, 24, 0, 1, 24, 4},
        {SPF::ReadBlock85, 85, 27, 4200, 0, 0, 0}, {SPF::ReadBlock85, 85, 28, 0, 2, 28, 0},
        {SPF::ReadBlock115, 115, 12, 0, 1, 12, 4}, {SPF::ReadBlock115, 115, 14, 4200, 0, 0, 0},
        {SPF::ReadBlock115, 115, 16, 0, 2, 16, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "table " << c.table << ", " << c.answered << " bytes");
        drive.tables[c.table] = Bytes(c.answered, 0x5A);
        // A new record per case: a refused answer must show variant 0, not the variant of the case
        // before.
        SpfAnswerRecord answer;
        // Over a ground of 0xFF, zeros behind the copied bytes prove that the reader clears what
        // the shorter form lacks, bytes 16 to 23 for table 66. Refused cases have both counts at
        // 0, so their data is not compared.
        std::memset(answer.data, 0xFF, sizeof(answer.data));
        EXPECT_EQ(c.result, c.read(link, answer));
        EXPECT_EQ(c.variant, answer.variant);
        EXPECT_EQ(Bytes(c.copied, 0x5A), Bytes(answer.data, answer.data + c.copied));
        EXPECT_EQ(Bytes(c.zeroed, 0), Bytes(answer.data + c.copied, answer.data + c.copied + c.zeroed));
    }
}

TEST_F(SpfTableOperationsTest, StatusBitsOfOldFirmwareAreOneByteEach)
{
    drive.tables[187] = {0x11, 0x22, 0x33, 0x44};
    // With the flag false, table 114 is read and byte n stands for bit n, set by a nonzero value:
    // 1, 0, 7, 0 gives bits 0 and 2, that is 5. With true, the four bytes of table 187 form one
    // word, low byte first.
    drive.tables[114] = {1, 0, 7, 0};
    ASSERT_EQ(0, SPF::ReadStatusBits(link, true, answer));
    EXPECT_EQ(0x44332211u, answer.Load<uint32_t>());
    ASSERT_EQ(0, SPF::ReadStatusBits(link, false, answer));
    EXPECT_EQ(0x5u, answer.Load<uint32_t>());
    drive.tables[114] = {1, 0, 7};
    EXPECT_EQ(4200, SPF::ReadStatusBits(link, false, answer));
}

TEST_F(SpfTableOperationsTest, MmiRecordsOutsideTheUsersRangeAreRefused)
{
    drive.records[{90, 5}] = BytesOf(Mmi(5, 60));
    SpfMmiDataRecord record;
    ASSERT_EQ(0, SPF::ReadMmiRecordChecked(link, 5, record));
    EXPECT_EQ(60u, record.mmiValue);
    EXPECT_EQ(100u, record.mmiLimitHi);

    // These numbers are turned down before the drive is asked. `record` still holds number 5 from
    // the read above, so the check for an invalid header shows that a refusal clears it.
    EXPECT_EQ(4204, SPF::ReadMmiRecordChecked(link, 31, record));
    EXPECT_EQ(4204, SPF::ReadMmiRecordChecked(link, 32, record));
    EXPECT_EQ(4203, SPF::ReadMmiRecordChecked(link, 1024, record));
    EXPECT_FALSE(record.header.IsValid());
    EXPECT_EQ(1u, drive.CallsOf("Query").size()) << "no exchange for refused numbers";

    // Here the exchange does take place: the fake answers 1 for a record it lacks, and both
    // readers turn that into 4203.
    EXPECT_EQ(4203, SPF::ReadMmiRecordChecked(link, 36, record)) << "the drive's own 1";
    EXPECT_EQ(4203, SPF::ReadMmiRecord(link, 36, record));
    // The number is checked in the answer too: 7 passes before the exchange, but the record that
    // comes back calls itself 32.
    drive.records[{90, 7}] = BytesOf(Mmi(32, 1));
    EXPECT_EQ(4203, SPF::ReadMmiRecordChecked(link, 7, record)) << "the drive answered record 32";
    SpfMmiDataRecord invalid = Mmi(8, 1);
    invalid.header.word = 0xFFFF;
    drive.records[{90, 8}] = BytesOf(invalid);
    EXPECT_EQ(4203, SPF::ReadMmiRecordChecked(link, 8, record));
}

TEST_F(SpfTableOperationsTest, FloatRecordsOfQLQRBoardsLackTheirLastWords)
{
    SpfFloatRecord full{};
    full.errorNumber = 12;
    full.timeStamp = 351240;
    full.driveActive = 1;
    // Gives the values 10 to 21, so that a value tells its index.
    for (int i = 0; i < 12; ++i)
        full.operatingValues[i] = 10.0f + i;
    // Set to 0 so that the 1 expected from the short record can come only from the reader.
    full.visibleToCustomer = 0;
    Bytes bytes = BytesOf(full);
    drive.records[{116, 3}] = bytes;

    SpfFloatRecord record;
    ASSERT_EQ(0, SPF::ReadFloatRecord(link, 3, record));
    EXPECT_EQ(Bytes{3}, drive.CallsOf("Query")[0].data);
    EXPECT_EQ(bytes, BytesOf(record));

    drive.records[{116, 3}].resize(48);
    EXPECT_EQ(4200, SPF::ReadFloatRecord(link, 3, record)) << "QS boards send 64 bytes";
    EXPECT_EQ(Bytes(64, 0), BytesOf(record));

    kqtest::FakeSpfDrive ql;
    // The board decides which length is complete: 48 bytes were refused above and are a full
    // answer here.
    ql.SetBoard(1);
    ql.records[{116, 3}] = Bytes(bytes.begin(), bytes.begin() + 48);
    kqtest::FakeSpfConnection qlLink(ql);
    ASSERT_EQ(0, qlLink.ReopenWithPort(DevicePort("serial.spf:COM5")));
    ASSERT_EQ(0, SPF::ReadFloatRecord(qlLink, 3, record));
    EXPECT_EQ(12u, record.errorNumber);
    // The 48 bytes end after the ninth value: 12 in front of the values plus 9 * 4. For the
    // missing 16 the reader puts in zeros for three values and 1 for `visibleToCustomer`.
    EXPECT_EQ(18.0f, record.operatingValues[8]);
    EXPECT_EQ(0.0f, record.operatingValues[9]);
    EXPECT_EQ(0.0f, record.operatingValues[11]);
    EXPECT_EQ(1u, record.visibleToCustomer);
}

TEST_F(SpfTableOperationsTest, ParameterWritesTakeTheDrivesDescriptorUnlessMode2)
{
    const SpfParameterRecord driveRecord = Parameter(70 | 10 << 10, 45.0f, "Customer 1");
    drive.records[{9, 70}] = BytesOf(driveRecord);
    drive.records[{9, 1}] = BytesOf(Parameter(1, 50.0f));
    // Differs from the drive's record in name, access, upper limit and values, so each expected
    // field shows which of the two it was taken from.
    SpfParameterRecord edited = Parameter(70 | 10 << 10, 60.0f, "Flow");
    edited.value2 = 61.0f;
    edited.header.access = 0x3F; // levels 7 and 7, status 0
    edited.limitHi = 120.0f;
    SpfParameterRecord written;

    struct Case
    {
        int mode;
        uint16_t number;
        uint8_t access;
        const char* name;
        float limitHi;
    };
    // In mode 1 the access byte is mixed: status 2 from the drive's 0x91 and levels 7 and 7 from
    // the edited 0x3F give 10 111 111, that is 0xBF.
    const Case cases[] = {
        {0, 70, 0x91, "Customer 1", 400.0f}, // values only
        {1, 70, 0xBF, "Flow", 120.0f},        // levels, and names and limits of a customer parameter
        {2, 70, 0x3F, "Flow", 120.0f},        // as given
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        drive.calls.clear();
        ASSERT_EQ(0, SPF::WriteParameter(link, edited, 4, c.mode, written));
        EXPECT_EQ(c.mode == 2 ? 0u : 1u, drive.CallsOf("Query").size());
        // Kept in a local because `Writes` returns a new vector per call; the begin and end
        // iterators used below must belong to the same one.
        const std::vector<Bytes> writes = Writes(9);
        ASSERT_EQ(1u, writes.size());
        // 60 bytes of record and the access byte, here the 4 passed to `WriteParameter`.
        ASSERT_EQ(61u, writes[0].size());
        EXPECT_EQ(4, writes[0][60]) << "the access byte";
        EXPECT_EQ(Bytes(writes[0].begin(), writes[0].begin() + 60), BytesOf(written));
        EXPECT_EQ(60.0f, written.value);
        EXPECT_EQ(61.0f, written.value2);
        EXPECT_EQ(c.access, written.header.access);
        EXPECT_STREQ(c.name, written.header.defName);
        EXPECT_EQ(c.limitHi, written.limitHi);
    }

    SpfParameterRecord frequency = Parameter(1, 70.0f, "Other");
    frequency.limitHi = 80.0f;
    ASSERT_EQ(0, SPF::WriteParameter(link, frequency, 4, 1, written));
    EXPECT_STREQ("Max. frequency", written.header.defName) << "names of other parameters stay the drive's";
    EXPECT_EQ(400.0f, written.limitHi);

    // The record stored under 2 calls itself 3. Such a mismatch gives 4206, while the drive's own
    // 1 for an unknown parameter is passed on.
    drive.records[{9, 2}] = BytesOf(Parameter(3, 0.0f));
    EXPECT_EQ(4206, SPF::WriteParameter(link, Parameter(2, 1.0f), 4, 0, written));
    EXPECT_EQ(1, SPF::WriteParameter(link, Parameter(5, 1.0f), 4, 0, written)) << "no such parameter";

    // Connecting again empties the log, so the absence of queries below concerns this write alone.
    // Mode 0 would otherwise ask for the descriptor.
    Connect("simulator.spf:SIM");
    ASSERT_EQ(0, SPF::WriteParameter(link, edited, 4, 0, written));
    EXPECT_TRUE(drive.CallsOf("Query").empty()) << "a simulated drive takes every write as given";
}

TEST_F(SpfTableOperationsTest, MmiWritesOfMode1ChangeOnlyTheReadLevel)
{
    drive.records[{90, 5}] = BytesOf(Mmi(5, 60));
    SpfMmiDataRecord edited = Mmi(5, 75);
    edited.header.access = 0x3F;
    SpfMmiDataRecord written;

    EXPECT_EQ(49, SPF::WriteMmiRecord(link, edited, 0, written));
    EXPECT_TRUE(drive.calls.empty()) << "mode 0 sends nothing";

    ASSERT_EQ(0, SPF::WriteMmiRecord(link, edited, 1, written));
    ASSERT_EQ(1u, Writes(90).size());
    // The record goes out as it is, without the access byte that follows a parameter.
    EXPECT_EQ(BytesOf(written), Writes(90)[0]);
    // Read level 7 comes from the edited 0x3F, write level 1 and status 0 from the drive's 0x08:
    // 00 001 111 is 0x0F. The value stays at the drive's 60, not the edited 75.
    EXPECT_EQ(0x0F, written.header.access);
    EXPECT_EQ(60u, written.mmiValue);

    drive.calls.clear();
    ASSERT_EQ(0, SPF::WriteMmiRecord(link, edited, 2, written));
    EXPECT_EQ(BytesOf(edited), Writes(90)[0]);
    EXPECT_TRUE(drive.CallsOf("Query").empty());

    EXPECT_EQ(4204, SPF::WriteMmiRecord(link, Mmi(32, 1), 2, written));
    SpfMmiDataRecord invalid = Mmi(5, 1);
    invalid.header.word = 0xFFFF;
    EXPECT_EQ(4203, SPF::WriteMmiRecord(link, invalid, 2, written));
    drive.records[{90, 6}] = BytesOf(Mmi(7, 1));
    EXPECT_EQ(4206, SPF::WriteMmiRecord(link, Mmi(6, 1), 1, written));
    // The log was cleared before the mode 2 write, so this one entry is that write and the three
    // refused records sent none.
    EXPECT_EQ(1u, Writes(90).size());
}

TEST_F(SpfTableOperationsTest, NameWrites)
{
    drive.records[{9, 70}] = BytesOf(Parameter(70, 1.0f, "Customer 1"));
    drive.records[{90, 35}] = BytesOf(Mmi(35, 0));
    drive.records[{90, 5}] = BytesOf(Mmi(5, 0));
    SpfParameterRecord parameter;
    SpfMmiDataRecord mmi;

    // The name field holds 16 characters. A longer name is refused before any exchange, not cut.
    EXPECT_EQ(4200, SPF::SetParameterName(link, 70, std::string(17, 'n'), parameter));
    EXPECT_EQ(4200, SPF::SetMmiName(link, 35, std::string(17, 'n'), mmi));
    EXPECT_TRUE(drive.calls.empty());

    ASSERT_EQ(0, SPF::SetParameterName(link, 70, "0123456789abcdef", parameter));
    ASSERT_EQ(1u, Writes(9).size());
    EXPECT_EQ(61u, Writes(9)[0].size());
    EXPECT_EQ(5, Writes(9)[0][60]);
    // Compared by length because the name fills its field; a string comparison would read on into
    // the next field.
    EXPECT_EQ(0, std::memcmp("0123456789abcdef", parameter.header.defName, 16)) << "16 characters, no terminator";
    EXPECT_EQ(1.0f, parameter.value);

    ASSERT_EQ(0, SPF::SetMmiName(link, 5, "Kontrast", mmi));
    EXPECT_STREQ("Kontrast", mmi.header.defName);
    EXPECT_STREQ("", mmi.header.usrName);
    ASSERT_EQ(0, SPF::SetMmiName(link, 35, "North plant", mmi));
    EXPECT_STREQ("North plant", mmi.header.defName);
    EXPECT_STREQ("North plant", mmi.header.usrName) << "record 35 takes both names";
    EXPECT_EQ(BytesOf(mmi), Writes(90).back());

    // A name write checks the number in the drive's answer as well, and numbers such as 31 are
    // refused here as they are for reads.
    drive.records[{9, 71}] = BytesOf(Parameter(72, 1.0f));
    EXPECT_EQ(4206, SPF::SetParameterName(link, 71, "x", parameter));
    EXPECT_EQ(4204, SPF::SetMmiName(link, 31, "x", mmi));
}

TEST_F(SpfTableOperationsTest, CommandsAndSetpoints)
{
    EXPECT_EQ(0, SPF::AcknowledgeErrors(link));
    EXPECT_EQ(0, SPF::DeleteErrorHistory(link));
    EXPECT_EQ(0, SPF::StartSelfCommissioning(link));
    EXPECT_EQ(0, SPF::SendSetpoint(link, 40.0f));
    EXPECT_EQ(0, SPF::SendRemoteOnOff(link, 2, true));
    EXPECT_EQ(0, SPF::SendRemoteOnOff(link, 2, false));
    const float setpoint = 40.0f;
    const uint32_t on = 1120;
    // The expected calls in the order made above. Switching on sends the 32-bit word 1120,
    // switching off four zero bytes; self commissioning is the one that goes through a checked
    // write.
    const struct
    {
        const char* name;
        unsigned table;
        Bytes data;
    } expected[] = {
        {"WR_Table", 133, {1}},          {"WR_Table", 196, {1}},         {"WriteChecked", 121, {0xAA}},
        {"WR_Table", 108, BytesOf(setpoint)}, {"WR_Table", 186, BytesOf(on)}, {"WR_Table", 186, {0, 0, 0, 0}},
    };
    // Ends the test on a different count, since the loop uses the same index for both lists.
    ASSERT_EQ(std::size(expected), drive.calls.size());
    for (size_t i = 0; i < drive.calls.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i].name, drive.calls[i].name);
        EXPECT_EQ(expected[i].table, drive.calls[i].table);
        EXPECT_EQ(expected[i].data, drive.calls[i].data);
    }
}

TEST_F(SpfTableOperationsTest, IoStimulationIsThreeWritesThatStopAtTheFirstFailure)
{
    IoStimulationValues values{};
    // One nonzero entry at a different place in each array, so that swapped or shifted data would
    // show.
    values[8] = 1;
    IoStimulationSettings settings{};
    settings[4] = 2;
    const IoStimulationMask mask = 0x100020;
    ASSERT_EQ(0, SPF::WriteIoStimulation(link, values, settings, mask));
    ASSERT_EQ(3u, drive.calls.size());
    EXPECT_EQ(Bytes(values.begin(), values.end()), Writes(154).at(0));
    EXPECT_EQ(Bytes(settings.begin(), settings.end()), Writes(155).at(0));
    // The mask goes last, after values and settings, and as a checked write.
    EXPECT_EQ("WriteChecked", drive.calls[2].name);
    EXPECT_EQ(BytesOf(mask), Writes(153).at(0));

    drive.calls.clear();
    drive.failingTables[155] = 41;
    EXPECT_EQ(41, SPF::WriteIoStimulation(link, values, settings, mask));
    // The failing write is logged too, so two calls mean values and settings; the mask was not
    // sent.
    EXPECT_EQ(2u, drive.calls.size());
}
