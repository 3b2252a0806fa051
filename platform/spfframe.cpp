/*
 * Turns a frame into the bytes sent on the line and converts numbers to and from little-endian
 * bytes. Encode builds on the append functions, and the get functions reverse them.
 */
#include "platform/spfframe.h"

#include "platform/crc16.h"

namespace kqp
{
std::vector<uint8_t> SpfFrame::Encode() const
{
    if (payload.size() > SpfMaxPayload)
        return {};
    std::vector<uint8_t> bytes{answer ? SpfAnswerStart : SpfRequestStart, sequence, operation, status};
    AppendUInt16(bytes, static_cast<uint16_t>(payload.size()));
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    // Computed before its own two bytes are appended. An empty payload gives 6 header bytes, a
    // checksum over 5 of them and 8 bytes in all.
    AppendUInt16(bytes, Crc16Arc(bytes.data() + 1, bytes.size() - 1));
    return bytes;
}

void AppendUInt16(std::vector<uint8_t>& bytes, uint16_t value)
{
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

void AppendUInt32(std::vector<uint8_t>& bytes, uint32_t value)
{
    AppendUInt16(bytes, static_cast<uint16_t>(value));
    AppendUInt16(bytes, static_cast<uint16_t>(value >> 16));
}

uint16_t GetUInt16(const uint8_t* bytes)
{
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

uint32_t GetUInt32(const uint8_t* bytes)
{
    // Widened before the shift, so a set top bit cannot overflow a signed int.
    return GetUInt16(bytes) | static_cast<uint32_t>(GetUInt16(bytes + 2)) << 16;
}
}
