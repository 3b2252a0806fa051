// The graph items at the sizes a long recording reaches: a time graph of four
// curves sampling every 50 ms over a one-hour window (72,000 points a curve),
// one sample into full curves with the four means written and one paint at
// 1000 x 400; and a formula XY graph of 10,000 samples and four formulas, one
// replot. A sample should stay well under a millisecond, a paint under 30 ms
// and a replot under 50 ms. Needs a display (scripts/bench starts Xvfb when
// there is none).
#include "support/benchsupport.h"

#include "common.wx/widgets/xygraphcontrol.h"
#include "control/controlitemtimegraph.h"
#include "control/controlitemxygraph.h"
#include "control/xygraphwithmeanvalue.h"
#include "core/inverterparameterobjectvector.h"
#include "movrix/movrixdevicedocument.h"

#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <cmath>
#include <memory>

namespace
{
// Paired by index with MeanIds: curve k reads CurveIds[k] and its mean is tied to MeanIds[k], so
// both arrays must keep the same order and length.
const uint32_t CurveIds[4] = {0x60049, 0x6004B, 0x6004A, 0x60065};
const uint32_t MeanIds[4] = {0x110511, 0x110512, 0x110513, 0x110514};
// Holds the window length in seconds: 3600 s at one sample per 50 ms gives the 72,000 points.
// FullTimeGraph names the same id as text in idTime, so the two must change together.
const uint32_t WindowId = 0x110501;
const wxSize PlotSize(1000, 400);

// The outcome of the first call is kept, a null included, so after a failed start each benchmark
// skips itself instead of trying again.
wxFrame* Host()
{
    static wxFrame* frame = kqbench::StartToolkit("graphitems_bench")
                                ? new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(1100, 500))
                                : nullptr;
    return frame;
}

MovrixDeviceDocument& Document()
{
    static MovrixDeviceDocument* document = [] {
        auto* created = new MovrixDeviceDocument();
        auto& set = *created->GetParameters();
        for (int k = 0; k < 4; ++k)
        {
            // The four sources get 10, 20, 30 and 40, all within their 0 to 100 scale. The XY
            // formulas use the first and the third of them as well.
            set.CreateAndSetProperty(CurveIds[k], "value", 10.0 * (k + 1), kq::CreateOrSet, nullptr);
            set.CreateAndSetProperty(CurveIds[k], "scale_lo", 0.0, kq::CreateOrSet, nullptr);
            set.CreateAndSetProperty(CurveIds[k], "scale_hi", 100.0, kq::CreateOrSet, nullptr);
            set.CreateAndSetProperty(MeanIds[k], "value", 0.0, kq::CreateOrSet, nullptr);
        }
        set.CreateAndSetProperty(WindowId, "value", 3600.0, kq::CreateOrSet, nullptr);
        // Serves the XY graph twice: as the top of its y axis through ymax, and as a factor in
        // formula1.
        set.CreateAndSetProperty(0x20144, "value", 400.0, kq::CreateOrSet, nullptr);
        return created;
    }();
    return *document;
}

// A running time graph of one hour whose curves are full; the clock is the
// returned counter in milliseconds.
ControlItemTimeGraph* FullTimeGraph(int64_t& nowMs)
{
    kq::PropertyMap attributes;
    attributes.SetString("width", "1000");
    attributes.SetString("height", "400");
    attributes.SetString("idTime", "0x110501");
    for (int k = 0; k < 4; ++k)
    {
        attributes.SetString(wxString::Format("id%d", k + 1), wxString::Format("0x%x", CurveIds[k]));
        attributes.SetString(wxString::Format("idmean%d", k + 1), wxString::Format("0x%x", MeanIds[k]));
    }
    auto* item = new ControlItemTimeGraph(attributes, &Document(), Host(), wxID_ANY, wxPoint(0, 0), PlotSize, 0,
                                          "ControlItem");
    // The lambda holds a reference to the caller's counter, so that variable must live as long as
    // the item samples. With this clock an hour of samples needs no waiting.
    item->SetClock([&nowMs] { return nowMs; });
    wxCommandEvent resume(wxEVT_MENU, ControlItemTimeGraph::PauseCommandId);
    // ProcessEvent handles the command before it returns, so it has taken effect before the first
    // Sample().
    item->GetEventHandler()->ProcessEvent(resume);
    item->GetGraph()->SetSize(PlotSize);
    // Curve 0 stands for all four, which are sampled together. At a capacity of 72,000 the loop
    // moves the clock on by 72,000 x 50 ms = 3,600,000 ms, the whole window.
    const uint32_t capacity = item->GetGraph()->GetCurve(0).GetCapacity();
    for (uint32_t i = 0; i < capacity; ++i)
    {
        nowMs += 50;
        item->Sample();
    }
    return item;
}

void BM_TimeGraphSampleIntoFullCurves(benchmark::State& state)
{
    if (Host() == nullptr)
        return state.SkipWithError("no display");
    int64_t nowMs = 0;
    ControlItemTimeGraph* item = FullTimeGraph(nowMs);
    const kqx::XYGraphCurve& curve = item->GetGraph()->GetCurve(0);
    for (auto _ : state)
    {
        // Carries on with the 50 ms step used for the filling, so each timed sample meets a curve
        // that is already full, as in a long recording.
        nowMs += 50;
        item->Sample();
    }
    state.counters["points a curve"] = curve.GetCount();
    // Memory of all four curves, taken from the capacity and not the count. With pairs of 16
    // bytes, 4 x 72,000 x 16 bytes would be about 4.4 MB.
    state.counters["curve MB"] = 4.0 * curve.GetCapacity() * sizeof(XYPair) / (1024.0 * 1024.0);
    // Taken down while nowMs still exists, because the item's clock refers to it.
    item->Destroy();
}
BENCHMARK(BM_TimeGraphSampleIntoFullCurves)->Unit(benchmark::kMicrosecond)->Apply(kqbench::FastestOfFive);

void BM_TimeGraphPaintFullCurves(benchmark::State& state)
{
    if (Host() == nullptr)
        return state.SkipWithError("no display");
    int64_t nowMs = 0;
    ControlItemTimeGraph* item = FullTimeGraph(nowMs);
    wxBitmap bitmap(PlotSize);
    // Drawing into a bitmap of the plot's size times Draw() alone, without paint events or the
    // window's visibility playing a part.
    wxMemoryDC dc(bitmap);
    for (auto _ : state)
        item->GetGraph()->Draw(dc);
    item->Destroy();
}
BENCHMARK(BM_TimeGraphPaintFullCurves)->Unit(benchmark::kMillisecond)->Apply(kqbench::FastestOfFive);

void BM_XYGraphReplotTenThousandSamples(benchmark::State& state)
{
    if (Host() == nullptr)
        return state.SkipWithError("no display");
    kq::PropertyMap attributes;
    attributes.SetString("width", "1000");
    attributes.SetString("height", "400");
    attributes.SetString("samples", "10000");
    attributes.SetString("xmax", "100");
    attributes.SetString("ymax", "parameter:0x20144");
    // The formulas are in postfix order. With register 0 as x and the document's values, formula1
    // is x * 400 / 50, which reaches the axis top of 400 at x = 50; formula2 swings between 0 and
    // 400; formula3 is x * x * 10 / 100, so 1000 at x = 100; formula4 is 30 + 2x, so 230 there.
    attributes.SetString("formula1", "pushreg 0|pushvar 0x20144|*|push 50|/");
    attributes.SetString("formula2", "pushreg 0|push 0.1|*|sin|push 200|*|push 200|+");
    attributes.SetString("formula3", "pushreg 0|sqr|pushvar 0x60049|*|push 100|/");
    attributes.SetString("formula4", "pushvar 0x6004A|pushreg 0|push 2|*|+");
    auto* item = new ControlItemXYGraph(attributes, &Document(), Host(), wxID_ANY, wxPoint(0, 0), PlotSize, 0,
                                        "ControlItem");
    // A rejected attribute or formula ends the benchmark with the item's own message, so that an
    // empty plot is not timed. The temporary string lives until SkipWithError has returned.
    if (!item->IsValid())
        return state.SkipWithError(item->GetErrorText().ToStdString().c_str());
    for (auto _ : state)
        item->Replot();
    // Curve 3 belongs to the last formula, so its count shows that the replot got through to the
    // fourth curve.
    state.counters["points"] = item->GetGraph()->GetCurve(3).GetCount();
    item->Destroy();
}
BENCHMARK(BM_XYGraphReplotTenThousandSamples)->Unit(benchmark::kMillisecond)->Apply(kqbench::FastestOfFive);
}
