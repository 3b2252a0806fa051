// The read-out of a drive's internal oscilloscope, without windows: which
// block of which phase (0 the time axis, 1-4 the channels) the next answer
// belongs to, the five arrays of 2000 points it fills, and the turn of the
// rings into tagged records, oldest point first.
#pragma once
#include "common.wx/scope/scoperawdata.h"

#include <array>
#include <cstdint>

namespace kqx
{
class ScopeData;
}

class InternalScopeFetch
{
public:
    static constexpr uint32_t Points = 2000;
    static constexpr uint32_t BlockValues = 16;
    static constexpr uint32_t Blocks = Points / BlockValues;
    static constexpr uint32_t Phases = 5;

    // The first block of the time axis next, every array empty; the tags
    // count from the base time (100 ns units).
    void Begin(const kq::ScopeConfig& config, const kq::ScopeState& state, uint64_t baseTime);
    // Takes the answer to the request at the present position and moves on.
    // A channel the drive does not record is passed over after its first
    // answer, which is dropped. True once the run is in: convert it then.
    bool TakeBlock(const kq::ScopeInfo& info);
    uint8_t GetPhase() const { return m_phase; }
    uint8_t GetBlock() const { return m_block; }
    uint32_t GetStoredBlocks() const { return m_storedBlocks; }
    // State word 1, which goes back with every request.
    uint32_t GetPageBase() const { return static_cast<uint32_t>(m_state.value >> 32); }
    // The index of the oldest point: the low 16 bits of state word 2.
    uint32_t GetRingStart() const { return m_state.word & 0xFFFF; }

    // Adds one record a point, oldest first, with the values of the recorded
    // channels. The tag is the base time plus the point's distance from the
    // oldest point on the time axis (a unit of it is 10^6 tags); points that
    // precede it or have no time are no part of the run and are left out, and
    // so are points whose tag would not follow the last added one's or would
    // pass the signed 64-bit range.
    // False, with nothing added, when the ring start lies beyond the arrays.
    bool Convert(kqx::ScopeData& scope) const;

private:
    void Store(uint32_t phase, const kq::ScopeInfo& info);

    kq::ScopeConfig m_config{};
    kq::ScopeState m_state{};
    uint64_t m_baseTime = 0;
    uint8_t m_phase = 0;
    uint8_t m_block = 0;
    uint32_t m_storedBlocks = 0;
    std::array<std::array<float, Points>, Phases> m_values{};
};
