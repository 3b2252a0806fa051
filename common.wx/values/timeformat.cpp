/*
 * Turns seconds into clock times, dates and day counts. Apart from FormatDate, the public
 * functions let FormatSpecialValue deal with NaN and infinities first and pad the text last.
 * TimeClockText rounds once, to the smallest unit shown; the forms that combine days and time call
 * SplitDays before it with the same decimals, so that the two agree on when a day is full.
 */
#include "common.wx/values/timeformat.h"

#include "common.wx/values/numberformat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>

namespace kq
{
namespace
{
constexpr double SecondsPerDay = 86400;

int DecimalsOf(int precision)
{
    if (precision == -1)
        return 6;
    if (precision < 0)
        return 0;
    // Nine decimals at most keep the scale in TimeClockText within 10^9.
    return std::min(precision, 9);
}

// floor(x + 0.5) of a non-negative x, held to the 64-bit range.
uint64_t RoundedUnits(double x)
{
    const double rounded = std::floor(x + 0.5);
    // The constant is 2^64, the first double that no longer fits; casting it would be undefined.
    return rounded >= 18446744073709551616.0 ? UINT64_MAX : static_cast<uint64_t>(rounded);
}

wxString TwoDigits(uint64_t value)
{
    return (value < 10 ? "0" : "") + FormatUnsigned(value);
}

// A whole count grouped like FormatInteger; counts beyond the signed range are held to it.
wxString GroupedCount(double count, int groupSize, const wxString& separator)
{
    const double whole = std::floor(count);
    // As a double this constant is 2^63, so the test catches the first value that does not fit.
    const int64_t value = whole >= 9223372036854775807.0 ? INT64_MAX : static_cast<int64_t>(whole);
    return FormatInteger(value, 0, groupSize, separator);
}

// A non-negative count of seconds rounded to the decimals, as h:mm:ss.fff.
wxString TimeClockText(double seconds, int decimals, int groupSize, const wxString& separator)
{
    uint64_t scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // Rounding the total before splitting it lets a carry reach the minutes and hours: 59.9996
    // with 3 decimals becomes 60000 units and shows as 0:01:00.000.
    const uint64_t units = RoundedUnits(seconds * static_cast<double>(scale));
    const uint64_t whole = units / scale;
    wxString text = GroupedCount(static_cast<double>(whole / 3600), groupSize, separator);
    text << ':' << TwoDigits(whole / 60 % 60) << ':' << TwoDigits(whole % 60);
    if (decimals > 0)
    {
        wxString fraction = FormatUnsigned(units % scale);
        // The remainder is below the scale, so it has no more digits than decimals: 5 of 1000
        // becomes "005".
        fraction.insert(0, static_cast<size_t>(decimals) - fraction.length(), '0');
        text << DecimalPointChar() << fraction;
    }
    return text;
}

// Splits non-negative seconds into whole days and the rest of the day, so that
// a rest that rounds up to a full day moves into the days.
void SplitDays(double seconds, int decimals, double& days, double& rest)
{
    // floor also suits times before 1970: -1 second is day -1 with a rest of 86399.
    days = std::floor(seconds / SecondsPerDay);
    rest = seconds - days * SecondsPerDay;
    // Half of the last shown unit decides: with 0 decimals a rest of 86399.5 becomes the next day
    // at 0 instead of 24:00:00.
    if (rest + 0.5 * std::pow(10.0, -decimals) >= SecondsPerDay)
    {
        days += 1;
        rest = 0;
    }
}

wxString Padded(wxString text, int width)
{
    PadLeft(width, false, text);
    return text;
}

const char* SignOf(double seconds, int flags)
{
    if (seconds < 0)
        return "-";
    return seconds > 0 && (flags & FormatPlusSign) ? "+" : "";
}
}

wxString FormatTimeOfDay(double seconds, int precision, int flags, int groupSize, const wxString& separator,
                         const wxString& infinityText, const wxString& nanText, int width)
{
    wxString text;
    if (!FormatSpecialValue(seconds, flags, infinityText, nanText, text))
        text = SignOf(seconds, flags) + TimeClockText(std::fabs(seconds), DecimalsOf(precision), groupSize, separator);
    return Padded(text, width);
}

wxString FormatDate(double seconds)
{
    if (std::isnan(seconds))
        return "NaN";
    if (std::isinf(seconds))
        return seconds < 0 ? "-Inf" : "Inf";
    // The limit lies below 2^63, so the cast to a 64-bit time_t fits. gmtime_r can still fail when
    // the year exceeds an int.
    if (!(std::fabs(seconds) < 9e18))
        return "invalid";
    // Rounding down puts -0.5 on 1969-12-31 instead of 1970-01-01.
    const time_t t = static_cast<time_t>(std::floor(seconds));
    struct tm date;
    char buffer[64];
    if (!gmtime_r(&t, &date) || !std::strftime(buffer, sizeof buffer, "%Y-%m-%d", &date))
        return "invalid";
    return buffer;
}

wxString FormatDateTime(double seconds, int precision, int flags, int groupSize, const wxString& separator,
                        const wxString& infinityText, const wxString& nanText, int width)
{
    wxString text;
    if (FormatSpecialValue(seconds, flags, infinityText, nanText, text))
        return Padded(text, width);
    const int decimals = DecimalsOf(precision);
    double days = 0, rest = 0;
    SplitDays(seconds, decimals, days, rest);
    // The date comes from the days SplitDays settled on, so a rest rounded up to midnight also
    // shows the next date.
    text = FormatDate(days * SecondsPerDay) + " " + (rest < 36000 ? "0" : "") +
           TimeClockText(rest, decimals, groupSize, separator);
    return Padded(text, width);
}

wxString FormatDays(double seconds, int flags, int groupSize, const wxString& separator,
                    const wxString& infinityText, const wxString& nanText, int width)
{
    wxString text;
    // The magnitude is divided, so -129600 seconds give -1 day; flooring the signed value would
    // give -2.
    if (!FormatSpecialValue(seconds, flags, infinityText, nanText, text))
        text = SignOf(seconds, flags) + GroupedCount(std::fabs(seconds) / SecondsPerDay, groupSize, separator);
    return Padded(text, width);
}

wxString FormatDaysAndTime(double seconds, int precision, int flags, int groupSize, const wxString& separator,
                           const wxString& infinityText, const wxString& nanText, int width)
{
    wxString text;
    if (FormatSpecialValue(seconds, flags, infinityText, nanText, text))
        return Padded(text, width);
    const int decimals = DecimalsOf(precision);
    double days = 0, rest = 0;
    // Splitting the magnitude keeps both parts non-negative under one sign: -90000 with 0 decimals
    // shows as "-1d 1:00:00".
    SplitDays(std::fabs(seconds), decimals, days, rest);
    text = SignOf(seconds, flags) + GroupedCount(days, groupSize, separator) + "d " +
           TimeClockText(rest, decimals, groupSize, separator);
    return Padded(text, width);
}
}
