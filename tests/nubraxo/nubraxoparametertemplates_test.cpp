/*
 * Loads the parameter templates of the standard and the E series and checks the properties, texts
 * and value lists they give. The fixture resets both template classes before a test body runs and
 * records message boxes, which two of the tests require to be empty at the end. Properties are
 * read through getters that take a default, so an absent property shows up as that default. The
 * last test needs no fixture, as it works on a plain vector of ids.
 */
#include <gtest/gtest.h>

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/parameters/parameterobjectvector.h"
#include "nubraxo/nubraxoeparametertemplates.h"
#include "nubraxo/nubraxoparametertemplates.h"
#include "nubraxo/nubraxovalueids.h"
#include "support/testsupport.h"

using namespace kqx::ParamKey;

namespace
{
// The templates of the program's own device-text files, loaded afresh.
class NubraxoTemplates : public ::testing::Test
{
protected:
    NubraxoTemplates()
    {
        // Member objects are constructed before this body runs, so the reset comes after both
        // template objects exist and before a test reads them.
        NubraxoParameterTemplates::ResetLoaded();
        NubraxoEParameterTemplates::ResetLoaded();
    }

    // Declared ahead of the template objects, so it already exists while they are constructed and
    // still exists while they are destroyed.
    kqtest::ExpectMessageBoxes boxes;
    NubraxoParameterTemplates standard;
    NubraxoEParameterTemplates eSeries;
};
}

TEST_F(NubraxoTemplates, EachSeriesNamesItsParametersByTheirNumbers)
{
    struct Case
    {
        bool eSeries;
        uint32_t id;
        const char* name;
        int32_t group;
        // Ten times the parameter number plus the array index, with 50 added to the number for ids
        // of kind 6. 0x207EE is 2030, number 30 at index 2, which gives 302; 0x60803 is 2051,
        // which gives (51 + 50) * 10 + 2 = 1012.
        int32_t groupIndex;
        int32_t readLevel; // -1: as the file left it (none)
    };
    const Case cases[] = {
        {false, 0x20010, "P-16", 1, 160, 3},
        {false, 0x20005, "P-05", 0, 50, -1},
        {false, 0x20037, "P-55", 2, 550, 3},
        {false, 0x207EE, "P-30[2]", 1, 302, 3},
        {true, 0x20069, "P1-05", 1, 1050, 2},
        {true, 0x20259, "P6-01", 6, 6010, 4},
        {true, 0x20385, "P9-01", 9, 9010, 4},
        {false, 0x6000D, "P00-13", -1, 630, -1},
        {true, 0x6000D, "P0-13", -1, 630, 2},
        {true, 0x60803, "P0-51[2]", -1, 1012, 4},
        {true, 0x6003B, "P0-59", -1, 1090, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format("%X", c.id));
        kqx::ParameterObjectVector& set = c.eSeries ? eSeries.GetTemplateVector() : standard.GetTemplateVector();
        EXPECT_EQ(c.name, set.GetString(c.id, MovrixId, "-"));
        // The default equals the expected -1 of the kind 6 rows, so they pass with a missing group
        // as well as with a stored -1.
        EXPECT_EQ(c.group, set.GetLong(c.id, Group, -1));
        EXPECT_EQ(c.groupIndex, set.GetLong(c.id, GroupIndex, -1));
        EXPECT_EQ(c.readLevel, set.GetLong(c.id, PwlRd, -1));
        // The upper 16 bits are the kind of the id. Write levels are compared for kind 2 alone.
        if (c.id >> 16 == 2)
            EXPECT_EQ(c.readLevel, set.GetLong(c.id, PwlWr, -1));
    }
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(NubraxoTemplates, TextsStatesAndTheFamilysControlValues)
{
    EXPECT_EQ("Fault", standard.GetStateText(2));
    EXPECT_EQ("Standby", eSeries.GetStateText(8));
    // A code without a text gives a message that contains the number, also for a negative code.
    EXPECT_EQ("E8001 Unknown error 9", standard.GetStateText(9));
    EXPECT_EQ("E8001 Unknown error -1", eSeries.GetStateText(-1));
    EXPECT_EQ("Overcurrent", standard.GetErrorText(1));
    EXPECT_EQ("E8001 Unknown error 80", standard.GetErrorText(80));
    EXPECT_EQ("Inputs, outputs and presets", standard.GetGroupText(1));
    EXPECT_EQ("Service", eSeries.GetGroupText(9));
    // The casts give both pointers one type, which the braced list needs.
    for (NubraxoSeriesTemplates* templates : {static_cast<NubraxoSeriesTemplates*>(&standard),
                                              static_cast<NubraxoSeriesTemplates*>(&eSeries)})
    {
        const kqx::ParameterObjectVector& set = templates->GetTemplateVector();
        // The defaults in this loop differ from the expected values, so a missing property fails
        // the test.
        EXPECT_TRUE(set.GetBool(0xD005D, PermitZero, false));
        EXPECT_EQ(2, set.GetLong(0xD005E, PwlWr, 0));
        EXPECT_TRUE(set.GetString(0xD005C, BitmapFile, wxString()).EndsWith("controlstop.png"));
        EXPECT_EQ("PC setpoint", set.GetString(0xD005D, Label, wxString())) << "the file's label stays";
        EXPECT_EQ(4, set.GetLong(0x50032, PwlRd, 0));
        EXPECT_EQ(1, set.GetLong(0x70102, Prec, 0));
    }
    EXPECT_TRUE(standard.GetTemplateVector().GetBool(0x607E5, DisplayIntAsHex, false));
    EXPECT_TRUE(eSeries.GetTemplateVector().GetBool(0x60803, DisplayIntAsHex, false));
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(NubraxoTemplates, ActualValuesOfEachSeries)
{
    kqx::ValueIdList standardIds;
    standard.CollectActualValueIds(standardIds, -1);
    kqx::ValueIdList eIds;
    eSeries.CollectActualValueIds(eIds, 12345);
    EXPECT_NE(standardIds.end(), std::find(standardIds.begin(), standardIds.end(), 0x60003u));
    // An empty list would pass this loop; the search below it rules that out.
    for (const uint32_t id : eIds)
        EXPECT_EQ(6u, id >> 16) << std::hex << id;
    EXPECT_NE(eIds.end(), std::find(eIds.begin(), eIds.end(), 0x6002Fu));
}

TEST(NubraxoValueIds, InitialReadsAndRemovingAnId)
{
    std::vector<uint32_t> ids{1, 0x50000, 2};
    AddNubraxoInitialReadIds(ids);
    // The new ids go to the end even if already present, so 0x50000 now occurs twice. The last
    // five are number 13 at indexes 0 to 4: 0x6000D is 13, 0x603F5 is 1013 and 0x60FAD is 4013.
    const std::vector<uint32_t> expected{1,       0x50000, 2,       0x50000, 0x70058, 0x170000,
                                         0x6000D, 0x603F5, 0x607DD, 0x60BC5, 0x60FAD};
    EXPECT_EQ(expected, ids);
    RemoveValueId(ids, 0x50000);
    // Both copies of 0x50000 are gone and the order of the rest is kept.
    const std::vector<uint32_t> rest{1, 2, 0x70058, 0x170000, 0x6000D, 0x603F5, 0x607DD, 0x60BC5, 0x60FAD};
    EXPECT_EQ(rest, ids);
}
