/*
 * Turns signed counts of milliseconds or 100-ns ticks into seconds or clock text, with one code
 * path for both units. The public functions pass the count on with its Resolution, and
 * DurationText chooses between SecondsText and ClockText. Both split off the sign, add half a
 * display step to the magnitude and cut it up by integer division, so no floating-point error can
 * enter.
 */
#include "common.wx/values/durationformat.h"

#include "common.wx/values/numbertext.h"

#include <limits>

namespace kq
{
namespace
{
// Counts per second and the most digits that can follow the seconds.
struct Resolution
{
    uint64_t perSecond;
    int32_t maxDigits;
    // Scales the millisecond limits of the automatic mode to this unit.
    int64_t perMillisecond;
};

// perSecond must equal 10 to the power maxDigits, since the fraction digits come from dividing by
// powers of ten.
constexpr Resolution Milliseconds = {1000, 3, 1};
constexpr Resolution Ticks = {10000000, 7, 10000};

// The sign and the magnitude of a count, without overflow for the most negative one.
struct Magnitude
{
    bool negative;
    uint64_t value;
};

Magnitude MagnitudeOf(int64_t count)
{
    // The negation is done in unsigned arithmetic, so -2^63 gives 9223372036854775808, which
    // int64_t cannot hold.
    return {count < 0, count < 0 ? 0 - static_cast<uint64_t>(count) : static_cast<uint64_t>(count)};
}

int32_t LimitDigits(int32_t digits, const Resolution& resolution)
{
    // The result never exceeds maxDigits. The callers depend on this: a negative exponent would
    // make PowerOfTen64 return 0, and they divide by that step.
    return digits < 0 || digits > resolution.maxDigits ? resolution.maxDigits : digits;
}

wxString Unsigned(uint64_t value, int digits)
{
    // The digits are a minimum width filled with zeros, not a limit: 5 with two digits gives "05",
    // 123 stays "123".
    return wxString::Format("%0*llu", digits, static_cast<unsigned long long>(value));
}

wxString SecondsText(int64_t count, int32_t decimals, bool leadingZero, const Resolution& resolution)
{
    const int32_t d = LimitDigits(decimals, resolution);
    // The step is one unit of the last shown digit. For -1250 ms with one decimal it is 100: 1250
    // + 50 = 1300 gives whole 1 and fraction 3, so "-1.3".
    const uint64_t step = PowerOfTen64(resolution.maxDigits - d);
    const Magnitude magnitude = MagnitudeOf(count);
    const uint64_t rounded = magnitude.value + step / 2;
    const uint64_t whole = rounded / resolution.perSecond;
    const uint64_t fraction = rounded % resolution.perSecond / step;
    wxString text = magnitude.negative ? "-" : "";
    if (whole != 0)
        text << Unsigned(whole, 1);
    else
    {
        // Drops the sign when nothing but zeros would be shown: -4 ms with two decimals becomes
        // "0.00", while -40 ms keeps its sign as "-0.04".
        if (d == 0 || fraction == 0)
            text.clear();
        if (leadingZero)
            text << "0";
    }
    if (d != 0)
        text << GetDecimalPoint() << Unsigned(fraction, d);
    return text;
}

wxString ClockText(int64_t count, const DurationFormat& format, const Resolution& resolution)
{
    const int32_t c = LimitDigits(format.m_fractionDigits, resolution);
    const uint64_t step = PowerOfTen64(resolution.maxDigits - c);
    const Magnitude magnitude = MagnitudeOf(count);
    // Rounding comes before the split so that a carry runs through all fields: 59999 ms without
    // fraction digits becomes 60499, shown as "1:00" and not "0:60".
    const uint64_t rounded = magnitude.value + step / 2;
    const uint64_t perMinute = 60 * resolution.perSecond;
    const uint64_t hours = rounded / (60 * perMinute);
    const uint64_t minutes = rounded / perMinute % 60;
    const uint64_t seconds = rounded / resolution.perSecond % 60;
    wxString text = magnitude.negative ? "-" : "";
    // Minutes get two digits only behind hours: 3723000 ms gives "1:02:03", 65000 ms gives "1:05".
    if (hours != 0)
        text << Unsigned(hours, 1) << format.m_separator << Unsigned(minutes, 2);
    else
        text << Unsigned(minutes, 1);
    text << format.m_separator << Unsigned(seconds, 2);
    if (c != 0)
        text << GetDecimalPoint() << Unsigned(rounded % resolution.perSecond / step, c);
    return text;
}

wxString DurationText(int64_t count, const DurationFormat& format, int32_t* modeOut, const Resolution& resolution)
{
    int32_t mode = format.m_mode;
    if (mode == 0)
    {
        // The limits are widened before the multiplication, as 300000 ms in ticks already exceeds
        // 32 bits. The unrounded count decides: under the default format 59999 ms shows as "60.00
        // s", 60000 ms as "1:00".
        const bool inside = static_cast<int64_t>(format.m_autoMin) * resolution.perMillisecond < count &&
                            count < static_cast<int64_t>(format.m_autoMax) * resolution.perMillisecond;
        mode = inside ? 1 : 2;
    }
    if (modeOut)
        *modeOut = mode;
    if (mode == 1)
        return SecondsText(count, format.m_decimals, true, resolution) + format.m_unitText;
    return ClockText(count, format, resolution);
}

template <typename T>
T PowerOfTen(int n)
{
    if (n < 0)
        return 0;
    T power = 1;
    for (int i = 0; i < n; ++i)
    {
        // Checked before multiplying, because unsigned overflow would wrap silently. For uint32_t,
        // 10^9 is above 429496729, so n = 10 returns 4294967295.
        if (power > std::numeric_limits<T>::max() / 10)
            return std::numeric_limits<T>::max();
        power *= 10;
    }
    return power;
}
}

wxString FormatDuration(int32_t milliseconds, const DurationFormat& format, int32_t* modeOut)
{
    return DurationText(milliseconds, format, modeOut, Milliseconds);
}

wxString FormatDurationTicks(int64_t ticks, const DurationFormat& format, int32_t* modeOut)
{
    return DurationText(ticks, format, modeOut, Ticks);
}

wxString FormatSecondsFromMs(int32_t milliseconds, int32_t decimals, bool leadingZero)
{
    return SecondsText(milliseconds, decimals, leadingZero, Milliseconds);
}

wxString FormatSecondsFromTicks(int64_t ticks, int32_t decimals, bool leadingZero)
{
    return SecondsText(ticks, decimals, leadingZero, Ticks);
}

uint64_t PowerOfTen64(int n)
{
    return PowerOfTen<uint64_t>(n);
}

uint32_t PowerOfTen32(int n)
{
    return PowerOfTen<uint32_t>(n);
}
}
