#include "monitoring/internalscopefetch.h"

#include "common.wx/scope/scopedata.h"

#include <cmath>
#include <cstring>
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
    if (m_phase > 0 && m_config[1 + m_phase] == 0)
    {
        if (m_phase == Phases - 1)
            return true;
        ++m_phase;
        m_block = 0;
        return false;
    }
    Store(m_phase, info);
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
    std::vector<double> samples;
    for (uint32_t i = 0; i < Points; ++i)
    {
        const uint32_t at = (first + i) % Points;
        const float distance = (time[at] - t0) * 1000000.0f;
        if (!std::isfinite(distance) || distance < 0.0f)
            continue;
        samples.clear();
        for (uint32_t channel = 1; channel < Phases; ++channel)
            if (m_config[1 + channel] != 0)
                samples.push_back(m_values[channel][at]);
        scope.AddSamplesTagged(samples.data(), samples.size(),
                               static_cast<int64_t>(m_baseTime + static_cast<uint64_t>(distance)));
    }
    return true;
}
