// The lookup table's read and write against the drive emulator on a line paced
// like a real serial line (the emulator's --line-timing) at 38400 baud: the
// read of its header and its 14 rows of points, and the write of the whole
// table, each until the program has the last answer.
//
// Figures per operation: its time, the bytes that crossed the line, the
// line-rate bound of these bytes (bytes x 10 / baud: nothing could move them
// faster) and the time as a multiple of that bound.
#include "support/benchsupport.h"

#include "movrix/movrixcomthread.h"
#include "movrix/movrixvalueids.h"
#include "parameters/lookuptablevalues.h"

#include <wx/app.h>

#include <chrono>
#include <string>
#include <thread>

namespace
{
using kqbench::Clock;
using kqbench::LineCounts;
using kqbench::Seconds;
namespace Lut = LookupTableValues;
const int Baud = 38400;
const int WriteDoneId = 1;

// The answer of the table's write, as the editor's write listener gets it.
class WriteDone : public wxEvtHandler
{
public:
    WriteDone()
    {
        Bind(wxEVT_COMMAND_ENTER, [this](wxCommandEvent&) { done = true; }, WriteDoneId);
    }
    bool done = false;
};

void SetCounters(benchmark::State& state, const std::string& name, double seconds, double bytes)
{
    const double bound = bytes * 10.0 / Baud;
    state.counters[name + "_s"] = seconds;
    state.counters[name + "_bytes"] = bytes;
    state.counters[name + "_bound_s"] = bound;
    state.counters[name + "_x_bound"] = seconds / bound;
}

// One read and one write of the table per iteration, on a new emulator.
void BM_LookupTableReadWrite(benchmark::State& state)
{
    if (!kqbench::SettingsFolder("lookuptable-bench").IsOk())
    {
        state.SkipWithError("no temporary folder");
        return;
    }
    for (auto _ : state)
    {
        kqbench::BenchEmulator emulator({"--line-timing"});
        if (!emulator.LinkAs(kqbench::SettingsFolder("lookuptable-bench")))
        {
            state.SkipWithError("the drive emulator did not start");
            return;
        }
        kqbench::QueuedMovrixDocument doc(std::chrono::microseconds(200));
        if (const std::string failed = kqbench::Connect(doc, Baud); !failed.empty())
            return state.SkipWithError(failed.c_str());
        auto* thread = static_cast<MovrixComThread*>(doc.GetComThread());

        // The read, as the editor's Read asks: the rows, then the header.
        const LineCounts beforeRead = emulator.Counts();
        const auto readBegan = Clock::now();
        bool ok = true;
        for (int row = 0; row < Lut::Rows; ++row)
            ok = RequestMovrixValue(thread, Lut::RowId(row)) && ok;
        ok = RequestMovrixValue(thread, Lut::HeaderKey) && ok;
        if (!ok || !doc.HandleUntil([&] { return doc.IsAnswered(Lut::HeaderKey); }))
        {
            state.SkipWithError("the table's read did not end");
            return;
        }
        const auto readEnded = Clock::now();
        const LineCounts afterRead = emulator.Counts();

        // The write of the table just read.
        InverterDocument::LookupTablePoints points{};
        InverterDocument::LookupTableHeader header{};
        int missing = 0;
        if (Lut::BuildRecord(doc, points, header, missing) != Lut::RecordResult::Built)
        {
            state.SkipWithError("the table read is not whole");
            return;
        }
        WriteDone writeDone;
        const auto writeBegan = Clock::now();
        const WriteTicket ticket = doc.SendLookupTable(points, header);
        if (!ticket)
        {
            state.SkipWithError("the write was not queued");
            return;
        }
        doc.AddWriteListener(&writeDone, WriteDoneId, Lut::FirstHeaderId, ticket);
        if (!doc.HandleUntil([&] {
                wxTheApp->ProcessPendingEvents();
                return writeDone.done;
            }))
        {
            state.SkipWithError("the table's write did not end");
            return;
        }
        const auto writeEnded = Clock::now();
        const LineCounts afterWrite = emulator.Counts();
        state.SetIterationTime(Seconds(writeEnded - readBegan));
        SetCounters(state, "read", Seconds(readEnded - readBegan), afterRead.bytes - beforeRead.bytes);
        SetCounters(state, "write", Seconds(writeEnded - writeBegan), afterWrite.bytes - afterRead.bytes);
        doc.Disconnect();
    }
}
BENCHMARK(BM_LookupTableReadWrite)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond)->Apply(
    kqbench::FastestOfFive);
}
