// The main frame's monitoring windows and panes: the view commands open one
// actual-values and one error-state window per document and raise them
// again, and the command words show them as the centre pane.
#include <gtest/gtest.h>

#include "applicationtestsupport.h"
#include "common.wx/ui/kqxcommandevent.h"
#include "monitoring/actualvaluesframe.h"
#include "monitoring/actualvaluesmainpanel.h"
#include "monitoring/errorstateframe.h"
#include "monitoring/errorstatemainpanel.h"

using MainFrameMonitoringTest = shelltest::SimulatorMainFrameTest;

TEST_F(MainFrameMonitoringTest, ActualValuesAndErrorStateOpenAsOneWindowPerDocumentAndAsTheCentrePane)
{
    struct Case
    {
        int command;
        wxString viewName;
        wxClassInfo* frameClass;
        wxString paneWord;
        wxString paneName;
        wxClassInfo* paneClass;
    };
    const Case cases[] = {
        {MainFrameId::ActualValues, "actValues", wxCLASSINFO(ActualValuesFrame), "actualvaluespanel()", "ActualValues",
         wxCLASSINFO(ActualValuesMainPanel)},
        {MainFrameId::ErrorState, "errState", wxCLASSINFO(ErrorStateFrame), "errorpanel()", "ErrorState",
         wxCLASSINFO(ErrorStateMainPanel)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.viewName);
        EXPECT_TRUE(IsCommandBuilt(c.command));
        for (int i = 0; i < 2; ++i)
        {
            wxCommandEvent command(wxEVT_MENU, c.command);
            main->ProcessWindowEvent(command);
            kqtest::RunEventsUntil([] { return false; }, 300);
        }
        const std::vector<wxWindow*> frames = FramesOfView(c.viewName);
        ASSERT_EQ(1u, frames.size()) << "the second command raised the first window";
        EXPECT_TRUE(frames[0]->IsKindOf(c.frameClass));
        EXPECT_EQ(main, frames[0]->GetParent());

        kqxCommandEvent pane(c.paneWord);
        main->ProcessWindowEvent(pane);
        EXPECT_EQ(c.paneName, main->GetCentrePaneName());
        ASSERT_NE(nullptr, main->GetCentrePanel());
        EXPECT_TRUE(main->GetCentrePanel()->IsKindOf(c.paneClass));
        EXPECT_EQ(c.paneWord, main->GetLastPaneCommand());
    }
    auto* actualValues = wxDynamicCast(FramesOfView("actValues")[0], ActualValuesFrame);
    ASSERT_NE(nullptr, actualValues);
    EXPECT_FALSE(actualValues->GetItems().empty());

    // The side bar's error item opens the window by its word: the one already open is raised.
    kqxCommandEvent window("errorwindow()");
    main->ProcessWindowEvent(window);
    kqtest::RunEventsUntil([] { return false; }, 300);
    EXPECT_EQ(1u, FramesOfView("errState").size());
}
