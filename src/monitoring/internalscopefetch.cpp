/*
 * Collects the 16-value answers of an internal scope run into five arrays and turns them into
 * tagged samples. Begin resets position and arrays, TakeBlock then takes one answer at a time
 * until it returns true, and Convert reads the arrays without changing them. The phase and block
 * counters alone decide where an answer lands, so answers have to come in request order.
 */
#include "monitoring/internalscopefetch.h"

#include "common.wx/scope/scopedata.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

void InternalScopeFetch::Begin(const kq::ScopeConfig& config, const kq::ScopeState& state, uint64_t baseTime)
{
    m_config = config;
    m_state = state;
    m_baseTime = baseTime;
    m_phase = 0;
    m_block = 0;
    m_storedBlocks = 0;
    for (auto& values : m_values)
        values.fill(0.0f);
}

void InternalScopeFetch::Store(uint32_t phase, const kq::ScopeInfo& info)
{
    static_assert(sizeof(info) == BlockValues * sizeof(float), "a block holds 16 floats");
    std::memcpy(&m_values[phase][BlockValues * m_block], info.data(), sizeof(info));
    ++m_storedBlocks;
}

bool InternalScopeFetch::TakeBlock(const kq::ScopeInfo& info)
{
    if (m_phase >= Phases)
        return true;
    // The time axis, phase 0, is stored whatever the config says; channel 1 looks at config entry
    // 2.
    if (m_phase > 0 && m_config[1 + m_phase] == 0)
    {
        if (m_phase == Phases - 1)
            return true;
        ++m_phase;
        m_block = 0;
        return false;
    }
    Store(m_phase, info);
    // 2000 points in blocks of 16 make 125 answers for a stored phase.
    if (++m_block < Blocks)
        return false;
    if (m_phase == Phases - 1)
        return true;
    ++m_phase;
    m_block = 0;
    return false;
}

bool InternalScopeFetch::Convert(kqx::ScopeData& scope) const
{
    const uint32_t first = GetRingStart();
    if (first >= Points)
        return false;
    const std::array<float, Points>& time = m_values[0];
    // A run stopped before it filled the ring has no time at its start: the
    // oldest point with one counts instead.
    float t0 = time[first];
    for (uint32_t i = 0; i < Points && !std::isfinite(t0); ++i)
        t0 = time[(first + i) % Points];
    // The store keeps signed 64-bit tags, and its nearest-sample searches
    // take them as ascending.
    constexpr uint64_t MaxTag = uint64_t(std::numeric_limits<int64_t>::max());
    // As a float the largest tag rounds up to 2^63, so the bound is exclusive and the cast below
    // stays in range.
    constexpr float TagRangeEnd = 9223372036854775808.0f; // 2^63
    std::vector<double> samples;
    bool added = false;
    uint64_t lastTag = 0;
    for (uint32_t i = 0; i < Points; ++i)
    {
        const uint32_t at = (first + i) % Points;
        const float distance = (time[at] - t0) * 1000000.0f;
        // Also false for a distance that is no number.
        if (!(distance >= 0.0f && distance < TagRangeEnd))
            continue;
        const uint64_t steps = static_cast<uint64_t>(distance);
        // Compared by subtraction, because adding first could wrap.
        if (m_baseTime > MaxTag || steps > MaxTag - m_baseTime)
            continue;
        const uint64_t tag = m_baseTime + steps;
        // The cast cut off fractions, so close points can share a tag; the first wins. The flag
        // lets a first tag of 0 through.
        if (added && tag <= lastTag)
            continue;
        added = true;
        lastTag = tag;
        samples.clear();
        for (uint32_t channel = 1; channel < Phases; ++channel)
            if (m_config[1 + channel] != 0)
                samples.push_back(m_values[channel][at]);
        scope.AddSamplesTagged(samples.data(), samples.size(), static_cast<int64_t>(tag));
    }
    return true;
}
