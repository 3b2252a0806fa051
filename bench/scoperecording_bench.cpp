// The oscilloscope window recording from the simulator: four channels every
// 20 ms in roll mode for two minutes with the window open. Reported: the
// process's CPU time as a share of one core over the run (GUI thread,
// communication thread and simulator together), the GUI thread's own share,
// and how late the control panel's 200 ms timer fired (mean and worst).
#include "support/benchsupport.h"

#include "common.wx/scope/scopedata.h"
#include "monitoring/oscilloscopecontrolpanelonline.h"
#include "monitoring/oscilloscopeframeonline.h"
#include "movrix/movrixdevicedocument.h"

#include <wx/evtloop.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/stdpaths.h>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <iostream>

namespace
{
constexpr auto RunTime = std::chrono::minutes(2);

double GuiThreadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Dispatches the toolkit's events until the condition holds or the time is up;
// blocks while nothing happens, as the program's own loop does.
template <typename Condition>
bool RunUntil(wxEventLoop& loop, Condition condition, kqbench::Clock::duration timeout)
{
    const auto end = kqbench::Clock::now() + timeout;
    while (!condition())
    {
        if (kqbench::Clock::now() > end)
            return false;
        loop.DispatchTimeout(50);
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }
    return true;
}

void RollingFourChannels(benchmark::State& state)
{
    wxFrame* host = kqbench::DocumentHost("scoperecording_bench", 400, 300);
    kqbench::BenchFolder folder("scoperecording_bench", wxID_OK);
    if (!host || !folder.IsOk())
    {
        state.SkipWithError("no display or no folder");
        return;
    }
    const wxString programFolder = wxPathOnly(wxStandardPaths::Get().GetExecutablePath());
    const wxString file = folder.File("@SIMULATOR@.mxp");
    if (!wxCopyFile(programFolder + "/files/@SIMULATOR@.mxp", file))
    {
        state.SkipWithError("the simulator's file was not copied");
        return;
    }
    wxEventLoop loop;
    wxEventLoopActivator active(&loop);
    auto* document = new MovrixDeviceDocument;
    if (!document->OnOpenDocument(file) ||
        !RunUntil(loop, [document] { return document->IsLinkOnline(); }, std::chrono::seconds(30)))
    {
        state.SkipWithError("the simulated drive did not come online");
        return;
    }
    auto* frame = new OscilloscopeFrameOnline(document, nullptr, host, "Oscilloscope");
    frame->Show();
    OscilloscopeControlPanelOnline* panel = frame->GetOnlinePanel();
    kqx::ScopeData* scope = frame->GetScopeData();
    uint32_t channel = 0;
    for (const auto& source : panel->GetChannelSources())
        if (source.id != 0 && channel < 4)
            panel->ApplyChannelSource(channel++, source.id);
    panel->SetRollMode(true);
    // The simulator's cycle may pass through a fault: the recording runs on.
    panel->SetStopOnError(false);

    std::vector<kqbench::Clock::time_point> ticks;
    panel->Bind(wxEVT_TIMER, [&ticks](wxTimerEvent& event) {
        ticks.push_back(kqbench::Clock::now());
        event.Skip();
    }, OscilloscopeControlPanelOnline::TimerId);

    double cpu = 0, guiCpu = 0, wall = 0, held = 0;
    uint32_t records = 0;
    bool sampling = false;
    for (auto _ : state)
    {
        // The panel's timer offers Start once it has seen the scope state.
        RunUntil(loop, [panel] { return panel->GetPendingCommand() == InverterDocument::ScopeStart; },
                 std::chrono::seconds(10));
        panel->PressStartButton();
        if (!RunUntil(loop, [scope] { return scope->GetState() == kqx::ScopeData::StateSampling; },
                      std::chrono::seconds(10)))
        {
            state.SkipWithError("the recording did not start");
            break;
        }
        ticks.clear();
        const double cpuStart = CpuSeconds();
        const double guiStart = GuiThreadCpuSeconds();
        const auto start = kqbench::Clock::now();
        RunUntil(loop, [] { return false; }, RunTime);
        wall = kqbench::Seconds(kqbench::Clock::now() - start);
        cpu = CpuSeconds() - cpuStart;
        guiCpu = GuiThreadCpuSeconds() - guiStart;
        sampling = scope->GetState() == kqx::ScopeData::StateSampling;
        scope->Update();
        held = scope->GetLastSampleTime();
        records = scope->GetSampleCount();
        panel->PressStartButton();
        RunUntil(loop, [scope] { return scope->GetState() == kqx::ScopeData::StateStopped; },
                 std::chrono::seconds(10));
    }
    double lateSum = 0, lateMax = 0;
    for (size_t i = 1; i < ticks.size(); ++i)
    {
        const double late = kqbench::Seconds(ticks[i] - ticks[i - 1]) * 1000.0 -
                            OscilloscopeControlPanelOnline::TimerPeriodMs;
        lateSum += late;
        lateMax = std::max(lateMax, late);
    }
    state.counters["channels"] = double(scope->GetActiveChannelCount());
    state.counters["cpu_share_%"] = 100.0 * cpu / wall;
    state.counters["gui_thread_cpu_share_%"] = 100.0 * guiCpu / wall;
    state.counters["timer_late_mean_ms"] = ticks.size() > 1 ? lateSum / double(ticks.size() - 1) : -1;
    state.counters["timer_late_max_ms"] = lateMax;
    // Still recording at the end, holding the last duration's records.
    state.counters["sampling"] = sampling ? 1 : 0;
    state.counters["held_s"] = held;
    state.counters["duration_s"] = scope->GetDuration();
    state.counters["records"] = double(records);
    frame->Destroy();
    wxTheApp->ProcessIdle();
    document->StopCommunication();
    delete document;
}
}

BENCHMARK(RollingFourChannels)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
