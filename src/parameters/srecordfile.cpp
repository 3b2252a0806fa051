#include "parameters/srecordfile.h"

#include <cstring>

namespace SRecord
{
namespace
{
// One read: 511 characters and the terminating zero.
const int LineBufferSize = 512;

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}
}

bool ReadLine(std::FILE* file, std::string& line)
{
    char buffer[LineBufferSize];
    if (!std::fgets(buffer, sizeof(buffer), file))
        return false;
    // A zero byte inside the piece ends it, as it ends the text of the line.
    line.assign(buffer, std::strlen(buffer));
    return true;
}

std::string TrimEnd(const std::string& line)
{
    const size_t end = line.find_last_not_of(" \t\r\n\v\f");
    return end == std::string::npos ? std::string() : line.substr(0, end + 1);
}

size_t AddressBytes(char type)
{
    switch (type)
    {
    case '0':
    case '1':
    case '5':
    case '9':
        return 2;
    case '2':
    case '6':
    case '8':
        return 3;
    case '3':
    case '7':
        return 4;
    default:
        return 0;
    }
}

uint8_t ByteAt(const std::string& line, size_t position)
{
    return static_cast<uint8_t>(HexValue(line[position]) << 4 | HexValue(line[position + 1]));
}

bool IsValidLine(const std::string& text)
{
    const std::string line = TrimEnd(text);
    if (line.size() < 6 || line[0] != 'S' || line[1] < '0' || line[1] > '9')
        return false;
    for (size_t i = 2; i < line.size(); ++i)
    {
        if (HexValue(line[i]) < 0)
            return false;
    }
    const size_t count = ByteAt(line, 2);
    // The bytes the count promises must be on the line, and cover the address
    // and the checksum: no byte is read past the line, no data count wraps.
    if (line.size() < 2 * count + 4 || count < AddressBytes(line[1]) + 1)
        return false;
    if (IsDataType(line[1]) && count - AddressBytes(line[1]) - 1 > MaxDataBytes)
        return false;
    unsigned sum = static_cast<unsigned>(count);
    for (size_t position = 4; position < 2 * count + 2; position += 2)
        sum += ByteAt(line, position);
    return ((sum + ByteAt(line, 2 * count + 2)) & 0xFF) == 0xFF;
}
}

bool CheckSRecordFile(const wxString& path, unsigned& lineCount)
{
    std::FILE* file = std::fopen(path.fn_str(), "rb");
    if (!file)
        return false;
    lineCount = 0;
    bool valid = false;
    std::string line;
    while (SRecord::ReadLine(file, line))
    {
        ++lineCount;
        if (!SRecord::IsValidLine(line))
            break;
        if (SRecord::IsEndType(line[1]))
        {
            valid = true;
            break;
        }
    }
    std::fclose(file);
    return valid;
}
