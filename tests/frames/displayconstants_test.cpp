// The shared display palette and the value-id helpers.
#include <gtest/gtest.h>

#include "frames/displayconstants.h"
#include "support/testsupport.h"

namespace
{
TEST(DisplayConstants, ColoursOfTheCellsTextsAndScopeChannels)
{
    // The two compare colours are worked out from hue, saturation and value. For hue 231 and
    // saturation 0.1, red is 0.9 * 255, rounded to 230, green is 0.915 * 255, rounded to 233, and
    // blue stays 255. Scope channels outside 0 to 3 give black.
    const std::pair<wxColour, wxColour> cases[] = {
        {GetTextColour(), wxColour(0, 0, 0)},
        {GetGreyTextColour(), wxColour(144, 144, 144)},
        {GetModifiedColour(), wxColour(255, 0, 0)},
        {GetOfflineModifiedColour(), wxColour(0, 0, 0)},
        {GetWhiteBackgroundColour(), wxColour(255, 255, 255)},
        {GetReadOnlyBackgroundColour(), wxColour(232, 232, 232)},
        {GetDifferenceColour(), wxColour(255, 216, 0)},
        {GetNoValueColour(), wxColour(255, 246, 204)},
        {GetLimitErrorColour(), wxColour(255, 0, 0)},
        {GetHighlightColour(), wxColour(255, 255, 0)},
        // Hue 231 degrees, saturation 0.1, value 1; hue 42, saturation 0.25.
        {GetCompareValueColour(), wxColour(230, 233, 255)},
        {GetCompareOtherColour(), wxColour(255, 236, 191)},
        {GetScopeChannelColour(0), wxColour(224, 0, 0)},
        {GetScopeChannelColour(1), wxColour(0, 0, 255)},
        {GetScopeChannelColour(2), wxColour(0, 224, 0)},
        {GetScopeChannelColour(3), wxColour(208, 176, 32)},
        {GetScopeChannelColour(4), wxColour(0, 0, 0)},
        {GetScopeChannelColour(-1), wxColour(0, 0, 0)},
    };
    // Comparing the HTML notation makes a failure print both colours readably; the case number
    // tells which row it was.
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i)
        EXPECT_EQ(cases[i].second.GetAsString(wxC2S_HTML_SYNTAX), cases[i].first.GetAsString(wxC2S_HTML_SYNTAX))
            << "case " << i;
}

TEST(DisplayConstants, ValueIdsKeepTheirIndexWhenTheirKindChanges)
{
    // The kind sits above the low 16 bits: 2 * 0x10000 + 5.
    EXPECT_EQ(0x20005u, MakeValueId(2, 5));
    EXPECT_EQ(0x3FFFFu, MakeValueId(3, 0x1FFFF)) << "only the index's low 16 bits";
    EXPECT_EQ(16u, GetValueIdKind(0x100005));
    // The kind changes from 1 to 3 only where it is 1, so the id of kind 2 on the next line stays
    // as it is.
    EXPECT_EQ(0x30003u, ChangeValueIdKind(0x10003, 1, 3));
    EXPECT_EQ(0x20003u, ChangeValueIdKind(0x20003, 1, 3));
    // Kind 16 becomes kind 2 with the same index; kinds 2 and 7 pass through unchanged.
    EXPECT_EQ(0x20005u, NormaliseParameterId(0x100005));
    EXPECT_EQ(0x20005u, NormaliseParameterId(0x20005));
    EXPECT_EQ(0x70005u, NormaliseParameterId(0x70005));
}

TEST(DisplayConstants, DataSetImagesLieInTheResourceFolder)
{
    EXPECT_TRUE(GetDataSet1ImageName(true).EndsWith("/resources/DataSet1.png"));
    EXPECT_TRUE(GetDataSet1ImageName(false).EndsWith("/resources/DataSet1_inactive.png"));
    EXPECT_TRUE(GetDataSet2ImageName(true).EndsWith("/resources/DataSet2.png"));
    EXPECT_TRUE(GetDataSet2ImageName(false).EndsWith("/resources/DataSet2_inactive.png"));
    // Equal addresses show that repeated calls return a reference to one stored string.
    EXPECT_EQ(&GetDataSet1ImageName(true), &GetDataSet1ImageName(true));
}
}
