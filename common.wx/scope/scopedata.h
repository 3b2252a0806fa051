// The oscilloscope's view of a sample store: the scope state, the channel
// descriptions and scales, the time base and the records that the GUI thread
// has taken over from the store's input ring. Used on the GUI thread only; the
// communication thread works on the store alone.
#pragma once
#include "common.wx/scope/scopechannelinfo.h"

#include <cstdint>
#include <vector>

namespace kq
{
class ScopeRawData;
}

namespace kqx
{
class ScopeData
{
public:
    enum ScopeState : int32_t
    {
        StateNone = 0,
        StateReady = 1,
        StateStartSent = 2,
        StateSampling = 3,
        StateStopped = 4  // stopped with the samples kept
    };

    // Over a store that outlives the object; state ready.
    explicit ScopeData(kq::ScopeRawData& rawData);
    ScopeData(const ScopeData&) = delete;
    ScopeData& operator=(const ScopeData&) = delete;

    // Sizes the per-channel settings for the store's present channel count and
    // returns every view setting to its default (state ready, empty comment,
    // auto scaling off, scale 1 and position 0 for every channel).
    void AllocateTables();

    ScopeState GetState() const { return m_state; }
    // The change to stopped takes over the input records that are left and
    // sets the duration to the whole seconds the samples span.
    void SetState(ScopeState state);
    // Takes over the records that arrived since the last call, with auto
    // scaling widens each active channel's scale until its samples fit;
    // returns the change counter, which advances whenever what is shown changed.
    int32_t Update();
    // The number of records held.
    uint32_t GetSampleCount() const;
    uint32_t GetChannelCount() const;
    uint32_t GetCapacity() const;
    bool IsChannelActive(uint32_t channel) const;
    kq::ScopeRawData& GetRawData() { return m_rawData; }
    const kq::ScopeRawData& GetRawData() const { return m_rawData; }

    // Out-of-range channels: setters ignore them, getters give the defaults.
    void SetChannelInfo(uint32_t channel, const ScopeChannelInfo& info);
    const ScopeChannelInfo& GetChannelInfo(uint32_t channel) const;
    void SetValuePerDiv(uint32_t channel, double value);
    double GetValuePerDiv(uint32_t channel) const;
    // In divisions above the centre line.
    void SetPosition(uint32_t channel, double position);
    double GetPosition(uint32_t channel) const;
    // The values at the top and bottom edge: five divisions above and below
    // the centre line.
    double GetTopValue(uint32_t channel) const;
    double GetBottomValue(uint32_t channel) const;

    void SetAutoScale(bool on) { m_autoScale = on; }
    bool GetAutoScale() const { return m_autoScale; }
    // Seconds.
    void SetDuration(double seconds);
    double GetDuration() const { return m_duration; }
    void SetSampleInterval(double seconds);
    double GetSampleInterval() const { return m_sampleInterval; }
    void SetComment(const wxString& comment);
    const wxString& GetComment() const { return m_comment; }

    // Seconds from the oldest held record to record index (absolute); 0 when
    // the index lies beyond the newest.
    double GetSampleTime(uint32_t index) const;
    double GetLastSampleTime() const;
    // The sample of an active channel in a held record, else 0.
    double GetValue(uint32_t channel, uint32_t index) const;

private:
    static constexpr double DivisionsAboveCentre = 5.0;

    bool IsInRange(uint32_t channel) const { return channel < m_channelInfos.size(); }
    // Widens the channel's scale to the next step of the 1-2-5 series.
    void NextScaleStep(uint32_t channel);
    // Scans the records from index up to last for the channel's extremes and
    // steps its scale up until they fit.
    void AutoScale(uint32_t channel, uint32_t from, uint32_t last);
    void ResetScan();

    kq::ScopeRawData& m_rawData;
    std::vector<ScopeChannelInfo> m_channelInfos;
    bool m_autoScale = false;
    std::vector<double> m_maximum;
    std::vector<double> m_minimum;
    std::vector<double> m_valuePerDiv;
    std::vector<double> m_position;
    // Absolute index of the next record that auto scaling has not seen yet;
    // m_scanned false while none was seen.
    uint32_t m_nextScan = 0;
    bool m_scanned = false;
    double m_duration = 1.0;
    double m_sampleInterval = 0.02;
    ScopeState m_state = StateReady;
    wxString m_comment;
    int32_t m_changeCounter = 0;
};
}
