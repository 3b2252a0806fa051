// The main frame's commands that open the parameter windows: one window per
// document and kind, of that kind, raised again by the same command.
#include <gtest/gtest.h>

#include "applicationtestsupport.h"
#include "parameters/parameterframe.h"

using MainFrameParameterFramesTest = shelltest::SimulatorMainFrameTest;

TEST_F(MainFrameParameterFramesTest, EachCommandOpensItsKindOnceAndRaisesItAgain)
{
    struct Case
    {
        int command;
        const char* view;
        int kind;
        const char* name;
    } cases[] = {{MainFrameId::Parameters, "para", 0, "ParValue"},
                 {MainFrameId::ParameterAdministration, "paraAdmin", 1, "ParAdmin"},
                 {MainFrameId::MmiAdministration, "MMIAdmin", 3, "MMIAdmin"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.view);
        EXPECT_TRUE(IsCommandBuilt(c.command));
        for (int i = 0; i < 2; ++i)
        {
            wxCommandEvent command(wxEVT_MENU, c.command);
            main->ProcessWindowEvent(command);
            kqtest::RunEventsUntil([] { return false; }, 300);
        }
        const std::vector<ParameterFrame*> frames = FramesOfView<ParameterFrame>(c.view);
        ASSERT_EQ(1u, frames.size()) << "the second command raised the first window";
        EXPECT_EQ(c.kind, frames[0]->GetKind());
        EXPECT_EQ(c.name, frames[0]->GetName());
        EXPECT_EQ(main, frames[0]->GetParent());
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return !frames[0]->IsBuildPending(); }));
    }
}
