// The actual-values window over a document of 300 actual values: from
// construction to the first paint, and the GUI thread's part of one refresh
// cycle (every item's read queued, then the cycle's end).
#include "support/benchsupport.h"

#include "core/inverterparameterobjectvector.h"
#include "monitoring/actualvaluesframe.h"
#include "movrix/movrixdevicedocument.h"

#include <wx/docview.h>
#include <wx/frame.h>

namespace
{
// Item i gets the id 0x60100 + i, so the 300 ids run without a gap up to 0x6022B.
constexpr uint32_t Count = 300;

wxFrame* Host()
{
    return kqbench::DocumentHost("actualvalues_bench", 400, 300);
}

MovrixDeviceDocument* Document()
{
    // Built on the first call and kept for the rest of the process, so both benchmarks work on the
    // same values and the filling stays out of their loops.
    static MovrixDeviceDocument* document = [] {
        auto* d = new MovrixDeviceDocument;
        InverterParameterObjectVector* set = d->GetParameters();
        for (uint32_t i = 0; i < Count; ++i)
        {
            const uint32_t id = 0x60100 + i;
            auto put = [&](const wxString& key, const kq::TypedValue& value) {
                set->CreateAndSetProperty(id, key, value, kq::CreateOrSet, nullptr);
            };
            put("value", kq::TypedValue(i * 0.25));
            put("label", kq::TypedValue(wxString::Format("Actual value %u", i)));
            put("unit", kq::TypedValue("A"));
            put("prec", kq::TypedValue(2));
            put("group_index", kq::TypedValue(static_cast<int>(i)));
        }
        return d;
    }();
    return document;
}

// wxView::OnDraw is pure virtual, so a view that can be created needs this override even though
// nothing is drawn through it.
class BareView : public wxView
{
public:
    void OnDraw(wxDC*) override {}
};

void ConstructionToFirstPaint(benchmark::State& state)
{
    wxFrame* host = Host();
    MovrixDeviceDocument* document = Document();
    size_t items = 0;
    for (auto _ : state)
    {
        auto* frame = new ActualValuesFrame(document, nullptr, host, "Actual Values");
        frame->Show();
        // Update() carries out the pending paint at once. No event loop runs here, so without it
        // the iteration would end before the first paint.
        frame->Update();
        items = frame->GetItems().size();
        state.PauseTiming();
        // Destroying the window is kept out of the measured time.
        delete frame;
        state.ResumeTiming();
    }
    state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(ConstructionToFirstPaint)->Unit(benchmark::kMillisecond);

void RefreshCycle(benchmark::State& state)
{
    wxFrame* host = Host();
    BareView view;
    auto* frame = new ActualValuesFrame(Document(), &view, host, "Actual Values");
    for (auto _ : state)
        frame->RunRefreshCycle();
    // The view lives on the stack and the frame on the heap: the frame lets go of the view first,
    // then is deleted, and the view ends with the function.
    frame->SetView(nullptr);
    delete frame;
}
BENCHMARK(RefreshCycle)->Unit(benchmark::kMicrosecond);
}
