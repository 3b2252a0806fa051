// A repaint of the oscilloscope diagram at 1200 x 800 showing four channels
// over a full store (0x60000 records each), as the refresh timer repaints a
// long recording: it should stay under the 100 ms refresh interval. Needs a
// display (scripts/bench starts Xvfb when there is none).
#include "support/benchsupport.h"

#include "common.wx/scope/scopedata.h"
#include "common.wx/scope/scoperawdata.h"
#include "monitoring/oscilloscopediagrampanel.h"

#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <cmath>

namespace
{
const uint32_t Capacity = 0x60000;
const uint32_t Channels = 4;
const int64_t TagStep = 200000; // 20 ms a record

struct FullDiagram
{
    kq::ScopeRawData store{ Capacity, Channels, true };
    kqx::ScopeData scope{ store };
    wxFrame* frame = nullptr;
    OscilloscopeDiagramPanel* panel = nullptr;

    FullDiagram()
    {
        if (!kqbench::StartToolkit("scopediagram_bench"))
            return;
        scope.SetUnassignedValue(0);
        for (uint32_t channel = 0; channel < Channels; ++channel)
            scope.SetChannelAssignment(channel, int32_t(0x20001 + channel));
        int64_t tag = 0;
        for (uint32_t i = 0; i < Capacity; ++i, tag += TagStep)
        {
            const double t = double(tag) * 1e-7;
            const double record[] = { 1500 * std::sin(t), 12 * std::cos(3 * t), 560 + 5 * std::sin(50 * t),
                                      40 * std::sin(t + 1) };
            scope.AddSamplesTagged(record, Channels, tag);
            if (i % 4096 == 4095)
                scope.Update();
        }
        scope.SetTimePerDiv(Capacity * (TagStep * 1e-7) / 10);
        scope.Update();
        frame = new wxFrame(nullptr, wxID_ANY, "bench");
        panel = new OscilloscopeDiagramPanel(&scope, nullptr, frame);
        frame->SetClientSize(1200, 800);
        frame->Show();
        panel->SetSize(wxSize(1200, 800));
    }
};

FullDiagram& Diagram()
{
    static FullDiagram diagram;
    return diagram;
}

void RepaintFullStore(benchmark::State& state)
{
    FullDiagram& diagram = Diagram();
    if (!diagram.panel)
    {
        state.SkipWithError("no display");
        return;
    }
    const wxSize size = diagram.panel->GetClientSize();
    wxBitmap bitmap(size.x, size.y, 24);
    for (auto _ : state)
    {
        wxMemoryDC dc(bitmap);
        diagram.panel->Draw(dc);
    }
    state.counters["width"] = size.x;
    state.counters["height"] = size.y;
}
BENCHMARK(RepaintFullStore)->Unit(benchmark::kMillisecond);
}
