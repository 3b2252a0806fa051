/*
 * Exercises a check box with a refresh interval beside it, which posts EVT_REFRESHTIMER to its
 * parent while it is ticked and enabled. Host supplies a frame and a panel; the panel counts the
 * events and notes the sender's id, and the tests run the event loop until enough have arrived.
 * The control's state lives in the configuration, so each test sets up its ScopedConfig before the
 * Host, and the Host goes first at the end.
 */
#include <gtest/gtest.h>

#include "common.wx/ui/kqxwindowconfig.h"
#include "common.wx/widgets/refreshtimerctrl.h"
#include "common.wx/widgets/textwithunitctrl.h"
#include "support/guiwait.h"
#include "support/testsupport.h"

#include <wx/checkbox.h>
#include <wx/config.h>
#include <wx/frame.h>
#include <wx/panel.h>

namespace
{
struct Host
{
    Host()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "refresh", wxPoint(40, 40), wxSize(300, 100));
        panel = new wxPanel(frame);
        panel->Bind(EVT_REFRESHTIMER, [this](wxCommandEvent& e) {
            ++ticks;
            lastId = e.GetId();
        });
    }
    // Destroying the frame takes the panel and the controls from Make() with it, so the tests need
    // not delete them.
    ~Host() { frame->Destroy(); }
    kqx::RefreshTimerCtrl* Make() { return new kqx::RefreshTimerCtrl(panel, 4711); }
    wxFrame* frame;
    wxPanel* panel;
    int ticks = 0;
    int lastId = 0;
};

TEST(RefreshTimerCtrl, StartsTickedWithHalfASecondAndPostsToItsParent)
{
    kqtest::ScopedConfig config;
    Host host;
    kqx::RefreshTimerCtrl* ctrl = host.Make();
    EXPECT_EQ("control", ctrl->GetName());
    EXPECT_TRUE(ctrl->GetCheckBox()->GetValue());
    EXPECT_DOUBLE_EQ(0.5, ctrl->GetInterval());
    EXPECT_EQ(500, ctrl->GetPeriodMs());
    EXPECT_EQ("Refresh ", ctrl->GetCheckBox()->GetLabel());
    EXPECT_EQ("s", ctrl->GetIntervalField()->GetUnit());
    // Two ticks at 500 ms take about a second; the 3 s limit leaves room for a slow machine.
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return host.ticks >= 2; }, 3000));
    EXPECT_EQ(4711, host.lastId);
}

TEST(RefreshTimerCtrl, TheMinimumRaisesThePeriod)
{
    kqtest::ScopedConfig config;
    Host host;
    kqx::RefreshTimerCtrl* ctrl = host.Make();
    ctrl->SetMinimumInterval(2.5);
    EXPECT_DOUBLE_EQ(2.5, ctrl->GetInterval());
    EXPECT_EQ(2500, ctrl->GetPeriodMs());
    EXPECT_EQ(2.5, ctrl->GetIntervalField()->GetSettings().GetDouble("minvalue", 0));
    ctrl->SetFieldValue(1.0);
    EXPECT_DOUBLE_EQ(2.5, ctrl->GetInterval()) << "a value below the minimum is raised";
    // 3.0015 s is 3001.5 ms, and the fraction is cut off rather than rounded up.
    ctrl->SetFieldValue(3.0015);
    EXPECT_EQ(3001, ctrl->GetPeriodMs());
}

TEST(RefreshTimerCtrl, RunsOnlyWhileTickedAndEnabled)
{
    kqtest::ScopedConfig config;
    Host host;
    kqx::RefreshTimerCtrl* ctrl = host.Make();
    // SetValue() on a wxCheckBox sends no event, so the click's event is built and handed to the
    // control by hand.
    wxCommandEvent toggle(wxEVT_CHECKBOX, 0);
    ctrl->GetCheckBox()->SetValue(false);
    toggle.SetEventObject(ctrl->GetCheckBox());
    ctrl->GetEventHandler()->ProcessEvent(toggle);
    EXPECT_FALSE(ctrl->IsRunning());
    ctrl->GetCheckBox()->SetValue(true);
    ctrl->GetEventHandler()->ProcessEvent(toggle);
    EXPECT_TRUE(ctrl->IsRunning());
    ctrl->Enable(false);
    EXPECT_FALSE(ctrl->IsRunning());
    ctrl->Enable(true);
    EXPECT_TRUE(ctrl->IsRunning());
    host.panel->Enable(false);
    ctrl->Restart();
    EXPECT_FALSE(ctrl->IsRunning()) << "a disabled parent disables the box";
}

// A frame enables its tools once a second whatever their state: a control
// that is enabled again, or asked to restart with nothing changed, keeps its
// pace, so that a period of a second or more still ticks.
TEST(RefreshTimerCtrl, AnEnableOrRestartThatChangesNothingKeepsThePace)
{
    kqtest::ScopedConfig config;
    Host host;
    kqx::RefreshTimerCtrl* ctrl = host.Make();
    ctrl->SetFieldValue(0.4);
    wxTimer nudge;
    int nudges = 0;
    nudge.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        // The calls come every 150 ms, well inside the 400 ms period. If either of them began the
        // period anew, the timer would never run out and no tick would arrive.
        if (++nudges % 2)
            ctrl->Enable(true);
        else
            ctrl->Restart();
    });
    nudge.Start(150);
    EXPECT_TRUE(kqtest::RunEventsUntil([&] { return host.ticks >= 3; }, 3000))
        << host.ticks << " ticks in 3 s with a period of 0.4 s";
    nudge.Stop();
    EXPECT_EQ(400, ctrl->GetPeriodMs());
}

TEST(RefreshTimerCtrl, AllControlsShareOneStoredState)
{
    kqtest::ScopedConfig config;
    {
        Host host;
        kqx::RefreshTimerCtrl* ctrl = host.Make();
        ctrl->SetFieldValue(1.25);
        ctrl->GetCheckBox()->SetValue(false);
        // The first control is gone before the second is made, so 1.25 and the cleared tick can
        // only come from the stored state.
        delete ctrl;
    }
    Host host;
    kqx::RefreshTimerCtrl* ctrl = host.Make();
    EXPECT_DOUBLE_EQ(1.25, ctrl->GetInterval());
    EXPECT_FALSE(ctrl->GetCheckBox()->GetValue());
    EXPECT_FALSE(ctrl->IsRunning());

    // A stored period below the minimum is raised when a control starts.
    config.Config().SetPath(kqx::GetWindowConfigPath(ctrl));
    // 0.0001 s is a tenth of a millisecond; the new control must start at 0.001 s, one whole
    // millisecond.
    config.Config().Write("RefreshTime", 0.0001);
    kqx::RefreshTimerCtrl* other = host.Make();
    EXPECT_DOUBLE_EQ(0.001, other->GetInterval());
}
}
