// Storage of oscilloscope records: a fixed number of records, each a 64-bit
// time tag followed by one double per column. Used as an input ring (one thread
// adds, another copies out) or as a linear buffer that refuses records when full.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

class ScopeSampleBuffer;

// A run of records in one buffer's storage that does not wrap around its end.
struct ScopeSampleSpan
{
    const std::uint64_t* first = nullptr; // first record in the storage, or none
    std::uint32_t start = 0;              // absolute index of that record
    std::uint32_t count = 0;
    std::uint32_t skipped = 0; // records overwritten before they could be read
    const ScopeSampleBuffer* source = nullptr;
};

// Record n occupies slots n * (channels + 1) to n * (channels + 1) + channels:
// the tag (signed; -1 marks an empty record), then the samples as IEEE 754
// doubles. A cleared record has tag -1 and every sample a quiet NaN. This
// layout is also the scope files' record layout.
//
// Thread hand-over of a ring: one thread adds records, another reads spans
// and copies them with AppendSpan, and nothing else runs on the ring at the
// same time (Init, Reset and the rest need the caller's own exclusion).
// Memory order: the adder first announces a record in the claimed count
// (relaxed), then writes its slots with release stores, then publishes it by a
// release store of the written count. GetSpan reads the written count with
// acquire, so every slot of a published record is visible to the copy. A reader
// that lags by the capacity races with the adder rewriting the same slots; the
// copy loads slots with acquire, so when it saw any slot of a newer record it
// also sees that record's claim in the claimed count it reads afterwards.
// AppendSpan drops the copied records that the claims show may have been
// rewritten meanwhile (they were lost to the overrun anyway).
class ScopeSampleBuffer
{
public:
    static constexpr std::uint32_t NoIndex = 0xFFFFFFFFu;

    ScopeSampleBuffer() = default;
    ScopeSampleBuffer(std::uint32_t capacity, std::uint32_t channels, bool ring);
    ScopeSampleBuffer(const ScopeSampleBuffer&) = delete;
    ScopeSampleBuffer& operator=(const ScopeSampleBuffer&) = delete;

    // Frees the storage; with a capacity, allocates it and clears every record.
    void Init(std::uint32_t capacity, std::uint32_t channels, bool ring);
    void SetCapacity(std::uint32_t capacity);
    // Written and dropped 0, every record cleared.
    void Reset();
    void Free();

    std::uint32_t GetFreeSpace() const;
    bool IsFull() const;
    bool IsEmpty() const;
    std::uint32_t GetHeldCount() const;
    // NoIndex when empty.
    std::uint32_t GetFirstIndex() const;
    std::uint32_t GetLastIndex() const;
    bool IsIndexValid(std::uint32_t index) const;

    // The record of a valid index, else null.
    const std::uint64_t* GetRecord(std::uint32_t index) const;
    // -1 for an invalid index or an empty buffer.
    std::int64_t GetTag(std::uint32_t index) const;
    std::int64_t GetFirstTag() const;
    std::int64_t GetLastTag() const;
    double GetSample(std::uint32_t index, std::uint32_t column, double defaultValue) const;

    // Adds one record of the first min(count, channels) values; the other
    // columns keep what the reused record held. False when full or without storage.
    bool AddRecordTagged(const double* values, std::size_t count, std::int64_t tag);
    // The same with transform(column, value) stored in place of each value.
    template <class Transform>
    bool AddRecordWith(const double* values, std::size_t count, std::int64_t tag, Transform transform);

    // Linear buffers only: removes the n oldest records (one block move).
    void DiscardFront(std::uint32_t n);
    // Discards the oldest records until n fit; returns the free space before,
    // or 0 when records were discarded.
    std::uint32_t MakeRoom(std::uint32_t n);
    std::uint32_t GetAvailableFrom(std::uint32_t index) const;
    // The records from index up to the write position or the end of the
    // storage; overwritten records are skipped. False when it holds none.
    bool GetSpan(std::uint32_t index, ScopeSampleSpan& span) const;
    // Linear buffers only: copies as much of the span as fits behind the held
    // records and returns the absolute index that follows the copied part.
    std::uint32_t AppendSpan(std::uint32_t next, const ScopeSampleSpan& span);
    // For readers that filled the storage directly: dropped 0, written n when
    // n fits (true), else 0 (false).
    bool SetRecordCount(std::uint32_t n);

    std::uint32_t GetCapacity() const { return m_capacity; }
    std::uint32_t GetChannelCount() const { return m_channels; }
    std::uint32_t GetWrittenCount() const { return m_written.load(std::memory_order_acquire); }
    std::uint32_t GetDroppedCount() const { return m_dropped; }
    // capacity * (channels + 1) slots in the layout above; null without storage.
    std::uint64_t* GetStorage() { return m_records.get(); }
    const std::uint64_t* GetStorage() const { return m_records.get(); }

private:
    // Slots that two threads share are accessed atomically. A slot store
    // releases and a slot load acquires, so a reader that sees a slot written
    // for a newer record also sees that record's claim (on x86 both are plain
    // moves).
    static std::uint64_t LoadSlot(const std::uint64_t* slot) { return __atomic_load_n(slot, __ATOMIC_ACQUIRE); }
    static void StoreSlot(std::uint64_t* slot, std::uint64_t bits) { __atomic_store_n(slot, bits, __ATOMIC_RELEASE); }
    static std::uint64_t BitsOf(double value)
    {
        std::uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        return bits;
    }

    std::size_t Stride() const { return std::size_t(m_channels) + 1; }
    std::uint64_t* Slot(std::uint32_t position) { return m_records.get() + position * Stride(); }
    const std::uint64_t* Slot(std::uint32_t position) const { return m_records.get() + position * Stride(); }
    // Records below this index may have been rewritten by an adder since
    // their span was read (see above).
    std::uint32_t FirstIntactIndex() const;
    void DropCopiedRewrites(std::uint32_t appendedAt, std::uint32_t copied, const ScopeSampleSpan& span);

    std::unique_ptr<std::uint64_t[]> m_records;
    std::uint32_t m_capacity = 0;
    std::uint32_t m_channels = 0;
    std::uint32_t m_dropped = 0;
    std::atomic<std::uint32_t> m_written{ 0 };
    std::atomic<std::uint32_t> m_claimed{ 0 };
    // Storage position of the next record a ring takes: written modulo the
    // capacity, kept by the adder so that adding needs no division.
    std::uint32_t m_ringPosition = 0;
    bool m_ring = false;
};

template <class Transform>
bool ScopeSampleBuffer::AddRecordWith(const double* values, std::size_t count, std::int64_t tag, Transform transform)
{
    const std::uint32_t written = m_written.load(std::memory_order_relaxed);
    if (!m_records || (!m_ring && written >= m_capacity))
        return false;
    m_claimed.store(written + 1, std::memory_order_relaxed);
    std::uint64_t* record = Slot(m_ring ? m_ringPosition : written);
    if (m_ring && ++m_ringPosition == m_capacity)
        m_ringPosition = 0;
    const std::size_t n = count < m_channels ? count : m_channels;
    for (std::size_t column = 0; column < n; ++column)
        StoreSlot(record + 1 + column, BitsOf(transform(column, values[column])));
    StoreSlot(record, std::uint64_t(tag));
    m_written.store(written + 1, std::memory_order_release);
    return true;
}
