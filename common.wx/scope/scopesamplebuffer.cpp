/*
 * Stores records in one block of 64-bit slots and counts them in m_written, which gives the next
 * record's index; a ring maps an index to its storage position modulo the capacity. Data moves
 * from ring to linear buffer by GetSpan, which finds a run without a wrap, and AppendSpan, which
 * copies it and then removes records the adder may have overwritten during the copy. A linear
 * buffer makes space by moving its records to the front and adding the number removed to
 * m_dropped, so that dropped count plus position keeps naming the same record.
 */
#include "common.wx/scope/scopesamplebuffer.h"

#include <algorithm>
#include <cstring>

namespace
{
// All bits set read as -1 once the tag is taken as signed, the same value GetTag returns for an
// invalid index.
const std::uint64_t EmptyTag = ~std::uint64_t(0);
const std::uint64_t QuietNaNBits = 0x7FF8000000000000u;

double DoubleOf(std::uint64_t bits)
{
    double value;
    // Copying the bytes reinterprets the bits without breaking the aliasing rules, as a pointer
    // cast would.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
}

ScopeSampleBuffer::ScopeSampleBuffer(std::uint32_t capacity, std::uint32_t channels, bool ring)
{
    Init(capacity, channels, ring);
}

void ScopeSampleBuffer::Init(std::uint32_t capacity, std::uint32_t channels, bool ring)
{
    Free();
    m_ring = ring;
    // m_channels keeps its former value here, so a later SetCapacity can still use it.
    if (capacity == 0)
        return;
    m_capacity = capacity;
    m_channels = channels;
    // Each record takes one slot more than it has channels: 1000 records of 4 channels need 5000
    // slots. Their contents are undefined until Reset fills them.
    m_records.reset(new std::uint64_t[std::size_t(capacity) * Stride()]);
    Reset();
}

// Held records are lost, since Init allocates afresh even for an unchanged capacity.
void ScopeSampleBuffer::SetCapacity(std::uint32_t capacity)
{
    Init(capacity, m_channels, m_ring);
}

void ScopeSampleBuffer::Reset()
{
    m_ringPosition = 0;
    m_written.store(0, std::memory_order_relaxed);
    m_claimed.store(0, std::memory_order_relaxed);
    m_dropped = 0;
    if (!m_records)
        return;
    for (std::uint32_t position = 0; position < m_capacity; ++position)
    {
        std::uint64_t* record = Slot(position);
        record[0] = EmptyTag;
        std::fill(record + 1, record + Stride(), QuietNaNBits);
    }
}

void ScopeSampleBuffer::Free()
{
    m_records.reset();
    m_capacity = 0;
    m_ringPosition = 0;
    m_written.store(0, std::memory_order_relaxed);
    m_claimed.store(0, std::memory_order_relaxed);
    m_dropped = 0;
}

std::uint32_t ScopeSampleBuffer::GetFreeSpace() const
{
    // A ring overwrites its oldest records, so its whole capacity counts as free.
    return m_ring ? m_capacity : m_capacity - GetWrittenCount();
}

bool ScopeSampleBuffer::IsFull() const
{
    // A linear buffer without storage counts as full, as 0 written reaches a capacity of 0.
    return !m_ring && GetWrittenCount() >= m_capacity;
}

bool ScopeSampleBuffer::IsEmpty() const
{
    return GetWrittenCount() == 0;
}

std::uint32_t ScopeSampleBuffer::GetHeldCount() const
{
    return std::min(m_capacity, GetWrittenCount());
}

std::uint32_t ScopeSampleBuffer::GetFirstIndex() const
{
    const std::uint32_t written = GetWrittenCount();
    if (written == 0)
        return NoIndex;
    // Example: a ring of 8 with 11 records written still holds 3 to 10.
    return m_ring && written > m_capacity ? written - m_capacity : 0;
}

std::uint32_t ScopeSampleBuffer::GetLastIndex() const
{
    const std::uint32_t written = GetWrittenCount();
    return written == 0 ? NoIndex : written - 1;
}

bool ScopeSampleBuffer::IsIndexValid(std::uint32_t index) const
{
    const std::uint32_t written = GetWrittenCount();
    if (written == 0 || index >= written)
        return false;
    return !(m_ring && written > m_capacity && index < written - m_capacity);
}

const std::uint64_t* ScopeSampleBuffer::GetRecord(std::uint32_t index) const
{
    // A valid index implies a written record and so a capacity above 0, which keeps the modulo
    // defined. In a linear buffer it changes nothing.
    return IsIndexValid(index) ? Slot(index % m_capacity) : nullptr;
}

std::int64_t ScopeSampleBuffer::GetTag(std::uint32_t index) const
{
    const std::uint64_t* record = GetRecord(index);
    return record ? std::int64_t(LoadSlot(record)) : -1;
}

std::int64_t ScopeSampleBuffer::GetFirstTag() const
{
    // When empty, the index is NoIndex, which GetTag rejects with -1.
    return GetTag(GetFirstIndex());
}

std::int64_t ScopeSampleBuffer::GetLastTag() const
{
    return GetTag(GetLastIndex());
}

double ScopeSampleBuffer::GetSample(std::uint32_t index, std::uint32_t column, double defaultValue) const
{
    // The column is checked first because a larger one would reach into the next record's slots.
    const std::uint64_t* record = column < m_channels ? GetRecord(index) : nullptr;
    return record ? DoubleOf(LoadSlot(record + 1 + column)) : defaultValue;
}

bool ScopeSampleBuffer::AddRecordTagged(const double* values, std::size_t count, std::int64_t tag)
{
    return AddRecordWith(values, count, tag, [](std::size_t, double value) { return value; });
}

void ScopeSampleBuffer::DiscardFront(std::uint32_t n)
{
    if (m_ring)
        return;
    const std::uint32_t written = GetWrittenCount();
    if (n < written)
    {
        // The ranges can overlap, hence memmove. With 10 records and n = 3, seven move to the
        // front and m_dropped grows by 3, so the record at position 3 is now at 0 with an
        // unchanged absolute index.
        std::memmove(Slot(0), Slot(n), (written - n) * Stride() * sizeof(std::uint64_t));
        m_dropped += n;
        m_written.store(written - n, std::memory_order_release);
    }
    else
    {
        // Counts just the records that were held, even when n is larger.
        m_dropped += written;
        m_written.store(0, std::memory_order_release);
    }
}

std::uint32_t ScopeSampleBuffer::MakeRoom(std::uint32_t n)
{
    const std::uint32_t free = GetFreeSpace();
    if (free >= n)
        return free;
    DiscardFront(n - free);
    return 0;
}

std::uint32_t ScopeSampleBuffer::GetAvailableFrom(std::uint32_t index) const
{
    const std::uint32_t written = GetWrittenCount();
    return index >= written ? 0 : std::min(written - index, m_capacity);
}

bool ScopeSampleBuffer::GetSpan(std::uint32_t index, ScopeSampleSpan& span) const
{
    span = ScopeSampleSpan();
    span.source = this;
    span.start = index;
    const std::uint32_t written = GetWrittenCount();
    if (index >= written || !m_records)
        return false;
    // Oldest record still in the storage. With capacity 8, 11 written and index 1, it is 3, so 2
    // records are skipped.
    const std::uint32_t first = m_ring && written > m_capacity ? written - m_capacity : 0;
    if (index < first)
    {
        span.skipped = first - index;
        index = first;
    }
    const std::uint32_t start = index % m_capacity;
    const std::uint32_t writePosition = written % m_capacity;
    span.first = Slot(start);
    span.start = index;
    // Continuing that example, start and write position are both 3: the ring is full, so the run
    // goes to the end of the storage and holds 5 records. The next call, from index 8, starts at 0
    // and holds 3.
    span.count = (start < writePosition ? writePosition : m_capacity) - start;
    return span.count > 0;
}

std::uint32_t ScopeSampleBuffer::AppendSpan(std::uint32_t next, const ScopeSampleSpan& span)
{
    // Returning next unchanged leaves the caller's read position where it was.
    if (m_ring || !m_records || !span.first || span.count == 0)
        return next;
    // A span of another record layout cannot be copied record by record.
    if (span.source && span.source->m_channels != m_channels)
        return next;
    const std::uint32_t appendedAt = GetWrittenCount();
    const std::uint32_t copied = std::min(GetFreeSpace(), span.count);
    std::uint64_t* target = Slot(appendedAt);
    const std::size_t slots = copied * Stride();
    // Loads slot by slot instead of using memcpy, because the adder may be rewriting the source
    // meanwhile; the acquiring loads are what the check after the copy relies on.
    for (std::size_t k = 0; k < slots; ++k)
        target[k] = LoadSlot(span.first + k);
    m_written.store(appendedAt + copied, std::memory_order_release);
    // Must follow the copy: a check made before it would miss records overwritten while it ran.
    if (span.source && span.source->m_ring)
        DropCopiedRewrites(appendedAt, copied, span);
    // Based on span.start, not next, so skipped records are passed over. Copied records that were
    // dropped again count as consumed too and are not read a second time.
    return span.start + copied;
}

std::uint32_t ScopeSampleBuffer::FirstIntactIndex() const
{
    // Comes after the copy's acquiring slot loads: when one of them saw a slot
    // that the adder rewrote for a newer record, this sees that record's claim.
    const std::uint32_t claimed = m_claimed.load(std::memory_order_relaxed);
    // Example: with capacity 8 and 12 claimed, record 11 goes into the slots of record 3, so 4 is
    // the first index sure to be intact.
    return claimed > m_capacity ? claimed - m_capacity : 0;
}

void ScopeSampleBuffer::DropCopiedRewrites(std::uint32_t appendedAt, std::uint32_t copied, const ScopeSampleSpan& span)
{
    const std::uint32_t intact = span.source->FirstIntactIndex();
    if (copied == 0 || span.start >= intact)
        return;
    // The adder overwrites the oldest records first, so the doubtful ones lead the copied run.
    // With start 3, 5 copied and intact 5, the first 2 go and the other 3 move down over them.
    // m_dropped stays as it is, so such losses leave no gap in the absolute indices.
    const std::uint32_t torn = std::min(intact - span.start, copied);
    std::memmove(Slot(appendedAt), Slot(appendedAt + torn), (copied - torn) * Stride() * sizeof(std::uint64_t));
    m_written.store(appendedAt + copied - torn, std::memory_order_release);
}

bool ScopeSampleBuffer::SetRecordCount(std::uint32_t n)
{
    m_dropped = 0;
    const bool fits = n <= m_capacity;
    // Keeps the position equal to the count modulo the capacity: a completely filled ring
    // continues at 0.
    m_ringPosition = fits && n < m_capacity ? n : 0;
    m_written.store(fits ? n : 0, std::memory_order_release);
    return fits;
}
