// A worker thread writes 100,000 log lines while a log pane shows the message
// log: how many lines per second reach the window, and the longest time the
// GUI thread did not get round to its 5 ms heartbeat timer (its longest stall),
// in wall time and in the GUI thread's own processor time between two beats
// (the work that held it up, without the time a busy machine took it away).
// Needs a display (run under xvfb-run without one).
#include <benchmark/benchmark.h>

#include "common.wx/ui/kqxconsole.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/timer.h>

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace
{
using Clock = std::chrono::steady_clock;

// A pane as the program's log pane works: registered for the log, it brings a
// virtual list up to date with the log once per pass of the event loop.
class LogPane : public wxListCtrl
{
public:
    explicit LogPane(wxWindow* parent)
        : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                     wxLC_REPORT | wxLC_VIRTUAL | wxLC_NO_HEADER | wxLC_SINGLE_SEL)
    {
        AppendColumn("line", wxLIST_FORMAT_LEFT, 600);
        Bind(wxEVT_COMMAND_ENTER, &LogPane::OnLogGrew, this, kqx::ConsoleWindowEventId);
        kqx::RegisterConsoleWindow(this);
    }
    ~LogPane() override { kqx::UnregisterConsoleWindow(this); }

    size_t notified = 0;
    wxString lastShown;
    Clock::time_point lastShownAt;

private:
    wxString OnGetItemText(long item, long) const override
    {
        const wxArrayString& log = kqx::GetConsoleLog();
        return static_cast<size_t>(item) < log.size() ? log[static_cast<size_t>(item)] : wxString();
    }
    void OnLogGrew(wxCommandEvent&)
    {
        ++notified;
        if (m_updateQueued)
            return;
        m_updateQueued = true;
        CallAfter([this] {
            m_updateQueued = false;
            const wxArrayString& log = kqx::GetConsoleLog();
            SetItemCount(static_cast<long>(log.size()));
            if (!log.empty())
            {
                EnsureVisible(static_cast<long>(log.size()) - 1);
                lastShown = log.Last();
                lastShownAt = Clock::now();
            }
            Update();
        });
    }
    bool m_updateQueued = false;
};

// The processor time of the calling thread.
Clock::duration ThreadTime()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// The longest gaps between the beats of a 5 ms timer on the GUI thread.
struct Heartbeat
{
    Clock::time_point lastTick = Clock::now();
    Clock::duration lastBusy = ThreadTime();
    Clock::duration longest{};
    Clock::duration longestBusy{};

    void Beat()
    {
        const Clock::time_point now = Clock::now();
        const Clock::duration busy = ThreadTime();
        longest = std::max(longest, now - lastTick);
        longestBusy = std::max(longestBusy, busy - lastBusy);
        lastTick = now;
        lastBusy = busy;
    }
    void Report(benchmark::State& state) const
    {
        state.counters["gui_longest_stall_ms"] =
            std::max(std::chrono::duration<double, std::milli>(longest).count() - 5.0, 0.0);
        state.counters["gui_longest_busy_ms"] = std::chrono::duration<double, std::milli>(longestBusy).count();
    }
};

bool StartToolkit()
{
    static bool started = [] {
        wxApp::SetInstance(new wxApp);
        static int argc = 1;
        static char name[] = "consolelog_bench";
        static char* argv[] = {name, nullptr};
        return wxEntryStart(argc, argv) && wxTheApp->CallOnInit();
    }();
    return started;
}

// Standard output and error go nowhere while the lines are written.
class SilencedStreams
{
public:
    SilencedStreams()
    {
        std::fflush(stdout);
        std::fflush(stderr);
        m_out = dup(1);
        m_err = dup(2);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        close(null);
    }
    ~SilencedStreams()
    {
        std::fflush(stdout);
        std::fflush(stderr);
        dup2(m_out, 1);
        dup2(m_err, 2);
        close(m_out);
        close(m_err);
    }

private:
    int m_out;
    int m_err;
};

void LogLinesFromAWorker(benchmark::State& state)
{
    if (!StartToolkit())
    {
        state.SkipWithError("no display");
        return;
    }
    constexpr int lines = 100000;
    double linesPerSecond = 0;
    Heartbeat beats;
    for (auto _ : state)
    {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Batch Log", wxDefaultPosition, wxSize(700, 500));
        auto* pane = new LogPane(frame);
        frame->Show();
        wxGUIEventLoop loop;
        wxEventLoopActivator activate(&loop);
        for (int i = 0; i < 20; ++i)
            loop.DispatchTimeout(10);

        const wxString last = wxString::Format("worker line %d", lines - 1);
        wxTimer heartbeat;
        heartbeat.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            beats.Beat();
            if (pane->lastShown == last && pane->notified >= static_cast<size_t>(lines))
                loop.Exit();
        });
        SilencedStreams silence;
        const Clock::time_point start = Clock::now();
        beats = Heartbeat();
        heartbeat.Start(5);
        std::thread worker([] {
            for (int i = 0; i < lines; ++i)
                kqx::ConsoleWriteLine(wxString::Format("worker line %d", i));
        });
        loop.Run();
        worker.join();
        heartbeat.Stop();
        const double seconds = std::chrono::duration<double>(pane->lastShownAt - start).count();
        linesPerSecond = lines / seconds;
        state.SetIterationTime(seconds);
        frame->Destroy();
        for (int i = 0; i < 10; ++i)
            loop.DispatchTimeout(10);
    }
    state.counters["lines_per_s"] = linesPerSecond;
    beats.Report(state);
}
BENCHMARK(LogLinesFromAWorker)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same pane and heartbeat for two seconds without a worker: the stalls
// that the machine itself causes (scheduling, the X server), for comparison.
void HeartbeatWithoutLines(benchmark::State& state)
{
    if (!StartToolkit())
    {
        state.SkipWithError("no display");
        return;
    }
    Heartbeat beats;
    for (auto _ : state)
    {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Batch Log", wxDefaultPosition, wxSize(700, 500));
        new LogPane(frame);
        frame->Show();
        wxGUIEventLoop loop;
        wxEventLoopActivator activate(&loop);
        for (int i = 0; i < 20; ++i)
            loop.DispatchTimeout(10);
        const Clock::time_point start = Clock::now();
        beats = Heartbeat();
        wxTimer heartbeat;
        heartbeat.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            beats.Beat();
            if (Clock::now() - start > std::chrono::seconds(2))
                loop.Exit();
        });
        heartbeat.Start(5);
        loop.Run();
        heartbeat.Stop();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        frame->Destroy();
        for (int i = 0; i < 10; ++i)
            loop.DispatchTimeout(10);
    }
    beats.Report(state);
}
BENCHMARK(HeartbeatWithoutLines)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}
