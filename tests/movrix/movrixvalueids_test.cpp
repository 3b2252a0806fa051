/*
 * Checks the arithmetic of value ids, version numbers and operating times, and the filter that
 * passes ids of kind 2. Out-of-range input gives a marker: 0 for an id, 0xFFFFFFFF for a version.
 */
#include <gtest/gtest.h>

#include "common.wx/parameters/parameterobject.h"
#include "core/movrixspfparameterfilter.h"
#include "movrix/movrixvalueids.h"
#include "movrix/spfdatatypes.h"

TEST(MovrixValueIds, KindsAndIndexRanges)
{
    struct Case
    {
        uint32_t kind;
        uint16_t index;
        uint32_t id;
    };
    // Kinds 2 and 14 stop at index 1023, while kind 6 takes the full 16 bits.
    const Case cases[] = {
        {2, 0, 0x20000}, {2, 1023, 0x203FF}, {2, 1024, 0}, {14, 3, 0xE0003}, {14, 1024, 0},
        {7, 0x58, 0x70058}, {6, 0xFFFF, 0x6FFFF}, {25, 1, 0x190001},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.kind << "/" << c.index);
        EXPECT_EQ(c.id, MakeMovrixValueId(c.kind, c.index));
    }
}

TEST(MovrixValueIds, ParameterFilterPassesClassTwo)
{
    const MovrixSPFParameterFilter filter;
    for (const auto& [id, passes] : {std::pair{0x20000u, true}, {0x2FFFFu, true}, {0x1FFFFu, false}, {0x30000u, false}})
    {
        SCOPED_TRACE(id);
        EXPECT_EQ(passes, filter.Test(kqx::ParameterObject(id)));
    }
}

TEST(SpfDataTypes, VersionNumbersAndOperatingTimes)
{
    EXPECT_EQ(0x30005u, MakeVersionNumber(3, 5));
    EXPECT_EQ(0xFFFFFFFFu, MakeVersionNumber(0x10000, 0));
    EXPECT_EQ(0xFFFFFFFFu, MakeVersionNumber(1, 0x10000));
    EXPECT_EQ("1:02:05", FormatOperatingTime(3725));
    EXPECT_EQ("0:00:00", FormatOperatingTime(0));
    // 4294967295 s are 1193046 h and 1695 s, which is 28 min 15 s; the hours are not wrapped into
    // days.
    EXPECT_EQ("1193046:28:15", FormatOperatingTime(0xFFFFFFFF));
}
