// The oscilloscope view's Update as the diagram's refresh timer calls it: 100
// new records over a store that already holds many, each time the points of
// the new records only; and the scope file of a full store read back.
#include <benchmark/benchmark.h>

#include "common.wx/files/kqxxmlparser.h"
#include "common.wx/scope/scopedata.h"
#include "common.wx/scope/scoperawdata.h"
#include "common.wx/scope/scopexml.h"

#include <sys/resource.h>

#include <cmath>

namespace
{
// The program's scope store: 0x60000 records of 4 channels.
const uint32_t Capacity = 0x60000;
const uint32_t Channels = 4;
const uint32_t Batch = 100;
const int64_t TagStep = 200000; // 20 ms a record

struct Recording
{
    kq::ScopeRawData store{ Capacity, Channels, true };
    kqx::ScopeData scope{ store };
    int64_t tag = 0;

    Recording()
    {
        scope.SetUnassignedValue(0);
        for (uint32_t channel = 0; channel < Channels; ++channel)
            scope.SetChannelAssignment(channel, int32_t(0x20001 + channel));
        scope.SetPlotSize(wxSize(1200, 800));
        scope.SetTimePerDiv(Capacity * (TagStep * 1e-7) / 10);
    }

    // Records as a drive delivers them: speed, current, voltage, torque.
    void Add(uint32_t count)
    {
        for (uint32_t i = 0; i < count; ++i, tag += TagStep)
        {
            const double t = double(tag) * 1e-7;
            const double record[] = { 1500 * std::sin(t), 12 * std::cos(3 * t), 560 + 5 * std::sin(50 * t),
                                      40 * std::sin(t + 1) };
            scope.AddSamplesTagged(record, Channels, tag);
        }
    }

    void Refill(uint32_t held)
    {
        scope.Clear();
        tag = 0;
        for (uint32_t done = 0; done < held; done += Batch)
        {
            Add(std::min(Batch, held - done));
            scope.Update(); // the input ring holds as many records as the store
        }
    }
};

// 100 new records over 0, 100 000 and all but 100 of the capacity held.
void UpdateNewRecords(benchmark::State& state)
{
    const auto held = uint32_t(state.range(0));
    Recording recording;
    recording.Refill(held);
    for (auto _ : state)
    {
        if (recording.store.GetHeldRecordCount() + Batch > Capacity)
        {
            state.PauseTiming();
            recording.Refill(held);
            state.ResumeTiming();
        }
        recording.Add(Batch);
        benchmark::DoNotOptimize(recording.scope.Update());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * Batch);
}
BENCHMARK(UpdateNewRecords)->Arg(0)->Arg(100000)->Arg(Capacity - Batch)->Iterations(300)->Unit(benchmark::kMicrosecond);

// Roll mode over a full store: the 100 oldest records make room, so every
// point moves and every x is computed again (the time origin moved).
void UpdateRollingFullStore(benchmark::State& state)
{
    Recording recording;
    recording.scope.SetRollMode(true);
    recording.scope.SetDuration(1e9);
    recording.Refill(Capacity);
    for (auto _ : state)
    {
        recording.Add(Batch);
        benchmark::DoNotOptimize(recording.scope.Update());
    }
}
BENCHMARK(UpdateRollingFullStore)->Unit(benchmark::kMillisecond);

// A fresh view over a full store: the work after a scale, position or time
// base change, or after a file was read.
void UpdateEverything(benchmark::State& state)
{
    Recording recording;
    recording.Refill(Capacity);
    int height = 800;
    for (auto _ : state)
    {
        height = height == 800 ? 801 : 800; // a new size moves every point
        recording.scope.SetPlotSize(wxSize(1200, height));
        benchmark::DoNotOptimize(recording.scope.Update());
    }
}
BENCHMARK(UpdateEverything)->Unit(benchmark::kMillisecond);

long PeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A scope file of a full store: the XML text parsed and the trace read into a
// view, as opening the file does (without the file container's decoding).
void ReadFullScopeFile(benchmark::State& state)
{
    wxString text;
    {
        Recording recording;
        recording.Refill(Capacity);
        XmlNode parent = XmlNode::CreateRoot("Device");
        kqx::WriteScopeXml(parent, recording.scope);
        text = parent.ToText(false);
    }
    const long before = PeakKilobytes();
    for (auto _ : state)
    {
        const XmlNode parsed = XmlNode::ParseString(text.wc_str(), "Device");
        kq::ScopeRawData store(0, 0, false);
        kqx::ScopeData scope(store);
        if (!kqx::ReadScopeXml(parsed, scope))
            state.SkipWithError("the trace was not read");
    }
    state.counters["file_MB"] = double(text.length()) / 1e6;
    state.counters["peak_growth_MB"] = double(PeakKilobytes() - before) / 1024;
}
BENCHMARK(ReadFullScopeFile)->Unit(benchmark::kMillisecond)->Iterations(3);
}
