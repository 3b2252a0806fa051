/*
 * Keeps a scope recording in two stages: AddSamples scales a record and puts it into the ring
 * m_input without taking m_lock, and a transfer under m_lock copies the records from m_readIndex
 * on into the linear m_main. Readers pass absolute indices, from which the count dropped off the
 * front of m_main is subtracted before the buffer is asked. Assignments decide which record column
 * a channel reads, and a change of assignment, factor or offset refreshes the per-column copies
 * that the adder uses. Methods ending in Locked expect m_lock to be held, since a std::mutex
 * cannot be locked twice by one thread.
 */
#include "common.wx/scope/scoperawdata.h"

#include "common.wx/system/filetime.h"

namespace kq
{
ScopeRawData::ScopeRawData(std::uint32_t capacity, std::uint32_t channels, bool withInputRing)
{
    Init(capacity, channels, withInputRing);
}

void ScopeRawData::Init(std::uint32_t capacity, std::uint32_t channels, bool withInputRing)
{
    std::lock_guard<std::mutex> lock(m_lock);
    // Comes before the early return below, so a zero capacity or channel count still leaves both
    // buffers empty.
    ClearLocked();
    // HasChannelData tests this pointer: until it is set again, the channel getters return their
    // fallback and the channel setters change no channel.
    m_assignments.reset();
    m_columns.reset();
    m_factors.reset();
    m_offsets.reset();
    m_columnFactors.reset();
    m_columnOffsets.reset();
    m_channelCount = channels;
    if (capacity == 0 || channels == 0)
        return;
    // A ring left from an earlier Init would take records nobody transfers.
    if (withInputRing)
        m_input.Init(capacity, channels, true);
    else
        m_input.Free();
    m_readIndex = m_input.GetWrittenCount();
    m_main.Init(capacity, channels, false);
    m_assignments.reset(new std::int32_t[channels]);
    m_columns.reset(new std::int32_t[channels]);
    m_factors.reset(new double[channels]);
    m_offsets.reset(new double[channels]);
    m_columnFactors.reset(new std::atomic<double>[channels]);
    m_columnOffsets.reset(new std::atomic<double>[channels]);
    for (std::uint32_t channel = 0; channel < channels; ++channel)
    {
        // m_unassigned survives Init, so a marker set earlier applies to the new channels too.
        m_assignments[channel] = m_unassigned;
        m_columns[channel] = 0;
        m_factors[channel] = 1.0;
        m_offsets[channel] = 0.0;
    }
    // With no channel active yet, this gives every column factor 1 and offset 0; new[] alone does
    // not set those values.
    UpdateColumnScaling();
}

void ScopeRawData::Clear()
{
    std::lock_guard<std::mutex> lock(m_lock);
    ClearLocked();
}

// Expects m_lock to be held. Empties the records but leaves assignments, factors and offsets as
// they are.
void ScopeRawData::ClearLocked()
{
    m_input.Reset();
    m_main.Reset();
    // The ring counts from 0 again. A read index kept at 500, say, would find nothing to transfer
    // until more than 500 new records had been added.
    m_readIndex = m_input.GetWrittenCount();
    // Example: system time 1000000 and steady time 400 give the offset 999600; at steady time 450
    // GetCurrentTag returns 1000050, whatever the system clock was set to in between.
    m_tagOffset.store(std::int64_t(GetCurrentFileTime() - GetSteadyTime()), std::memory_order_relaxed);
}

bool ScopeRawData::AddSamples(const double* values, std::size_t count)
{
    return AddSamplesTagged(values, count, GetCurrentTag());
}

std::int64_t ScopeRawData::GetCurrentTag() const
{
    return std::int64_t(GetSteadyTime()) + m_tagOffset.load(std::memory_order_relaxed);
}

bool ScopeRawData::AddSamplesTagged(const double* values, std::size_t count, std::int64_t tag)
{
    // Without channel data there are no factors to apply, so the values go into the ring unscaled.
    if (!m_columnFactors)
        return m_input.AddRecordTagged(values, count, tag);
    const std::atomic<double>* factors = m_columnFactors.get();
    const std::atomic<double>* offsets = m_columnOffsets.get();
    // Runs once per stored column: with factor 0.5 and offset 10, a value of 4 is stored as 12.
    // The captured pointers refer to arrays that Init replaces, hence the rule that no record is
    // added while Init runs.
    return m_input.AddRecordWith(values, count, tag, [factors, offsets](std::size_t column, double value) {
        return factors[column].load(std::memory_order_relaxed) * value
            + offsets[column].load(std::memory_order_relaxed);
    });
}

void ScopeRawData::TransferInput()
{
    std::lock_guard<std::mutex> lock(m_lock);
    TransferInputLocked();
}

void ScopeRawData::TransferInputLocked()
{
    // At most two runs: up to the end of the ring storage, then the part
    // behind the wrap.
    for (int run = 0; run < 2; ++run)
    {
        // Example with a ring of 8, read index 6 and 11 records written: the first run takes
        // records 6 and 7, the second 8 to 10 from the start of the storage, and the read index
        // ends at 11.
        ScopeSampleSpan span;
        if (!m_input.GetSpan(m_readIndex, span))
            return;
        // Moves on by what was copied. When the main buffer takes just a part, the rest stays in
        // the ring for a later call, unless the adder overwrites it first.
        m_readIndex = m_main.AppendSpan(m_readIndex, span);
    }
}

void ScopeRawData::TransferNewRecords(bool discardOld)
{
    std::lock_guard<std::mutex> lock(m_lock);
    // At most the ring's capacity, which Init also gives the main buffer, so MakeRoom can free
    // that much.
    const std::uint32_t available = m_input.GetAvailableFrom(m_readIndex);
    if (available == 0)
        return;
    // Example: a main buffer of 100 holding 95 records, with 12 available, has 5 free and drops
    // its 7 oldest.
    if (discardOld)
        m_main.MakeRoom(available);
    // Reached with a full buffer when discardOld is false: the new records then wait in the ring.
    if (!m_main.IsFull())
        TransferInputLocked();
}

// Example: with 200 records dropped already, index 250 removes 50 more. An index below the dropped
// count changes nothing, and one past the end empties the buffer.
void ScopeRawData::DiscardBefore(std::uint32_t index)
{
    std::lock_guard<std::mutex> lock(m_lock);
    const std::uint32_t dropped = m_main.GetDroppedCount();
    if (index >= dropped)
        m_main.DiscardFront(index - dropped);
}

// The first held record of the linear buffer is at 0, so this equals the dropped count. When
// empty, the sum starts from NoIndex and is no usable index; check GetHeldRecordCount first.
std::uint32_t ScopeRawData::GetFirstIndex() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_main.GetDroppedCount() + m_main.GetFirstIndex();
}

std::uint32_t ScopeRawData::GetLastIndex() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_main.GetDroppedCount() + m_main.GetLastIndex();
}

std::int64_t ScopeRawData::GetRecordTag(std::uint32_t index) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    const std::uint32_t dropped = m_main.GetDroppedCount();
    // Testing index first keeps the unsigned difference from wrapping for a record already
    // dropped; such a record gives -1, as does one past the end.
    return index < dropped ? -1 : m_main.GetTag(index - dropped);
}

// Returns -1 when no record is held.
std::int64_t ScopeRawData::GetFirstTag() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_main.GetFirstTag();
}

double ScopeRawData::GetSample(std::uint32_t channel, std::uint32_t index, double defaultValue) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    const std::uint32_t dropped = m_main.GetDroppedCount();
    if (!HasChannelData() || channel >= m_channelCount || index < dropped)
        return defaultValue;
    // The channel number is not the column: with channels 1 and 3 active, channel 3 reads column
    // 1.
    return m_main.GetSample(index - dropped, std::uint32_t(m_columns[channel]), defaultValue);
}

std::uint32_t ScopeRawData::GetCapacity() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_main.GetCapacity();
}

std::uint32_t ScopeRawData::GetHeldRecordCount() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_main.GetHeldCount();
}

std::uint32_t ScopeRawData::GetChannelCount() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_channelCount;
}

bool ScopeRawData::IsChannelActive(std::uint32_t channel) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return HasChannelData() && channel < m_channelCount && m_assignments[channel] != m_unassigned;
}

std::uint32_t ScopeRawData::GetActiveChannelCount() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (!HasChannelData())
        return 0;
    std::uint32_t active = 0;
    for (std::uint32_t channel = 0; channel < m_channelCount; ++channel)
        active += m_assignments[channel] != m_unassigned;
    return active;
}

std::int32_t ScopeRawData::GetUnassignedValue() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_unassigned;
}

std::int32_t ScopeRawData::GetChannelAssignment(std::uint32_t channel) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    // An out-of-range channel gives the same answer as an inactive one.
    return HasChannelData() && channel < m_channelCount ? m_assignments[channel] : m_unassigned;
}

std::int32_t ScopeRawData::GetActiveChannelAssignment(std::uint32_t n) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (!HasChannelData())
        return m_unassigned;
    for (std::uint32_t channel = 0; channel < m_channelCount; ++channel)
    {
        // The && lets n count down on active channels alone: with channels 1 and 3 active and n =
        // 1, channel 1 lowers n to 0 and channel 3 is the match. An n beyond the active channels
        // ends in m_unassigned.
        if (m_assignments[channel] != m_unassigned && n-- == 0)
            return m_assignments[channel];
    }
    return m_unassigned;
}

// Passing the unassigned value deactivates the channel. Either change can shift the columns of the
// channels after it, so the ranks are computed anew.
void ScopeRawData::SetChannelAssignment(std::uint32_t channel, std::int32_t valueId)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (!HasChannelData() || channel >= m_channelCount)
        return;
    m_assignments[channel] = valueId;
    RecomputeChannelRanks();
}

void ScopeRawData::SetUnassignedValue(std::int32_t value)
{
    std::lock_guard<std::mutex> lock(m_lock);
    // Stored even without channel data, because a later Init marks its channels with it.
    m_unassigned = value;
    if (!HasChannelData())
        return;
    // Channels still holding the old marker would otherwise count as active.
    for (std::uint32_t channel = 0; channel < m_channelCount; ++channel)
        m_assignments[channel] = value;
    RecomputeChannelRanks();
}

void ScopeRawData::RecomputeChannelRanks()
{
    // Active channels fill the columns from 0 in channel order; an inactive
    // channel reads the last column, which a record of fewer samples than
    // channels never writes (so it reads NaN).
    std::int32_t rank = 0;
    // Example with four channels, 1 and 3 active: m_columns becomes 3, 0, 3, 1. Records already
    // stored keep their layout.
    for (std::uint32_t channel = 0; channel < m_channelCount; ++channel)
    {
        if (m_assignments[channel] != m_unassigned)
            m_columns[channel] = rank++;
        else
            m_columns[channel] = std::int32_t(m_channelCount - 1);
    }
    UpdateColumnScaling();
}

// Needs m_lock and channel data. The adder may load these values at the same moment, so they are
// stored atomically.
void ScopeRawData::UpdateColumnScaling()
{
    // Record column c holds the c-th active channel, so its values are scaled
    // with that channel's factor and offset; columns that no active channel
    // fills pair with the channel of the same position.
    std::uint32_t column = 0;
    // With channels 1 and 3 of four active, columns 0 and 1 get their factors here, and the loop
    // below gives columns 2 and 3 those of channels 2 and 3.
    for (std::uint32_t channel = 0; channel < m_channelCount; ++channel)
    {
        if (m_assignments[channel] == m_unassigned)
            continue;
        m_columnFactors[column].store(m_factors[channel], std::memory_order_relaxed);
        m_columnOffsets[column].store(m_offsets[channel], std::memory_order_relaxed);
        ++column;
    }
    for (; column < m_channelCount; ++column)
    {
        m_columnFactors[column].store(m_factors[column], std::memory_order_relaxed);
        m_columnOffsets[column].store(m_offsets[column], std::memory_order_relaxed);
    }
}

double ScopeRawData::GetChannelScale(std::uint32_t channel, double defaultValue) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return HasChannelData() && channel < m_channelCount ? m_factors[channel] : defaultValue;
}

double ScopeRawData::GetChannelOffset(std::uint32_t channel, double defaultValue) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return HasChannelData() && channel < m_channelCount ? m_offsets[channel] : defaultValue;
}

// Takes effect for records added afterwards; stored samples were scaled when they were added and
// are not converted.
void ScopeRawData::SetChannelScale(std::uint32_t channel, double factor)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (!HasChannelData() || channel >= m_channelCount)
        return;
    m_factors[channel] = factor;
    UpdateColumnScaling();
}

void ScopeRawData::SetChannelOffset(std::uint32_t channel, double offset)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (!HasChannelData() || channel >= m_channelCount)
        return;
    m_offsets[channel] = offset;
    UpdateColumnScaling();
}

// The lock keeps value and word a matching pair for GetScopeState. Clear and Init leave state,
// config and info untouched.
void ScopeRawData::SetScopeState(std::uint64_t value, std::uint32_t word)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_state.value = value;
    m_state.word = word;
}

ScopeState ScopeRawData::GetScopeState() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_state;
}

void ScopeRawData::SetScopeConfig(const ScopeConfig& config)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_config = config;
}

ScopeConfig ScopeRawData::GetScopeConfig() const
{
    // The copy is made under the lock, so it cannot mix words of two configurations.
    std::lock_guard<std::mutex> lock(m_lock);
    return m_config;
}

void ScopeRawData::SetScopeInfo(const ScopeInfo& info)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_info = info;
}

ScopeInfo ScopeRawData::GetScopeInfo() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_info;
}
}
