/*
 * Reads and writes the lookup table, error history and station name at fixed memory addresses of
 * the drive. Each transfer goes through an SpfDataBuffer whose length byte is set before the call,
 * and the first failing transfer ends an operation with its code. The station name is the involved
 * part: a directory of lengths and checksums describes up to four labels, and a separate single
 * block or the default name steps in when the directory does not give a usable one. Multi-part
 * writes send the describing data, header or directory, last.
 */
#include "movrix/spfpageoperations.h"

#include "movrix/spfanswerrecord.h"
#include "movrix/spfconnection.h"
#include "platform/crc16.h"

#include <algorithm>
#include <cstring>

namespace SPF
{
namespace
{
const uint8_t ReadPageType = 1;
const uint8_t WritePageType = 0;
// The station name is read and written as page type 0.
const uint8_t NamePageType = 0;

const uint32_t LutHeaderAddress = 0x100FEE0;
const uint32_t LutPointsAddress = 0x100FBC0;
const size_t LutBlockSize = 32;
const size_t LutWriteSize = 64;
const uint32_t ErrorHistoryAddress = 0x1007300;
const size_t ErrorHistoryPageSize = 64;
const size_t ErrorCounterCount = 64;

// The places adjoin without gaps: 0x1007C00 + 63 = 0x1007C3F. A label longer than its maximum
// would run into the next one.
struct NameLabel
{
    uint32_t address;
    size_t maxLength;
};
const NameLabel NameLabels[] = {{0x1007C00, 63}, {0x1007C3F, 55}, {0x1007C76, 56}, {0x1007CAE, 63}};
const size_t LabelCount = sizeof(NameLabels) / sizeof(NameLabels[0]);
const uint32_t DirectoryAddress = 0x1007CF0;
// Four bytes a label: the length word, then the checksum word.
const size_t DirectorySize = 4 * LabelCount;
const uint32_t SingleBlockAddress = 0x1007D20;
const size_t SingleBlockSize = 32;
// The block has 2 checksum bytes and 1 length byte before the name, which leaves 32 - 3 = 29.
const uint8_t MaxSingleBlockName = 29;
const uint16_t AbsentLabel = 0xFFFF;
const size_t StationNameSize = 256;

// The length byte is set to the size wanted before the read; CopyOut then refuses an answer whose
// length byte is below n.
int ReadPageBytes(Connection& connection, uint8_t type, uint32_t address, void* out, size_t n)
{
    SpfDataBuffer buffer;
    buffer.length = static_cast<uint8_t>(n);
    const int result = connection.ReadPage(type, address, buffer);
    return result != Ok ? result : buffer.CopyOut(out, n);
}

// CopyIn refuses n above 250 before n is narrowed to the length byte, so no cut-off length can be
// sent.
int WritePageBytes(Connection& connection, uint8_t type, uint32_t address, const void* bytes, size_t n)
{
    SpfDataBuffer buffer;
    const int copied = buffer.CopyIn(bytes, n);
    if (copied != Ok)
        return copied;
    buffer.length = static_cast<uint8_t>(n);
    return connection.WritePage(type, address, buffer);
}

uint16_t WordAt(const uint8_t* bytes, size_t offset)
{
    return static_cast<uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

void PutWord(uint8_t* bytes, size_t offset, uint16_t value)
{
    bytes[offset] = static_cast<uint8_t>(value);
    bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

enum class NameSource
{
    Labels,
    SingleBlock,
    DefaultName
};

// Joins the labels of the directory into name, or tells where the name must
// come from instead. A label longer than its place cannot be the drive's own.
int ReadLabels(Connection& connection, const uint8_t* directory, std::string& name, NameSource& source)
{
    // Up to firmware 3.87 the checksum word is not compared with the label; only the value 0xFFFF
    // in it has a meaning.
    const bool checked = connection.GetFirmwareVersion() > Version387;
    source = NameSource::Labels;
    for (size_t i = 0; i < LabelCount; ++i)
    {
        const uint16_t lengthWord = WordAt(directory, 4 * i);
        const uint16_t checksum = WordAt(directory, 4 * i + 2);
        // The first label decides whether the directory is used at all. An absent one has the
        // length 0xFFFF, which is above 63, and so also leads to the single block.
        if (i == 0 && lengthWord > NameLabels[0].maxLength)
        {
            source = NameSource::SingleBlock;
            return Ok;
        }
        // Reached only for the second to fourth label: an absent one ends the name with what has
        // been joined so far.
        if (lengthWord == AbsentLabel)
            return Ok;
        const size_t length = lengthWord & 0xFF;
        // A directory of zeros passes here four times and gives an empty name, not the default
        // name.
        if (length == 0)
            continue;
        if (length > NameLabels[i].maxLength)
        {
            source = NameSource::SingleBlock;
            return Ok;
        }
        // Room for the longest label of 63 bytes; the length check above must stay before the
        // read.
        char label[64];
        const int result = ReadPageBytes(connection, NamePageType, NameLabels[i].address, label, length);
        if (result != Ok)
            return result;
        if (checked ? kqp::Crc16Arc(label, length) != checksum : checksum == AbsentLabel)
        {
            // A label that fails drops the whole name. Labels already joined may still be in name,
            // so the caller must replace it for these sources.
            source = checked ? NameSource::SingleBlock : NameSource::DefaultName;
            return Ok;
        }
        if (i > 0)
            name += '.';
        name.append(label, length);
    }
    return Ok;
}

// The single-block name, trusted only from firmware newer than 3.89.
int ReadSingleBlock(Connection& connection, std::string& name)
{
    uint8_t block[SingleBlockSize];
    const int result = ReadPageBytes(connection, NamePageType, SingleBlockAddress, block, sizeof(block));
    if (result != Ok)
        return result;
    const uint8_t length = block[2];
    // The checksum covers the 30 bytes from the length byte to the end of the block, unused bytes
    // included. A block that fails the test is no error: the default name is given with Ok.
    const bool valid = connection.GetFirmwareVersion() > Version389 && length >= 1 &&
                       length <= MaxSingleBlockName && kqp::Crc16Arc(block + 2, sizeof(block) - 2) == WordAt(block, 0);
    if (valid)
        name.assign(reinterpret_cast<const char*>(block + 3), length);
    else
        name = DefaultStationName;
    return Ok;
}
}

const char DefaultStationName[] = "vorska-movrix";

int ReadLutHeader(Connection& connection, SpfAnswerRecord& answer)
{
    return ReadPageBytes(connection, ReadPageType, LutHeaderAddress, answer.data, sizeof(LutHeader));
}

int ReadLutBlock(Connection& connection, uint16_t number, SpfAnswerRecord& answer)
{
    // Point 25 lies in block 2, at 0x100FBC0 + 64 = 0x100FC00. The number is not checked here; the
    // 14 blocks cover 0 to 139.
    const uint32_t address = LutPointsAddress + static_cast<uint32_t>(LutBlockSize * (number / 10));
    return ReadPageBytes(connection, ReadPageType, address, answer.data, LutBlockSize);
}

int WriteLut(Connection& connection, const LutPoints& points, const LutHeader& header, uint32_t& pagesWritten)
{
    pagesWritten = 0;
    uint32_t address = LutPointsAddress;
    // 448 / 64 gives seven passes. With the header, pagesWritten reaches 8 only when everything
    // was stored; after a failure it tells how many writes the drive has already taken.
    for (size_t offset = 0; offset < points.size(); offset += LutWriteSize)
    {
        SpfDataBuffer buffer;
        buffer.CopyIn(points.data() + offset, LutWriteSize);
        buffer.length = LutWriteSize;
        const int result = connection.WritePage(WritePageType, address, buffer);
        if (result != Ok)
            return result;
        ++pagesWritten;
        address += buffer.length;
    }
    const int result = WritePageBytes(connection, WritePageType, LutHeaderAddress, header.data(), header.size());
    if (result == Ok)
        ++pagesWritten;
    return result;
}

int ReadPageValues(Connection& connection, SpfAnswerRecord& answer)
{
    uint16_t values[ErrorCounterCount];
    for (size_t page = 0; page < 2; ++page)
    {
        SpfDataBuffer buffer;
        buffer.length = ErrorHistoryPageSize;
        const int result = connection.ReadPage(ReadPageType, ErrorHistoryAddress + page * ErrorHistoryPageSize, buffer);
        if (result != Ok)
            return result;
        // Each page holds 32 counters: entry 5 of page 1 goes to 1 * 64 / 2 + 5 = 37. The answer
        // is stored only after both pages have been read.
        for (size_t i = 0; i < ErrorHistoryPageSize / 2; ++i)
            values[page * ErrorCounterCount / 2 + i] = buffer.GetUInt16(i);
    }
    answer.Store(values);
    return Ok;
}

int ReadStationName(Connection& connection, SpfAnswerRecord& answer)
{
    // Clearing first leaves an empty text when a read fails and supplies the terminator, since at
    // most 255 bytes are copied later. The answer's data must hold 256 bytes.
    std::memset(answer.data, 0, StationNameSize);
    uint8_t directory[DirectorySize];
    int result = ReadPageBytes(connection, NamePageType, DirectoryAddress, directory, sizeof(directory));
    if (result != Ok)
        return result;
    std::string name;
    NameSource source = NameSource::Labels;
    result = ReadLabels(connection, directory, name, source);
    if (result == Ok && source == NameSource::SingleBlock)
        result = ReadSingleBlock(connection, name);
    else if (result == Ok && source == NameSource::DefaultName)
        name = DefaultStationName;
    if (result == Ok)
        std::memcpy(answer.data, name.data(), std::min(name.size(), StationNameSize - 1));
    return result;
}

int WriteStationName(Connection& connection, const std::string& name)
{
    uint8_t directory[DirectorySize];
    size_t start = 0;
    for (size_t i = 0; i < LabelCount; ++i)
    {
        // The last label takes the rest of the text with its dots: "a.b.c.d.e" is split into "a",
        // "b", "c" and "d.e".
        const size_t dot = i + 1 == LabelCount ? std::string::npos : name.find('.', start);
        std::string label = start <= name.size() ? name.substr(start, dot - start) : std::string();
        // Characters beyond the label's place are cut without an error: a first label of 70
        // characters keeps 63.
        label.resize(std::min(label.size(), NameLabels[i].maxLength));
        // Without a further dot, start moves past the end of the text, which makes the remaining
        // labels empty and so absent.
        start = dot == std::string::npos ? name.size() + 1 : dot + 1;
        int result = Ok;
        if (label.empty())
        {
            PutWord(directory, 4 * i, AbsentLabel);
            PutWord(directory, 4 * i + 2, AbsentLabel);
            // The reset also clears the stored directory, but the write after the loop replaces
            // it. Its first length is then 0xFFFF, so a later read turns to the single block
            // prepared here.
            if (i == 0)
                result = ResetStationName(connection);
        }
        else
        {
            PutWord(directory, 4 * i, static_cast<uint16_t>(label.size()));
            PutWord(directory, 4 * i + 2, kqp::Crc16Arc(label.data(), label.size()));
            result = WritePageBytes(connection, NamePageType, NameLabels[i].address, label.data(), label.size());
        }
        if (result != Ok)
            return result;
    }
    // The directory goes out only after its labels, so a failed label write returns before the new
    // lengths and checksums are sent.
    return WritePageBytes(connection, NamePageType, DirectoryAddress, directory, sizeof(directory));
}

int ResetStationName(Connection& connection)
{
    uint8_t block[SingleBlockSize] = {};
    // Length 1 with a zero character: ReadSingleBlock requires at least 1, so a length of 0 would
    // bring back the default name instead of a text that reads as empty.
    block[2] = 1;
    PutWord(block, 0, kqp::Crc16Arc(block + 2, sizeof(block) - 2));
    int result = WritePageBytes(connection, NamePageType, SingleBlockAddress, block, sizeof(block));
    if (result == Ok)
    {
        const uint8_t directory[DirectorySize] = {};
        result = WritePageBytes(connection, NamePageType, DirectoryAddress, directory, sizeof(directory));
    }
    return result;
}
}
