// Times of day, dates and durations as texts; seconds are doubles. Every form
// writes NaN and infinities as FormatNumber does (numberformat.h).
#pragma once
#include <wx/string.h>

namespace kq
{
// "h:mm:ss.ffffff": hours grouped like FormatInteger, two digits of minutes
// and of seconds, decimals by the precision (-1: 6, -2: whole seconds).
wxString FormatTimeOfDay(double seconds, int precision, int flags, int groupSize, const wxString& separator,
                         const wxString& infinityText, const wxString& nanText, int width);
// "%Y-%m-%d" of the UTC date of seconds since 1970-01-01; "NaN", "Inf",
// "-Inf", or "invalid" when there is no calendar date for the value.
wxString FormatDate(double seconds);
// The date, a blank and the time of day with two digits of hours.
wxString FormatDateTime(double seconds, int precision, int flags, int groupSize, const wxString& separator,
                        const wxString& infinityText, const wxString& nanText, int width);
// The whole days of the seconds.
wxString FormatDays(double seconds, int flags, int groupSize, const wxString& separator,
                    const wxString& infinityText, const wxString& nanText, int width);
// The whole days, "d " and the rest of the day as a time of day.
wxString FormatDaysAndTime(double seconds, int precision, int flags, int groupSize, const wxString& separator,
                           const wxString& infinityText, const wxString& nanText, int width);
}
