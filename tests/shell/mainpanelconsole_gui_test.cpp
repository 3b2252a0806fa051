// The log pane follows the message log: appended lines arrive, error lines are
// red, and a log that dropped its oldest lines is shown again from its start.
#include <gtest/gtest.h>

#include "common.wx/ui/kqxconsole.h"
#include "shell/mainpanelconsole.h"
#include "support/guiwait.h"
#include "support/testsupport.h"

#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

namespace
{
// Each test gets a fresh pane in a frame of its own, while the message log behind it is shared and
// is not cleared here, so lines from an earlier test may still be in it. The checks therefore
// compare the list with the log as it stands, or look up their own lines by text, and do not count
// on fixed row numbers.
class MainPanelConsoleTest : public testing::Test
{
protected:
    MainPanelConsoleTest()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "Log pane", wxPoint(30, 30), wxSize(700, 500));
        frame->SetSizer(new wxBoxSizer(wxVERTICAL));
        panel = new MainPanelConsole(nullptr, frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "panel");
        frame->GetSizer()->Add(panel->GetPaneWindow(), 1, wxEXPAND);
        panel->Show();
        // The frame is still hidden here, so the layout is done by hand; only the test that takes
        // a screenshot shows it.
        frame->Layout();
    }
    ~MainPanelConsoleTest() override
    {
        // Destroying the frame takes its child windows along, so a test may have destroyed the
        // panel already. A top-level window is deleted later, from the event loop, hence the
        // flush.
        frame->Destroy();
        kqtest::FlushEvents();
    }
    bool ListFollowsLog()
    {
        return kqtest::RunEventsUntil([this] {
            const wxArrayString& log = kqx::GetConsoleLog();
            wxListCtrl* list = panel->GetList();
            if (list->GetItemCount() != static_cast<long>(log.size()))
                return false;
            // Comparing every row on each poll would be slow for a full log, so at most seven rows
            // are sampled: 20 lines give a step of 20 / 7 + 1 = 3 and rows 0, 3, 6 up to 18.
            for (size_t i = 0; i < log.size(); i += log.size() / 7 + 1)
                if (list->GetItemText(static_cast<long>(i)) != log[i])
                    return false;
            // The last row is compared separately because the step can miss it, as row 19 of 20.
            // The empty check comes first, since size() - 1 would wrap around on an empty log.
            return log.empty() || list->GetItemText(static_cast<long>(log.size() - 1)) == log.Last();
        });
    }
    long RowOf(const wxString& text)
    {
        wxListCtrl* list = panel->GetList();
        // Searched from the newest row up, so that an equal line left by an earlier test is not
        // taken for the one just written.
        for (long row = list->GetItemCount() - 1; row >= 0; --row)
            if (list->GetItemText(row) == text)
                return row;
        return -1;
    }

    wxFrame* frame;
    MainPanelConsole* panel;
};

TEST_F(MainPanelConsoleTest, ThePaneShowsTheWholeLogUnderItsTitleAndIsItsOwnPaneWindow)
{
    EXPECT_EQ(panel, panel->GetPaneWindow());
    EXPECT_FALSE(panel->IsScrolled());
    EXPECT_EQ(nullptr, panel->GetContentSizer()) << "no raised card behind the list";
    EXPECT_EQ(nullptr, panel->GetDocument());
    wxListCtrl* list = panel->GetList();
    ASSERT_NE(nullptr, list);
    EXPECT_EQ("listCtrl", list->GetName());
    EXPECT_EQ(1, list->GetColumnCount());
    EXPECT_EQ(4096, list->GetColumnWidth(0));
    EXPECT_TRUE(ListFollowsLog());
    auto* title = wxDynamicCast(panel->FindWindow("staticText"), wxStaticText);
    ASSERT_NE(nullptr, title);
    EXPECT_EQ("Batch Log", title->GetLabel());
    EXPECT_EQ(wxFONTWEIGHT_BOLD, title->GetFont().GetWeight());
}

TEST_F(MainPanelConsoleTest, ThePaneCanBeCreatedByItsClassName)
{
    auto* byName = wxDynamicCast(wxCreateDynamicObject("MainPanelConsole"), MainPanelConsole);
    ASSERT_NE(nullptr, byName);
    // An object made by its class name is no window until Create gives it a parent.
    ASSERT_TRUE(byName->Create(nullptr, frame));
    EXPECT_NE(nullptr, byName->GetList());
    EXPECT_EQ(panel->GetList()->GetItemCount(), byName->GetList()->GetItemCount());
    byName->Destroy();
    kqtest::FlushEvents();
}

TEST_F(MainPanelConsoleTest, AppendedLinesArriveAndOnlyLinesBeginningWithTheErrorPrefixAreRed)
{
    kqx::ConsoleWriteLine("Reading parameters from COM3");
    kqx::ConsoleWriteError("Drive does not answer");
    kqx::ConsoleWriteLine("Step 2: Error: appears later in the line");
    ASSERT_TRUE(ListFollowsLog());
    wxListCtrl* list = panel->GetList();
    const long plain = RowOf("Reading parameters from COM3");
    const long error = RowOf(kqx::GetConsoleErrorPrefix() + "Drive does not answer");
    const long later = RowOf("Step 2: Error: appears later in the line");
    ASSERT_GE(plain, 0);
    ASSERT_GE(error, 0);
    ASSERT_GE(later, 0);
    EXPECT_EQ(wxColour(255, 0, 0), list->GetItemTextColour(error));
    EXPECT_NE(wxColour(255, 0, 0), list->GetItemTextColour(plain));
    EXPECT_NE(wxColour(255, 0, 0), list->GetItemTextColour(later));
    frame->Show();
    kqtest::ActivateAndWait(frame);
    list->EnsureVisible(list->GetItemCount() - 1);
    kqtest::SaveScreenshot(frame, "log_pane");
}

TEST_F(MainPanelConsoleTest, ALogThatDroppedItsOldestLinesIsShownAgainFromItsStartWithoutStalling)
{
    // Fill the log to its limit; every line notifies the pane, which must keep
    // up without rebuilding thousands of rows per line.
    while (kqx::GetConsoleLog().size() < kqx::ConsoleLogMaxLines)
        kqx::ConsoleWriteLine(wxString::Format("filling line %zu", kqx::GetConsoleLog().size()));
    ASSERT_TRUE(ListFollowsLog());
    // A copy, because the next write removes this line from the log.
    const wxString first = kqx::GetConsoleLog()[0];
    kqx::ConsoleWriteLine("the line that trims the log");
    ASSERT_NE(first, kqx::GetConsoleLog()[0]) << "the log dropped its oldest lines";
    ASSERT_TRUE(ListFollowsLog());
    EXPECT_EQ(kqx::GetConsoleLog()[0], panel->GetList()->GetItemText(0));
}

TEST_F(MainPanelConsoleTest, ADestroyedPaneNoLongerHearsTheLog)
{
    panel->Destroy();
    kqtest::FlushEvents();
    // A listener left registered would be called on a deleted pane here; the test passes by
    // getting through this without a crash.
    kqx::ConsoleWriteLine("after the pane went");
    kqtest::FlushEvents();
    SUCCEED() << "no notification reached the destroyed pane";
}
}
