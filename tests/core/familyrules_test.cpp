/*
 * Pins that MakeNubraxoValueId gives 0 for place 4000 of group 2 but 0x60FA0 for group 6.
 */
#include <gtest/gtest.h>

#include "core/familyrules.h"

TEST(NubraxoValueIds, ParametersHaveFourThousandPlaces)
{
    EXPECT_EQ(0x20000u + 3999, MakeNubraxoValueId(2, 3999));
    EXPECT_EQ(0u, MakeNubraxoValueId(2, 4000));
    EXPECT_EQ(0x60FA0u, MakeNubraxoValueId(6, 4000));
    EXPECT_EQ(0xE0400u, MakeNubraxoValueId(14, 1024));
}
