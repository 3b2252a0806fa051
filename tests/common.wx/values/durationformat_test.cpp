/*
 * Checks durations written as seconds or in clock form, counted in milliseconds or in ticks of 100
 * nanoseconds. One table of cases runs through both entry points, which must agree on the text and
 * on the mode they report. Further tests cover what the table cannot: the different digit limits
 * of the two units, the forms without a leading zero, changed units and separators, the locale and
 * the powers of ten behind the scaling.
 */
#include <gtest/gtest.h>

#include "common.wx/values/durationformat.h"
#include "support/scopedlocale.h"

#include <cstdint>

namespace
{
// Sets only the mode and the digit counts; unit, separator and automatic range keep the defaults
// checked below. Mode 0 is automatic, 1 seconds and 2 clock form.
kq::DurationFormat Format(int32_t mode, int32_t decimals, int32_t fractionDigits)
{
    kq::DurationFormat format;
    format.m_mode = mode;
    format.m_decimals = decimals;
    format.m_fractionDigits = fractionDigits;
    return format;
}

struct Case
{
    const char* name;
    // Held in 64 bits because the tick test multiplies it by 10000, which INT32_MIN would not
    // survive in 32.
    int64_t milliseconds;
    kq::DurationFormat format;
    const char* text;
    // The mode reported back. Automatic turns into 1 or 2, while a given mode is returned
    // unchanged, even 7, which is formatted as a clock.
    int32_t mode;
};

// Each case in milliseconds and, scaled, in ticks: both give the same text.
const Case Cases[] = {
    {"automatic, beyond a minute", 65432, Format(0, 2, 0), "1:05", 2},
    {"automatic, seconds", 1500, Format(0, 2, 0), "1.50 s", 1},
    {"automatic, rounds up to 60 s", 59999, Format(0, 2, 0), "60.00 s", 1},
    {"automatic, lower bound excluded", -60000, Format(0, 2, 0), "-1:00", 2},
    {"automatic, upper bound excluded", 60000, Format(0, 2, 0), "1:00", 2},
    {"clock, hours, rounded up", 3723500, Format(2, 2, 0), "1:02:04", 2},
    {"clock, rounded down", 59499, Format(2, 2, 0), "0:59", 2},
    {"clock, one fraction digit rounds into the next second", 65950, Format(2, 2, 1), "1:06.0", 2},
    {"clock, one fraction digit", 65432, Format(2, 2, 1), "1:05.4", 2},
    {"clock, three fraction digits", 65432, Format(2, 2, 3), "1:05.432", 2},
    {"clock, hours not limited", 360000000, Format(2, 2, 0), "100:00:00", 2},
    {"any other mode is clock form", 1500, Format(7, 2, 0), "0:02", 7},
    {"seconds, below half a step", -4, Format(1, 2, 0), "0.00 s", 1},
    {"seconds, half a step away from zero", -5, Format(1, 2, 0), "-0.01 s", 1},
    {"seconds, no decimals, zero", 400, Format(1, 0, 0), "0 s", 1},
    {"seconds, no decimals", 1500, Format(1, 0, 0), "2 s", 1},
    {"seconds, negative whole", -61500, Format(1, 1, 0), "-61.5 s", 1},
    {"seconds beyond the automatic range", 120000, Format(1, 2, 0), "120.00 s", 1},
    {"the most negative count", INT32_MIN, Format(2, 2, 0), "-596:31:24", 2},
};
}

TEST(DurationFormat, Defaults)
{
    const kq::DurationFormat format;
    EXPECT_EQ(0, format.m_mode);
    EXPECT_EQ(2, format.m_decimals);
    EXPECT_EQ(0, format.m_fractionDigits);
    EXPECT_EQ(" s", format.m_unitText);
    EXPECT_EQ(":", format.m_separator);
    // The automatic range is in milliseconds and excludes both ends: 59999 is still written in
    // seconds, 60000 as a clock.
    EXPECT_EQ(-60000, format.m_autoMin);
    EXPECT_EQ(60000, format.m_autoMax);
}

TEST(DurationFormat, Milliseconds)
{
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.name);
        // No case expects -1, so a call that failed to report its mode would be noticed.
        int32_t mode = -1;
        EXPECT_EQ(c.text, kq::FormatDuration(static_cast<int32_t>(c.milliseconds), c.format, &mode));
        EXPECT_EQ(c.mode, mode);
    }
}

TEST(DurationFormat, TicksGiveTheSameTexts)
{
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.name);
        int32_t mode = -1;
        // One millisecond is 10000 ticks, so the rounding has to come out the same from the finer
        // unit.
        EXPECT_EQ(c.text, kq::FormatDurationTicks(c.milliseconds * 10000, c.format, &mode));
        EXPECT_EQ(c.mode, mode);
    }
}

// Milliseconds carry at most 3 decimals and ticks at most 7, and larger requests are cut to that.
// A negative count of decimals also means the maximum, as the second row shows for milliseconds.
TEST(DurationFormat, DigitLimits)
{
    struct DigitCase
    {
        const char* name;
        // Filled in while the array is built, which lets calls with either unit share one table.
        wxString text;
        const char* expected;
    };
    const DigitCase cases[] = {
        {"ms: decimals 7 count as 3", kq::FormatDuration(1500, Format(1, 7, 0)), "1.500 s"},
        {"ms: negative decimals count as 3", kq::FormatDuration(1500, Format(1, -1, 0)), "1.500 s"},
        {"ms: fraction digits 7 count as 3", kq::FormatDuration(65432, Format(2, 0, 7)), "1:05.432"},
        {"ticks: 7 decimals", kq::FormatDurationTicks(15000001, Format(1, 7, 0)), "1.5000001 s"},
        {"ticks: decimals 9 count as 7", kq::FormatDurationTicks(15000001, Format(1, 9, 0)), "1.5000001 s"},
        {"ticks: 7 fraction digits", kq::FormatDurationTicks(654321234, Format(2, 0, 7)), "1:05.4321234"},
        {"ticks: the most negative count", kq::FormatDurationTicks(INT64_MIN, Format(1, 0, 0)),
         "-922337203685 s"},
    };
    for (const DigitCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, c.text);
    }
}

// With false as the last argument a whole part of 0 is left out, so 400 ms without decimals leave
// nothing at all. These functions add no unit.
TEST(DurationFormat, SecondsWithoutLeadingZero)
{
    EXPECT_EQ(".50", kq::FormatSecondsFromMs(500, 2, false));
    EXPECT_EQ("-.50", kq::FormatSecondsFromMs(-500, 2, false));
    EXPECT_EQ("", kq::FormatSecondsFromMs(400, 0, false));
    EXPECT_EQ("1.5", kq::FormatSecondsFromTicks(15000000, 1, false));
}

TEST(DurationFormat, UnitSeparatorAndRange)
{
    kq::DurationFormat format;
    format.m_unitText = "sec";
    format.m_separator = "'";
    format.m_autoMin = -1000;
    format.m_autoMax = 1000;
    // The unit text is appended as it is; the space in the default " s" belongs to the text.
    EXPECT_EQ("0.99sec", kq::FormatDuration(990, format));
    // 1000 equals the upper bound and is therefore already outside the range.
    EXPECT_EQ("0'01", kq::FormatDuration(1000, format));
    EXPECT_EQ("1'00'00", kq::FormatDuration(3600000, format));
}

TEST(DurationFormat, DecimalPointOfTheLocale)
{
    kqtest::ScopedThreadLocale german(kqtest::DecimalCommaLocale);
    ASSERT_TRUE(german.IsOk());
    EXPECT_EQ("1,50 s", kq::FormatDuration(1500, kq::DurationFormat()));
    // The locale's decimal point is used for the fraction in clock form too.
    EXPECT_EQ("1:05,4", kq::FormatDuration(65432, Format(2, 0, 1)));
}

TEST(DurationFormat, PowersOfTen)
{
    EXPECT_EQ(1u, kq::PowerOfTen32(0));
    EXPECT_EQ(100u, kq::PowerOfTen32(2));
    EXPECT_EQ(1000000000u, kq::PowerOfTen32(9));
    // 10^10 does not fit into 32 bits, so the result stops at the largest value instead of
    // wrapping; 10^20 does the same in 64 bits. A negative exponent gives 0.
    EXPECT_EQ(UINT32_MAX, kq::PowerOfTen32(10));
    EXPECT_EQ(0u, kq::PowerOfTen32(-1));
    EXPECT_EQ(10000000000000000000u, kq::PowerOfTen64(19));
    EXPECT_EQ(UINT64_MAX, kq::PowerOfTen64(20));
}
