// The parameter grid over a document of 10,000 parameters: filling and showing
// the value set, re-sorting the administration set, and applying the change
// notifications of 100 values. The grid reads cells from the document when it
// draws them, so a notification only repaints its row.
#include "support/benchsupport.h"

#include "core/inverterparameterobjectvector.h"
#include "movrix/movrixdevicedocument.h"
#include "parameters/parametergrid.h"

#include <wx/frame.h>

#include <memory>

namespace
{
// Each benchmark takes the same host frame and the same document, puts a grid of its own into the
// frame, and destroys that grid after its loop. The document is filled during the first call that
// needs it, before the timed loop starts, so creating the parameters is not measured. Each pass
// ends with Update(), which carries out the outstanding repaint at once and so brings the drawing
// into the measured time.
constexpr uint32_t Count = 10000;

wxFrame* Host()
{
    return kqbench::DocumentHost("parametergrid_bench", 900, 700);
}

// Built on the first call and kept for the rest of the process, so the benchmarks share one
// document and should leave its contents as they are.
MovrixDeviceDocument* Document()
{
    static MovrixDeviceDocument* document = [] {
        auto* d = new MovrixDeviceDocument;
        InverterParameterObjectVector* set = d->GetParameters();
        for (uint32_t i = 0; i < Count; ++i)
        {
            // The ids run without gaps from 0x20000 to 0x20000 + 9999; HundredChangedValues
            // computes its ids from the same base.
            const uint32_t id = 0x20000 + i;
            auto put = [&](const wxString& key, const kq::TypedValue& value) {
                set->CreateAndSetProperty(id, key, value, kq::CreateOrSet, nullptr);
            };
            put("value", kq::TypedValue(i * 0.5));
            put("value_2", kq::TypedValue(i * 0.5));
            put("limit_lo", kq::TypedValue(-1000.0));
            put("limit_hi", kq::TypedValue(100000.0));
            put("label", kq::TypedValue(wxString::Format("Parameter %u", i)));
            // Parameter 1234 gets "12.034": the part after the point is padded to three digits.
            put("movrix_id", kq::TypedValue(wxString::Format("%u.%03u", i / 100, i % 100)));
            put("unit", kq::TypedValue("Hz"));
            // Runs against the ids, from 10000 for the first parameter down to 1 for the last, so
            // ordering by index reverses the order of creation.
            put("index", kq::TypedValue(static_cast<int>(Count - i)));
            // The parameters are dealt out over 32 groups in turn, and group_index is the place
            // within the group: i = 100 gives group 4, place 3.
            put("group", kq::TypedValue(static_cast<int>(i % 32)));
            put("filter_group", kq::TypedValue(static_cast<int>(i % 32)));
            put("group_index", kq::TypedValue(static_cast<int>(i / 32)));
            put("pwl_rd", kq::TypedValue(2));
            put("pwl_wr", kq::TypedValue(2));
            put("status", kq::TypedValue(1));
        }
        return d;
    }();
    return document;
}

void FillAndShow(benchmark::State& state)
{
    wxFrame* host = Host();
    MovrixDeviceDocument* document = Document();
    auto* grid = new ParameterGrid(host, "grid");
    for (auto _ : state)
    {
        grid->SetupParValue(document, -1);
        grid->Update();
    }
    state.counters["rows"] = static_cast<double>(grid->GetNumberRows());
    grid->Destroy();
}
BENCHMARK(FillAndShow)->Unit(benchmark::kMillisecond);

void Resort(benchmark::State& state)
{
    wxFrame* host = Host();
    MovrixDeviceDocument* document = Document();
    auto* grid = new ParameterGrid(host, "grid");
    grid->SetupParAdmin(document, -1);
    int criterion = SortByIndex;
    for (auto _ : state)
    {
        // Switches before each rebuild, so no pass sorts by the criterion of the pass before; the
        // first one sorts by group.
        criterion = criterion == SortByIndex ? SortByGroup : SortByIndex;
        grid->SetSortCriterion(criterion);
        grid->RebuildRows(-1);
        grid->Update();
    }
    state.counters["rows"] = static_cast<double>(grid->GetNumberRows());
    grid->Destroy();
}
BENCHMARK(Resort)->Unit(benchmark::kMillisecond);

// 100 changed values: the document's notifications handled by the grid and
// the repaint that follows.
void HundredChangedValues(benchmark::State& state)
{
    wxFrame* host = Host();
    MovrixDeviceDocument* document = Document();
    auto* grid = new ParameterGrid(host, "grid");
    grid->SetupParValue(document, -1);
    grid->Update();
    double value = 1.0;
    for (auto _ : state)
    {
        value += 1.0;
        for (uint32_t i = 0; i < 100; ++i)
        {
            wxCommandEvent notification(wxEVT_COMMAND_ENTER, ParameterGrid::NotifyId);
            // The step of 97 spreads the notifications over the document; the last offset is 99 *
            // 97 = 9603, still below Count, so each id exists and none comes twice.
            notification.SetInt(static_cast<int>(0x20000 + i * 97));
            // ProcessEvent runs the handler before it returns, so all 100 notifications are
            // handled when the single Update() below paints.
            grid->GetEventHandler()->ProcessEvent(notification);
        }
        grid->Update();
    }
    grid->Destroy();
}
BENCHMARK(HundredChangedValues)->Unit(benchmark::kMicrosecond);
}
