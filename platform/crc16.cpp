/*
 * Runs the checksum bit by bit, low bit first and without a table; no bytes at all give 0.
 */
#include "platform/crc16.h"

namespace kqp
{
uint16_t Crc16Arc(const void* data, size_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    uint16_t crc = 0;
    for (size_t i = 0; i < size; ++i)
    {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : static_cast<uint16_t>(crc >> 1);
    }
    return crc;
}
}
