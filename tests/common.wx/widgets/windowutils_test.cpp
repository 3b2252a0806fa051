/*
 * Checks the conversion of file times to dates, including one out of range, and that adding to a
 * sizer copes with null arguments.
 */
#include <gtest/gtest.h>

#include "common.wx/widgets/windowutils.h"
#include "common.wx/system/filetime.h"

TEST(FileTimeToDateTime, CountsFrom1601)
{
    // 12345678 units of 100 ns are 1.2345678 s, hence second 1 and 234 ms. The last value is the
    // first beyond the signed 64-bit range and must give an invalid date.
    const struct
    {
        uint64_t fileTime;
        const char* utc;  // ISO date and time, empty for the invalid date
        int milliseconds;
    } cases[] = {
        {kq::FileTimeOfUnixEpoch, "1970-01-01T00:00:00", 0},
        {0, "1601-01-01T00:00:00", 0},
        {kq::FileTimeOfUnixEpoch + 12345678, "1970-01-01T00:00:01", 234},  // 100 ns units below a millisecond drop
        {133000000000000000ULL, "2022-06-18T04:26:40", 0},
        {0x8000000000000000ULL, "", 0},
    };
    for (const auto& c : cases)
    {
        const wxDateTime time = kqx::FileTimeToDateTime(c.fileTime);
        // An invalid date must not reach Format or GetMillisecond, so the row ends here.
        if (!*c.utc)
        {
            EXPECT_FALSE(time.IsValid()) << c.fileTime;
            continue;
        }
        ASSERT_TRUE(time.IsValid()) << c.fileTime;
        EXPECT_EQ(c.utc, time.Format("%Y-%m-%dT%H:%M:%S", wxDateTime::UTC)) << c.fileTime;
        EXPECT_EQ(c.milliseconds, time.GetMillisecond(wxDateTime::UTC)) << c.fileTime;
    }
}

TEST(AddToSizerWithMinSize, NothingWithoutSizerOrControl)
{
    // With neither sizer nor control there is nothing to add, and the result is null.
    EXPECT_EQ(nullptr, kqx::AddToSizerWithMinSize(nullptr, 10, 10, nullptr, 0));
}
