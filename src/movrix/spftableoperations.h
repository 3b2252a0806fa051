// The table exchanges of the first family's drive: each read or write of a
// value is one or a few exchanges on the link. Reads of blocks deliver their
// answer into the data of an answer record (and, for answers of two sizes, the
// variant 1 short, 2 full); records come as the drive's record types. Every
// operation gives 0, the link's code, or a program code (SPF::ErrorCode).
#pragma once
#include "movrix/spfrecords.h"

#include <cstddef>
#include <cstdint>
#include <string>

struct SpfAnswerRecord;

namespace SPF
{
class Connection;

// The drive's tables that the link itself reads.
enum Table : uint16_t
{
    TableCommand = 3,
    TableIdentification = 2,
    TableParameters = 9,
    TableVersion = 89,
    TableMmi = 90,
    TableFeature = 179,
    TableAvailability1 = 199,
    TableAvailability2 = 200,
};

// Reads the table and copies exactly n bytes of the answer; 4200 when it is shorter.
int ReadTableBytes(Connection& connection, uint16_t table, void* out, size_t n);

// Single values: the 32-bit word, the float (stored as a double), the byte
// (stored as a 32-bit integer) at the start of the data.
int ReadTable4Bytes(Connection& connection, uint16_t table, SpfAnswerRecord& answer);
int ReadTableFloat(Connection& connection, uint16_t table, SpfAnswerRecord& answer);
int ReadTableByte(Connection& connection, uint16_t table, SpfAnswerRecord& answer);
// The identification (table 2, 32 bytes) and version (table 89, 40 bytes, variant 1) blocks.
int ReadIdentification(Connection& connection, SpfAnswerRecord& answer);
int ReadVersionBlock(Connection& connection, SpfAnswerRecord& answer);
// Blocks of two sizes: 16 or 24 bytes (table 66), 24 or 28 (table 85), 12 or
// 16 (table 115); the missing tail of a short answer is zero.
int ReadBlock66(Connection& connection, SpfAnswerRecord& answer);
int ReadBlock85(Connection& connection, SpfAnswerRecord& answer);
int ReadBlock115(Connection& connection, SpfAnswerRecord& answer);
// Table 84 (12 bytes) and table 188 (4 bytes).
int ReadBlock84(Connection& connection, SpfAnswerRecord& answer);
int ReadBlock188(Connection& connection, SpfAnswerRecord& answer);
// The status word: table 187 as it is when newFirmware (newer than 3.69), else
// a word of table 114's first four bytes, bit i set when byte i is not 0.
int ReadStatusBits(Connection& connection, bool newFirmware, SpfAnswerRecord& answer);

// A parameter descriptor (table 9); the record is zero after a failure.
int ReadParameterDescriptor(Connection& connection, uint16_t number, SpfParameterRecord& record);
// An MMI record (table 90); after a failure the record is marked invalid, and
// the drive's "no record" becomes 4203.
int ReadMmiRecord(Connection& connection, uint16_t number, SpfMmiDataRecord& record);
// The same for the numbers a user may read: 31 and 32 give 4204 and numbers
// from 1024 on 4203 without an exchange, and the drive's record must be valid
// and pass the same test (else 4203).
int ReadMmiRecordChecked(Connection& connection, uint16_t number, SpfMmiDataRecord& record);
// A current error (table 116); the record is zero after a failure. Boards
// other than QS and QST answer without the last four words: the three values
// read 0.0 and the customer flag 1.
int ReadFloatRecord(Connection& connection, uint8_t number, SpfFloatRecord& record);

// Writes a parameter (table 9: the record and the access byte). Mode 2 writes
// the record as given (always so on a simulator port); any other mode writes
// the drive's descriptor with the given values, mode 1 also with the given
// access levels and, for parameters with writable texts, names and limits.
// written receives the record as sent.
int WriteParameter(Connection& connection, const SpfParameterRecord& record, uint8_t accessByte, int mode,
                   SpfParameterRecord& written);
// Writes an MMI record (table 90). Mode 2 (and a simulator port) writes the
// record as given; mode 1 the drive's record with the given read access level;
// other modes give 49 without an exchange.
int WriteMmiRecord(Connection& connection, const SpfMmiDataRecord& record, int mode, SpfMmiDataRecord& written);
// Writes the drive's name of a parameter or MMI entry (at most 16 characters,
// else 4200) into the drive's record; MMI number 35 takes it as both names.
int SetParameterName(Connection& connection, uint16_t number, const std::string& name,
                     SpfParameterRecord& written);
int SetMmiName(Connection& connection, uint16_t number, const std::string& name, SpfMmiDataRecord& written);

int AcknowledgeErrors(Connection& connection);
int DeleteErrorHistory(Connection& connection);
int StartSelfCommissioning(Connection& connection);
int SendSetpoint(Connection& connection, float value);
// On sends code + 1118, off sends 0.
int SendRemoteOnOff(Connection& connection, uint8_t code, bool on);
// Tables 154, 155 and 153 in this order; the first failure ends the sequence.
int WriteIoStimulation(Connection& connection, const IoStimulationValues& values,
                       const IoStimulationSettings& settings, IoStimulationMask mask);
}
