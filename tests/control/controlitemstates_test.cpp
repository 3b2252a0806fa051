// The window-free states of the control items: the start and stop toggles
// after clicks and failed writes, the timer's buttons and countdown, the
// setpoint's write gate and the one-at-a-time error reports.
#include <gtest/gtest.h>

#include "control/reportqueue.h"
#include "control/setpointwritegate.h"
#include "control/startstoptoggles.h"
#include "control/timercountdown.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
using Buttons = StartStopToggles::Buttons;

// One object runs through the whole sequence, so each expectation rests on the calls before it.
// Show sets the pressed button; a failed write leaves it pressed and only enables it.
TEST(StartStopTogglesTest, PressedButtonIsDisabledUntilAWriteFails)
{
    struct Step
    {
        const char* what;
        Buttons expected;  // start pressed, enabled, stop pressed, enabled
    };
    StartStopToggles toggles;
    // The value tells the pressed button: 0 for none, 1 for start, 2 for stop.
    EXPECT_EQ(toggles.GetValue(), 0) << "both released before the first state";

    toggles.Show(true);
    EXPECT_EQ(toggles.GetButtons(), (Buttons{true, false, false, true}));
    EXPECT_EQ(toggles.GetValue(), 1);
    toggles.Show(false);
    EXPECT_EQ(toggles.GetButtons(), (Buttons{false, true, true, false}));
    EXPECT_EQ(toggles.GetValue(), 2);

    // A stop that the drive refused: stop stays clickable, so that it can be sent again.
    toggles.WriteFailed();
    EXPECT_EQ(toggles.GetButtons(), (Buttons{false, true, true, true}));
    // The failure outlives the change of state: start is now pressed and still enabled, until the
    // successful write below disables it.
    toggles.Show(true);
    EXPECT_EQ(toggles.GetButtons(), (Buttons{true, true, false, true}));
    toggles.WriteSucceeded();
    EXPECT_EQ(toggles.GetButtons(), (Buttons{true, false, false, true}));
}

using State = TimerCountdown::State;
using TButton = TimerCountdown::Button;

// Each row presses one button on a fresh timer, so the rows do not depend on their order. Both
// starting buttons tell the listener 1, stop tells it 0.
TEST(TimerCountdownTest, ButtonsFollowTheTable)
{
    struct Case
    {
        TButton button;
        State state;
        bool startClock, stopClock, reload;
        int listener;
        bool focusStop;
        bool pressed[3];
        // The order has to match the vector built from GetButtons below. While counting, the field
        // and the start timer button are locked, but start stays enabled.
        bool enabled[4];  // field, start, start timer, stop
    } cases[] = {
        {TButton::Start, State::Started, false, true, true, 1, true, {true, false, false}, {true, false, true, true}},
        {TButton::StartTimer, State::Counting, true, false, false, 1, true, {false, true, false},
         {false, true, false, true}},
        {TButton::Stop, State::Stopped, false, true, true, 0, false, {false, false, true}, {true, true, true, false}},
    };
    for (const Case& c : cases)
    {
        TimerCountdown timer;
        const TimerCountdown::Action a = timer.Press(c.button);
        EXPECT_EQ(timer.GetState(), c.state);
        EXPECT_EQ(a.startClock, c.startClock);
        EXPECT_EQ(a.stopClock, c.stopClock);
        EXPECT_EQ(a.reloadValue, c.reload);
        EXPECT_EQ(a.listener, c.listener);
        EXPECT_EQ(a.focusStop, c.focusStop);
        const TimerCountdown::Buttons b = timer.GetButtons();
        EXPECT_EQ((std::vector<bool>{b.startPressed, b.startTimerPressed, b.stopPressed}),
                  (std::vector<bool>(c.pressed, c.pressed + 3)));
        EXPECT_EQ((std::vector<bool>{b.fieldEnabled, b.startEnabled, b.startTimerEnabled, b.stopEnabled}),
                  (std::vector<bool>(c.enabled, c.enabled + 4)));
    }
    EXPECT_EQ(TimerCountdown(true).GetState(), State::Started);
    EXPECT_EQ(TimerCountdown(false).GetState(), State::Stopped);
}

TEST(TimerCountdownTest, CountsDownAndStopsAtZero)
{
    TimerCountdown timer;
    timer.Press(TButton::StartTimer);
    double shown = 3.0;
    std::vector<double> seen;
    TimerCountdown::Action a;
    for (int tick = 0; tick < 10 && timer.GetState() == State::Counting; ++tick)
    {
        // The same variable is input and output, so each tick goes on from the last result: 3
        // gives 2, then 1, then 0, and the tick that reaches 0 also stops the timer.
        a = timer.Tick(shown, shown);
        seen.push_back(shown);
    }
    EXPECT_EQ(seen, (std::vector<double>{2.0, 1.0, 0.0}));
    EXPECT_EQ(timer.GetState(), State::Stopped);
    // The last tick's action asks for the same as a press of stop: clock off, value reloaded,
    // listener told 0.
    EXPECT_TRUE(a.stopClock);
    EXPECT_TRUE(a.reloadValue);
    EXPECT_EQ(a.listener, 0);
}

TEST(TimerCountdownTest, DurationThatIsNotAPositiveNumberStopsAtTheFirstTick)
{
    // 0.9 is less than one whole tick, -4e9 lies outside the 32-bit integer range, NaN fails every
    // ordered comparison, and infinity less one is still infinity, so plain subtraction would
    // never end.
    const double durations[] = {0.0, 0.9, -1.0, -4e9, std::nan(""), std::numeric_limits<double>::infinity()};
    for (double duration : durations)
    {
        TimerCountdown timer;
        timer.Press(TButton::StartTimer);
        double next = 0.0;
        const TimerCountdown::Action a = timer.Tick(duration, next);
        EXPECT_EQ(timer.GetState(), State::Stopped) << duration;
        EXPECT_EQ(a.listener, 0) << duration;
    }
}

TEST(TimerCountdownTest, TickOutsideACountdownChangesNothing)
{
    TimerCountdown timer(true);
    double next = 0.0;
    const TimerCountdown::Action a = timer.Tick(5.0, next);
    // next began as 0.0, so 5.0 shows that Tick hands the value through even when it does not
    // count. The -1 below means that there is nothing to tell the listener.
    EXPECT_EQ(next, 5.0);
    EXPECT_EQ(a.listener, -1);
    EXPECT_EQ(timer.GetState(), State::Started);
}

TEST(SetpointWriteGateTest, KeepsOnlyTheNewestSetpointWhileAnAnswerIsAwaited)
{
    // The order of calls is Request, Sent once the write went out, then Answered. Request takes no
    // setpoint: the gate remembers just that a newer one came, so 20 refused requests end as a
    // single true from Answered.
    SetpointWriteGate gate;
    EXPECT_TRUE(gate.Request());
    gate.Sent(true);
    // A drag's many positions while the first write is on its way.
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(gate.Request());
    EXPECT_TRUE(gate.Answered()) << "the newest waits to be sent";
    EXPECT_TRUE(gate.Request());
    gate.Sent(true);
    EXPECT_FALSE(gate.Answered()) << "nothing newer came";
    // A write that gets no answer (offline, no override) blocks nothing.
    gate.Sent(false);
    EXPECT_TRUE(gate.Request());
}

TEST(ReportQueueTest, ReportArrivingWhileOneIsShownFollowsItInsteadOfBeingDropped)
{
    ReportQueue<std::string> queue;
    std::vector<std::string> shown;
    // The nested Report returns at once. When this function returns for "first", the outer Report
    // calls it again with "second"; the nested function would have written "over second".
    queue.Report("first", [&](const std::string& text) {
        shown.push_back(text);
        if (text != "first")
            return;
        // Arrives through the open box's event loop.
        queue.Report("second", [&](const std::string& t) { shown.push_back("over " + t); });
        EXPECT_EQ(shown.size(), 1u) << "no box over the open one";
    });
    EXPECT_EQ(shown, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(queue.IsShowing());
    EXPECT_EQ(queue.GetWaiting(), 0u);
}

// One event told again and again (each answer of a transfer) gives one box:
// an equal report that waits, held back or queued, stands for it.
TEST(ReportQueueTest, HeldReportsComeOnReleaseInOrderEachOnce)
{
    ReportQueue<std::string> queue;
    std::vector<std::string> shown;
    const auto show = [&](const std::string& text) { shown.push_back(text); };
    EXPECT_TRUE(queue.Hold("link lost"));
    EXPECT_TRUE(queue.Hold("stop not confirmed"));
    // Hold returns false when an equal report already waits, and the first one keeps its place in
    // the order.
    EXPECT_FALSE(queue.Hold("link lost"));
    queue.Report("stop not confirmed", show);
    EXPECT_TRUE(shown.empty()) << "nothing comes while the reports are held";
    queue.Release(show);
    EXPECT_EQ(shown, (std::vector<std::string>{"link lost", "stop not confirmed"}));
    EXPECT_EQ(queue.GetHeld(), 0u);
    queue.Report("link lost", show);
    EXPECT_EQ(shown.back(), "link lost") << "a new event after the box closed is told again";
    EXPECT_EQ(shown.size(), 3u);
}
}
