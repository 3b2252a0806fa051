// Time spans as text: seconds with decimals and a unit ("1.50 s") or clock
// form ("1:05", "2:03:04.5"), chosen by a DurationFormat. The millisecond
// functions take signed 32-bit counts, their twins 64-bit counts of 100-ns
// ticks. Decimal points follow the thread's locale.
#pragma once
#include <wx/string.h>

#include <cstdint>

namespace kq
{
// The choice of form and its details; the members are set directly.
struct DurationFormat
{
    // 0 automatic, 1 seconds, 2 (and any other value) clock form.
    int32_t m_mode = 0;
    // Decimals of the seconds form; outside 0..3 (0..7 for ticks) counts as the most.
    int32_t m_decimals = 2;
    // Digits after the seconds of the clock form; limited as m_decimals.
    int32_t m_fractionDigits = 0;
    wxString m_unitText = " s";
    wxString m_separator = ":";
    // Automatic mode shows a time strictly between them in seconds, others in clock form.
    int32_t m_autoMin = -60000;
    int32_t m_autoMax = 60000;
};

// The text of a time under the format. The form used (1 seconds, 2 clock
// form, or the format's own mode when it is neither 0 nor 1) goes to *modeOut
// when given. Every time is rounded half away from zero to the shown resolution.
wxString FormatDuration(int32_t milliseconds, const DurationFormat& format, int32_t* modeOut = nullptr);
wxString FormatDurationTicks(int64_t ticks, const DurationFormat& format, int32_t* modeOut = nullptr);
// The number of the seconds form, without unit. A time that rounds to zero has
// no sign; without leadingZero it has no "0" before the decimal point.
wxString FormatSecondsFromMs(int32_t milliseconds, int32_t decimals, bool leadingZero);
wxString FormatSecondsFromTicks(int64_t ticks, int32_t decimals, bool leadingZero);

// 10^n; 0 for a negative n, the type's largest value beyond its range.
uint64_t PowerOfTen64(int n);
uint32_t PowerOfTen32(int n);
}
