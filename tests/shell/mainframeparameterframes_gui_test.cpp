// The main frame's commands that open the parameter windows: one window per
// document and kind, of that kind, raised again by the same command.
#include <gtest/gtest.h>

#include "applicationtestsupport.h"
#include "common.wx/ui/kqxdocmanager.h"
#include "core/inverterdocument.h"
#include "parameters/parameterframe.h"
#include "shell/mainframe.h"

#include <wx/filefn.h>

namespace
{
class MainFrameParameterFramesTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(application.Start()); }

    kqtest::ScopedProgramFolder folder{true};
    kqtest::TempDir dir;
    shelltest::ScopedApplication application;
    kqtest::ExpectMessageBoxes boxes;
};

// The document's parameter windows by view name.
std::vector<ParameterFrame*> ParameterFrames(wxDocument* document, const wxString& name)
{
    std::vector<ParameterFrame*> frames;
    for (wxView* view : document->GetViewsVector())
        if (view->GetViewName() == name)
            if (auto* frame = wxDynamicCast(view->GetFrame(), ParameterFrame))
                frames.push_back(frame);
    return frames;
}
}

TEST_F(MainFrameParameterFramesTest, EachCommandOpensItsKindOnceAndRaisesItAgain)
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
        const std::vector<ParameterFrame*> frames = ParameterFrames(document, c.view);
        ASSERT_EQ(1u, frames.size()) << "the second command raised the first window";
        EXPECT_EQ(c.kind, frames[0]->GetKind());
        EXPECT_EQ(c.name, frames[0]->GetName());
        EXPECT_EQ(main, frames[0]->GetParent());
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return !frames[0]->IsBuildPending(); }));
    }
    for (const auto& box : boxes.Boxes())
        ADD_FAILURE() << box.message;
    application.App().GetDocManager()->CloseDocument(document, true);
    kqtest::FlushEvents();
}
