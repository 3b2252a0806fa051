/*
 * Pins down how drive ids and value ids are taken apart. A drive id selects the standard series,
 * the E series or neither, and that choice decides how the number in a value id turns into the
 * three coordinates. The tests go through the series checks, both coordinate tables, the function
 * that picks a table by drive id, and the mapping of a value id to the id it is read with.
 */
#include <gtest/gtest.h>

#include "nubraxo/nubraxovalueids.h"

namespace
{
struct SeriesCase
{
    int32_t driveId;
    bool standard;
    bool e;
};

TEST(NubraxoValueIds, TheSeriesTestsOfDriveIds)
{
    // Bits 8 to 11 make no difference to the standard series: 0x0302 and 0x0F02 pass like 0x0002.
    // For the E series the nibble above them has to be 1 and higher bits are ignored, so 0x11105
    // passes while 0x0FFF and 0x2000 do not.
    const SeriesCase cases[] = {
        {0x0002, true, false},  {0x0302, true, false},  {0x0F02, true, false},
        {0x1002, false, true},  // the high nibble counts for the standard series
        {0x0012, false, false}, {0x0003, false, false}, {0x1000, false, true},
        {0x1FFF, false, true},  {0x11105, false, true}, {0x0FFF, false, false},
        {0x2000, false, false}, {-1, false, false},
    };
    for (const SeriesCase& c : cases)
    {
        EXPECT_EQ(c.standard, IsNubraxoStandardDriveId(c.driveId)) << std::hex << c.driveId;
        EXPECT_EQ(c.e, IsNubraxoEDriveId(c.driveId)) << std::hex << c.driveId;
    }
}

struct CoordinateCase
{
    uint32_t id;
    bool has;
    // For kind 2 the standard series keeps the last two digits in c1, while the E series puts the
    // hundreds digit in c1 and the last two in c2. 1399 gives {99, 0, 0} here and {3, 99, 0}
    // there; the thousands are dropped in both.
    NubraxoCoordinates standard;
    // For kind 6 both series agree: the thousands go to c3, so 4047 gives {0, 47, 4}.
    NubraxoCoordinates e;
};

TEST(NubraxoValueIds, CoordinatesOfParametersAndActualValues)
{
    const CoordinateCase cases[] = {
        {0x20000 + 1, true, {1, 0, 0}, {0, 1, 0}},
        {0x20000 + 205, true, {5, 0, 0}, {2, 5, 0}},
        {0x20000 + 1399, true, {99, 0, 0}, {3, 99, 0}},
        {0x20000 + 3999, true, {99, 0, 0}, {9, 99, 0}},
        {0x60000 + 13, true, {0, 13, 0}, {0, 13, 0}},
        {0x60000 + 1013, true, {0, 13, 1}, {0, 13, 1}},
        {0x60000 + 4047, true, {0, 47, 4}, {0, 47, 4}},
        // Ids of other kinds have no coordinates and are never written at (0, 0).
        {0x70058, false, {}, {}},
        {0x50033, false, {}, {}},
        {0x10002, false, {}, {}},
        {0x170001, false, {}, {}},
    };
    for (const CoordinateCase& c : cases)
    {
        // Fresh for each row, so coordinates of an earlier id cannot leak into a rejected one,
        // which is compared with the default values.
        NubraxoCoordinates standard;
        NubraxoCoordinates e;
        EXPECT_EQ(c.has, GetNubraxoStandardCoordinates(c.id, standard)) << std::hex << c.id;
        EXPECT_EQ(c.has, GetNubraxoECoordinates(c.id, e)) << std::hex << c.id;
        EXPECT_EQ(c.standard.c1, standard.c1) << std::hex << c.id;
        EXPECT_EQ(c.standard.c2, standard.c2) << std::hex << c.id;
        EXPECT_EQ(c.standard.c3, standard.c3) << std::hex << c.id;
        EXPECT_EQ(c.e.c1, e.c1) << std::hex << c.id;
        EXPECT_EQ(c.e.c2, e.c2) << std::hex << c.id;
        EXPECT_EQ(c.e.c3, e.c3) << std::hex << c.id;
    }
}

TEST(NubraxoValueIds, TheDriveIdChoosesTheTable)
{
    NubraxoCoordinates coordinates;
    ASSERT_TRUE(GetNubraxoCoordinates(0x0302, 0x20000 + 205, coordinates));
    EXPECT_EQ(5, coordinates.c1) << "standard";
    // Cleared so that the second call cannot pass on values left by the first.
    coordinates = NubraxoCoordinates();
    ASSERT_TRUE(GetNubraxoCoordinates(0x1105, 0x20000 + 205, coordinates));
    EXPECT_EQ(2, coordinates.c1) << "E series";
    EXPECT_EQ(5, coordinates.c2);
    EXPECT_FALSE(GetNubraxoCoordinates(0x0041, 0x20000 + 205, coordinates)) << "neither series";
}

TEST(NubraxoValueIds, ReadGroups)
{
    // Number 205 at index 1 is read through its index 0 id, and so is 2014 through 14, but 1013
    // and 1047 keep their own ids. 0x70101 and 0x70102 are neighbours, yet they belong to
    // different groups.
    const std::pair<uint32_t, uint32_t> cases[] = {
        {0x10002, 0x10002},  {0x20000 + 1205, 0x20000 + 205}, {0x30101, 0x70058}, {0x40007, 0x40007},
        {0x50035, 0x50000},  {0x60000 + 1013, 0x60000 + 1013}, {0x60000 + 1047, 0x60000 + 1047},
        {0x60000 + 2014, 0x60000 + 14}, {0x70077, 0x70058}, {0x70101, 0x70058}, {0x70102, 0x170000},
        {0x80100, 0x70058},  {0xD005C, 0xD005C}, {0x170003, 0x170003},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.second, GetNubraxoValueGroupId(c.first)) << std::hex << c.first;
}
}
