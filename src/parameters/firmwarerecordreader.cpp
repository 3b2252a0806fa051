#include "parameters/firmwarerecordreader.h"

#include "parameters/srecordfile.h"

#include <algorithm>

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
        if (m_ended >= 0)
            return static_cast<Result>(m_ended);
        std::string line;
        if (!m_file || !SRecord::ReadLine(m_file, line))
        {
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
    const size_t dataBytes = count - addressBytes - 1;
    record = FlashRecord();
    for (size_t i = 0; i < addressBytes; ++i)
        record.address = record.address << 8 | SRecord::ByteAt(line, 4 + 2 * i);
    const size_t first = 4 + 2 * addressBytes;
    for (size_t i = 0; i < dataBytes; ++i)
        record.data.data[i] = SRecord::ByteAt(line, first + 2 * i);
    // The drive writes its flash in rows of 16 bytes: a part row is filled
    // with erased bytes; the address stays as the file has it.
    const size_t length = (dataBytes + 15) / 16 * 16;
    record.data.length = static_cast<uint8_t>(std::min(length, SpfDataBuffer::Capacity));
    return true;
}
