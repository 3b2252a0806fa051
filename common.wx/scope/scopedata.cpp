/*
 * Turns a store of tagged sample records into curves in pixels. Update takes over new records,
 * trims them in roll mode, widens scales when auto scaling is on and then calls FitPoints, which a
 * paint may also call alone. Setters compute no points: those that move a curve mark the x axis or
 * a channel's y values as stale, and FitPoints recomputes the stale part plus the new records.
 * Records have absolute indices while points are counted from the oldest plotted record, so
 * discarding old records shifts the points. AllocateTables must run again after the store's
 * channel count or capacity changes.
 */
#include "common.wx/scope/scopedata.h"

#include "common.wx/files/csvtablesequential.h"
#include "common.wx/system/filetime.h"
#include "common.wx/text/clocaleguard.h"

#include <algorithm>
#include <cmath>

namespace kqx
{
namespace
{
constexpr double TagSeconds = 1e-7; // time tags count 100 ns
constexpr double TagsPerSecond = 1e7;
// The duration rounds the sampled span up to whole seconds, tolerating a
// sample or two past a second; trimming keeps that much beyond the duration.
constexpr double DurationTolerance = 0.05;
// Far beyond any window, yet well inside what the drawing code takes in.
constexpr double PixelLimit = 1e6;

// Scales end up as divisors in FitPoints, so zero, negative, infinite and NaN values are all
// refused.
bool IsValidScale(double value)
{
    return std::isfinite(value) && value > 0.0;
}

int ToPixel(double value)
{
    // NaN passes through clamp unchanged, and converting it to int is undefined, so it is caught
    // first. Floor instead of truncation keeps pixels equally wide around zero: -0.5 becomes -1,
    // not 0.
    if (std::isnan(value))
        return 0;
    return int(std::floor(std::clamp(value, -PixelLimit, PixelLimit)));
}

// The record in [first, last] whose key lies nearest to the target (the later
// one on a tie), or -1 when the target lies outside the keys. Keys ascend.
template <class T, class Key>
int64_t FindNearest(uint32_t first, uint32_t last, T target, Key key)
{
    if (target < key(first) || key(last) < target)
        return -1;
    uint32_t low = first;
    uint32_t high = last;
    while (low < high)
    {
        // Written this way because low + high could overflow 32 bits.
        const uint32_t middle = low + (high - low) / 2;
        if (key(middle) < target)
            low = middle + 1;
        else
            high = middle;
    }
    // The loop leaves low at the first key not below the target, so only its predecessor can be
    // nearer. With keys 0, 10, 20 and target 14, low is 2 and the distances are 6 and 4, giving
    // index 1; target 15 is a tie and stays at 2.
    if (low > first && key(low) - target > target - key(low - 1))
        return int64_t(low) - 1;
    return low;
}
}

ScopeData::ScopeData(kq::ScopeRawData& rawData) : m_rawData(rawData)
{
    AllocateTables();
}

void ScopeData::AllocateTables()
{
    const std::size_t channels = m_rawData.GetChannelCount();
    m_channelInfos.assign(channels, ScopeChannelInfo());
    m_shown.assign(channels, true);
    m_maximum.assign(channels, 0.0);
    m_minimum.assign(channels, 0.0);
    m_channelDirty.assign(channels, true);
    m_valuePerDiv.assign(channels, 1.0);
    m_position.assign(channels, 0.0);
    // One block of capacity points per channel, laid end to end: with a capacity of 1000, channel
    // 2 starts at 2000.
    m_points.assign(channels * m_rawData.GetCapacity(), wxPoint(0, 0));
    m_comment.clear();
    m_timePerDiv = 0.1;
    m_rollMode = false;
    m_autoScale = false;
    m_plotWidth = 0;
    m_plotHeight = 0;
    m_xDivisions = 10;
    m_yDivisions = 10;
    m_timePosition = 0.0;
    m_duration = 1.0;
    m_sampleInterval = 0.02;
    m_state = StateReady;
    m_changeCounter = 0;
    // Must follow the assignments above, because it refills the per-channel tables at their
    // current size.
    ResetPlot();
    RebuildActiveChannels();
}

void ScopeData::RebuildActiveChannels()
{
    m_activeChannels.clear();
    for (uint32_t channel = 0; channel < m_channelInfos.size(); ++channel)
    {
        if (m_rawData.IsChannelActive(channel))
            m_activeChannels.push_back(channel);
    }
}

// Forgets which records the points stand for but leaves the buffer alone. A plotted count of 0
// makes the next FitPoints start at the oldest held record, and since the extremes restart at 0,
// auto scaling has to look at every held record again.
void ScopeData::ResetPlot()
{
    m_plottedCount = 0;
    m_firstPlotted = 0;
    m_lastPlotted = 0;
    m_lastPlottedTag = -1;
    m_nextUnscaled = 0;
    m_breaks.clear();
    m_closestSpacing = -1;
    m_gapTags = -1;
    m_channelDirty.assign(m_channelDirty.size(), true);
    m_maximum.assign(m_maximum.size(), 0.0);
    m_minimum.assign(m_minimum.size(), 0.0);
    m_timeAxisDirty = true;
}

// Moves the points of the surviving records to the front of each active block. With records 100 to
// 149 plotted and a newFirst of 120, the shift is 20 and 30 points remain. The caller makes sure
// that newFirst lies above m_firstPlotted.
void ScopeData::ShiftPoints(uint32_t newFirst)
{
    // No plotted record survives, so there is nothing to move and the plot starts over.
    if (newFirst > m_lastPlotted)
    {
        ResetPlot();
        m_firstPlotted = newFirst;
        m_lastPlotted = newFirst;
        return;
    }
    const uint32_t shift = newFirst - m_firstPlotted;
    const std::size_t capacity = GetCapacity();
    for (uint32_t channel : m_activeChannels)
    {
        const auto start = m_points.begin() + std::ptrdiff_t(channel * capacity);
        // Source and destination overlap; a forward copy is correct here because the destination
        // begins before the source.
        std::copy(start + shift, start + m_plottedCount, start);
    }
    m_plottedCount -= shift;
    m_firstPlotted = newFirst;
}

uint32_t ScopeData::GetChannelCount() const
{
    return m_rawData.GetChannelCount();
}

uint32_t ScopeData::GetCapacity() const
{
    return m_rawData.GetCapacity();
}

uint32_t ScopeData::GetSampleCount() const
{
    return m_rawData.GetHeldRecordCount();
}

uint32_t ScopeData::GetActiveChannelCount() const
{
    return m_rawData.GetActiveChannelCount();
}

int32_t ScopeData::GetChannelAssignment(uint32_t channel) const
{
    return m_rawData.GetChannelAssignment(channel);
}

void ScopeData::SetChannelAssignment(uint32_t channel, int32_t valueId)
{
    if (!IsInRange(channel))
        return;
    m_rawData.SetChannelAssignment(channel, valueId);
    RebuildActiveChannels();
    ++m_changeCounter;
}

void ScopeData::SetUnassignedValue(int32_t valueId)
{
    m_rawData.SetUnassignedValue(valueId);
    RebuildActiveChannels();
    ++m_changeCounter;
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

void ScopeData::SetChannelShown(uint32_t channel, bool shown)
{
    if (!IsInRange(channel) || m_shown[channel] == shown)
        return;
    // No points become stale: FitPoints computes hidden channels as well, so showing one again
    // costs nothing.
    m_shown[channel] = shown;
    ++m_changeCounter;
}

bool ScopeData::IsChannelShown(uint32_t channel) const
{
    return IsInRange(channel) && m_shown[channel];
}

void ScopeData::SetValuePerDiv(uint32_t channel, double value)
{
    if (!IsInRange(channel))
        return;
    if (!IsValidScale(value))
        value = 1.0;
    if (m_valuePerDiv[channel] != value)
    {
        m_valuePerDiv[channel] = value;
        m_channelDirty[channel] = true;
    }
    ++m_changeCounter;
}

double ScopeData::GetValuePerDiv(uint32_t channel) const
{
    return IsInRange(channel) ? m_valuePerDiv[channel] : 0.0;
}

void ScopeData::SetPosition(uint32_t channel, double position)
{
    if (!IsInRange(channel) || !std::isfinite(position) || m_position[channel] == position)
        return;
    m_position[channel] = position;
    m_channelDirty[channel] = true;
    ++m_changeCounter;
}

double ScopeData::GetPosition(uint32_t channel) const
{
    return IsInRange(channel) ? m_position[channel] : 0.0;
}

void ScopeData::SetChannelScale(uint32_t channel, double factor)
{
    m_rawData.SetChannelScale(channel, factor);
    ++m_changeCounter;
}

void ScopeData::SetChannelOffset(uint32_t channel, double offset)
{
    m_rawData.SetChannelOffset(channel, offset);
    ++m_changeCounter;
}

void ScopeData::SetTimePerDiv(double seconds)
{
    if (!IsValidScale(seconds) || m_timePerDiv == seconds)
        return;
    m_timePerDiv = seconds;
    m_timeAxisDirty = true;
    ++m_changeCounter;
}

void ScopeData::SetPositionX(double divisions)
{
    if (!std::isfinite(divisions) || m_timePosition == divisions)
        return;
    m_timePosition = divisions;
    m_timeAxisDirty = true;
    ++m_changeCounter;
}

void ScopeData::SetDuration(double seconds)
{
    m_duration = seconds;
    m_setDuration = seconds;
    ++m_changeCounter;
}

void ScopeData::SetSampleInterval(double seconds)
{
    m_sampleInterval = seconds;
    ++m_changeCounter;
}

void ScopeData::SetRollMode(bool on)
{
    // Roll mode decides how records are taken over and trimmed, so it must not change under
    // records already held.
    if (m_rawData.GetHeldRecordCount() != 0)
        return;
    m_rollMode = on;
    ++m_changeCounter;
}

kq::ScopeConfig ScopeData::GetScopeConfig() const
{
    return m_rawData.GetScopeConfig();
}

kq::ScopeState ScopeData::GetScopeState() const
{
    return m_rawData.GetScopeState();
}

kq::ScopeInfo ScopeData::GetScopeInfo() const
{
    return m_rawData.GetScopeInfo();
}

bool ScopeData::AddSamplesTagged(const double* values, std::size_t count, int64_t tag)
{
    return m_rawData.AddSamplesTagged(values, count, tag);
}

void ScopeData::Clear()
{
    ++m_changeCounter;
    ResetPlot();
    m_rawData.Clear();
    m_setDuration = 0.0;
}

void ScopeData::SetState(ScopeState state)
{
    if (state == StateStopped && m_state != StateStopped)
    {
        // The order matters: the records still waiting must be in the store before the span is
        // measured, and trimming needs the old duration before it is overwritten. The rounding
        // below turns spans of 9.98 s and 10.03 s into 10, but 10.06 s into 11.
        m_rawData.TransferNewRecords(m_rollMode);
        if (m_rollMode)
            TrimToDuration();
        // + 0.0 turns the -0 of a span below the tolerance into 0.
        m_duration = std::ceil(GetLastSampleTime() - DurationTolerance) + 0.0;
    }
    ++m_changeCounter;
    m_state = state;
}

void ScopeData::SetComment(const wxString& comment)
{
    m_comment = comment;
    ++m_changeCounter;
}

wxString ScopeData::ExportCsv(const wxString& separator, const wxString& quote) const
{
    // Numbers in files keep the point whatever the user's locale: a comma
    // would also collide with the comma separator.
    kq::CLocaleGuard cLocale(LC_NUMERIC);
    CsvTableSequential table(separator, "\n", quote);
    if (m_rawData.GetHeldRecordCount() == 0)
        return table.GetText();
    const uint32_t last = m_rawData.GetLastIndex();
    for (uint32_t index = m_rawData.GetFirstIndex(); index <= last; ++index)
    {
        table.AddField(wxString::Format("%f", GetSampleTime(index)));
        // Only the assignment counts here, so channels hidden in the plot are exported too.
        for (uint32_t channel : m_activeChannels)
            table.AddField(wxString::Format("%f", SampleOf(channel, index)));
        table.NewLine();
    }
    return table.GetText();
}

void ScopeData::SetPlotSize(const wxSize& size)
{
    if (size.x != m_plotWidth)
        m_timeAxisDirty = true;
    if (size.y != m_plotHeight)
        m_channelDirty.assign(m_channelDirty.size(), true);
    m_plotWidth = size.x;
    m_plotHeight = size.y;
}

// The channel count is compared as well as the product, since 2 channels of 1000 records and 4
// channels of 500 need equally many points but a different layout.
bool ScopeData::PointsFitStore() const
{
    // A store re-initialised without AllocateTables has no points to hold it.
    return m_rawData.GetChannelCount() == m_channelInfos.size()
        && m_points.size() == m_channelInfos.size() * m_rawData.GetCapacity();
}

bool ScopeData::DropPlotOfReplacedRecords()
{
    if (m_rawData.GetHeldRecordCount() == 0)
    {
        // The communication thread empties the store for a new recording.
        if (m_plottedCount != 0)
            ResetPlot();
        return false;
    }
    // After plotting up to record 499, a refilled store that reaches only 80 is recognised by the
    // index, and one that has reached 600 by the different tag at 499. The index test comes first
    // so that no tag is read beyond the newest record.
    if (m_plottedCount != 0
        && (m_lastPlotted > m_rawData.GetLastIndex() || m_rawData.GetRecordTag(m_lastPlotted) != m_lastPlottedTag))
        ResetPlot();
    return true;
}

int32_t ScopeData::Update()
{
    m_rawData.TransferNewRecords(m_rollMode);
    if (!PointsFitStore())
        return m_changeCounter;
    const std::vector<uint32_t> active = m_activeChannels;
    // Assignments can also be changed directly in the store through GetRawData; the comparison
    // notices that, and all points are then computed anew.
    RebuildActiveChannels();
    if (active != m_activeChannels)
        ResetPlot();
    if (!DropPlotOfReplacedRecords())
        return m_changeCounter;
    // While sampling, the window ends at the store's current time; otherwise it ends at the newest
    // record.
    if (m_rollMode)
    {
        if (m_state == StateSampling)
            TrimRolling();
        else
            TrimToDuration();
    }
    // Read after trimming, which may have moved the oldest index.
    const uint32_t first = m_rawData.GetFirstIndex();
    const uint32_t last = m_rawData.GetLastIndex();
    if (m_autoScale)
        for (uint32_t channel : m_activeChannels)
            AutoScale(channel, std::max(first, m_nextUnscaled), last);
    // Advances with auto scaling off too, so switching it on later considers only records that
    // arrive afterwards, unless the plot is reset in between.
    m_nextUnscaled = last + 1;
    FitPoints();
    return m_changeCounter;
}

void ScopeData::FitPoints()
{
    if (!PointsFitStore() || !DropPlotOfReplacedRecords())
        return;
    const uint32_t first = m_rawData.GetFirstIndex();
    const uint32_t last = m_rawData.GetLastIndex();
    const std::size_t capacity = m_rawData.GetCapacity();
    if (m_plottedCount != 0 && first > m_firstPlotted)
    {
        ShiftPoints(first);
        // Times count from the oldest held record, which is now a different one, so every x
        // changes. The y values do not depend on it and were simply moved along.
        m_timeAxisDirty = true;
    }
    // Determined after the shift, because ShiftPoints may have reset the plot and changed
    // m_lastPlotted.
    uint32_t newStart = m_lastPlotted + 1;
    if (m_plottedCount == 0)
    {
        newStart = first;
        m_firstPlotted = first;
    }

    const uint64_t firstTag = uint64_t(m_rawData.GetFirstTag());
    // Pixels per second. A width of 1001 with 10 divisions of 0.1 s gives 1000, so at time
    // position 0 a record 0.25 s after the oldest lands on 250.5, which ToPixel floors to 250.
    const double xScale = (m_plotWidth - 1) / (m_xDivisions * m_timePerDiv);
    const double x0 = XOrigin();
    const uint32_t newX = m_timeAxisDirty ? first : newStart;
    for (uint32_t index = newX; index <= last; ++index)
    {
        const double t = double(uint64_t(m_rawData.GetRecordTag(index)) - firstTag) * TagSeconds;
        const int x = ToPixel(t * xScale + x0);
        // Inactive channels get their x as well, since the time axis is common to all blocks.
        for (std::size_t channel = 0; channel < m_channelInfos.size(); ++channel)
            m_points[channel * capacity + (index - first)].x = x;
    }
    m_timeAxisDirty = false;
    FitBreaks(first, last, newX);

    for (uint32_t channel : m_activeChannels)
    {
        // Negative because pixel rows grow downwards. A height of 401 with 10 divisions of 2 units
        // gives -20 pixels per unit; with the zero level at 200.5, a sample of 3 lands on row 140.
        const double yScale = (1 - m_plotHeight) / (m_yDivisions * m_valuePerDiv[channel]);
        const double y0 = YOrigin(channel);
        wxPoint* points = &m_points[channel * capacity];
        for (uint32_t index = m_channelDirty[channel] ? first : newStart; index <= last; ++index)
            points[index - first].y = ToPixel(SampleOf(channel, index) * yScale + y0);
        m_channelDirty[channel] = false;
    }
    // DropPlotOfReplacedRecords compares this index and its tag with the store on the next call.
    m_lastPlotted = last;
    m_lastPlottedTag = m_rawData.GetRecordTag(last);
    m_plottedCount = last - first + 1;
}

void ScopeData::FitBreaks(uint32_t first, uint32_t last, uint32_t from)
{
    if (from == first)
    {
        // The points were all fitted anew (a shift, a new time base): so are
        // the breaks, against the records held now.
        m_breaks.clear();
        m_closestSpacing = -1;
    }
    // Tags compare unsigned, as everywhere in the view.
    const auto spacing = [this](uint32_t index) {
        return int64_t(uint64_t(m_rawData.GetRecordTag(index)) - uint64_t(m_rawData.GetRecordTag(index - 1)));
    };
    // The oldest record has no predecessor to measure from, hence first + 1. A tag that runs
    // backwards gives a negative step, which is left out of the minimum.
    for (uint32_t index = std::max(from, first + 1); index <= last; ++index)
    {
        const int64_t step = spacing(index);
        if (step >= 0 && (m_closestSpacing < 0 || step < m_closestSpacing))
            m_closestSpacing = step;
    }
    const double asked = std::isfinite(m_sampleInterval) && m_sampleInterval > 0.0 ? m_sampleInterval : 0.0;
    // An interval of 0.02 s is 200000 tags. If the closest records lie 300000 apart, that wins and
    // the gap becomes 750000: a step of 600000, one missed record, is joined, while 900000 breaks
    // the curve.
    const double interval = std::max(asked * TagsPerSecond, double(std::max<int64_t>(m_closestSpacing, 0)));
    // Without any interval every step would be a gap: none is.
    const double gap = interval > 0.0 ? std::min(GapIntervals * interval, 9e18) : 9e18;
    // The 9e18 limit stays below the largest int64_t, so this conversion cannot overflow.
    const int64_t gapTags = int64_t(gap);
    // Steps judged against the old gap may now fall on the other side, so all held records are
    // checked again.
    if (gapTags != m_gapTags)
    {
        m_gapTags = gapTags;
        m_breaks.clear();
        from = first;
    }
    for (uint32_t index = std::max(from, first + 1); index <= last; ++index)
        if (spacing(index) > gapTags)
            m_breaks.push_back(index - first);
}

// The extremes start at 0 and accumulate over calls, so the scale only ever widens. With position
// 0, scale 1 and a maximum of 12, the top goes from 5 to 10 to 25, where the loop ends at scale 5.
void ScopeData::AutoScale(uint32_t channel, uint32_t from, uint32_t last)
{
    for (uint32_t index = from; index <= last; ++index)
    {
        const double value = SampleOf(channel, index);
        m_maximum[channel] = std::max(m_maximum[channel], value);
        m_minimum[channel] = std::min(m_minimum[channel], value);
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
        m_channelDirty[channel] = true;
    }
}

void ScopeData::NextScaleStep(uint32_t channel)
{
    ++m_changeCounter;
    double& value = m_valuePerDiv[channel];
    if (!IsValidScale(value))
    {
        value = 1.0;
        return;
    }
    // The power of ten at or below the value: 0.7 gives 0.1, and as no step up to 0.5 exceeds 0.7,
    // the result is 1. The comparison is strict so that a value already on a step moves on, which
    // AutoScale's loop relies on.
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

bool ScopeData::HasTrimmableDuration() const
{
    // TrimRolling converts the duration to an unsigned tag count, which is undefined for negative
    // or NaN values.
    return std::isfinite(m_duration) && m_duration >= 0.0;
}

void ScopeData::TrimToDuration()
{
    if (m_rawData.GetHeldRecordCount() == 0 || !HasTrimmableDuration())
        return;
    const double end = GetLastSampleTime();
    if (m_duration + DurationTolerance > end)
        return;
    const int64_t k = FindIndexByTime(end - m_duration);
    if (k >= 0)
        DiscardBeforeNearest(k, end - GetSampleTime(uint32_t(k)));
}

void ScopeData::TrimRolling()
{
    if (!HasTrimmableDuration())
        return;
    const uint64_t now = uint64_t(m_rawData.GetCurrentTag());
    const uint64_t firstTag = uint64_t(m_rawData.GetFirstTag());
    // The signed difference turns a current tag before the oldest record into a negative span,
    // which returns here. Past this test the duration is shorter than the span, so its tag count
    // fits the conversion below.
    if (m_duration + DurationTolerance > double(int64_t(now - firstTag)) * TagSeconds)
        return;
    const int64_t k = FindIndexByTag(now - uint64_t(m_duration * TagsPerSecond));
    if (k >= 0)
        DiscardBeforeNearest(k, double(int64_t(now - uint64_t(m_rawData.GetRecordTag(uint32_t(k))))) * TagSeconds);
}

// For a duration of 10 s, a nearest record 10.02 s before the end is kept, while one at 10.1 s
// goes too and the next becomes the oldest. The newest record survives, because it can only be the
// nearest when it lies at or after the target.
void ScopeData::DiscardBeforeNearest(int64_t k, double secondsBeforeEnd)
{
    const uint32_t index = uint32_t(k);
    m_rawData.DiscardBefore(secondsBeforeEnd > m_duration + DurationTolerance ? index + 1 : index);
}

const wxPoint* ScopeData::GetPoints(uint32_t channel) const
{
    if (!IsInRange(channel) || m_points.empty())
        return nullptr;
    // Widened to size_t so that the product cannot wrap at 32 bits.
    return &m_points[channel * std::size_t(GetCapacity())];
}

double ScopeData::XOrigin() const
{
    // The added half pixel makes the later floor round to the nearest pixel.
    return (m_plotWidth - 1) * m_timePosition / m_xDivisions + 0.5;
}

double ScopeData::YOrigin(uint32_t channel) const
{
    // A positive position raises the zero level: with a height of 401 and 10 divisions, position 2
    // moves it from 200.5 up to 120.5.
    return (m_plotHeight - 1) * 0.5 - double(m_plotHeight - 1) / m_yDivisions * m_position[channel] + 0.5;
}

wxPoint ScopeData::GetOrigin(uint32_t channel) const
{
    if (!IsInRange(channel))
        return wxPoint(0, 0);
    return wxPoint(int(XOrigin()), int(YOrigin(channel)));
}

// Searches the points as last fitted, so FitPoints or Update must have run since the last change.
// When several records share a pixel column, the first of them is found.
int64_t ScopeData::FindPointByX(int x) const
{
    if (m_plottedCount == 0)
        return -1;
    if (m_activeChannels.empty())
        return 0;
    const wxPoint* points = GetPoints(m_activeChannels.front());
    if (x < int(XOrigin()) || x > points[m_plottedCount - 1].x)
        return -1;
    const int64_t position =
        FindNearest(0, m_plottedCount - 1, int64_t(x), [points](uint32_t i) { return int64_t(points[i].x); });
    return position < 0 ? -1 : m_firstPlotted + position;
}

int64_t ScopeData::FindIndexByTime(double seconds) const
{
    if (m_rawData.GetCapacity() == 0 || m_rawData.GetHeldRecordCount() == 0)
        return -1;
    return FindNearest(m_rawData.GetFirstIndex(), m_rawData.GetLastIndex(), seconds,
                       [this](uint32_t index) { return GetSampleTime(index); });
}

int64_t ScopeData::FindIndexByTag(uint64_t tag) const
{
    if (m_rawData.GetCapacity() == 0 || m_rawData.GetHeldRecordCount() == 0)
        return -1;
    return FindNearest(m_rawData.GetFirstIndex(), m_rawData.GetLastIndex(), tag,
                       [this](uint32_t index) { return uint64_t(m_rawData.GetRecordTag(index)); });
}

double ScopeData::GetSampleTime(uint32_t index) const
{
    if (m_rawData.GetHeldRecordCount() == 0 || index > m_rawData.GetLastIndex())
        return 0.0;
    // Tags are subtracted as unsigned integers before the conversion to double, which keeps
    // differences of 100 ns exact even for large tags.
    return double(uint64_t(m_rawData.GetRecordTag(index)) - uint64_t(m_rawData.GetFirstTag())) * TagSeconds;
}

double ScopeData::GetLastSampleTime() const
{
    return m_rawData.GetHeldRecordCount() == 0 ? 0.0 : GetSampleTime(m_rawData.GetLastIndex());
}

double ScopeData::SampleOf(uint32_t channel, uint32_t index) const
{
    // Non-finite samples become 0 here, so they can neither distort the extremes used by AutoScale
    // nor reach the pixel arithmetic.
    const double value = m_rawData.GetSample(channel, index, 0.0);
    return std::isfinite(value) ? value : 0.0;
}

double ScopeData::GetValue(uint32_t channel, uint32_t index) const
{
    if (!IsChannelActive(channel) || m_rawData.GetHeldRecordCount() == 0 || index > m_rawData.GetLastIndex())
        return 0.0;
    return SampleOf(channel, index);
}

wxDateTime ScopeData::GetStartTime() const
{
    if (m_rawData.GetHeldRecordCount() == 0)
        return wxDateTime();
    // Tags count in the 100 ns units of a file time, so the oldest one converts directly.
    return FileTimeToDateTime(uint64_t(m_rawData.GetFirstTag()));
}

double ScopeData::GetLeftTime() const
{
    // Time 0, the oldest record, sits m_timePosition divisions from the left edge. At position 2
    // and 0.1 s per division the edges are -0.2 s and 0.8 s.
    return -(m_timePosition * m_timePerDiv);
}

double ScopeData::GetRightTime() const
{
    return (m_xDivisions - m_timePosition) * m_timePerDiv;
}

double ScopeData::GetLastDivisionTime() const
{
    const double left = GetLeftTime();
    // One division short of the right edge: -0.2 s to 0.8 s over 10 divisions gives 0.7 s.
    return left + (GetRightTime() - left) * (m_xDivisions - 1) / m_xDivisions;
}

double ScopeData::GetTopValue(uint32_t channel) const
{
    // Raising the curve lowers the value at the edge: position 2 and scale 0.5 give a top of 1.5
    // and a bottom of -3.5.
    return IsInRange(channel) ? (DivisionsAboveCentre - m_position[channel]) * m_valuePerDiv[channel] : 0.0;
}

double ScopeData::GetBottomValue(uint32_t channel) const
{
    return IsInRange(channel) ? (-DivisionsAboveCentre - m_position[channel]) * m_valuePerDiv[channel] : 0.0;
}
}
