// Paints each instrument at 300 x 300 pixels into a memory bitmap, as a live
// drive makes them repaint: the value changes before every paint. A panel of
// twenty instruments at 10 Hz stays at a few per cent of one core when each
// paint takes well under a millisecond. Needs a display (scripts/bench starts
// Xvfb when there is none).
#include "support/benchsupport.h"

#include "common.wx/widgets/awxled.h"
#include "common.wx/widgets/bargraphcontrol.h"
#include "common.wx/widgets/circularmeter.h"
#include "common.wx/widgets/gradientbutton.h"
#include "common.wx/widgets/xygraphcontrol.h"

#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <cmath>

namespace
{
const wxSize Size(300, 300);

// The toolkit with a hidden frame that holds the instruments.
wxFrame* Host()
{
    static wxFrame* frame = kqbench::StartToolkit("instruments_bench")
                                ? new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(400, 400))
                                : nullptr;
    return frame;
}

kq::PropertyMap GaugeSettings()
{
    kq::PropertyMap s;
    s.SetDouble("start value", 0);
    s.SetDouble("end value", 100);
    s.SetDouble("marker increment", 1);
    s.SetString("unit", "%");
    s.SetString("label", "Motor load");
    s.SetLong("prec", 1);
    return s;
}

template <class Paint>
void PaintLoop(benchmark::State& state, Paint paint)
{
    wxBitmap bitmap(Size);
    wxMemoryDC dc(bitmap);
    int i = 0;
    for (auto _ : state)
        paint(dc, i++);
}

void BM_CircularGauge(benchmark::State& state)
{
    if (Host() == nullptr)
        return state.SkipWithError("no display");
    auto* gauge = new kqx::CircularGaugeControl(GaugeSettings(), Host(), wxID_ANY, wxPoint(0, 0), Size);
    PaintLoop(state, [&](wxMemoryDC& dc, int i) {
        gauge->SetValue(50 + 45 * std::sin(i * 0.01));
        gauge->Render(dc);
    });
    gauge->Destroy();
}
BENCHMARK(BM_CircularGauge)->Unit(benchmark::kMicrosecond);

// The same with the settings changed before every paint: the scale, the
// labels and the background are drawn anew each time.
void BM_CircularGaugeNewSettings(benchmark::State& state)
{
    if (Host() == nullptr)
        return state.SkipWithError("no display");
    auto* gauge = new kqx::CircularGaugeControl(GaugeSettings(), Host(), wxID_ANY, wxPoint(0, 0), Size);
    kq::PropertyMap settings = GaugeSettings();
    PaintLoop(state, [&](wxMemoryDC& dc, int i) {
        settings.SetDouble("value", 50 + 45 * std::sin(i * 0.01));
        gauge->SetSettings(settings);
        gauge->Render(dc);
    });
    gauge->Destroy();
}
BENCHMARK(BM_CircularGaugeNewSettings)->Unit(benchmark::kMicrosecond);

void BM_CircularMeter(benchmark::State& state)
{
    if (Host() == nullptr)
        return state.SkipWithError("no display");
    kq::PropertyMap s;
    s.SetDouble("limit_lo", 0);
    s.SetDouble("limit_hi", 1450);
    s.SetString("unit", "rpm");
    auto* meter = new kqx::CircularMeter(s, Host(), wxID_ANY, wxPoint(0, 0), Size);
    PaintLoop(state, [&](wxMemoryDC& dc, int i) {
        meter->SetValue(700 + 650 * std::sin(i * 0.01));
        meter->AnimationTick();
        meter->Render(dc);
    });
    meter->Destroy();
}
BENCHMARK(BM_CircularMeter)->Unit(benchmark::kMicrosecond);

void BM_BarGraph(benchmark::State& state)
{
    if (Host() == nullptr)
        return state.SkipWithError("no display");
    auto* bar = new kqx::BarGraphControl(Host(), wxID_ANY, "0", wxPoint(0, 0), Size);
    bar->SetMaxValue(10000);
    PaintLoop(state, [&](wxMemoryDC& dc, int i) {
        const int value = i % 10000;
        bar->SetValue(value, false);
        bar->SetText(wxString::Format("%d.%d A", value / 100, value % 100 / 10), false);
        bar->Draw(dc);
    });
    bar->Destroy();
}
BENCHMARK(BM_BarGraph)->Unit(benchmark::kMicrosecond);

// Four curves of 256 points each; one new point per curve before every paint.
void BM_XYGraph(benchmark::State& state)
{
    if (Host() == nullptr)
        return state.SkipWithError("no display");
    auto* graph = new kqx::XYGraphControl(Host(), wxID_ANY, "", wxPoint(0, 0), Size);
    for (unsigned c = 0; c < 4; ++c)
        graph->SetRange(c, 0, -1, 1000, 1);
    int t = 0;
    for (; t < 256; ++t)
        for (unsigned c = 0; c < 4; ++c)
            graph->AddPoint(c, t, std::sin(t * 0.05 + c));
    PaintLoop(state, [&](wxMemoryDC& dc, int) {
        ++t;
        for (unsigned c = 0; c < 4; ++c)
            graph->AddPoint(c, t % 1000, std::sin(t * 0.05 + c));
        graph->Draw(dc);
    });
    graph->Destroy();
}
BENCHMARK(BM_XYGraph)->Unit(benchmark::kMicrosecond);

// A blink: the lamp is drawn into its bitmap, which the paint copies.
void BM_Led(benchmark::State& state)
{
    if (Host() == nullptr)
        return state.SkipWithError("no display");
    auto* led = new awxLed(Host(), wxPoint(0, 0), Size);
    led->SetSize(Size);
    PaintLoop(state, [&](wxMemoryDC& dc, int) {
        led->ToggleBlink();
        dc.DrawBitmap(led->GetBitmap(), 0, 0);
    });
    led->Destroy();
}
BENCHMARK(BM_Led)->Unit(benchmark::kMicrosecond);

void BM_GradientButton(benchmark::State& state)
{
    if (Host() == nullptr)
        return state.SkipWithError("no display");
    auto* button = new wxGradientButton(Host(), wxID_ANY, "Start drive", wxPoint(0, 0), Size);
    PaintLoop(state, [&](wxMemoryDC& dc, int) { button->Draw(dc); });
    button->Destroy();
}
BENCHMARK(BM_GradientButton)->Unit(benchmark::kMicrosecond);
}
