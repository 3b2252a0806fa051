/*
 * Turns the text lines of an S-record file into padded flash records, one for each call of Next.
 * Open resets the reader, Next skips valid lines without data, and m_ended keeps the final result
 * once there is one. ReadInformationWord runs the same loop over a whole file and keeps just the
 * few bytes of the information block, so it sees the padding exactly as a flash write would.
 */
#include "parameters/firmwarerecordreader.h"

#include "parameters/srecordfile.h"

#include <algorithm>
#include <array>

namespace
{
// Where the firmware image keeps its information block, and the block's mark.
const uint32_t InformationAddress = 0x100;
const char InformationMark[] = "MVXF";
const size_t MarkBytes = 4;
}

FirmwareRecordReader::~FirmwareRecordReader()
{
    Close();
}

bool FirmwareRecordReader::Open(const wxString& path)
{
    Close();
    m_file = std::fopen(path.fn_str(), "rb");
    m_linesRead = 0;
    m_ended = -1;
    return m_file != nullptr;
}

void FirmwareRecordReader::Close()
{
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
}

FirmwareRecordReader::Result FirmwareRecordReader::Next(FlashRecord& record, const std::function<void()>& onLine)
{
    for (;;)
    {
        // m_ended is -1 while records may follow, else the final Result; the branches below set it
        // and loop back to return it here.
        if (m_ended >= 0)
            return static_cast<Result>(m_ended);
        std::string line;
        if (!m_file || !SRecord::ReadLine(m_file, line))
        {
            // Running out of lines before an end record counts as a syntax error, so a truncated
            // file is never taken as complete.
            m_ended = SyntaxError;
            continue;
        }
        ++m_linesRead;
        if (onLine)
            onLine();
        if (!SRecord::IsValidLine(line))
            m_ended = SyntaxError;
        else if (SRecord::IsEndType(line[1]))
            m_ended = EndOfRecords;
        else if (Convert(line, record))
            return RecordRead;
    }
}

bool FirmwareRecordReader::Convert(const std::string& text, FlashRecord& record)
{
    const std::string line = SRecord::TrimEnd(text);
    if (!SRecord::IsValidLine(line) || !SRecord::IsDataType(line[1]))
        return false;
    const size_t addressBytes = SRecord::AddressBytes(line[1]);
    const size_t count = SRecord::ByteAt(line, 2);
    // The count byte covers address, data and one checksum byte: an S1 line with count 0x13 has 19
    // - 2 - 1 = 16 data bytes.
    const size_t dataBytes = count - addressBytes - 1;
    record = FlashRecord();
    for (size_t i = 0; i < addressBytes; ++i)
        record.address = record.address << 8 | SRecord::ByteAt(line, 4 + 2 * i);
    // Four characters (S, type, two count digits) precede the address and each byte takes two
    // digits, so S1 data starts at character 8.
    const size_t first = 4 + 2 * addressBytes;
    for (size_t i = 0; i < dataBytes; ++i)
        record.data.data[i] = SRecord::ByteAt(line, first + 2 * i);
    // The drive writes its flash in rows of 16 bytes: a part row is filled
    // with erased bytes; the address stays as the file has it.
    const size_t length = (dataBytes + 15) / 16 * 16;
    // 20 data bytes give (20 + 15) / 16 * 16 = 32; the cap keeps the length within the buffer.
    record.data.length = static_cast<uint8_t>(std::min(length, SpfDataBuffer::Capacity));
    return true;
}

bool FirmwareRecordReader::ReadInformationWord(const wxString& path, uint16_t& word)
{
    FirmwareRecordReader reader;
    if (!reader.Open(path))
        return false;
    // The block's bytes as the flash will hold them; -1 for a byte no record writes.
    std::array<int, MarkBytes + 2> block;
    block.fill(-1);
    FlashRecord record;
    Result result;
    while ((result = reader.Next(record)) == RecordRead)
    {
        for (size_t i = 0; i < record.data.length; ++i)
        {
            // Added in 64 bits, so that a record near the top of the address range cannot wrap
            // round into the block.
            const uint64_t address = uint64_t{record.address} + i;
            if (address >= InformationAddress && address < InformationAddress + block.size())
                block[address - InformationAddress] = record.data.data[i];
        }
    }
    if (result != EndOfRecords)
        return false;
    for (size_t i = 0; i < block.size(); ++i)
        if (block[i] < 0 || (i < MarkBytes && block[i] != static_cast<uint8_t>(InformationMark[i])))
            return false;
    // Low byte first: the bytes 0x34 0x12 give 0x1234.
    word = static_cast<uint16_t>(block[MarkBytes] | block[MarkBytes + 1] << 8);
    return true;
}
