// The main frame's lookup table and self-commissioning: the view command opens
// one table window per document and raises it again, the command word shows
// the table as the centre pane, and the parameter pane's commissioning button
// runs the wizard once the frame exists.
#include <gtest/gtest.h>

#include "applicationtestsupport.h"
#include "common.wx/ui/kqxcommandevent.h"
#include "common.wx/ui/kqxdocmanager.h"
#include "core/inverterdocument.h"
#include "parameters/lookuptableframe.h"
#include "parameters/lookuptablemainpanel.h"
#include "parameters/parametermainpanel.h"
#include "shell/mainframe.h"

#include <wx/filefn.h>

namespace
{
class MainFrameLookupTableTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(application.Start()); }

    kqtest::ScopedProgramFolder folder{true};
    kqtest::TempDir dir;
    shelltest::ScopedApplication application;
    kqtest::ExpectMessageBoxes boxes;
};
}

TEST_F(MainFrameLookupTableTest, TheTableOpensAsOneWindowAndAsTheCentrePane)
{
    application.App().SetAccessLevel(5);
    const wxString file = dir.File("drive.mxp");
    ASSERT_TRUE(wxCopyFile(folder.File("files", "@SIMULATOR@.mxp"), file));
    wxDocument* document = application.App().GetDocManager()->CreateDocument(file, wxDOC_SILENT);
    ASSERT_NE(nullptr, wxDynamicCast(document, InverterDocument));
    MainFrame* main = nullptr;
    kqtest::RunEventsUntil([&] {
        for (kqx::DocFrame* frame : kqx::DocFrame::GetFrameList())
            if (frame->GetDocument() == document)
                main = wxDynamicCast(frame, MainFrame);
        return main != nullptr;
    });
    ASSERT_NE(nullptr, main);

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
    std::vector<LookupTableFrame*> frames;
    for (wxView* view : document->GetViewsVector())
        if (view->GetViewName() == "LookupTable")
            frames.push_back(wxDynamicCast(view->GetFrame(), LookupTableFrame));
    ASSERT_EQ(1u, frames.size()) << "the second command raised the first window";
    ASSERT_NE(nullptr, frames[0]);
    EXPECT_EQ(main, frames[0]->GetParent());

    kqxCommandEvent pane("lookuptable()");
    main->ProcessWindowEvent(pane);
    EXPECT_EQ("LUT", main->GetCentrePaneName());
    EXPECT_NE(nullptr, wxDynamicCast(main->GetCentrePanel(), LookupTableMainPanel));

    for (const auto& box : boxes.Boxes())
        ADD_FAILURE() << box.message;
    application.App().GetDocManager()->CloseDocument(document, true);
    kqtest::FlushEvents();
}
