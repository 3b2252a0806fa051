// A growable array of bytes with its own length and capacity.
#pragma once
#include <cstdint>
#include <memory>

class ByteBuffer
{
public:
    ByteBuffer() = default;
    // Empty (length 0) with storage of the given capacity.
    explicit ByteBuffer(int capacity);
    // The bytes of a zero-terminated text, without the terminator.
    explicit ByteBuffer(const char* text);
    ByteBuffer(const void* bytes, int n);
    // The bytes [pos, pos + n) of source, cut at its end; empty when pos lies
    // outside it. The capacity is at least 128.
    ByteBuffer(const ByteBuffer& source, int pos, int n);
    ByteBuffer(const ByteBuffer& other);
    ByteBuffer& operator=(const ByteBuffer& other);
    ~ByteBuffer() = default;

    void Append(const void* bytes, int n);
    void Append(const char* text);
    void Append(const ByteBuffer& other);
    // New storage of n bytes when n is not below the capacity; the content stays.
    void Reserve(int n);
    bool SetLength(int n);
    // Length 0, storage kept.
    void Clear();
    // Storage freed, length and capacity 0.
    void Free();

    const uint8_t* GetData() const { return m_data.get(); }
    uint8_t* GetData() { return m_data.get(); }
    int GetLength() const { return m_length; }
    int GetCapacity() const { return m_capacity; }
    // The byte at pos, 0 outside the content.
    uint8_t ByteAt(int pos) const;
    bool SetFirstByte(uint8_t value);
    void ZeroFill();
    uint32_t ByteSum() const;

    ByteBuffer SubBuffer(int pos, int n) const;
    // SubBuffer, then RemoveRange.
    ByteBuffer CutRange(int pos, int n);
    void RemoveRange(int pos, int n);
    // Copies the content when it fits into size bytes; returns the bytes copied.
    int CopyTo(void* memory, int size) const;
    // The whole storage becomes the content, its last byte 0 (an 8-bit text read
    // into the buffer), or its last two bytes 0 (a text of 16-bit characters).
    void TerminateAtCapacity();
    void TerminateAtCapacityWide();

private:
    void Allocate(int capacity);

    int m_length = 0;
    int m_capacity = 0;
    std::unique_ptr<uint8_t[]> m_data;
};
