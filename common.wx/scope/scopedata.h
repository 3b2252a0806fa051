// The oscilloscope's view of a sample store: the scope state, the channel
// descriptions and scales, the time base, the acquisition options and the
// curves in pixels, kept in step with the records that the GUI thread takes
// over from the store's input ring. Used on the GUI thread only; the
// communication thread works on the store alone.
#pragma once
#include "common.wx/scope/scopechannelinfo.h"
#include "common.wx/scope/scoperawdata.h"

#include <wx/datetime.h>
#include <wx/gdicmn.h>

#include <cstdint>
#include <vector>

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

    // Sizes the per-channel settings and the point buffer for the store's
    // present channel count and capacity and returns every view setting to its
    // default (state ready, empty comment, roll mode and auto scaling off,
    // scale 1, position 0 and shown for every channel, 0.1 s a division). The
    // stop flags and the internal oscilloscope's settings stay.
    void AllocateTables();

    // Channels; out-of-range channels: setters ignore them, getters give the
    // defaults (0, false, a black unnamed channel).
    uint32_t GetChannelCount() const;
    uint32_t GetCapacity() const;
    // The number of records held.
    uint32_t GetSampleCount() const;
    uint32_t GetActiveChannelCount() const;
    int32_t GetChannelAssignment(uint32_t channel) const;
    void SetChannelAssignment(uint32_t channel, int32_t valueId);
    void SetUnassignedValue(int32_t valueId);
    bool IsChannelActive(uint32_t channel) const;
    // The assigned channels in ascending order.
    const std::vector<uint32_t>& GetActiveChannels() const { return m_activeChannels; }
    void SetChannelInfo(uint32_t channel, const ScopeChannelInfo& info);
    const ScopeChannelInfo& GetChannelInfo(uint32_t channel) const;
    void SetChannelShown(uint32_t channel, bool shown);
    bool IsChannelShown(uint32_t channel) const;
    // A scale of 0, below 0 or not finite would put every sample at infinity:
    // it becomes 1.
    void SetValuePerDiv(uint32_t channel, double value);
    double GetValuePerDiv(uint32_t channel) const;
    // In divisions above the centre line.
    void SetPosition(uint32_t channel, double position);
    double GetPosition(uint32_t channel) const;
    // Factor and offset the store applies to the channel's samples as they arrive.
    void SetChannelScale(uint32_t channel, double factor);
    void SetChannelOffset(uint32_t channel, double offset);

    // Time base and acquisition. A time per division of 0, below 0 or not
    // finite is ignored (the last valid one stays).
    void SetTimePerDiv(double seconds);
    double GetTimePerDiv() const { return m_timePerDiv; }
    // In divisions.
    void SetPositionX(double divisions);
    double GetPositionX() const { return m_timePosition; }
    // Seconds: the acquisition length. A stop turns it into the length held.
    void SetDuration(double seconds);
    double GetDuration() const { return m_duration; }
    // The length the run was set to last, which a stop leaves as it was; 0
    // after Clear (a trace read out of a drive or a file was set to none).
    double GetSetDuration() const { return m_setDuration; }
    void SetSampleInterval(double seconds);
    double GetSampleInterval() const { return m_sampleInterval; }
    // Only while the store holds no record; otherwise nothing changes.
    void SetRollMode(bool on);
    bool GetRollMode() const { return m_rollMode; }
    void SetAutoScale(bool on) { m_autoScale = on; }
    bool GetAutoScale() const { return m_autoScale; }
    void SetStopOnError(bool on) { m_stopOnError = on; }
    bool GetStopOnError() const { return m_stopOnError; }
    void SetStopOnVirtualOutput(bool on) { m_stopOnVirtualOutput = on; }
    bool GetStopOnVirtualOutput() const { return m_stopOnVirtualOutput; }
    // The device-internal oscilloscope's trigger selection, threshold and prescaler.
    void SetInternalTrigger(int32_t trigger) { m_internalTrigger = trigger; }
    int32_t GetInternalTrigger() const { return m_internalTrigger; }
    void SetInternalThreshold(double threshold) { m_internalThreshold = threshold; }
    double GetInternalThreshold() const { return m_internalThreshold; }
    void SetInternalPrescaler(int32_t prescaler) { m_internalPrescaler = prescaler; }
    int32_t GetInternalPrescaler() const { return m_internalPrescaler; }
    kq::ScopeConfig GetScopeConfig() const;
    kq::ScopeState GetScopeState() const;
    kq::ScopeInfo GetScopeInfo() const;
    bool AddSamplesTagged(const double* values, std::size_t count, int64_t tag);
    // Empties the store and the plot.
    void Clear();
    kq::ScopeRawData& GetRawData() { return m_rawData; }
    const kq::ScopeRawData& GetRawData() const { return m_rawData; }

    ScopeState GetState() const { return m_state; }
    // The change to stopped takes over the input records that are left, trims
    // them to the duration in roll mode and sets the duration to the whole
    // seconds the samples span.
    void SetState(ScopeState state);
    void SetComment(const wxString& comment);
    const wxString& GetComment() const { return m_comment; }
    // One line a held record: the time in seconds, then the sample of every
    // active channel, all "%f" with a point whatever the user's locale; no head.
    wxString ExportCsv(const wxString& separator, const wxString& quote) const;

    // Plot. A new width moves every x, a new height every y; what is shown has
    // not changed, so the counter stays.
    void SetPlotSize(const wxSize& size);
    // Takes over the records that arrived, trims them in roll mode, widens the
    // scales with auto scaling and brings the points up to date: only the new
    // records' points are computed unless the time base, plot size, a scale or
    // a position changed. Returns the change counter, which advances whenever
    // a setting changed what is shown or stored.
    int32_t Update();
    // Brings the points of the records already taken over up to date for the
    // plot size, time base, scales and positions: what a paint needs. Takes
    // over no record and changes no scale, so drawing leaves the data alone.
    void FitPoints();
    // Channel c's points, one per plotted record from the oldest; GetPointCount of them.
    const wxPoint* GetPoints(uint32_t channel) const;
    uint32_t GetPointCount() const { return m_plottedCount; }
    // Where samples are missing the curve breaks: the positions p (ascending,
    // 0 < p < GetPointCount) in the point arrays where no line joins point
    // p - 1 to point p, because the records lie more than GapIntervals
    // intervals apart. The interval is the sample interval, or the closest
    // spacing of the records held when that is longer (a drive that could not
    // keep up with the interval asked for). One missed sample is joined over.
    const std::vector<uint32_t>& GetCurveBreaks() const { return m_breaks; }
    static constexpr double GapIntervals = 2.5;
    // Advanced by every change of what is shown or stored; Update returns it too.
    int32_t GetChangeCounter() const { return m_changeCounter; }
    // The x origin and the channel's zero level in pixels; (0, 0) out of range.
    wxPoint GetOrigin(uint32_t channel) const;
    // Absolute record indices, or -1. The plotted record nearest to x (0 while
    // no channel is active).
    int64_t FindPointByX(int x) const;
    // The held record nearest to the time or tag (tags compared unsigned); on
    // a tie the later one.
    int64_t FindIndexByTime(double seconds) const;
    int64_t FindIndexByTag(uint64_t tag) const;

    // Seconds from the oldest held record to record index (absolute); 0 when
    // the index lies beyond the newest.
    double GetSampleTime(uint32_t index) const;
    double GetLastSampleTime() const;
    // The sample of an active channel in a held record; 0 when missing or not finite.
    double GetValue(uint32_t channel, uint32_t index) const;
    // The wall-clock time of the oldest held record; invalid when none is held.
    wxDateTime GetStartTime() const;
    // Seconds at the plot's left and right edge and at its last division line.
    double GetLeftTime() const;
    double GetRightTime() const;
    double GetLastDivisionTime() const;
    // The values at the top and bottom edge: five divisions above and below
    // the centre line.
    double GetTopValue(uint32_t channel) const;
    double GetBottomValue(uint32_t channel) const;
    uint32_t GetXDivisions() const { return m_xDivisions; }
    uint32_t GetYDivisions() const { return m_yDivisions; }

private:
    static constexpr double DivisionsAboveCentre = 5.0;

    bool IsInRange(uint32_t channel) const { return channel < m_channelInfos.size(); }
    double SampleOf(uint32_t channel, uint32_t index) const;
    double XOrigin() const;
    double YOrigin(uint32_t channel) const;
    void RebuildActiveChannels();
    void ResetPlot();
    bool PointsFitStore() const;
    // Forgets the points when the store was emptied or refilled behind them;
    // false when the store holds no record.
    bool DropPlotOfReplacedRecords();
    void ShiftPoints(uint32_t newFirst);
    // The breaks of the records first ... last, of those from `from` on
    // unless the gap they are measured against changed.
    void FitBreaks(uint32_t first, uint32_t last, uint32_t from);
    // Widens the channel's scale to the next step of the 1-2-5 series.
    void NextScaleStep(uint32_t channel);
    void AutoScale(uint32_t channel, uint32_t from, uint32_t last);
    // A duration below 0 or not finite keeps every record.
    bool HasTrimmableDuration() const;
    void TrimToDuration();
    void TrimRolling();
    // Discards the held records before k, or before k + 1 when k lies more
    // than the duration before the end.
    void DiscardBeforeNearest(int64_t k, double secondsBeforeEnd);

    kq::ScopeRawData& m_rawData;
    std::vector<ScopeChannelInfo> m_channelInfos;
    bool m_stopOnError = false;
    bool m_stopOnVirtualOutput = false;
    bool m_rollMode = false;
    bool m_autoScale = false;
    std::vector<bool> m_shown;
    std::vector<double> m_maximum;
    std::vector<double> m_minimum;
    std::vector<bool> m_channelDirty;
    bool m_timeAxisDirty = true;
    std::vector<double> m_valuePerDiv;
    double m_timePerDiv = 0.1;
    // Channel c's point of record k at c * capacity + (k - m_firstPlotted).
    std::vector<wxPoint> m_points;
    uint32_t m_plottedCount = 0;
    std::vector<uint32_t> m_breaks;
    // The closest spacing of the plotted records and the gap the breaks were
    // found with, in tag units; -1 while unknown.
    int64_t m_closestSpacing = -1;
    int64_t m_gapTags = -1;
    uint32_t m_firstPlotted = 0;
    uint32_t m_lastPlotted = 0;
    // The tag of the last plotted record: a store emptied and refilled behind
    // the view's back restarts its indices, which the tag gives away.
    int64_t m_lastPlottedTag = -1;
    // The first record that auto scaling has not yet seen.
    uint32_t m_nextUnscaled = 0;
    int m_plotWidth = 0;
    int m_plotHeight = 0;
    uint32_t m_xDivisions = 10;
    uint32_t m_yDivisions = 10;
    std::vector<double> m_position;
    double m_timePosition = 0.0;
    std::vector<uint32_t> m_activeChannels;
    double m_duration = 1.0;
    double m_setDuration = 0.0;
    double m_sampleInterval = 0.02;
    ScopeState m_state = StateReady;
    wxString m_comment;
    int32_t m_changeCounter = 0;
    int32_t m_internalTrigger = 0;
    double m_internalThreshold = 0.0;
    int32_t m_internalPrescaler = 1;
};
}
