/*
 * Turns a sectioned text file into the byte images of a drive's records, tables and
 * identification. The loader strips comments, remembers the current section and hands each
 * remaining line to ParseLine, which picks the function that checks the fields and packs them at
 * fixed offsets. A fault anywhere below is thrown as a LineError, and the loader turns it into a
 * message with path and line number. The order of sections matters in one place: an identified
 * value needs its parameter listed before it. Checks across sections and the filling of unused
 * parameter numbers wait until the last line is read.
 */
#include "drivedescription.h"

#include "movrix/movrixmotormodel.h"
#include "platform/spfframe.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace
{
// These lengths fix the record layout: the name at 4, the user name at 4 + 16 = 20, the unit at
// 36, and the numeric values from 36 + 8 = 44.
const size_t NameLength = 16;
const size_t UnitLength = 8;
const unsigned ErrorRecordCount = 20;
// Both levels of a reserved parameter: the service level.
const uint8_t ReservedLevels = 7 | 7 << 3;

// The carriage return is among the blanks so that files with CRLF line ends read the same. Text of
// blanks alone gives an empty string.
std::string Trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::vector<std::string> SplitFields(const std::string& line, char separator)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    std::string field;
    while (std::getline(in, field, separator))
        fields.push_back(Trim(field));
    // getline yields nothing after a closing separator, so that last empty field is added here:
    // "a;b;" has three fields. AddParameter relies on it for an empty value 2 at the end of a
    // line.
    if (!line.empty() && line.back() == separator)
        fields.push_back(std::string());
    return fields;
}

// Thrown with the text of a fault in one line; caught by the loader, which adds the place.
struct LineError
{
    std::string text;
};

// Being noreturn, it lets the parsers end a branch with Fail without a dummy return value.
[[noreturn]] void Fail(const std::string& text)
{
    throw LineError{text};
}

// The limit max is itself allowed. Without the 0x prefix the base is 10, so "010" is ten and not
// octal.
uint32_t ParseUnsigned(const std::string& text, uint32_t max, const char* what)
{
    errno = 0;
    char* end = nullptr;
    const bool hex = text.compare(0, 2, "0x") == 0 || text.compare(0, 2, "0X") == 0;
    const unsigned long long value = std::strtoull(text.c_str(), &end, hex ? 16 : 10);
    // strtoull accepts "-1" and wraps it to a huge value, hence the test of the sign. The end
    // pointer catches trailing text such as "12x", and errno a number too large even for 64 bits.
    if (text.empty() || text[0] == '-' || *end != '\0' || errno != 0 || value > max)
        Fail(std::string(what) + " \"" + text + "\" is not a number from 0 to " + std::to_string(max));
    return static_cast<uint32_t>(value);
}

float ParseFloat(const std::string& text, const char* what)
{
    errno = 0;
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // strtof also reads "nan" and "inf"; isfinite keeps them out of the records.
    if (text.empty() || *end != '\0' || errno != 0 || !std::isfinite(value))
        Fail(std::string(what) + " \"" + text + "\" is not a number");
    return value;
}

// "192.168.0.10" as the 32-bit address, highest byte first.
uint32_t ParseIpAddress(const std::string& text, const char* what)
{
    const std::vector<std::string> parts = SplitFields(text, '.');
    if (parts.size() != 4)
        Fail(std::string(what) + " \"" + text + "\" is not an IPv4 address");
    uint32_t address = 0;
    for (const std::string& part : parts)
        address = address << 8 | ParseUnsigned(part, 255, what);
    return address;
}

// Holds two decimal digits, so the value must not exceed 99, which the callers ensure: 92 becomes
// 0x92.
uint8_t Bcd(unsigned value)
{
    return static_cast<uint8_t>(value / 10 << 4 | value % 10);
}

// "3.92" as the BCD bytes {major, minor}, or "0x0392" as they stand.
std::array<uint8_t, 2> ParseVersion(const std::string& text, const char* what)
{
    if (text.compare(0, 2, "0x") == 0)
    {
        const uint32_t word = ParseUnsigned(text, 0xFFFF, what);
        return {static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word)};
    }
    const std::vector<std::string> parts = SplitFields(text, '.');
    // The minor part needs both digits because "3.9" could mean 3.09 or 3.90. "3.92" gives {0x03,
    // 0x92}, the same as "0x0392".
    if (parts.size() != 2 || parts[1].size() != 2)
        Fail(std::string(what) + " \"" + text + "\" is not a version \"major.minor\" with a two-digit minor");
    return {Bcd(ParseUnsigned(parts[0], 99, what)), Bcd(ParseUnsigned(parts[1], 99, what))};
}

void PutFloat(uint8_t* at, float value)
{
    std::memcpy(at, &value, sizeof(value));
}

// Writes the lowest byte first whatever the host's byte order: 0x01020304 is stored as 04 03 02
// 01.
void PutUInt32(uint8_t* at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<uint8_t>(value >> (8 * i));
}

// Writes no terminator and no padding. A shorter text ends in the zeros of the freshly cleared
// record, and one of full length fills its field to the last byte.
void PutText(uint8_t* at, const std::string& text, size_t length, const char* what)
{
    if (text.size() > length)
        Fail(std::string(what) + " \"" + text + "\" is longer than " + std::to_string(length) + " characters");
    std::memcpy(at, text.data(), text.size());
}

// The fields that parameter descriptors and MMI records share: number, group,
// group index, ucsel, read level, write level, name, user name, unit.
uint16_t PutRecordHead(DriveRecord& record, const std::vector<std::string>& fields)
{
    // The limits keep each part within its bits: the number in bits 0-9, the group in 10-14, ucsel
    // in 15. Number 5, group 2 and ucsel 1 make 0x8805, stored as 05 88. The fields are indexed
    // unchecked here, so callers run RequireFields first.
    const uint32_t number = ParseUnsigned(fields[0], 1023, "number");
    const uint32_t word = number | ParseUnsigned(fields[1], 31, "group") << 10 | ParseUnsigned(fields[3], 1, "ucsel") << 15;
    record[0] = static_cast<uint8_t>(word);
    record[1] = static_cast<uint8_t>(word >> 8);
    // The read level takes bits 0-2 and the write level bits 3-5: read 3 and write 5 give 3 + 40 =
    // 43.
    record[2] = static_cast<uint8_t>(ParseUnsigned(fields[4], 7, "read level") | ParseUnsigned(fields[5], 7, "write level") << 3);
    record[3] = static_cast<uint8_t>(ParseUnsigned(fields[2], 255, "group index"));
    PutText(&record[4], fields[6], NameLength, "name");
    PutText(&record[20], fields[7], NameLength, "user name");
    PutText(&record[36], fields[8], UnitLength, "unit");
    return static_cast<uint16_t>(number);
}

void RequireFields(const std::vector<std::string>& fields, size_t count)
{
    if (fields.size() != count)
        Fail("expected " + std::to_string(count) + " fields separated by \";\", found " + std::to_string(fields.size()));
}

void AddParameter(DriveDescription& drive, const std::vector<std::string>& fields)
{
    RequireFields(fields, 13);
    DriveRecord record{};
    const uint16_t number = PutRecordHead(record, fields);
    // An empty value 2 repeats the value. In the file the value comes first, but in the record
    // value 2 lies at 52 and the value at 56.
    const std::string& value2 = fields[12].empty() ? fields[11] : fields[12];
    if (fields[8] == "ipv4")
    {
        // An address travels as its 32 bits in place of the float.
        PutFloat(&record[44], 0.0f);
        // The min and max fields of an address line are not read; the range is fixed to that of 32
        // bits. As a float the upper limit rounds to 4294967296.
        PutFloat(&record[48], 4294967295.0f);
        PutUInt32(&record[52], ParseIpAddress(value2, "value 2"));
        PutUInt32(&record[56], ParseIpAddress(fields[11], "value"));
    }
    else
    {
        PutFloat(&record[44], ParseFloat(fields[9], "min"));
        PutFloat(&record[48], ParseFloat(fields[10], "max"));
        PutFloat(&record[52], ParseFloat(value2, "value 2"));
        PutFloat(&record[56], ParseFloat(fields[11], "value"));
    }
    // emplace leaves an existing entry alone and reports it, so a repeated number is an error
    // instead of a silent replacement.
    if (!drive.parameters.emplace(number, record).second)
        Fail("parameter " + std::to_string(number) + " appears twice");
}

void AddMmiRecord(DriveDescription& drive, const std::vector<std::string>& fields)
{
    RequireFields(fields, 13);
    DriveRecord record{};
    const uint16_t number = PutRecordHead(record, fields);
    // Unlike a parameter's, these four values are raw 32-bit words, stored from 44 on in the order
    // of the file.
    const char* const names[] = {"min", "max", "default", "value"};
    for (int i = 0; i < 4; ++i)
        PutUInt32(&record[44 + 4 * i], ParseUnsigned(fields[9 + i], 0xFFFFFFFF, names[i]));
    if (!drive.mmi.emplace(number, record).second)
        Fail("MMI record " + std::to_string(number) + " appears twice");
}

void AddErrorRecord(DriveDescription& drive, const std::vector<std::string>& fields)
{
    RequireFields(fields, 17);
    // The number is the map key only and is not stored in the record. Three words fill bytes 0-11,
    // twelve floats 12-59 and the visible word 60-63, so the 17 fields make 64 bytes with the
    // number left out.
    const uint32_t number = ParseUnsigned(fields[0], ErrorRecordCount - 1, "number");
    DriveErrorRecord record{};
    PutUInt32(&record[0], ParseUnsigned(fields[1], 0xFFFFFFFF, "error"));
    PutUInt32(&record[4], ParseUnsigned(fields[2], 0xFFFFFFFF, "time"));
    PutUInt32(&record[8], ParseUnsigned(fields[3], 0xFFFFFFFF, "active"));
    for (int i = 0; i < 12; ++i)
        PutFloat(&record[12 + 4 * i], ParseFloat(fields[4 + i], "operating value"));
    PutUInt32(&record[60], ParseUnsigned(fields[16], 0xFFFFFFFF, "visible"));
    if (!drive.errors.emplace(static_cast<uint8_t>(number), record).second)
        Fail("error record " + std::to_string(number) + " appears twice");
}

// "table; u32 3; f32 42.5; ..." as the table's answer bytes.
void AddTable(std::map<uint16_t, DriveBytes>& tables, const std::vector<std::string>& fields)
{
    // Serves both [tables] and [actual], each with its own map. The duplicate test at the end
    // therefore sees one section only; the loader compares the two.
    if (fields.size() < 2)
        Fail("expected a table number and its values");
    const uint16_t table = static_cast<uint16_t>(ParseUnsigned(fields[0], 0xFFFF, "table"));
    // Tables with another source are refused, so that a line in the file cannot compete with the
    // value made there.
    if (table == 2 || table == 89 || table == 179)
        Fail("table " + std::to_string(table) + " comes from the keys of [drive]");
    if (MovrixMotorModel::MakesTable(table))
        Fail("table " + std::to_string(table) + " comes from the motor model");
    DriveBytes bytes;
    for (size_t i = 1; i < fields.size(); ++i)
    {
        // Splits "f32 42.5" at its first blank. Without a blank the type is the whole field and
        // the value is empty, which the number parsers refuse.
        const size_t blank = fields[i].find(' ');
        const std::string type = fields[i].substr(0, blank);
        const std::string value = blank == std::string::npos ? std::string() : Trim(fields[i].substr(blank));
        if (type == "u8")
            bytes.push_back(static_cast<uint8_t>(ParseUnsigned(value, 0xFF, "u8")));
        else if (type == "u16")
            kqp::AppendUInt16(bytes, static_cast<uint16_t>(ParseUnsigned(value, 0xFFFF, "u16")));
        else if (type == "u32")
            kqp::AppendUInt32(bytes, ParseUnsigned(value, 0xFFFFFFFF, "u32"));
        else if (type == "f32")
        {
            // The float's bits go through the same append as a u32, so both types share one byte
            // order; 42.5 travels as the word 0x422A0000.
            const float number = ParseFloat(value, "f32");
            uint32_t word;
            std::memcpy(&word, &number, sizeof(word));
            kqp::AppendUInt32(bytes, word);
        }
        else
            Fail("\"" + fields[i] + "\" is no value of the form \"u8|u16|u32|f32 number\"");
    }
    // Exactly 250 bytes still pass: 62 values of 4 bytes make 248, and a 63rd is too many.
    if (bytes.size() > 250)
        Fail("table " + std::to_string(table) + " holds more than 250 bytes");
    if (!tables.emplace(table, bytes).second)
        Fail("table " + std::to_string(table) + " appears twice");
}

// A descriptor for a number the drive does not use: named, but at the service level only.
DriveRecord ReservedParameter(uint16_t number)
{
    // Values, limits, unit and user name stay zero. The number is at most 1023, so the group and
    // ucsel bits above it are zero as well.
    DriveRecord record{};
    record[0] = static_cast<uint8_t>(number);
    record[1] = static_cast<uint8_t>(number >> 8);
    record[2] = ReservedLevels;
    record[3] = static_cast<uint8_t>(number);
    const char name[] = "Reserved";
    std::memcpy(&record[4], name, sizeof(name) - 1);
    return record;
}

// A key given twice takes its last value, unlike the numbered records, where a repeat is an error.
// last_parameter goes to the loader's variable instead of the description, as it is needed only
// after the last line.
void SetDriveKey(DriveDescription& drive, const std::string& key, const std::string& value, int& lastParameter)
{
    auto version = [&](size_t offset, uint8_t* bytes) {
        const std::array<uint8_t, 2> pair = ParseVersion(value, key.c_str());
        bytes[offset] = pair[0];
        bytes[offset + 1] = pair[1];
    };
    // "3.92" is stored as 92 03, which reads back as the word 0x0392; the identification takes the
    // major byte first.
    auto versionWord = [&](size_t offset) {
        // Little-endian words: the minor part first.
        const std::array<uint8_t, 2> pair = ParseVersion(value, key.c_str());
        drive.versionBlock[offset] = pair[1];
        drive.versionBlock[offset + 1] = pair[0];
    };
    uint8_t* id = drive.identification.data();
    if (key == "firmware")
        versionWord(0);
    else if (key == "firmware_b")
        versionWord(24);
    else if (key == "firmware_c")
        versionWord(8);
    else if (key == "hardware")
        version(0, id);
    else if (key == "software")
        version(2, id);
    else if (key == "bootloader")
        version(4, id);
    else if (key == "os")
        version(7, id);
    else if (key == "os_revision")
        id[6] = Bcd(ParseUnsigned(value, 99, "os_revision"));
    else if (key == "serial")
    {
        if (!drive.SetSerialNumber(value))
            Fail("serial \"" + value + "\" is not 13 characters long");
    }
    else if (key == "board")
        id[28] = static_cast<uint8_t>(ParseUnsigned(value, 255, "board"));
    else if (key == "production")
    {
        // Four decimal digits are packed in two BCD bytes: 2315 becomes 0x23 0x15.
        const uint32_t number = ParseUnsigned(value, 9999, "production");
        id[29] = Bcd(number / 100);
        id[30] = Bcd(number % 100);
    }
    else if (key == "variant")
        id[31] = Bcd(ParseUnsigned(value, 99, "variant"));
    else if (key == "feature")
        drive.feature = static_cast<uint8_t>(ParseUnsigned(value, 255, "feature"));
    else if (key == "login")
        drive.login = value;
    else if (key == "last_parameter")
        lastParameter = static_cast<int>(ParseUnsigned(value, 1023, "last_parameter"));
    else if (key == "station_name")
        drive.stationName = value;
    else if (key == "error_counts")
    {
        const std::vector<std::string> counts = SplitFields(value, ',');
        // Counts go by position, and a shorter list leaves the remaining entries as they were.
        if (counts.size() > drive.errorCounts.size())
            Fail("more than 64 error counts");
        for (size_t i = 0; i < counts.size(); ++i)
            drive.errorCounts[i] = static_cast<uint16_t>(ParseUnsigned(counts[i], 0xFFFF, "error count"));
    }
    else
        Fail("unknown key \"" + key + "\"");
}

// "header; N1; N2; N3; N4; NAME" or "ROW; P1; ...; P8" of the lookup table.
void AddLookupTableLine(DriveDescription& drive, const std::vector<std::string>& fields)
{
    if (!fields.empty() && fields[0] == "header")
    {
        if (fields.size() != 6)
            Fail("a lookup-table header needs four numbers and a name");
        // The four numbers fill bytes 0-15, and the name follows at 16.
        for (size_t i = 0; i < 4; ++i)
            PutUInt32(&drive.lutHeader[4 * i], ParseUnsigned(fields[1 + i], 0xFFFFFFFF, "header value"));
        if (fields[5].size() > 16)
            Fail("a lookup-table name has at most 16 characters");
        std::memcpy(&drive.lutHeader[16], fields[5].data(), fields[5].size());
        return;
    }
    if (fields.size() != 9)
        Fail("a lookup-table row needs its number and 8 points");
    // Rows run from 0 to 13 with 8 floats each. Point i of row r lies at 4 * (8r + i), so the last
    // one, row 13 point 7, starts at byte 444.
    const uint32_t row = ParseUnsigned(fields[0], 13, "row");
    for (size_t i = 0; i < 8; ++i)
        PutFloat(&drive.lutPoints[4 * (8 * row + i)], ParseFloat(fields[1 + i], "point"));
}

// "NUMBER; VALUE" of a parameter that the self-commissioning sets.
void AddIdentifiedValue(DriveDescription& drive, const std::vector<std::string>& fields)
{
    if (fields.size() != 2)
        Fail("an identified value needs a parameter number and a value");
    const uint16_t number = static_cast<uint16_t>(ParseUnsigned(fields[0], 1023, "parameter number"));
    // Only parameters read so far count, so [identified] must follow [parameters]. Reserved
    // numbers do not qualify, because the loader adds them after the last line.
    if (drive.parameters.count(number) == 0)
        Fail("an identified value of parameter " + fields[0] + ", which [parameters] does not list");
    drive.identified[number] = ParseFloat(fields[1], "identified value");
}

void ParseLine(DriveDescription& drive, const std::string& section, const std::string& line, int& lastParameter)
{
    if (section == "drive")
    {
        // Splits at the first equals sign, so a value may contain more of them.
        const size_t equals = line.find('=');
        if (equals == std::string::npos)
            Fail("expected \"key = value\"");
        SetDriveKey(drive, Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)), lastParameter);
        return;
    }
    // A line ahead of the first header has an empty section name and ends in the last branch. A
    // misspelled header is likewise noticed only at the first line below it.
    const std::vector<std::string> fields = SplitFields(line, ';');
    if (section == "parameters")
        AddParameter(drive, fields);
    else if (section == "mmi")
        AddMmiRecord(drive, fields);
    else if (section == "errors")
        AddErrorRecord(drive, fields);
    else if (section == "tables")
        AddTable(drive.tables, fields);
    else if (section == "actual")
        AddTable(drive.actualValues, fields);
    else if (section == "lut")
        AddLookupTableLine(drive, fields);
    else if (section == "identified")
        AddIdentifiedValue(drive, fields);
    else
        Fail("a line outside the sections [drive], [parameters], [mmi], [errors], [tables], [actual], [lut] and "
             "[identified]");
}
}

// The 13 characters fill bytes 11-23 of the identification without a gap. Any other length returns
// false and changes nothing.
bool DriveDescription::SetSerialNumber(const std::string& serial)
{
    if (serial.size() != 13)
        return false;
    std::memcpy(&identification[11], serial.data(), 5);
    std::memcpy(&identification[16], serial.data() + 5, 8);
    return true;
}

bool LoadDriveDescription(const std::string& path, DriveDescription& drive, std::string& error)
{
    std::ifstream in(path);
    if (!in)
    {
        error = path + ": cannot be read";
        return false;
    }
    // Starts from an empty description, so nothing of an earlier load remains. A fault further on
    // returns false with the lines read until then still in it.
    drive = DriveDescription();
    // With -1 the filling loop at the end does not run when the file sets no last_parameter.
    int lastParameter = -1;
    std::string section;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
    {
        // Everything from the first # is dropped, so no name or value can contain one. Without a #
        // find returns npos and the whole line stays.
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty())
            continue;
        try
        {
            if (line.front() == '[' && line.back() == ']')
                section = Trim(line.substr(1, line.size() - 2));
            else
                ParseLine(drive, section, line, lastParameter);
        }
        catch (const LineError& fault)
        {
            error = path + ":" + std::to_string(number) + ": " + fault.text;
            return false;
        }
    }
    // Checked after the last line because the two sections may come in either order.
    for (const auto& table : drive.tables)
    {
        if (drive.actualValues.count(table.first))
        {
            error = path + ": table " + std::to_string(table.first) + " is both in [tables] and in [actual]";
            return false;
        }
    }
    if (drive.login.empty())
    {
        error = path + ": the [drive] section names no login word (\"login = ...\")";
        return false;
    }
    // emplace keeps the parameters the file lists and fills the gaps only: with 0 and 2 listed and
    // last_parameter 5, the numbers 1, 3, 4 and 5 become reserved. Listed numbers above the last
    // one stay too.
    for (int number = 0; number <= lastParameter; ++number)
        drive.parameters.emplace(number, ReservedParameter(static_cast<uint16_t>(number)));
    return true;
}
