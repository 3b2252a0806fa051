// The byte record through which the protocol library takes and delivers data:
// one length byte, then 250 data bytes as the drive sends them (little-endian).
// The length byte counts the valid data bytes; the library writes it after a
// read and reads it before a write.
#pragma once
#include <cstddef>
#include <cstdint>

class SpfDataBuffer
{
public:
    static constexpr size_t Capacity = 250;

    // Length 0, every data byte set to fill.
    explicit SpfDataBuffer(uint8_t fill = 0);
    void Clear(uint8_t fill = 0);

    // Same length byte and the same first `length` data bytes.
    bool Equals(const SpfDataBuffer& other) const;
    // 4200 when the destination is null or fewer than n bytes are valid; else
    // copies data bytes 0..n-1 and gives 0.
    int CopyOut(void* destination, size_t n) const;
    // 4200 when the source is null or n is above the capacity; else copies n
    // bytes to the start of the data and gives 0. The length byte stays.
    int CopyIn(const void* source, size_t n);

    // The i-th 16-bit (32-bit, float) value when the valid bytes hold it all;
    // else 0 (the default).
    uint16_t GetUInt16(size_t i) const;
    uint32_t GetUInt32(size_t i) const;
    float GetFloat(size_t i, float defaultValue) const;
    // Stores the i-th float where GetFloat would read it; false elsewhere.
    bool SetFloat(size_t i, float value);
    // Stores the first 32-bit value when at least 4 bytes are valid.
    bool SetFirstUInt32(uint32_t value);

    // The library's view: its length byte and data area.
    uint8_t length;
    uint8_t data[Capacity];

private:
    bool Holds(size_t i, size_t size) const;
};
