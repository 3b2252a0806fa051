// A scope file opened as a new user opens it: the main frame shows its trace
// in the "Scope" pane at once, with the "&Oscilloscope" menu before "&Extra".
#include <gtest/gtest.h>

#include "applicationtestsupport.h"
#include "common.wx/scope/scopedata.h"
#include "common.wx/scope/scoperawdata.h"
#include "common.wx/ui/kqxdocmanager.h"
#include "monitoring/oscilloscopecontrolpaneloffline.h"
#include "monitoring/oscilloscopediagrampanel.h"
#include "movrix/movrixoscilloscopedocument.h"
#include "shell/mainframe.h"
#include "shell/taskbarpanel.h"
#include "support/guiwait.h"
#include "support/testsupport.h"

#include <wx/menu.h>

#include <cmath>

namespace
{
// A start, a run at 50 Hz and a stop over 12 s at 20 ms: output frequency,
// motor current, DC bus voltage and torque, saved as a scope file.
void WriteTrace(const wxString& path)
{
    MovrixOscilloscopeDocument document;
    // Room for 1024 records of four channels, more than the 600 written below.
    kqx::ScopeData* scope = document.CreateScopeData(1024, 4);
    // A document without a link keeps no input ring: one is made here.
    scope->GetRawData().Init(1024, 4, true);
    scope->AllocateTables();
    const char* names[] = { "Output frequency", "Motor current", "DC bus voltage", "Torque" };
    const char* units[] = { "Hz", "A", "V", "Nm" };
    const wxColour colours[] = { *wxBLUE, *wxRED, wxColour(0, 140, 0), wxColour(190, 0, 190) };
    for (uint32_t c = 0; c < 4; ++c)
    {
        scope->SetChannelAssignment(c, int32_t(0x60001 + c));
        scope->SetChannelInfo(c, kqx::ScopeChannelInfo(names[c], units[c], 1, colours[c]));
    }
    // 600 steps of 0.02 s, so t runs from 0 to 11.98.
    for (int i = 0; i < 600; ++i)
    {
        const double t = i * 0.02;
        // Rises to 50 in 3 s, holds until 9 s and falls to 0 at 11 s: 25 at t = 1.5 and again at t
        // = 10. Without the max the last second would go negative, to -24.5 at 11.98.
        const double f = t < 3 ? 50 * t / 3 : t < 9 ? 50 : std::max(0.0, 50 - 50 * (t - 9) / 2);
        // 1 while starting, -1 while stopping, 0 while running steadily and after the stop.
        const double accelerating = t < 3 ? 1 : (t >= 9 && t < 11 ? -1 : 0);
        // The values stand in the order of the names above. The current is 6.6 on both ramps and
        // 4.1 otherwise, plus a ripple of at most 0.2. The voltage goes from 565 to 600 while
        // stopping, and the torque is 23.5, 9.5 or -4.5.
        const double record[] = { f, 4.1 + 2.5 * std::abs(accelerating) + 0.2 * std::sin(2 * M_PI * f * t),
                                  565 + 35 * (accelerating < 0), 9.5 + 14 * accelerating };
        // The time tag grows by 200000 for each 20 ms record, so it counts in units of 100 ns.
        scope->GetRawData().AddSamplesTagged(record, 4, 134100000000000000LL + int64_t(i) * 200000);
    }
    // The first test looks for this text again after loading, to show that the comment survives
    // the file.
    scope->SetComment("start, 50 Hz, stop");
    scope->SetState(kqx::ScopeData::StateStopped);
    ASSERT_TRUE(document.SaveScopeFile(path));
}
}

TEST(MainFrameScopePane, AScopeFileShowsItsTraceInTheScopePane)
{
    kqtest::ScopedProgramFolder folder{true};
    kqtest::TempDir dir;
    const wxString path = dir.File("ramp.mxs");
    // Written before the application is created, which gets the path as its argument and opens the
    // file when it starts.
    WriteTrace(path);
    shelltest::ScopedApplication application({path.ToStdString()});
    MainFrame* frame = nullptr;
    ASSERT_NO_FATAL_FAILURE(shelltest::StartWithOneMainFrame(application, frame));
    // The pane arrives through the event loop, so its name is waited for before the panel is
    // fetched.
    ASSERT_TRUE(kqtest::RunEventsUntil([frame] { return frame->GetCentrePaneName() == "Scope"; }));
    auto* panel = dynamic_cast<OscilloscopeDiagramPanel*>(frame->GetCentrePanel());
    ASSERT_NE(nullptr, panel);
    ASSERT_NE(nullptr, panel->GetScopeData());
    EXPECT_EQ(600u, panel->GetScopeData()->GetSampleCount());
    EXPECT_EQ("start, 50 Hz, stop", panel->GetScopeData()->GetComment());
    wxMenuBar* menuBar = frame->GetMenuBar();
    const int oscilloscope = menuBar->FindMenu("Oscilloscope");
    ASSERT_NE(wxNOT_FOUND, oscilloscope);
    EXPECT_EQ(menuBar->FindMenu("Extra"), oscilloscope + 1);
    EXPECT_EQ(nullptr, menuBar->FindItem(6018)) << "a file's trace is not saved again from here";
    // Its task bar, kept under a key of its own, holds the trace's control panel.
    ASSERT_NE(nullptr, frame->GetTaskBar());
    EXPECT_EQ("ScopeControl", frame->GetTaskBar()->GetPaneKey());
    auto* controls = dynamic_cast<OscilloscopeControlPanelOffline*>(frame->GetTaskBar()->GetExtraWindow());
    ASSERT_NE(nullptr, controls);
    // The same object, not an equal copy: the diagram and its controls work on one set of data.
    EXPECT_EQ(panel->GetScopeData(), controls->GetScopeData());
    EXPECT_TRUE(controls->IsShown());
    // The samples are there before the points. The points follow while events run, and the
    // screenshot waits for all 600.
    ASSERT_TRUE(kqtest::RunEventsUntil([panel] { return panel->GetScopeData()->GetPointCount() == 600; }));
    kqtest::FlushEvents();
    kqtest::SaveScreenshot(frame, "mainframe_scope_pane");
}

TEST(MainFrameScopePane, TheShippedSampleTraceOpensWithItsFourChannels)
{
    kqtest::ScopedProgramFolder folder{true};
    shelltest::ScopedApplication application({folder.File("files", "simulator-cycle.mxs").ToStdString()});
    MainFrame* frame = nullptr;
    ASSERT_NO_FATAL_FAILURE(shelltest::StartWithOneMainFrame(application, frame));
    ASSERT_TRUE(kqtest::RunEventsUntil([frame] { return frame->GetCentrePaneName() == "Scope"; }));
    auto* panel = dynamic_cast<OscilloscopeDiagramPanel*>(frame->GetCentrePanel());
    ASSERT_NE(nullptr, panel);
    kqx::ScopeData* scope = panel->GetScopeData();
    ASSERT_NE(nullptr, scope);
    // Thirty seconds of the demonstration cycle at 20 ms.
    EXPECT_NEAR(1500.0, double(scope->GetSampleCount()), 10.0);
    for (uint32_t channel = 0; channel < 4; ++channel)
        EXPECT_GT(scope->GetChannelAssignment(channel), 0) << "channel " << channel;
    // Compared with the sample count and not with a fixed number, since the count may differ from
    // 1500 by up to 10.
    ASSERT_TRUE(kqtest::RunEventsUntil([scope] { return scope->GetPointCount() == scope->GetSampleCount(); }));
    kqtest::FlushEvents();
    kqtest::SaveScreenshot(frame, "mainframe_scope_sample");
}

TEST(MainFrameScopePane, AltFOpensTheFileMenuWithTheFocusInTheTracesControlPanel)
{
    kqtest::ScopedProgramFolder folder{true};
    kqtest::TempDir dir;
    const wxString path = dir.File("ramp.mxs");
    WriteTrace(path);
    shelltest::ScopedApplication application({path.ToStdString()});
    ASSERT_TRUE(application.Start());
    MainFrame* frame = wxDynamicCast(kqx::DocFrame::GetFrameList().front(), MainFrame);
    ASSERT_NE(nullptr, frame);
    ASSERT_TRUE(kqtest::RunEventsUntil([frame] { return frame->GetCentrePaneName() == "Scope"; }));
    // The key press further down needs this window to be the active one.
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    wxWindow* controls = frame->GetTaskBar()->GetExtraWindow();
    ASSERT_NE(nullptr, controls);
    // The focus has to be in a child of the control panel, not on the panel itself, so that Alt+F
    // starts from a control that could take the key.
    ASSERT_TRUE(kqtest::RunEventsUntil([controls] {
        wxWindow* focus = wxWindow::FindFocus();
        return focus && focus != controls && controls->IsDescendant(focus);
    }));
    wxMenu* opened = nullptr;
    // Keeps only the first menu opened, so that a later one cannot replace it. Skip lets the
    // frame's other handlers see the event too.
    frame->Bind(wxEVT_MENU_OPEN, [&opened](wxMenuEvent& event) {
        if (!opened)
            opened = event.GetMenu();
        event.Skip();
    });
    kqtest::PressKey('F', wxMOD_ALT);
    // The result is kept and not asserted at once, so that Escape closes the menu even when the
    // test is about to fail.
    const bool menuOpened = kqtest::RunEventsUntil([&opened] { return opened != nullptr; }, 2000);
    kqtest::PressKey(WXK_ESCAPE);
    ASSERT_TRUE(menuOpened) << "the focused " << wxWindow::FindFocus()->GetClassInfo()->GetClassName()
                            << " kept Alt+F from the menu bar";
    // The position is looked up by title, so the check holds wherever the File menu stands in the
    // bar.
    EXPECT_EQ(frame->GetMenuBar()->GetMenu(frame->GetMenuBar()->FindMenu("File")), opened);
}
