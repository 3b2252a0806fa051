/*
 * Compares the panel's refresh divider with a table whose rows sit either side of each step.
 */
#include <gtest/gtest.h>

#include "monitoring/oscilloscopediagrampanel.h"

#include <vector>

// Long time bases and many records are repainted less often while sampling.
TEST(OscilloscopeDiagramRefresh, DividerByTimeBaseAndRecords)
{
    struct Case
    {
        double timePerDiv;
        uint32_t held;
        int divider;
    };
    // A limit itself still gets the smaller divider: 600 s gives 2, 601 s gives 4. Either value
    // alone can raise it, but only the time base reaches 10 here.
    const std::vector<Case> cases = {
        { 1, 0, 0 },         { 60, 10000, 0 },   { 60.5, 0, 2 },   { 1, 10001, 2 },  { 600, 20000, 2 },
        { 601, 0, 4 },       { 1, 20001, 4 },    { 3600, 393216, 4 }, { 3601, 0, 10 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.divider, OscilloscopeDiagramPanel::GetRefreshDivider(c.timePerDiv, c.held))
            << c.timePerDiv << " s, " << c.held << " records";
}
