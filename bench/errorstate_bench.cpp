// A refresh tick of the error-state window's panel with a full drive history
// (20 chronology entries, 62 counters): the GUI thread's work when the
// error state is unchanged, which should leave both lists alone, and when
// every entry changed, which rebuilds both.
#include "support/benchsupport.h"

#include "core/inverterparameterobjectvector.h"
#include "monitoring/errorstatepanel.h"
#include "movrix/movrixdevicedocument.h"

#include <wx/frame.h>
#include <wx/listctrl.h>

namespace
{
wxFrame* Host()
{
    return kqbench::DocumentHost("errorstate_bench", 900, 700);
}

// The history as the drive reports it; shift moves every time stamp and
// count, so that each entry differs from the one before.
void FillHistory(MovrixDeviceDocument& document, uint32_t shift)
{
    InverterParameterObjectVector* set = document.GetParameters();
    auto put = [&](uint32_t id, const wxString& key, double value) {
        set->CreateAndSetProperty(id, key, kq::TypedValue(value), kq::CreateOrSet, nullptr);
    };
    put(0x130001, "value", 0);
    for (uint32_t i = 0; i < 20; ++i)
    {
        const uint32_t id = 0xB0000 + i;
        put(id, "value", 1 + i % 40);
        put(id, "time_stamp", 1000 + 3600 * i + shift);
        put(id, "drive_active", 600 + i + shift);
        put(id, "f_soll", 50.0 - i);
        put(id, "i_motor", 7.5 + 0.1 * i);
    }
    for (uint32_t i = 0; i < 62; ++i)
    {
        put(0x130002 + i, "value", i + 1);
        put(0x130002 + i, "count", 1 + i + shift);
    }
}

void Tick(ErrorStatePanel* panel)
{
    wxCommandEvent notified(wxEVT_COMMAND_ENTER, ErrorStatePanel::NotifiedId);
    panel->GetEventHandler()->ProcessEvent(notified);
}

void UnchangedTick(benchmark::State& state)
{
    wxFrame* host = Host();
    MovrixDeviceDocument document;
    FillHistory(document, 0);
    auto* panel = new ErrorStatePanel(&document, host);
    const int rebuilds = panel->GetChronologyRebuilds() + panel->GetCounterRebuilds();
    for (auto _ : state)
        Tick(panel);
    state.counters["rebuilds"] =
        static_cast<double>(panel->GetChronologyRebuilds() + panel->GetCounterRebuilds() - rebuilds);
    panel->Destroy();
}
BENCHMARK(UnchangedTick)->Unit(benchmark::kMicrosecond);

void EverythingChangedTick(benchmark::State& state)
{
    wxFrame* host = Host();
    MovrixDeviceDocument document;
    FillHistory(document, 0);
    auto* panel = new ErrorStatePanel(&document, host);
    uint32_t shift = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        FillHistory(document, ++shift);
        state.ResumeTiming();
        Tick(panel);
    }
    state.counters["chronology rows"] = static_cast<double>(panel->GetChronologyList()->GetItemCount());
    panel->Destroy();
}
BENCHMARK(EverythingChangedTick)->Unit(benchmark::kMicrosecond);
}
