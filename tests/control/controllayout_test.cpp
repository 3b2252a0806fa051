// The fixed columns of the control window and pane for each family, with and
// without the PC's setpoint and on/off.
#include <gtest/gtest.h>

#include "control/controllayout.h"

#include <vector>

namespace
{
using Family = ControlLayout::Family;
using Entry = ControlLayout::Entry;
using Kind = ControlLayout::Kind;

// Flattens a column to plain numbers, so that a whole column compares in one line. Gaps become 1
// or 2, which cannot be mistaken for items because the item ids in these tests are far larger.
std::vector<uint32_t> Ids(const ControlLayout::Column& column)
{
    std::vector<uint32_t> ids;
    for (const Entry& entry : column)
        ids.push_back(entry.kind == Kind::Item ? entry.id : (entry.kind == Kind::Gap ? 1u : 2u));
    return ids;
}

TEST(ControlLayoutTest, FirstColumnShowsTheFamilysSetpointSourceAndOnOff)
{
    // 1 stands for the 20-pixel gap.
    struct Case
    {
        const char* what;
        Family family;
        bool setpoint, onOff;
        std::vector<uint32_t> first;
        // Expected only where the PC's setpoint is asked for with neither family: the entry
        // between 0xD005B and 0xD005D, which differs from family to family, is then left out,
        // while the rest of the column stays.
        bool unknown;
    } cases[] = {
        {"first family", Family::Movrix, true, true, {0xD005B, 0x20005, 0xD005D, 1, 0x20007, 0xD005E}, false},
        {"standard series", Family::NubraxoStandard, true, true, {0xD005B, 0x2000C, 0xD005D, 1, 0xD005E}, false},
        {"E series", Family::NubraxoE, true, true, {0xD005B, 0x20070, 0xD005D, 1, 0xD005E}, false},
        {"neither family", Family::Other, true, true, {0xD005B, 0xD005D, 1, 0xD005E}, true},
        {"neither, without the PC setpoint", Family::Other, false, true, {0xD005B, 0xD005E}, false},
        {"first family without either", Family::Movrix, false, false, {0xD005B}, false},
    };
    for (const Case& c : cases)
    {
        // Starts as the opposite of the expected value, so the check below fails if Columns does
        // not write the flag in both directions.
        bool unknown = !c.unknown;
        const std::vector<ControlLayout::Column> columns =
            ControlLayout::Columns(c.family, c.setpoint, c.onOff, unknown);
        // Fatal on a wrong count, because the next line indexes the first column.
        ASSERT_EQ(columns.size(), 5u) << c.what;
        EXPECT_EQ(Ids(columns[0]), c.first) << c.what;
        EXPECT_EQ(unknown, c.unknown) << c.what;
    }
}

TEST(ControlLayoutTest, OtherColumnsAreFixed)
{
    bool unknown = false;
    const std::vector<ControlLayout::Column> columns = ControlLayout::Columns(Family::Movrix, true, true, unknown);
    // 2 stands for the gap as high as a text field.
    EXPECT_EQ(Ids(columns[1]), (std::vector<uint32_t>{0xD000B, 0xD000C, 0xD000D, 0xD000E}));
    EXPECT_EQ(Ids(columns[2]), (std::vector<uint32_t>{0xD0001, 0xD0002, 2, 0xD0015}));
    EXPECT_EQ(Ids(columns[3]), (std::vector<uint32_t>{0xD001F, 0xD0020, 0xD0029, 0xD002A}));
    EXPECT_EQ(Ids(columns[4]), (std::vector<uint32_t>{0xD005C}));
}
}
