// The first family's full read against the drive emulator on a line paced like
// a real serial line (the emulator's --line-timing): the connect and the read
// of the parameter set to online (state 10), then the background read of the
// MMI records to its end, at the baud rates the port text chooses.
//
// Figures per phase: its time, the bytes that crossed the line, the share of
// the line's byte rate that these bytes use (bytes / (time x baud / 10)) and
// the share that the answers' payloads (the data the program asked for) use.
// What the line does not carry in that time is the protocol's own overhead:
// turn-around, waits of the program and of its communication thread.
#include "support/benchsupport.h"

#include "movrix/movrixvalueids.h"

#include <chrono>
#include <string>

namespace
{
using kqbench::Clock;
using kqbench::LineCounts;
using kqbench::Seconds;
const int LastParameterNumber = 480;
const int StateOnline = 10;

void SetPhaseCounters(benchmark::State& state, const char* phase, double seconds, const LineCounts& counts,
                      int baud)
{
    const double lineBytes = seconds * baud / 10.0;
    const std::string name(phase);
    state.counters[name + "_s"] = seconds;
    state.counters[name + "_bytes"] = counts.bytes;
    state.counters[name + "_line"] = counts.bytes / lineBytes;
    state.counters[name + "_data"] = counts.payload / lineBytes;
}

// One full read per iteration, on a new emulator.
void BM_MovrixFullRead(benchmark::State& state)
{
    const int baud = static_cast<int>(state.range(0));
    if (!kqbench::SettingsFolder("movrixread-bench").IsOk())
    {
        state.SkipWithError("no temporary folder");
        return;
    }
    for (auto _ : state)
    {
        kqbench::BenchEmulator emulator({"--line-timing"});
        if (!emulator.LinkAs(kqbench::SettingsFolder("movrixread-bench")))
        {
            state.SkipWithError("the drive emulator did not start");
            return;
        }
        kqbench::QueuedMovrixDocument doc;
        const LineCounts start = emulator.Counts();
        const auto began = Clock::now();
        if (const std::string failed = kqbench::Connect(doc, baud); !failed.empty())
            return state.SkipWithError(failed.c_str());
        if (!kqbench::ReadInitialValues(doc))
        {
            state.SkipWithError("the parameter read did not end");
            return;
        }
        doc.EndParameterRead();
        const auto readEnded = Clock::now();
        const LineCounts online = emulator.Counts();
        if (doc.GetState() != StateOnline ||
            !doc.HandleUntil([&] { return !doc.IsBackgroundReadRunning(); }))
        {
            state.SkipWithError("the document did not get online or the MMI read did not end");
            return;
        }
        const auto ended = Clock::now();
        const LineCounts end = emulator.Counts();
        state.SetIterationTime(Seconds(ended - began));

        int parameters = 0;
        for (int number = 0; number <= LastParameterNumber; ++number)
            parameters += doc.HasParameter(ParameterIdFromIndex(static_cast<uint16_t>(number))) ? 1 : 0;
        state.counters["parameters"] = parameters;
        SetPhaseCounters(state, "read", Seconds(readEnded - began),
                         LineCounts{online.bytes - start.bytes, online.payload - start.payload}, baud);
        SetPhaseCounters(state, "all", Seconds(ended - began),
                         LineCounts{end.bytes - start.bytes, end.payload - start.payload}, baud);
        doc.Disconnect();
    }
}
BENCHMARK(BM_MovrixFullRead)->Arg(115200)->Arg(38400)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
}
