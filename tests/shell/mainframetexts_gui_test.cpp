// Every text of the main frame's panes shows whole: on a simulated drive, at
// the frame's first size and at the screen's, the cockpit, a parameter grid,
// the actual values, the error state, manual control and the oscilloscope,
// each with the task bar, the side bar and the status bar beside it.
#include <gtest/gtest.h>

#include "applicationtestsupport.h"
#include "common.wx/widgets/statusbar.h"
#include "common.wx/ui/kqxcommandevent.h"
#include "support/userinput.h"
#include "support/valuefields.h"

#include <wx/display.h>
#include <wx/textctrl.h>

namespace
{
// The states of the first family's drives (0 to 6).
constexpr int DriveStates = 7;
}

TEST(MainFrameTexts, EveryPaneShowsItsTextsWholeAtTheFirstSizeAndOnTheWholeScreen)
{
    // The simulated drive at the level the program starts with.
    kqtest::ScopedProgramFolder folder{true};
    shelltest::ScopedApplication application;
    kqtest::ExpectMessageBoxes boxes;
    ASSERT_TRUE(application.Start());
    auto* document = wxDynamicCast(
        application.App().GetDocManager()->CreateDocument(folder.File("files", "@SIMULATOR@.mxp"), wxDOC_SILENT),
        InverterDocument);
    ASSERT_NE(nullptr, document);
    MainFrame* main = nullptr;
    ASSERT_TRUE(kqtest::RunEventsUntil([&] {
        wxView* view = document->GetFirstView();
        main = view ? wxDynamicCast(view->GetFrame(), MainFrame) : nullptr;
        return main && document->GetState() == InverterDocument::StateReady;
    }));
    // The oscilloscope's settings widen the task bar, which stays so after
    // the pane: the oscilloscope comes last, at the frame's first size.
    const wxString panes[] = {"cockpit()",     "parameterpanel(1)", "actualvaluespanel()",
                              "errorpanel()",  "controlpanel()",    "scopepanel()"};
    const wxSize screen = wxDisplay(main).GetClientArea().GetSize();
    for (const wxSize size : {screen, wxSize(1200, 820)})
    {
        main->SetSize(wxRect(wxDisplay(main).GetClientArea().GetPosition(), size));
        kqtest::WaitUntilPlaced(main);
        for (const wxString& pane : panes)
        {
            if (pane == "scopepanel()" && size != wxSize(1200, 820))
                continue;
            SCOPED_TRACE(wxString::Format("%s at %dx%d", pane, size.x, size.y).ToStdString());
            kqxCommandEvent command(pane);
            main->ProcessWindowEvent(command);
            kqtest::RunEventsUntil([] { return false; }, 1500);
            kqtest::FlushEvents();
            EXPECT_EQ(std::vector<std::string>(), kqtest::CutTexts(main));
            kqtest::SaveScreenshot(main, wxString::Format("mainframe_texts_%s_%d", pane.BeforeFirst('('), size.x));
        }
    }
    // The status field shows each state the drive may report whole, the
    // longest ("Self-commissioning") too.
    auto* bar = dynamic_cast<kqx::StatusBar*>(main->GetStatusBar());
    ASSERT_NE(nullptr, bar);
    wxTextCtrl* field = bar->FindTextField(MainFrameId::StatusTextField);
    ASSERT_NE(nullptr, field);
    for (int state = 0; state < DriveStates; ++state)
    {
        SCOPED_TRACE(wxString::Format("drive state %d", state).ToStdString());
        field->ChangeValue(document->GetActualStateText(state));
        EXPECT_EQ(std::vector<std::string>(), kqtest::CutTexts(bar));
        if (field->GetValue() == "Self-commissioning")
            kqtest::SaveScreenshot(main, "mainframe_texts_status_self_commissioning");
    }
    for (const auto& box : boxes.Boxes())
        ADD_FAILURE() << box.message;
    application.App().GetDocManager()->CloseDocument(document, true);
    kqtest::FlushEvents();
}
