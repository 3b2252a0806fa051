#include "common.wx/scope/scopedata.h"

#include "common.wx/scope/scoperawdata.h"

#include <cmath>

namespace kqx
{
namespace
{
constexpr double TagSeconds = 1e-7; // time tags count 100 ns
// The duration rounds the sampled span up to whole seconds, tolerating a
// sample or two past a second.
constexpr double DurationTolerance = 0.05;
}

ScopeData::ScopeData(kq::ScopeRawData& rawData) : m_rawData(rawData)
{
    AllocateTables();
}

void ScopeData::AllocateTables()
{
    const std::size_t channels = m_rawData.GetChannelCount();
    m_channelInfos.assign(channels, ScopeChannelInfo());
    m_maximum.assign(channels, 0.0);
    m_minimum.assign(channels, 0.0);
    m_valuePerDiv.assign(channels, 1.0);
    m_position.assign(channels, 0.0);
    m_comment.clear();
    m_autoScale = false;
    m_duration = 1.0;
    m_sampleInterval = 0.02;
    m_state = StateReady;
    m_changeCounter = 0;
    ResetScan();
}

void ScopeData::ResetScan()
{
    m_scanned = false;
    m_nextScan = 0;
    m_maximum.assign(m_maximum.size(), 0.0);
    m_minimum.assign(m_minimum.size(), 0.0);
}

void ScopeData::SetState(ScopeState state)
{
    if (state == StateStopped && m_state != StateStopped)
    {
        m_rawData.TransferInput();
        m_duration = std::ceil(GetLastSampleTime() - DurationTolerance);
    }
    ++m_changeCounter;
    m_state = state;
}

int32_t ScopeData::Update()
{
    const uint32_t held = m_rawData.GetHeldRecordCount();
    m_rawData.TransferInput();
    const uint32_t count = m_rawData.GetHeldRecordCount();
    if (count != held)
        ++m_changeCounter;
    if (count == 0)
    {
        ResetScan();
        return m_changeCounter;
    }
    const uint32_t first = m_rawData.GetFirstIndex();
    const uint32_t last = m_rawData.GetLastIndex();
    // A store emptied and refilled since the last scan starts the scan afresh.
    if (m_scanned && (m_nextScan > last + 1 || m_nextScan < first))
        ResetScan();
    const uint32_t from = m_scanned ? m_nextScan : first;
    if (m_autoScale && from <= last)
    {
        for (uint32_t channel = 0; channel < m_channelInfos.size(); ++channel)
            if (m_rawData.IsChannelActive(channel))
                AutoScale(channel, from, last);
    }
    m_nextScan = last + 1;
    m_scanned = true;
    return m_changeCounter;
}

void ScopeData::AutoScale(uint32_t channel, uint32_t from, uint32_t last)
{
    for (uint32_t index = from; index <= last; ++index)
    {
        const double value = m_rawData.GetSample(channel, index, 0.0);
        if (value > m_maximum[channel])
            m_maximum[channel] = value;
        else if (value < m_minimum[channel])
            m_minimum[channel] = value;
    }
    // A top at or below zero (or a bottom at or above it) can never take in
    // the extreme, however wide the scale: stepping would not end.
    for (;;)
    {
        const double top = GetTopValue(channel);
        const double bottom = GetBottomValue(channel);
        if (!(m_maximum[channel] > top && top > 0.0) && !(bottom > m_minimum[channel] && bottom < 0.0))
            break;
        NextScaleStep(channel);
    }
}

void ScopeData::NextScaleStep(uint32_t channel)
{
    ++m_changeCounter;
    double& value = m_valuePerDiv[channel];
    if (value <= 0.0)
    {
        value = 1.0;
        return;
    }
    const double base = std::pow(10.0, std::floor(std::log10(value)));
    for (double step : { 0.5, 1.0, 2.0, 5.0 })
    {
        if (step * base > value)
        {
            value = step * base;
            return;
        }
    }
    value = 10.0 * base;
}

uint32_t ScopeData::GetSampleCount() const
{
    return m_rawData.GetHeldRecordCount();
}

uint32_t ScopeData::GetChannelCount() const
{
    return m_rawData.GetChannelCount();
}

uint32_t ScopeData::GetCapacity() const
{
    return m_rawData.GetCapacity();
}

bool ScopeData::IsChannelActive(uint32_t channel) const
{
    return m_rawData.IsChannelActive(channel);
}

void ScopeData::SetChannelInfo(uint32_t channel, const ScopeChannelInfo& info)
{
    if (!IsInRange(channel))
        return;
    m_channelInfos[channel] = info;
    ++m_changeCounter;
}

const ScopeChannelInfo& ScopeData::GetChannelInfo(uint32_t channel) const
{
    static const ScopeChannelInfo none;
    return IsInRange(channel) ? m_channelInfos[channel] : none;
}

void ScopeData::SetValuePerDiv(uint32_t channel, double value)
{
    if (!IsInRange(channel))
        return;
    m_valuePerDiv[channel] = value;
    ++m_changeCounter;
}

double ScopeData::GetValuePerDiv(uint32_t channel) const
{
    return IsInRange(channel) ? m_valuePerDiv[channel] : 0.0;
}

void ScopeData::SetPosition(uint32_t channel, double position)
{
    if (!IsInRange(channel) || m_position[channel] == position)
        return;
    m_position[channel] = position;
    ++m_changeCounter;
}

double ScopeData::GetPosition(uint32_t channel) const
{
    return IsInRange(channel) ? m_position[channel] : 0.0;
}

double ScopeData::GetTopValue(uint32_t channel) const
{
    return IsInRange(channel) ? (DivisionsAboveCentre - m_position[channel]) * m_valuePerDiv[channel] : 0.0;
}

double ScopeData::GetBottomValue(uint32_t channel) const
{
    return IsInRange(channel) ? (-DivisionsAboveCentre - m_position[channel]) * m_valuePerDiv[channel] : 0.0;
}

void ScopeData::SetDuration(double seconds)
{
    m_duration = seconds;
    ++m_changeCounter;
}

void ScopeData::SetSampleInterval(double seconds)
{
    m_sampleInterval = seconds;
    ++m_changeCounter;
}

void ScopeData::SetComment(const wxString& comment)
{
    m_comment = comment;
    ++m_changeCounter;
}

double ScopeData::GetSampleTime(uint32_t index) const
{
    if (m_rawData.GetHeldRecordCount() == 0 || index > m_rawData.GetLastIndex())
        return 0.0;
    return double(m_rawData.GetRecordTag(index) - m_rawData.GetFirstTag()) * TagSeconds;
}

double ScopeData::GetLastSampleTime() const
{
    return m_rawData.GetHeldRecordCount() == 0 ? 0.0 : GetSampleTime(m_rawData.GetLastIndex());
}

double ScopeData::GetValue(uint32_t channel, uint32_t index) const
{
    if (!IsChannelActive(channel) || m_rawData.GetHeldRecordCount() == 0 || index > m_rawData.GetLastIndex())
        return 0.0;
    return m_rawData.GetSample(channel, index, 0.0);
}
}
