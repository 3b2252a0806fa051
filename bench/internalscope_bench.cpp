// The read-out of a drive's internal oscilloscope from the drive emulator's QS
// drive on a line paced like a real serial line (--line-timing) at 115200
// baud: a run of four channels recorded, then 500 information blocks of 64
// bytes read one after the other, each request sent once the answer to the
// one before is in, as the online panel fetches them.
//
// Figures: the read-out's time, the bytes that crossed the line, and the
// share of the line's byte rate they use (bytes / (time x baud / 10)): 1.0
// would be a line that never rests; the rest is turn-around and the waits of
// the program and its communication thread.
#include "support/benchsupport.h"

#include "common.wx/scope/scopedata.h"
#include "common.wx/scope/scoperawdata.h"
#include "core/internalscopekind.h"
#include "movrix/movrixcomthread.h"


#include <chrono>
#include <string>
#include <thread>

namespace
{
using kqbench::Clock;
using kqbench::LineCounts;
using kqbench::Seconds;
const int Baud = 115200;
const uint32_t PageBase = 0x200000;
const int Blocks = 500;
const int BlocksPerPhase = 125;

void BM_InternalScopeReadout(benchmark::State& state)
{
    if (!kqbench::SettingsFolder("internalscope-bench").IsOk())
    {
        state.SkipWithError("no temporary folder");
        return;
    }
    for (auto _ : state)
    {
        kqbench::BenchEmulator emulator({"--line-timing"});
        if (!emulator.LinkAs(kqbench::SettingsFolder("internalscope-bench")))
        {
            state.SkipWithError("the drive emulator did not start");
            return;
        }
        kqbench::QueuedMovrixDocument doc(std::chrono::microseconds(200));
        if (const std::string failed = kqbench::Connect(doc, Baud); !failed.empty())
            return state.SkipWithError(failed.c_str());
        kqx::ScopeData* scope = doc.CreateScopeData(InverterDocument::ScopeCapacity, InverterDocument::ScopeChannels);
        for (uint32_t channel = 0; channel < 4; ++channel)
            scope->SetChannelAssignment(channel, int32_t(26 << 16 | (channel + 1)));
        // A free run at prescaler 1 takes a quarter of a second.
        doc.InternalScopeCommand(InternalScopeStart, nullptr, 0, 0.0, 1, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        kq::ScopeRawData& raw = scope->GetRawData();
        kq::ScopeInfo sentinel;
        sentinel.fill(0xFFFFFFFF);

        const LineCounts start = emulator.Counts();
        const auto began = Clock::now();
        bool read = true;
        for (int block = 0; block < Blocks && read; ++block)
        {
            raw.SetScopeInfo(sentinel);
            read = doc.RequestInternalScopeData(PageBase, uint8_t(block / BlocksPerPhase),
                                                uint8_t(block % BlocksPerPhase)) == 0 &&
                   doc.HandleUntil([&] { return raw.GetScopeInfo() != sentinel; });
        }
        const auto ended = Clock::now();
        const LineCounts end = emulator.Counts();
        if (!read)
        {
            state.SkipWithError("a block was not read");
            return;
        }
        const double seconds = Seconds(ended - began);
        const double bytes = end.bytes - start.bytes;
        state.SetIterationTime(seconds);
        state.counters["blocks"] = Blocks;
        state.counters["bytes"] = bytes;
        state.counters["line_s"] = bytes * 10.0 / Baud;
        state.counters["line"] = bytes / (seconds * Baud / 10.0);
        doc.Disconnect();
    }
}
BENCHMARK(BM_InternalScopeReadout)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kSecond);
}
