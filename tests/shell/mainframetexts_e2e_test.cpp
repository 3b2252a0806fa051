// The second family's drive in the main frame, at the level at start and at
// the highest: its error pane, with the history the drive keeps ("Motor
// overload"), shows every text whole at the frame's first size and on the
// whole screen, and again when the pane comes back with the column widths it
// kept; so does the error window at the size it opens with. The widths that a
// first-family drive's history left behind, whose columns are others, do not
// narrow it.
#include <gtest/gtest.h>

#include "applicationtestsupport.h"
#include "common.wx/ui/kqxcommandevent.h"
#include "support/nubraxoline.h"
#include "support/serialsupport.h"
#include "support/userinput.h"
#include "support/valuefields.h"

#include <wx/display.h>
#include <wx/file.h>
#include <wx/listctrl.h>

#include <memory>

namespace
{
template <class Kind>
void CollectWindows(wxWindow* window, std::vector<Kind*>& found)
{
    if (auto* kind = dynamic_cast<Kind*>(window))
        found.push_back(kind);
    for (wxWindow* child : window->GetChildren())
        CollectWindows(child, found);
}

bool ListsShowIn(wxWindow* window, const wxString& text)
{
    std::vector<wxListCtrl*> lists;
    CollectWindows(window, lists);
    for (wxListCtrl* list : lists)
        for (int column = 0; column < list->GetColumnCount(); ++column)
            if (kqtest::RowWithText(list, column, text) >= 0)
                return true;
    return false;
}

bool ListsShow(MainFrame* frame, const wxString& text)
{
    return ListsShowIn(frame, text);
}

void CheckErrorPaneAndWindow(MainFrame* frame, int level)
{
    const wxRect area = wxDisplay(frame).GetClientArea();
    int round = 0;
    for (const wxSize size : {wxSize(1200, 820), area.GetSize(), wxSize(1200, 820)})
    {
        SCOPED_TRACE(wxString::Format("round %d at %dx%d", ++round, size.x, size.y).ToStdString());
        frame->SetSize(wxRect(area.GetPosition(), size));
        kqtest::WaitUntilPlaced(frame);
        // The pane anew each round: the second time with the widths it kept.
        kqxCommandEvent cockpit("cockpit()");
        frame->ProcessWindowEvent(cockpit);
        kqtest::FlushEvents();
        kqxCommandEvent errors("errorpanel()");
        frame->ProcessWindowEvent(errors);
        EXPECT_TRUE(kqtest::RunEventsUntil([frame] { return ListsShow(frame, "Motor overload"); }, 20000))
            << "the drive's history is shown";
        kqtest::RunEventsUntil([] { return false; }, 500);
        kqtest::FlushEvents();
        EXPECT_EQ(std::vector<std::string>(), kqtest::CutTexts(frame));
        kqtest::SaveScreenshot(frame, wxString::Format("mainframe_texts_second_family_errors_%d_%d", level, round));
    }
    // The error window at the size it opens with.
    kqxCommandEvent window("errorwindow()");
    frame->ProcessWindowEvent(window);
    wxWindow* errorFrame = nullptr;
    EXPECT_TRUE(kqtest::RunEventsUntil(
        [&] {
            for (wxWindow* top : wxTopLevelWindows)
                if (top != frame && top->IsShown() && ListsShowIn(top, "Motor overload"))
                    errorFrame = top;
            return errorFrame != nullptr;
        },
        20000));
    if (!errorFrame)
        return;
    kqtest::WaitUntilPlaced(errorFrame);
    kqtest::RunEventsUntil([] { return false; }, 500);
    kqtest::FlushEvents();
    EXPECT_EQ(std::vector<std::string>(), kqtest::CutTexts(errorFrame));
    kqtest::SaveScreenshot(errorFrame, wxString::Format("mainframe_texts_second_family_error_window_%d", level));
    errorFrame->Close(true);
    kqtest::FlushEvents();
}
}

TEST(MainFrameTextsSecondFamily, TheErrorPaneShowsItsHistoryWholeAtEachSizeAndWhenItComesBack)
{
    kqtest::ScopedProgramFolder folder{true};
    kqtest::ScopedPortsFolder ports;
    kqtest::NubraxoLine line{ports, 6};
    ASSERT_TRUE(line.Emulator().IsRunning());
    kqtest::ExpectMessageBoxes boxes;
    shelltest::ScopedApplication application(
        std::vector<std::string>{line.PortText(kqtest::NubraxoLine::StandardDrive).ToStdString()});
    // A first-family history: time, active time, number, message, then the
    // drive's values at the error.
    ASSERT_TRUE(wxFile(application.SettingsFile(), wxFile::write)
                    .Write(wxString("[LastRun/ListErrorHistoryList]\nColumn0=1\nColumn1=95\nColumn2=95\n"
                                    "Column3=80\nColumn4=420\nColumn5=120\nColumn6=120\n")));
    ASSERT_TRUE(application.Start());
    MainFrame* frame = nullptr;
    const auto readyFrame = [&frame](MainFrame* old) {
        return kqtest::RunEventsUntil(
            [&] {
                for (kqx::DocFrame* docFrame : kqx::DocFrame::GetFrameList())
                {
                    auto* document = wxDynamicCast(docFrame->GetDocument(), InverterDocument);
                    auto* main = wxDynamicCast(docFrame, MainFrame);
                    if (main && main != old && !docFrame->IsClosingItself() && document &&
                        document->IsConnected() && document->GetState() == InverterDocument::StateReady &&
                        main->GetToolBar())
                    {
                        frame = main;
                        return true;
                    }
                }
                return false;
            },
            60000);
    };
    ASSERT_TRUE(readyFrame(nullptr));
    // The level at start and the highest, whose history holds more columns.
    for (const int level : {2, 5})
    {
        SCOPED_TRACE(wxString::Format("level %d", level).ToStdString());
        if (level != 2)
        {
            application.App().SetAccessLevel(level);
            MainFrame* old = frame;
            frame->RecreateFrame(true);
            ASSERT_TRUE(readyFrame(old));
        }
        CheckErrorPaneAndWindow(frame, level);
    }
    kqtest::ExpectMessageBoxes closing;
    closing.Answer(wxID_CLOSE);
    application.Stop();
    for (const auto& box : boxes.Boxes())
        ADD_FAILURE() << box.message;
}
