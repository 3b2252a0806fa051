#include "monitoring/oscilloscopesteps.h"

#include <algorithm>
#include <cmath>

const OscilloscopeSteps::Row OscilloscopeSteps::TimeTable[TimeRows] = {
    { 0.01, 0.01, "s/" },  { 0.1, 0.1, "s/" },     { 0.2, 0.2, "s/" },     { 0.5, 0.5, "s/" },
    { 1, 1, "s/" },        { 2, 2, "s/" },         { 6, 0.1, "min/" },     { 12, 0.2, "min/" },
    { 30, 0.5, "min/" },   { 60, 1, "min/" },      { 120, 2, "min/" },     { 180, 3, "min/" },
    { 360, 0.1, "h/" },    { 720, 0.2, "h/" },     { 1800, 0.5, "h/" },    { 3600, 1, "h/" },
    { 8640, 0.1, "d/" },   { 17280, 0.2, "d/" },   { 43200, 0.5, "d/" },
};

const OscilloscopeSteps::Row OscilloscopeSteps::DurationTable[DurationRows] = {
    { 1, 1, "s" },          { 2, 2, "s" },          { 5, 5, "s" },        { 10, 10, "s" },
    { 20, 20, "s" },        { 60, 1, "min" },       { 120, 2, "min" },    { 300, 5, "min" },
    { 600, 10, "min" },     { 1200, 20, "min" },    { 1800, 30, "min" },  { 3600, 1, "h" },
    { 7200, 2, "h" },       { 18000, 5, "h" },      { 36000, 10, "h" },   { 86400, 1, "d" },
    { 172800, 2, "d" },     { 259200, 3, "d" },     { 345600, 4, "d" },
};

namespace
{
constexpr double ScaleSteps[] = { 0.5, 1, 2, 5, 10 };
constexpr double RatioTolerance = 1e-9;

bool IsPositive(double x)
{
    return std::isfinite(x) && x > 0;
}
}

double OscilloscopeSteps::ScaleStepUp(double x)
{
    if (!IsPositive(x))
        return 1.0;
    const double base = std::pow(10.0, std::floor(std::log10(x)));
    const double ratio = x / base;
    // The ratio of an exact step may come out a hair above or below it.
    for (double step : ScaleSteps)
        if (step > ratio * (1 + RatioTolerance))
            return step * base;
    return 10 * base;
}

double OscilloscopeSteps::ScaleStepDown(double x)
{
    if (!IsPositive(x))
        return 1.0;
    const double base = std::pow(10.0, std::floor(std::log10(x)));
    const double ratio = x / base;
    for (double step : { 10.0, 5.0, 2.0, 1.0 })
        if (ratio > step * (1 + RatioTolerance))
            return step * base;
    return 0.5 * base;
}

double OscilloscopeSteps::TimeFieldSeconds(double value, const wxString& unit, const wxString& divText)
{
    if (unit == "min/" + divText)
        return value * 60;
    if (unit == "h/" + divText)
        return value * 3600;
    if (unit == "d/" + divText)
        return value * 86400;
    return value;
}

double OscilloscopeSteps::DurationFieldSeconds(double value, const wxString& unit)
{
    if (unit == "min")
        return value * 60;
    if (unit == "h")
        return value * 3600;
    if (unit == "d")
        return value * 86400;
    return value;
}

int OscilloscopeSteps::TimeRowUp(double t)
{
    if (t > MaxTimePerDiv)
        return TimeRows - 1;
    for (int row = 0; row < TimeRows; ++row)
        if (TimeTable[row].seconds * 0.999 > t)
            return row;
    return TimeRows - 1;
}

int OscilloscopeSteps::TimeRowDown(double t, double sampleInterval)
{
    if (t < MinTimePerDiv)
        return 0;
    for (int row = TimeRows - 1; row >= 1; --row)
    {
        const double seconds = TimeTable[row].seconds * 1.001;
        if (seconds < t || seconds < 5 * sampleInterval)
            return row;
    }
    return 0;
}

int OscilloscopeSteps::DurationRowUp(double d)
{
    if (d < MinDuration)
        return 0;
    for (int row = 0; row < DurationRows; ++row)
        if (DurationTable[row].seconds * 0.999 > d)
            return row;
    return DurationRows - 1;
}

int OscilloscopeSteps::DurationRowDown(double d)
{
    if (d < MinDuration)
        return 0;
    for (int row = DurationRows - 1; row >= 1; --row)
        if (DurationTable[row].seconds * 1.001 < d)
            return row;
    return 0;
}

int OscilloscopeSteps::FitTimeRow(double durationSeconds)
{
    for (int row = 0; row < TimeRows; ++row)
        if (durationSeconds * 0.999 <= TimeTable[row].seconds * 10)
            return row;
    return -1;
}

double OscilloscopeSteps::ClampTimePosition(double position, double divisions, double duration, double timePerDiv)
{
    if (!std::isfinite(position))
        position = 0;
    double lower = 0;
    if (IsPositive(timePerDiv) && std::isfinite(duration))
        lower = std::min(0.0, std::floor(divisions - (duration - 0.05) / timePerDiv));
    return std::min(0.0, std::max(lower, position));
}

double OscilloscopeSteps::KeptTimePosition(double left, double right, double duration, double timePerDiv,
                                           uint32_t divisions)
{
    if (!IsPositive(timePerDiv))
        return 0;
    if (left > 0 && right >= duration)
        return divisions - std::floor(right / timePerDiv + 0.5);
    if (left == 0 && right < duration)
        return -std::floor(left / timePerDiv + 0.5);
    return double(divisions / 2) - std::floor((left + right) / (2 * timePerDiv) + 0.5);
}

double OscilloscopeSteps::ClampChannelPosition(double position)
{
    if (!std::isfinite(position))
        return 0;
    return std::min(MaxChannelPosition, std::max(-MaxChannelPosition, position));
}

double OscilloscopeSteps::ValidValuePerDiv(double value)
{
    return IsPositive(value) ? value : 1.0;
}

uint64_t OscilloscopeSteps::EstimateSampleCount(double durationSeconds, double intervalSeconds)
{
    if (!IsPositive(intervalSeconds) || !std::isfinite(durationSeconds) || durationSeconds < 0)
        return 0;
    const double count = durationSeconds / intervalSeconds + 1.0;
    return count >= 1e18 ? uint64_t(1e18) : uint64_t(count);
}

double OscilloscopeSteps::RaiseIntervalToFit(double durationSeconds, double interval, uint32_t capacity,
                                             double maxInterval)
{
    while (EstimateSampleCount(durationSeconds, interval) > capacity && interval < maxInterval)
        interval = std::min(maxInterval, ScaleStepUp(interval));
    return interval;
}

int OscilloscopeSteps::ShortenDurationToFit(double durationSeconds, double interval, uint32_t capacity)
{
    int row = -1;
    while (EstimateSampleCount(durationSeconds, interval) > capacity && row != 0)
    {
        row = DurationRowDown(durationSeconds);
        durationSeconds = DurationTable[row].seconds;
    }
    return row;
}

void OscilloscopeSteps::DurationDisplay(double seconds, double& value, wxString& unit)
{
    const double whole = std::ceil(seconds);
    if (std::isfinite(whole) && whole >= 60)
    {
        const double minutes = whole / 60;
        value = minutes > 10 ? std::ceil(minutes) : std::ceil(10 * minutes) / 10;
        unit = "min";
        return;
    }
    value = seconds;
    unit = "s";
}

double OscilloscopeSteps::ReadBack(double value, double fallback, double low, double high)
{
    if (!std::isfinite(value))
        return fallback;
    return std::min(high, std::max(low, value));
}

const double OscilloscopeSteps::PrescalerTable[PrescalerRows] = {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000};
const double OscilloscopeSteps::ThresholdTable[ThresholdRows] = {0.2, 0.5, 1, 2, 5, 10, 20, 50, 100, 200,
                                                                 500, 1000, 2000, 5000, 10000};

int OscilloscopeSteps::TableRowUp(const double* table, int rows, double v)
{
    if (!(v >= table[0]))
        return 0;
    for (int row = 0; row < rows; ++row)
        if (table[row] * 0.999 > v)
            return row;
    return rows - 1;
}

int OscilloscopeSteps::TableRowDown(const double* table, int rows, double v)
{
    if (!(v >= table[0]))
        return 0;
    for (int row = rows - 1; row >= 1; --row)
        if (table[row] * 1.001 < v)
            return row;
    return 0;
}
