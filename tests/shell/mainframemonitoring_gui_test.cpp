// The main frame's monitoring windows and panes: the view command opens one
// actual-values window per document and raises it again, and the command
// word shows the actual values as the centre pane.
#include <gtest/gtest.h>

#include "applicationtestsupport.h"
#include "common.wx/ui/kqxcommandevent.h"
#include "common.wx/ui/kqxdocmanager.h"
#include "core/inverterdocument.h"
#include "monitoring/actualvaluesframe.h"
#include "monitoring/actualvaluesmainpanel.h"
#include "shell/mainframe.h"

#include <wx/filefn.h>

namespace
{
class MainFrameMonitoringTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(application.Start()); }

    kqtest::ScopedProgramFolder folder{true};
    kqtest::TempDir dir;
    shelltest::ScopedApplication application;
    kqtest::ExpectMessageBoxes boxes;
};

std::vector<wxWindow*> FramesOfView(wxDocument* document, const wxString& name)
{
    std::vector<wxWindow*> frames;
    for (wxView* view : document->GetViewsVector())
        if (view->GetViewName() == name && view->GetFrame())
            frames.push_back(view->GetFrame());
    return frames;
}
}

TEST_F(MainFrameMonitoringTest, TheActualValuesOpenAsOneWindowPerDocumentAndAsTheCentrePane)
{
    application.App().SetAccessLevel(5);
    const wxString file = dir.File("drive.mxp");
    ASSERT_TRUE(wxCopyFile(folder.File("files", "@SIMULATOR@.mxp"), file));
    wxDocument* document = application.App().GetDocManager()->CreateDocument(file, wxDOC_SILENT);
    ASSERT_NE(nullptr, wxDynamicCast(document, InverterDocument));
    kqtest::RunEventsUntil([] { return false; }, 300);
    MainFrame* main = nullptr;
    for (kqx::DocFrame* frame : kqx::DocFrame::GetFrameList())
        if (frame->GetDocument() == document)
            main = wxDynamicCast(frame, MainFrame);
    ASSERT_NE(nullptr, main);

    EXPECT_TRUE(IsCommandBuilt(MainFrameId::ActualValues));
    for (int i = 0; i < 2; ++i)
    {
        wxCommandEvent command(wxEVT_MENU, MainFrameId::ActualValues);
        main->ProcessWindowEvent(command);
        kqtest::RunEventsUntil([] { return false; }, 300);
    }
    const std::vector<wxWindow*> frames = FramesOfView(document, "actValues");
    ASSERT_EQ(1u, frames.size()) << "the second command raised the first window";
    auto* frame = wxDynamicCast(frames[0], ActualValuesFrame);
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(main, frame->GetParent());
    EXPECT_FALSE(frame->GetItems().empty());

    kqxCommandEvent pane("actualvaluespanel()");
    main->ProcessWindowEvent(pane);
    EXPECT_EQ("ActualValues", main->GetCentrePaneName());
    EXPECT_NE(nullptr, wxDynamicCast(main->GetCentrePanel(), ActualValuesMainPanel));
    EXPECT_EQ("actualvaluespanel()", main->GetLastPaneCommand());

    for (const auto& box : boxes.Boxes())
        ADD_FAILURE() << box.message;
    application.App().GetDocManager()->CloseDocument(document, true);
    kqtest::FlushEvents();
}
