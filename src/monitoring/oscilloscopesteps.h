// The arithmetic of the oscilloscope's control panel, without windows: the
// 1-2-5 scale steps, the rows of the time-per-division and duration tables,
// the clamps of the positions and the fitting of a recording to the store's
// capacity. The panel reads its fields, calls these and shows the results.
#pragma once
#include <wx/string.h>

#include <cstdint>

class OscilloscopeSteps
{
public:
    struct Row
    {
        double seconds;
        double shown;
        const char* unit;  // "s/" for the time table, "s" for the duration table
    };
    static constexpr int TimeRows = 19;
    static constexpr int DurationRows = 19;
    static const Row TimeTable[TimeRows];
    static const Row DurationTable[DurationRows];

    // Bounds of the fields.
    static constexpr double MinTimePerDiv = 0.01;
    static constexpr double MaxTimePerDiv = 43200.0;
    static constexpr double MinDuration = 1.0;
    static constexpr double MaxDuration = 345600.0;
    static constexpr double MaxChannelPosition = 5.0;
    // The values per division a user may type: above zero, and up to the one
    // whose five divisions above the centre line hold every 32-bit value a
    // drive reports (2^31 < 5 x 5e8).
    static constexpr double MinValuePerDiv = 1e-6;
    static constexpr double MaxValuePerDiv = 5e8;

    // 1 -> 2 -> 5 -> 10 upwards, 1 -> 0.5 -> 0.2 -> 0.1 downwards; 0, below 0
    // or not finite gives 1.
    static double ScaleStepUp(double x);
    static double ScaleStepDown(double x);

    // The field's value in seconds: the unit "min/", "h/" or "d/" followed by
    // the "div" text multiplies, anything else is seconds.
    static double TimeFieldSeconds(double value, const wxString& unit, const wxString& divText);
    static double DurationFieldSeconds(double value, const wxString& unit);

    // Rows of the time table for a step from t seconds per division; a step
    // down stops at the largest row below five sample intervals.
    static int TimeRowUp(double t);
    static int TimeRowDown(double t, double sampleInterval);
    static int DurationRowUp(double d);
    static int DurationRowDown(double d);
    // The first row whose ten divisions cover the duration; -1 when none does.
    static int FitTimeRow(double durationSeconds);

    // The time position, in divisions, within the acquisition: from the
    // position that shows its end at the right edge up to 0.
    static double ClampTimePosition(double position, double divisions, double duration, double timePerDiv);
    // The position that keeps the right edge, the left edge or the centre of
    // the window [left, right] seconds after the time per division changed.
    static double KeptTimePosition(double left, double right, double duration, double timePerDiv,
                                   uint32_t divisions);
    static double ClampChannelPosition(double position);
    // A value per division of 0, below 0 or not finite becomes 1.
    static double ValidValuePerDiv(double value);

    // Records a recording of the duration takes at the interval; 0 when the
    // interval is 0, below 0 or not finite (nothing can be recorded so).
    static uint64_t EstimateSampleCount(double durationSeconds, double intervalSeconds);
    // The interval raised by scale steps until the duration fits the capacity
    // (at most to the maximum).
    static double RaiseIntervalToFit(double durationSeconds, double interval, uint32_t capacity, double maxInterval);
    // The duration row stepped down until the recording fits; the shortest row
    // when even that does not fit.
    static int ShortenDurationToFit(double durationSeconds, double interval, uint32_t capacity);

    // How the duration field shows a loaded duration: whole minutes above
    // ten minutes, tenths of a minute from one minute, else seconds.
    static void DurationDisplay(double seconds, double& value, wxString& unit);

    // The internal oscilloscope's prescalers and trigger thresholds.
    static constexpr int PrescalerRows = 13;
    static constexpr int ThresholdRows = 15;
    static const double PrescalerTable[PrescalerRows];
    static const double ThresholdTable[ThresholdRows];
    // The row a spin button steps to from v: below the first row the first
    // row; up, the first row clearly above v (the last when none is); down,
    // the last row clearly below v (the first when none is).
    static int TableRowUp(const double* table, int rows, double v);
    static int TableRowDown(const double* table, int rows, double v);

    // A number read back from the settings: its default when it is no number,
    // else clamped to the range.
    static double ReadBack(double value, double fallback, double low, double high);
};
