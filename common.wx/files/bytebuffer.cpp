/*
 * Keeps bytes in one heap block, with m_length counting the content and m_capacity the storage;
 * length stays between 0 and capacity. Allocate replaces the block without touching the length or
 * carrying content over, so Append and Reserve hold the old block until they have copied it.
 * Storage is not cleared when allocated: bytes past the length are undefined until written.
 * Positions outside the content and counts of zero or less are ignored or give an empty result.
 */
#include "common.wx/files/bytebuffer.h"

#include <algorithm>
#include <cstring>

namespace
{
// Added to the capacity when Append runs out of room, and the smallest capacity of a buffer cut
// from another.
const int GrowStep = 128;
}

ByteBuffer::ByteBuffer(int capacity)
{
    Allocate(std::max(capacity, 0));
}

ByteBuffer::ByteBuffer(const char* text)
    : ByteBuffer(text, text ? static_cast<int>(std::strlen(text)) : 0)
{
}

ByteBuffer::ByteBuffer(const void* bytes, int n)
{
    // Leaves the buffer without storage: GetData is then null and the capacity 0.
    if (!bytes || n <= 0)
        return;
    Allocate(n);
    std::memcpy(m_data.get(), bytes, n);
    m_length = n;
}

ByteBuffer::ByteBuffer(const ByteBuffer& source, int pos, int n)
{
    Allocate(std::max(n, GrowStep));
    if (pos < 0 || pos >= source.m_length || n <= 0)
        return;
    // With 10 bytes in source, pos 8 and n 5, min(5, 2) copies 2 bytes. Subtracting pos instead of
    // adding n cannot overflow.
    m_length = std::min(n, source.m_length - pos);
    std::memcpy(m_data.get(), source.m_data.get() + pos, m_length);
}

ByteBuffer::ByteBuffer(const ByteBuffer& other)
    : ByteBuffer(other.m_data.get(), other.m_length)
{
}

ByteBuffer& ByteBuffer::operator=(const ByteBuffer& other)
{
    if (this == &other)
        return *this;
    // Storage that is large enough is reused, so the capacity may stay above the other's.
    if (!m_data || m_capacity < other.m_length)
        Allocate(other.m_length);
    if (other.m_length > 0)
        std::memcpy(m_data.get(), other.m_data.get(), other.m_length);
    m_length = other.m_length;
    return *this;
}

void ByteBuffer::Allocate(int capacity)
{
    m_data.reset(new uint8_t[capacity]);
    m_capacity = capacity;
}

void ByteBuffer::Append(const void* bytes, int n)
{
    if (!bytes || n <= 0)
        return;
    if (m_length + n <= m_capacity)
    {
        // memmove, since the bytes may come from this same buffer.
        std::memmove(m_data.get() + m_length, bytes, n);
        m_length += n;
        return;
    }
    // With capacity 128 and length 100, adding 50 bytes gives 256. Adding 200 needs 300, more than
    // 256, so the capacity becomes 456.
    int capacity = m_capacity + GrowStep;
    if (capacity < m_length + n)
        capacity += n;
    // The old storage stays alive until the bytes are copied: they may come from it.
    std::unique_ptr<uint8_t[]> old = std::move(m_data);
    Allocate(capacity);
    if (m_length > 0)
        std::memcpy(m_data.get(), old.get(), m_length);
    std::memcpy(m_data.get() + m_length, bytes, n);
    m_length += n;
}

void ByteBuffer::Append(const char* text)
{
    if (text)
        Append(text, static_cast<int>(std::strlen(text)));
}

void ByteBuffer::Append(const ByteBuffer& other)
{
    // Appending a buffer to itself works: the length is passed by value and the source block
    // outlives the copy.
    Append(other.m_data.get(), other.m_length);
}

void ByteBuffer::Reserve(int n)
{
    if (n < m_capacity)
        return;
    std::unique_ptr<uint8_t[]> old = std::move(m_data);
    Allocate(n);
    if (m_length > 0)
        std::memcpy(m_data.get(), old.get(), m_length);
}

bool ByteBuffer::SetLength(int n)
{
    if (n < 0 || n > m_capacity)
        return false;
    // Raising the length makes bytes already in the storage part of the content, as after writing
    // directly through GetData.
    m_length = n;
    return true;
}

void ByteBuffer::Clear()
{
    m_length = 0;
}

void ByteBuffer::Free()
{
    m_data.reset();
    m_length = 0;
    m_capacity = 0;
}

uint8_t ByteBuffer::ByteAt(int pos) const
{
    return pos >= 0 && pos < m_length ? m_data[pos] : 0;
}

bool ByteBuffer::SetFirstByte(uint8_t value)
{
    if (m_length == 0)
        return false;
    m_data[0] = value;
    return true;
}

void ByteBuffer::ZeroFill()
{
    if (m_length > 0)
        std::memset(m_data.get(), 0, m_length);
}

uint32_t ByteBuffer::ByteSum() const
{
    uint32_t sum = 0;
    for (int i = 0; i < m_length; ++i)
        sum += m_data[i];
    return sum;
}

ByteBuffer ByteBuffer::SubBuffer(int pos, int n) const
{
    return ByteBuffer(*this, pos, n);
}

ByteBuffer ByteBuffer::CutRange(int pos, int n)
{
    // Copy before removing; both cut the range at the end of the content in the same way.
    ByteBuffer cut(*this, pos, n);
    RemoveRange(pos, n);
    return cut;
}

void ByteBuffer::RemoveRange(int pos, int n)
{
    if (pos < 0 || pos >= m_length || n <= 0)
        return;
    if (n >= m_length - pos)
    {
        m_length = pos;
        return;
    }
    // The ranges may overlap, hence memmove. With length 10, pos 4 and n 3, the bytes 7 to 9 move
    // to 4 and the length becomes 7.
    std::memmove(m_data.get() + pos, m_data.get() + pos + n, m_length - pos - n);
    m_length -= n;
}

int ByteBuffer::CopyTo(void* memory, int size) const
{
    // All or nothing: content longer than size is not copied in part.
    if (!memory || m_length <= 0 || m_length > size)
        return 0;
    std::memcpy(memory, m_data.get(), m_length);
    return m_length;
}

void ByteBuffer::TerminateAtCapacity()
{
    m_length = m_capacity;
    // The zero replaces whatever was in the last byte, so the storage needs one byte more than the
    // text.
    if (m_capacity >= 1)
        m_data[m_capacity - 1] = 0;
}

void ByteBuffer::TerminateAtCapacityWide()
{
    m_length = m_capacity;
    if (m_capacity >= 2)
    {
        m_data[m_capacity - 1] = 0;
        m_data[m_capacity - 2] = 0;
    }
}
