/*
 * Feeds mouse input to a watched panel and checks which press and drag-start events the monitor
 * passes to its target. The first two tests hand made-up events straight to the window, which
 * fixes their order and button state; the last one moves the real pointer. The monitor posts its
 * events, so the event loop has to run before the recorder is read. The target is declared before
 * the monitor and so outlives it.
 */
#include <gtest/gtest.h>

#include "common.wx/widgets/dragstartmonitor.h"
#include "support/guiwait.h"

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

#include <vector>

namespace
{
// Records the monitor's events in the order they arrive.
struct DragTarget : wxEvtHandler
{
    DragTarget()
    {
        Bind(kqxEVT_DRAG_PRESS, [this](wxCommandEvent& event) {
            events.push_back('P');
            ids.push_back(event.GetId());
        });
        Bind(kqxEVT_DRAG_START, [this](wxCommandEvent&) { events.push_back('S'); });
    }
    std::string events;
    std::vector<int> ids;
};

// Mouse events handed to a window as the toolkit would deliver them.
void Send(wxWindow* window, wxEventType type, bool leftDown)
{
    wxMouseEvent event(type);
    event.SetEventObject(window);
    // Set by hand because a newly made mouse event has no button down, and a motion counts as
    // dragging only with a button held.
    event.m_leftDown = leftDown;
    window->GetEventHandler()->ProcessEvent(event);
}

TEST(DragStartMonitor, TheThirdDraggingMotionStartsADragAndCancellingEventsDisarm)
{
    struct Row
    {
        const char* sequence;  // d press, m motion with button, f motion without, u release, c double click, l leave
        const char* events;
    };
    auto* frame = new wxFrame(nullptr, wxID_ANY, "drag");
    auto* window = new wxPanel(frame);
    // "dmm" is one motion short, and "dmmmmm" still gives a single start. After a disarming event
    // later motions do nothing until a new press: in "dmdmmm" the second press only disarms, while
    // in "dmddmmm" the third arms again and reports a second P. Motions before the press are not
    // counted.
    for (const Row& row : {Row{"dmm", "P"}, Row{"dmmm", "PS"}, Row{"dmmmmm", "PS"}, Row{"dmmumm", "P"},
                           Row{"dmfmmm", "P"}, Row{"dmlmm", "P"}, Row{"dmcmmm", "P"}, Row{"dmdmmm", "P"},
                           Row{"dmddmmm", "PPS"}, Row{"mmmdmmm", "PS"}})
    {
        DragTarget target;
        {
            // The inner block ends the monitor before the next row, so that the panel they share
            // is watched by one monitor at a time.
            kqx::DragStartMonitor monitor(&target);
            monitor.AddWindow(window);
            for (const char* c = row.sequence; *c; ++c)
                switch (*c)
                {
                case 'd': Send(window, wxEVT_LEFT_DOWN, true); break;
                case 'm': Send(window, wxEVT_MOTION, true); break;
                case 'f': Send(window, wxEVT_MOTION, false); break;
                case 'u': Send(window, wxEVT_LEFT_UP, false); break;
                case 'c': Send(window, wxEVT_LEFT_DCLICK, true); break;
                case 'l': Send(window, wxEVT_LEAVE_WINDOW, true); break;
                }
            EXPECT_TRUE(target.events.empty()) << "posted, not sent at once";
            kqtest::FlushEvents();
        }
        EXPECT_EQ(std::string(row.events), target.events) << row.sequence;
    }
    frame->Destroy();
    kqtest::FlushEvents();
}

TEST(DragStartMonitor, AWindowAddedTwiceIsWatchedOnceAndWithoutTargetNothingIsSent)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "drag");
    auto* window = new wxPanel(frame);
    DragTarget target;
    int ownPresses = 0;
    // wxWidgets asks the handler bound last first, so this one, bound before the window is added,
    // counts a press only if the monitor skips the event.
    window->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent& event) {
        ++ownPresses;
        event.Skip();
    });
    {
        kqx::DragStartMonitor monitor(&target);
        monitor.SetEventId(77);
        monitor.AddWindow(window);
        monitor.AddWindow(window);
        monitor.AddWindow(nullptr);
        EXPECT_EQ(1u, monitor.GetWindowCount());
        Send(window, wxEVT_LEFT_DOWN, true);
        kqtest::FlushEvents();
        EXPECT_EQ("P", target.events) << "a second binding would disarm the first";
        EXPECT_EQ(77, target.ids[0]);
        EXPECT_EQ(1, ownPresses) << "the window still handles its press";
    }
    Send(window, wxEVT_LEFT_DOWN, true);
    kqtest::FlushEvents();
    EXPECT_EQ("P", target.events) << "a destroyed monitor is unbound";
    {
        // Even without a target the monitor follows the press and gets armed; there is just nobody
        // to post to.
        kqx::DragStartMonitor silent;
        silent.AddWindow(window);
        Send(window, wxEVT_LEFT_DOWN, true);
        EXPECT_TRUE(silent.IsArmed());
        silent.RemoveAllWindows();
        EXPECT_EQ(0u, silent.GetWindowCount());
    }
    frame->Destroy();
    kqtest::FlushEvents();
}

TEST(DragStartMonitor, ARealDragStartsAfterTheThirdMotionWithTheButtonHeld)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "drag", wxPoint(200, 200), wxSize(300, 200));
    auto* window = new wxPanel(frame);
    ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    DragTarget target;
    kqx::DragStartMonitor monitor(&target);
    monitor.AddWindow(window);
    wxUIActionSimulator simulator;
    const wxPoint start = window->GetScreenRect().GetPosition() + wxPoint(50, 50);
    // The pointer is brought into the panel and the loop flushed before the press, so this move
    // cannot be taken for one of the three dragging motions.
    simulator.MouseMove(start);
    kqtest::FlushEvents();
    simulator.MouseDown();
    kqtest::RunEventsUntil([&] { return target.events == "P"; });
    for (int step = 1; step <= 3; ++step)
    {
        simulator.MouseMove(start + wxPoint(5 * step, 0));
        // On the first two steps the wait is expected to run out: it gives a start that comes too
        // early time to show up. On the third it ends as soon as the start arrives, with a longer
        // limit for slow machines.
        kqtest::RunEventsUntil([&] { return target.events.size() > 1; }, step < 3 ? 300 : 3000);
        EXPECT_EQ(step < 3 ? "P" : "PS", target.events) << "after motion " << step;
    }
    simulator.MouseUp();
    kqtest::FlushEvents();
    EXPECT_FALSE(monitor.IsArmed());
    // Here the monitor lives until the end of the test, longer than the panel, so it must let go
    // of the window before the frame is destroyed.
    monitor.RemoveAllWindows();
    frame->Destroy();
    kqtest::FlushEvents();
}
}
