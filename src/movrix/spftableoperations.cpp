/*
 * Reads and writes the drive's numbered tables and converts between their bytes and the program's
 * records. Plain tables are read in one call; the records of tables 9 and 90 are requested by
 * number, with request and answer sharing one buffer. Changes to a record are mostly
 * read-modify-write: the drive's own record is fetched, the permitted fields are replaced and the
 * whole record is sent back, with a copy in `written`. Each function returns the first failing
 * result, and simulated ports skip the merge in the two record writes.
 */
#include "movrix/spftableoperations.h"

#include "movrix/movrixvalueids.h"
#include "movrix/spfanswerrecord.h"
#include "movrix/spfconnection.h"
#include "movrix/spfdatatypes.h"

#include <algorithm>
#include <cstring>

namespace SPF
{
namespace
{
// The access byte of record requests and name writes.
const uint8_t ReadRecordAccess = 5;
// The modes of the record writes. 2 sends the caller's record untouched; 1 merges the access
// levels into the drive's record. WriteParameter takes any other mode as a change of the values
// only, while WriteMmiRecord refuses it.
const int WriteAsGiven = 2;
const int WriteWithAccess = 1;
const uint16_t MmiNameRecord = 35;
const size_t NameLength = sizeof(SpfRecordHeader::defName);

// The request for record `number` of tables 9 and 90.
void PrepareRecordRequest(uint16_t number, SpfDataBuffer& buffer)
{
    // Low byte first, then the access byte: number 300 (0x012C) gives 0x2C, 0x01, 5.
    const uint8_t request[] = {static_cast<uint8_t>(number), static_cast<uint8_t>(number >> 8), ReadRecordAccess};
    buffer.CopyIn(request, sizeof(request));
    buffer.length = sizeof(request);
}

// The answer replaces the request in the same buffer. Its bytes are copied straight over the
// record, so Record must be a plain layout matching the drive's; a failed call leaves the record
// as it was.
template <typename Record>
int QueryRecord(Connection& connection, uint16_t table, uint16_t number, Record& record)
{
    SpfDataBuffer buffer;
    PrepareRecordRequest(number, buffer);
    const int result = connection.QueryTable(table, buffer);
    return result != Ok ? result : buffer.CopyOut(&record, sizeof(record));
}

// Zeroing alone would not do: a first word of 0 passes IsValid, only 0xFFFF marks the record as
// empty.
void MarkInvalid(SpfMmiDataRecord& record)
{
    std::memset(&record, 0, sizeof(record));
    record.header.word = SpfRecordHeader::InvalidWord;
}

// Numbers that the user's MMI reads and writes may use.
int CheckMmiNumber(uint16_t number)
{
    // These two get a result of their own, before the range check. ReadMmiRecord does not call
    // this function, so it can still read them.
    if (number == 31 || number == 32)
        return RecordRefused;
    return IsValidMmiNumber(number) ? Ok : RecordNotHeld;
}

// Reads a table whose answer has a short and a full size.
int ReadTwoSizes(Connection& connection, uint16_t table, size_t shortSize, size_t fullSize, SpfAnswerRecord& answer)
{
    SpfDataBuffer buffer;
    const int result = connection.ReadTable(table, buffer);
    if (result != Ok)
        return result;
    // The short size must match exactly. For sizes 16 and 24, an answer of 16 bytes gives variant
    // 1 with bytes 16 to 23 zero, 20 bytes give AnswerTooShort, and 24 or more give variant 2 from
    // the first 24.
    if (buffer.length == shortSize)
    {
        buffer.CopyOut(answer.data, shortSize);
        std::memset(answer.data + shortSize, 0, fullSize - shortSize);
        answer.variant = 1;
        return Ok;
    }
    if (buffer.length < fullSize)
        return AnswerTooShort;
    buffer.CopyOut(answer.data, fullSize);
    answer.variant = 2;
    return Ok;
}

// CopyIn must come before the length byte is set: it refuses sizes above 250, which the cast to
// one byte could otherwise cut short. `checked` selects the connection's checked write over its
// plain one.
int SendBytes(Connection& connection, uint16_t table, const void* bytes, size_t n, bool checked)
{
    SpfDataBuffer buffer;
    const int copied = buffer.CopyIn(bytes, n);
    if (copied != Ok)
        return copied;
    buffer.length = static_cast<uint8_t>(n);
    return checked ? connection.WriteTableChecked(table, buffer) : connection.WriteTable(table, buffer);
}

// The descriptor followed by the access byte.
int SendParameter(Connection& connection, const SpfParameterRecord& record, uint8_t accessByte)
{
    uint8_t bytes[sizeof(record) + 1];
    std::memcpy(bytes, &record, sizeof(record));
    bytes[sizeof(record)] = accessByte;
    return SendBytes(connection, TableParameters, bytes, sizeof(bytes), true);
}

// Clearing the field first removes the rest of a longer old name. A name of 16 characters fills
// the field and has no terminator.
void CopyName(const std::string& name, char (&field)[NameLength])
{
    std::memset(field, 0, sizeof(field));
    std::memcpy(field, name.data(), std::min(name.size(), sizeof(field)));
}
}

// An answer longer than n is accepted and its first n bytes are used; a shorter one fails in
// CopyOut and leaves out untouched.
int ReadTableBytes(Connection& connection, uint16_t table, void* out, size_t n)
{
    SpfDataBuffer buffer;
    const int result = connection.ReadTable(table, buffer);
    return result != Ok ? result : buffer.CopyOut(out, n);
}

int ReadTable4Bytes(Connection& connection, uint16_t table, SpfAnswerRecord& answer)
{
    return ReadTableBytes(connection, table, answer.data, 4);
}

// Goes through a local float because the answer keeps the value as a double; on failure nothing is
// stored.
int ReadTableFloat(Connection& connection, uint16_t table, SpfAnswerRecord& answer)
{
    float value = 0;
    const int result = ReadTableBytes(connection, table, &value, sizeof(value));
    if (result == Ok)
        answer.Store(static_cast<double>(value));
    return result;
}

int ReadTableByte(Connection& connection, uint16_t table, SpfAnswerRecord& answer)
{
    uint8_t value = 0;
    const int result = ReadTableBytes(connection, table, &value, sizeof(value));
    if (result == Ok)
        answer.Store(static_cast<uint32_t>(value));
    return result;
}

int ReadIdentification(Connection& connection, SpfAnswerRecord& answer)
{
    return ReadTableBytes(connection, TableIdentification, answer.data, sizeof(SpfIdentificationBlock));
}

int ReadVersionBlock(Connection& connection, SpfAnswerRecord& answer)
{
    const int result = ReadTableBytes(connection, TableVersion, answer.data, sizeof(SpfVersionBlock));
    if (result == Ok)
        answer.variant = 1;
    return result;
}

int ReadBlock66(Connection& connection, SpfAnswerRecord& answer)
{
    return ReadTwoSizes(connection, 66, 16, 24, answer);
}

int ReadBlock85(Connection& connection, SpfAnswerRecord& answer)
{
    return ReadTwoSizes(connection, 85, 24, 28, answer);
}

int ReadBlock115(Connection& connection, SpfAnswerRecord& answer)
{
    return ReadTwoSizes(connection, 115, 12, 16, answer);
}

int ReadBlock84(Connection& connection, SpfAnswerRecord& answer)
{
    return ReadTableBytes(connection, 84, answer.data, 12);
}

int ReadBlock188(Connection& connection, SpfAnswerRecord& answer)
{
    return ReadTableBytes(connection, 188, answer.data, 4);
}

int ReadStatusBits(Connection& connection, bool newFirmware, SpfAnswerRecord& answer)
{
    if (newFirmware)
        return ReadTableBytes(connection, 187, answer.data, 4);
    // The older table has one byte a flag, and byte i becomes bit i if it is not 0: the bytes 1,
    // 0, 7, 0 give the word 5. The new table's four bytes are taken as they are.
    uint8_t bytes[4] = {};
    const int result = ReadTableBytes(connection, 114, bytes, sizeof(bytes));
    if (result != Ok)
        return result;
    uint32_t word = 0;
    for (unsigned i = 0; i < sizeof(bytes); ++i)
        word |= (bytes[i] != 0 ? 1u : 0u) << i;
    answer.Store(word);
    return Ok;
}

int ReadParameterDescriptor(Connection& connection, uint16_t number, SpfParameterRecord& record)
{
    // After a failure the record is all zero, which still counts as valid by its first word, so
    // callers must go by the result and not by IsValid.
    const int result = QueryRecord(connection, TableParameters, number, record);
    if (result != Ok)
        std::memset(&record, 0, sizeof(record));
    return result;
}

int ReadMmiRecord(Connection& connection, uint16_t number, SpfMmiDataRecord& record)
{
    const int result = QueryRecord(connection, TableMmi, number, record);
    if (result == Ok)
        return Ok;
    // A failed read leaves a record that IsValid rejects. The drive's "no record" is turned into
    // RecordNotHeld, the same result a number outside the range gets.
    MarkInvalid(record);
    return result == NoRecord ? RecordNotHeld : result;
}

// Checks the number before asking the drive and the number in the answer afterwards. It does not
// compare the two: the writing functions do that themselves before they change a record. On any
// failure the record is marked invalid, even when nothing was sent.
int ReadMmiRecordChecked(Connection& connection, uint16_t number, SpfMmiDataRecord& record)
{
    int result = CheckMmiNumber(number);
    if (result == Ok)
        result = ReadMmiRecord(connection, number, record);
    if (result == Ok && (!record.header.IsValid() || CheckMmiNumber(record.header.Number()) != Ok))
        result = RecordNotHeld;
    if (result != Ok)
        MarkInvalid(record);
    return result;
}

int ReadFloatRecord(Connection& connection, uint8_t number, SpfFloatRecord& record)
{
    SpfDataBuffer buffer;
    // The request is the single number byte; the answer arrives in the same buffer.
    buffer.data[0] = number;
    buffer.length = 1;
    int result = connection.QueryTable(116, buffer);
    if (result == Ok && HasExtendedBoardData(connection.GetBoardType()))
        result = buffer.CopyOut(&record, sizeof(record));
    else if (result == Ok)
    {
        // The short answer has 12 bytes before the values and nine floats, 48 bytes in all. The
        // three missing values become 0 and the customer flag 1, so callers get a complete record
        // from either board.
        result = buffer.CopyOut(&record, offsetof(SpfFloatRecord, operatingValues) + 9 * sizeof(float));
        std::fill(std::begin(record.operatingValues) + 9, std::end(record.operatingValues), 0.0f);
        record.visibleToCustomer = 1;
    }
    if (result != Ok)
        std::memset(&record, 0, sizeof(record));
    return result;
}

namespace
{
// A value the write changes that lies outside the limits (an address has none).
bool IsOutsideLimits(const SpfParameterRecord& record, const SpfParameterRecord& drive,
                     const SpfParameterRecord& limits)
{
    // The unit is taken from the drive's record, not from the caller's.
    if (TextFromDriveField(drive.header.unit, sizeof(drive.header.unit)) == "ipv4")
        return false;
    // Written as a negated range so that NaN counts as outside.
    const auto outside = [&limits](float value) { return !(value >= limits.limitLo && value <= limits.limitHi); };
    // Only a changed value is tested, so one that already lies outside the limits in the drive
    // does not block a change of the other.
    return (record.value != drive.value && outside(record.value)) ||
           (record.value2 != drive.value2 && outside(record.value2));
}
}

// Merges the caller's record into the drive's current one and sends it, followed by the access
// byte. `written` starts as the caller's record and becomes the merged one once the drive's has
// been read, so it is filled even when the result is an error; only Ok means that it was sent.
int WriteParameter(Connection& connection, const SpfParameterRecord& record, uint8_t accessByte, int mode,
                   SpfParameterRecord& written)
{
    written = record;
    if (connection.GetPort().IsSimulation())
        mode = WriteAsGiven;
    if (mode != WriteAsGiven)
    {
        SpfParameterRecord drive;
        const uint16_t number = record.header.Number();
        const int result = ReadParameterDescriptor(connection, number, drive);
        if (result != Ok)
            return result;
        // The answer must be for the number asked, otherwise another parameter's fields would be
        // merged and sent.
        if (drive.header.Number() != number)
            return RecordNumberDiffers;
        written = drive;
        written.value = record.value;
        written.value2 = record.value2;
        // When the write brings new limits, the values are tested against those. With drive limits
        // 0 to 50 and record limits 0 to 100, a new value of 80 passes here but gives
        // OutsideLimits in the other cases.
        const bool limitsWritten =
            mode == WriteWithAccess && IsParameterWithWritableTexts(ParameterIdFromIndex(number));
        if (IsOutsideLimits(record, drive, limitsWritten ? record : drive))
            return OutsideLimits;
        if (mode == WriteWithAccess)
        {
            // The two status bits stay the drive's, the read and write levels come from the
            // caller: drive 0x85 and record 0x1B give 0x80 | 0x1B = 0x9B.
            written.header.access = static_cast<uint8_t>((drive.header.access & 0xC0) | (record.header.access & 0x3F));
            if (IsParameterWithWritableTexts(ParameterIdFromIndex(number)))
            {
                std::memcpy(written.header.defName, record.header.defName, sizeof(record.header.defName));
                std::memcpy(written.header.usrName, record.header.usrName, sizeof(record.header.usrName));
                written.limitLo = record.limitLo;
                written.limitHi = record.limitHi;
            }
        }
    }
    return SendParameter(connection, written, accessByte);
}

// Outside simulation and the as-given mode, only the read level of the drive's record can be
// changed here; names, limits and values in the caller's record are ignored.
int WriteMmiRecord(Connection& connection, const SpfMmiDataRecord& record, int mode, SpfMmiDataRecord& written)
{
    written = record;
    if (mode != WriteAsGiven && !connection.GetPort().IsSimulation())
    {
        if (mode != WriteWithAccess)
            return ModeNotAllowed;
        SpfMmiDataRecord drive;
        const int result = ReadMmiRecordChecked(connection, record.header.Number(), drive);
        if (result != Ok)
            return result;
        if (drive.header.Number() != record.header.Number())
            return RecordNumberDiffers;
        written = drive;
        // Keeps the upper five bits of the drive's byte: drive 0x9B and record 0x05 give 0x98 |
        // 0x05 = 0x9D.
        written.header.access = static_cast<uint8_t>((drive.header.access & ~0x07) | (record.header.access & 0x07));
    }
    // Records sent as given have passed no check so far, so both tests are made here for either
    // path.
    if (!written.header.IsValid())
        return RecordNotHeld;
    const int checked = CheckMmiNumber(written.header.Number());
    if (checked != Ok)
        return checked;
    return SendBytes(connection, TableMmi, &written, sizeof(written), true);
}

// The drive takes a whole descriptor, so the current one is read and only defName replaced. Limits
// and values go back as they were read, which is why no limit check is needed.
int SetParameterName(Connection& connection, uint16_t number, const std::string& name,
                     SpfParameterRecord& written)
{
    if (name.size() > NameLength)
        return AnswerTooShort;
    const int result = ReadParameterDescriptor(connection, number, written);
    if (result != Ok)
        return result;
    if (written.header.Number() != number)
        return RecordNumberDiffers;
    CopyName(name, written.header.defName);
    return SendParameter(connection, written, ReadRecordAccess);
}

int SetMmiName(Connection& connection, uint16_t number, const std::string& name, SpfMmiDataRecord& written)
{
    if (name.size() > NameLength)
        return AnswerTooShort;
    const int result = ReadMmiRecordChecked(connection, number, written);
    if (result != Ok)
        return result;
    if (written.header.Number() != number)
        return RecordNumberDiffers;
    CopyName(name, written.header.defName);
    // This record gets the new name in both name fields; for the others usrName goes back as it
    // was read.
    if (number == MmiNameRecord)
        CopyName(name, written.header.usrName);
    return SendBytes(connection, TableMmi, &written, sizeof(written), true);
}

int AcknowledgeErrors(Connection& connection)
{
    const uint8_t request = 1;
    return SendBytes(connection, 133, &request, 1, false);
}

int DeleteErrorHistory(Connection& connection)
{
    const uint8_t request = 1;
    return SendBytes(connection, 196, &request, 1, false);
}

int StartSelfCommissioning(Connection& connection)
{
    const uint8_t request = 0xAA;
    return SendBytes(connection, 121, &request, 1, true);
}

int SendSetpoint(Connection& connection, float value)
{
    return SendBytes(connection, 108, &value, sizeof(value), false);
}

// On sends the code plus 1118, so code 2 gives 1120; off sends 0 whatever the code is. The value
// travels as four bytes.
int SendRemoteOnOff(Connection& connection, uint8_t code, bool on)
{
    const uint32_t value = on ? code + 1118u : 0u;
    return SendBytes(connection, 186, &value, sizeof(value), false);
}

// Three writes in a fixed order, the mask last: if the values or the settings fail, the mask is
// not sent. Only the mask uses the checked write.
int WriteIoStimulation(Connection& connection, const IoStimulationValues& values,
                       const IoStimulationSettings& settings, IoStimulationMask mask)
{
    int result = SendBytes(connection, 154, values.data(), values.size(), false);
    if (result == Ok)
        result = SendBytes(connection, 155, settings.data(), settings.size(), false);
    if (result == Ok)
        result = SendBytes(connection, 153, &mask, sizeof(mask), true);
    return result;
}
}
