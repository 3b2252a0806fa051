// A first-family drive as the emulator plays it, read from a readable data file
// (movrix.drive beside this source shows and explains the format). Everything
// is kept as the bytes the drive answers.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

using DriveRecord = std::array<uint8_t, 60>;
using DriveErrorRecord = std::array<uint8_t, 64>;
using DriveBytes = std::vector<uint8_t>;

struct DriveDescription
{
    // Table 2: hardware, software and boot versions, serial number, board type.
    std::array<uint8_t, 32> identification{};
    // Table 89: the firmware version word first.
    std::array<uint8_t, 40> versionBlock{};
    // Table 179.
    uint8_t feature = 0;
    // The word that Login must bring.
    std::string login;
    std::string stationName;
    // The 64 values of the error-history page; value N + 1 counts error N.
    std::array<uint16_t, 64> errorCounts{};
    // Descriptors of table 9 and MMI records of table 90 by number. With a
    // last parameter number, every number up to it has a descriptor: those
    // the file does not list are reserved, visible at the service level only.
    std::map<uint16_t, DriveRecord> parameters;
    std::map<uint16_t, DriveRecord> mmi;
    // The float records of table 116: the error history, 0-19, kept until it is deleted.
    std::map<uint8_t, DriveErrorRecord> errors;
    // Fixed answers of further tables, and of the actual values that the
    // motor model does not make (the motor's values come from the model).
    std::map<uint16_t, DriveBytes> tables;
    std::map<uint16_t, DriveBytes> actualValues;
    // The lookup table in the drive's memory: the header (four 32-bit numbers
    // and a name of 16 bytes) and 14 rows of 8 float points, in memory order.
    std::array<uint8_t, 32> lutHeader{};
    std::array<uint8_t, 448> lutPoints{};
    // The motor values that the drive's self-commissioning identifies: the
    // parameter's number and the value its data set 1 then holds.
    std::map<uint16_t, float> identified;

    uint8_t BoardType() const { return identification[28]; }
    // The 13 characters of the serial number (table 2, offsets 11 and 16);
    // false when the text has another length.
    bool SetSerialNumber(const std::string& serial);
};

// Reads the data file; on failure the error names the file, the line and the fault.
bool LoadDriveDescription(const std::string& path, DriveDescription& drive, std::string& error);
