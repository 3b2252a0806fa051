/*
 * Keeps the bytes of one exchange together with their length byte and gives typed access to them.
 * Single values are read and written only within the valid bytes, while block copies also respect
 * the array's capacity.
 */
#include "movrix/spfdatabuffer.h"

#include "movrix/spfdatatypes.h"

#include <cstring>

SpfDataBuffer::SpfDataBuffer(uint8_t fill)
{
    Clear(fill);
}

void SpfDataBuffer::Clear(uint8_t fill)
{
    length = 0;
    std::memset(data, fill, sizeof(data));
}

bool SpfDataBuffer::Equals(const SpfDataBuffer& other) const
{
    const size_t valid = length < Capacity ? length : Capacity;
    return length == other.length && std::memcmp(data, other.data, valid) == 0;
}

int SpfDataBuffer::CopyOut(void* destination, size_t n) const
{
    if (!destination || length < n || n > Capacity)
        return SPF::AnswerTooShort;
    std::memcpy(destination, data, n);
    return SPF::Ok;
}

// Leaves length as it is: after Clear it is still 0, and the getters return their defaults until
// the caller sets it.
int SpfDataBuffer::CopyIn(const void* source, size_t n)
{
    if (!source || n > Capacity)
        return SPF::AnswerTooShort;
    std::memcpy(data, source, n);
    return SPF::Ok;
}

// The i-th value of `size` bytes lies within the valid bytes.
bool SpfDataBuffer::Holds(size_t i, size_t size) const
{
    const size_t valid = length < Capacity ? length : Capacity;
    // Testing i first keeps the product from wrapping around for a huge index. With length 10 and
    // size 4, i = 1 needs 8 bytes and fits; i = 2 needs 12 and does not.
    return i < Capacity && (i + 1) * size <= valid;
}

uint16_t SpfDataBuffer::GetUInt16(size_t i) const
{
    uint16_t value = 0;
    if (Holds(i, sizeof(value)))
        std::memcpy(&value, data + 2 * i, sizeof(value));
    return value;
}

uint32_t SpfDataBuffer::GetUInt32(size_t i) const
{
    uint32_t value = 0;
    if (Holds(i, sizeof(value)))
        std::memcpy(&value, data + 4 * i, sizeof(value));
    return value;
}

float SpfDataBuffer::GetFloat(size_t i, float defaultValue) const
{
    float value = defaultValue;
    if (Holds(i, sizeof(value)))
        std::memcpy(&value, data + 4 * i, sizeof(value));
    return value;
}

// Replaces a value already within length; it never extends the buffer.
bool SpfDataBuffer::SetFloat(size_t i, float value)
{
    if (!Holds(i, sizeof(value)))
        return false;
    std::memcpy(data + 4 * i, &value, sizeof(value));
    return true;
}

bool SpfDataBuffer::SetFirstUInt32(uint32_t value)
{
    if (!Holds(0, sizeof(value)))
        return false;
    std::memcpy(data, &value, sizeof(value));
    return true;
}
