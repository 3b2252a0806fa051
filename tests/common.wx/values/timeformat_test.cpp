/*
 * Checks the time and date formatters against literal texts and the file time against the system
 * clock. Time() fixes the digit grouping and the texts for infinity and NaN, so the time-of-day
 * rows vary just seconds, precision, flags and width; the date and duration tests call their
 * formatters directly. The last two tests replace state that outlives a single call, the thread's
 * locale and the clock source.
 */
#include <gtest/gtest.h>

#include "common.wx/system/filetime.h"
#include "common.wx/values/numberformat.h"
#include "common.wx/values/timeformat.h"
#include "support/scopedlocale.h"

#include <cmath>
#include <ctime>
#include <vector>

using namespace kq;

namespace
{
wxString Time(double seconds, int precision, int flags = 0, int width = -1)
{
    return FormatTimeOfDay(seconds, precision, flags, 3, "'", "Inf", "NaN", width);
}
}

TEST(TimeFormat, TimesOfDay)
{
    struct Case
    {
        double seconds;
        // A negative precision picks a form in these rows: -1 writes six decimals and -2 whole
        // seconds, so 3723.5 becomes 1:02:03.500000 or, rounded, 1:02:04.
        int precision;
        int flags;
        const char* text;
    };
    const std::vector<Case> cases = {
        {3723.5, 1, 0, "1:02:03.5"},
        {3723.5, -1, 0, "1:02:03.500000"},
        {3723.5, -2, 0, "1:02:04"},
        {59.999, 2, 0, "0:01:00.00"},  // the rounding carries into the minutes
        {-30, 0, 0, "-0:00:30"},
        {30, 0, FormatPlusSign, "+0:00:30"},
        {3600.0 * 1234, 0, 0, "1'234:00:00"},
        {NAN, 0, 0, "NaN"},
        {-INFINITY, 0, 0, "-Inf"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.text, Time(c.seconds, c.precision, c.flags));
    }
    // The time itself has seven characters, so width 9 puts two blanks in front.
    EXPECT_EQ("  0:00:05", Time(5, 0, 0, 9));
}

TEST(TimeFormat, DatesAndDurations)
{
    EXPECT_EQ("1970-01-01", FormatDate(0));
    EXPECT_EQ("1969-12-31", FormatDate(-1));
    EXPECT_EQ("2000-02-29", FormatDate(951825600));
    EXPECT_EQ("NaN", FormatDate(NAN));
    EXPECT_EQ("-Inf", FormatDate(-INFINITY));
    EXPECT_EQ("Inf", FormatDate(INFINITY));
    EXPECT_EQ("invalid", FormatDate(1e300));

    EXPECT_EQ("2000-02-29 12:00:00.25", FormatDateTime(951825600.25, 2, 0, 0, "", "Inf", "NaN", -1));
    EXPECT_EQ("2000-02-29 09:05:00", FormatDateTime(951815100, 0, 0, 0, "", "Inf", "NaN", -1));
    // This is a tenth of a second before midnight. Rounding to whole seconds must carry through
    // the time into the date, past the leap day.
    EXPECT_EQ("2000-03-01 00:00:00", FormatDateTime(951868799.9, 0, 0, 0, "", "Inf", "NaN", -1));
    EXPECT_EQ("1969-12-31 23:00:00", FormatDateTime(-3600, 0, 0, 0, "", "Inf", "NaN", -1));
    EXPECT_EQ("NaN", FormatDateTime(NAN, 0, 0, 0, "", "Inf", "NaN", -1));

    // 90061 is 86400 + 3600 + 60 + 1. A negative duration is split by its magnitude, so -90061
    // gives -1 day and not -2.
    EXPECT_EQ("1", FormatDays(90061, 0, 0, "", "Inf", "NaN", -1));
    EXPECT_EQ("-1", FormatDays(-90061, 0, 0, "", "Inf", "NaN", -1));
    EXPECT_EQ("+Inf", FormatDays(INFINITY, FormatPlusSign, 0, "", "Inf", "NaN", -1));
    EXPECT_EQ("1d 1:01:01", FormatDaysAndTime(90061, 0, 0, 0, "", "Inf", "NaN", -1));
    EXPECT_EQ("-1d 1:01:01", FormatDaysAndTime(-90061, 0, 0, 0, "", "Inf", "NaN", -1));
    EXPECT_EQ("2d 0:00:00", FormatDaysAndTime(172799.9, 0, 0, 0, "", "Inf", "NaN", -1));
}

TEST(TimeFormat, FractionsUseTheThreadsDecimalPoint)
{
    kqtest::ScopedThreadLocale german(kqtest::DecimalCommaLocale);
    ASSERT_TRUE(german.IsOk());
    EXPECT_EQ("1:02:03,5", Time(3723.5, 1));
    EXPECT_EQ("1970-01-01", FormatDate(0));
}

namespace
{
uint64_t FixedClock()
{
    return 123456789;
}
}

TEST(FileTime, CountsHundredsOfNanosecondsSince1601AndCanBeReplaced)
{
    const uint64_t now = GetCurrentFileTime();
    const int64_t unixSeconds = static_cast<int64_t>((now - FileTimeOfUnixEpoch) / 10000000);
    EXPECT_LE(std::llabs(unixSeconds - static_cast<int64_t>(std::time(nullptr))), 5);

    SetFileTimeSource(FixedClock);
    EXPECT_EQ(123456789u, GetCurrentFileTime());
    // Passing null puts the system clock back. Left out, later readers of the clock in this
    // process would get 123456789.
    SetFileTimeSource(nullptr);
    EXPECT_GE(GetCurrentFileTime(), now);
}
