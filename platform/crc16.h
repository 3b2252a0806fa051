// CRC-16/ARC: reflected polynomial 0xA001, initial value 0, no final XOR. The
// framed serial protocol of the stand-in library checks its frames with it, and
// the drive keeps it over its station-name labels.
#pragma once
#include <cstddef>
#include <cstdint>

namespace kqp
{
uint16_t Crc16Arc(const void* data, size_t size);
}
