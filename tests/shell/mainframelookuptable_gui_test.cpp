// The main frame's lookup table and self-commissioning: the view command opens
// one table window per document and raises it again, the command word shows
// the table as the centre pane, and the parameter pane's commissioning button
// runs the wizard once the frame exists.
#include <gtest/gtest.h>

#include "applicationtestsupport.h"
#include "common.wx/ui/kqxcommandevent.h"
#include "parameters/lookuptableframe.h"
#include "parameters/lookuptablemainpanel.h"
#include "parameters/parametermainpanel.h"

using MainFrameLookupTableTest = shelltest::SimulatorMainFrameTest;

TEST_F(MainFrameLookupTableTest, TheTableOpensAsOneWindowAndAsTheCentrePane)
{
    // The frame hands the wizard to the parameter pane's button.
    const ParameterMainPanel::CommissioningRunner runner = ParameterMainPanel::SetCommissioningRunner(nullptr);
    EXPECT_TRUE(static_cast<bool>(runner));
    ParameterMainPanel::SetCommissioningRunner(runner);

    for (int i = 0; i < 2; ++i)
    {
        wxCommandEvent command(wxEVT_MENU, MainFrameId::LookupTable);
        main->ProcessWindowEvent(command);
        kqtest::FlushEvents();
    }
    const std::vector<LookupTableFrame*> frames = FramesOfView<LookupTableFrame>("LookupTable");
    ASSERT_EQ(1u, frames.size()) << "the second command raised the first window";
    ASSERT_NE(nullptr, frames[0]);
    EXPECT_EQ(main, frames[0]->GetParent());

    kqxCommandEvent pane("lookuptable()");
    main->ProcessWindowEvent(pane);
    EXPECT_EQ("LUT", main->GetCentrePaneName());
    EXPECT_NE(nullptr, wxDynamicCast(main->GetCentrePanel(), LookupTableMainPanel));
}
