// The oscilloscope sample store of one device document.
#pragma once
#include "common.wx/scope/scopesamplebuffer.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

namespace kq
{
// The device scope's state as the drive reports it: a 64-bit value and a word.
struct ScopeState
{
    std::uint64_t value = 0;
    std::uint32_t word = 0;
};
using ScopeConfig = std::array<std::uint32_t, 9>;
using ScopeInfo = std::array<std::uint32_t, 16>;

// Records of one sample per active channel with a 100 ns time tag. A
// communication thread adds records to an input ring; the GUI thread moves them
// into a linear main buffer and reads them there by absolute index (index in
// the main buffer plus the records dropped from its front).
//
// Threads: adding is lock-free and the input ring's counters are the hand-over
// (release on publishing a record, acquire on reading it; see
// ScopeSampleBuffer). Everything else takes the store's lock, so that Clear and
// the device-block setters, which the communication thread calls, never
// overlap a transfer or a read of the GUI thread. Scale factors and offsets
// are read by the adding thread without the lock, as relaxed atomics.
// Records must be added from one thread at a time, and never while Init or
// Clear runs on another thread (the communication thread clears the store
// itself; Init runs before the store is handed to it or after it stopped).
class ScopeRawData
{
public:
    ScopeRawData(std::uint32_t capacity, std::uint32_t channels, bool withInputRing);
    ScopeRawData(const ScopeRawData&) = delete;
    ScopeRawData& operator=(const ScopeRawData&) = delete;

    // Clears, then sizes the buffers and channel data afresh: every channel
    // unassigned, column 0, factor 1, offset 0. With capacity or channels 0 the
    // store keeps no channel data. Without an input ring, records cannot be added.
    void Init(std::uint32_t capacity, std::uint32_t channels, bool withInputRing);
    // Starts a new recording: both buffers emptied.
    void Clear();

    // Adds one record to the input ring: value c, scaled with the factor and
    // offset of the channel whose samples column c holds, stamped with the
    // current tag (or the given one). Values beyond the channel count are
    // ignored. False without an input ring.
    bool AddSamples(const double* values, std::size_t count);
    bool AddSamplesTagged(const double* values, std::size_t count, std::int64_t tag);
    // The time now in 100 ns units since 1601: the system time when the store
    // was last cleared, advanced by the steady clock since. A recording's
    // tags are real times, and setting the system time during it moves none
    // of them: its curve neither breaks nor folds back there.
    std::int64_t GetCurrentTag() const;

    // Copies the input records not yet transferred into the main buffer, as
    // far as they fit; records the ring overwrote before are skipped.
    void TransferInput();
    // Like TransferInput; with discardOld the oldest main records make room.
    void TransferNewRecords(bool discardOld);
    // Drops the main records below an absolute index.
    void DiscardBefore(std::uint32_t index);

    // Absolute indices of the main buffer (meaningful while records are held).
    std::uint32_t GetFirstIndex() const;
    std::uint32_t GetLastIndex() const;
    std::int64_t GetRecordTag(std::uint32_t index) const;
    std::int64_t GetFirstTag() const;
    double GetSample(std::uint32_t channel, std::uint32_t index, double defaultValue) const;
    std::uint32_t GetCapacity() const;
    std::uint32_t GetHeldRecordCount() const;

    std::uint32_t GetChannelCount() const;
    bool IsChannelActive(std::uint32_t channel) const;
    std::uint32_t GetActiveChannelCount() const;
    std::int32_t GetChannelAssignment(std::uint32_t channel) const;
    // The value id of the n-th active channel in channel order.
    std::int32_t GetActiveChannelAssignment(std::uint32_t n) const;
    void SetChannelAssignment(std::uint32_t channel, std::int32_t valueId);
    // The value id that marks an inactive channel; every channel gets it.
    void SetUnassignedValue(std::int32_t value);
    std::int32_t GetUnassignedValue() const;

    double GetChannelScale(std::uint32_t channel, double defaultValue) const;
    double GetChannelOffset(std::uint32_t channel, double defaultValue) const;
    void SetChannelScale(std::uint32_t channel, double factor);
    void SetChannelOffset(std::uint32_t channel, double offset);

    void SetScopeState(std::uint64_t value, std::uint32_t word);
    ScopeState GetScopeState() const;
    void SetScopeConfig(const ScopeConfig& config);
    ScopeConfig GetScopeConfig() const;
    void SetScopeInfo(const ScopeInfo& info);
    ScopeInfo GetScopeInfo() const;

    // For the scope file reader and writer, which fill and read the storage
    // directly; not guarded, so only while no communication thread uses the store.
    ScopeSampleBuffer& GetMainBuffer() { return m_main; }

private:
    bool HasChannelData() const { return m_assignments != nullptr; }
    void ClearLocked();
    void TransferInputLocked();
    void RecomputeChannelRanks();
    void UpdateColumnScaling();

    mutable std::mutex m_lock;
    ScopeSampleBuffer m_input;
    ScopeSampleBuffer m_main;
    std::uint32_t m_readIndex = 0;
    // The system time less the steady time, taken when the store was cleared.
    std::atomic<std::int64_t> m_tagOffset{0};
    ScopeState m_state;
    ScopeConfig m_config{};
    ScopeInfo m_info{};
    std::uint32_t m_channelCount = 0;
    std::unique_ptr<std::int32_t[]> m_assignments;
    std::unique_ptr<std::int32_t[]> m_columns;
    std::int32_t m_unassigned = 0;
    std::unique_ptr<double[]> m_factors;
    std::unique_ptr<double[]> m_offsets;
    // Factor and offset of the channel whose samples each record column holds:
    // the c-th active channel for column c, else channel c. Read by the adder.
    std::unique_ptr<std::atomic<double>[]> m_columnFactors;
    std::unique_ptr<std::atomic<double>[]> m_columnOffsets;
};
}
