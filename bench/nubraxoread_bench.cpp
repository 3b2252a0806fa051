// The second family's full parameter-list read against the drive emulator on a
// line paced like a real serial line (the emulator's --line-timing), at the
// family's usual baud rates: a drive with the family's 481 parameters, read in
// one library call through the link, as the parameter-list read dialog does.
//
// Figures: the read's time, the bytes that crossed the line, the share of the
// line's byte rate that these bytes use (bytes / (time x baud / 10)) and the
// share that the answers' payloads (the data the program asked for) use.
#include "support/benchsupport.h"

#include "nubraxo/nubraxoconnection.h"

#include <wx/init.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace
{
using kqbench::Clock;
using kqbench::LineCounts;
const int ParameterCount = 481;

// A folder of its own for the ports and the drive file; set up once per process.
const kqbench::BenchFolder& TheFolder()
{
    static const wxInitializer toolkit;
    static const kqbench::BenchFolder folder = [] {
        kqbench::BenchFolder made("nubraxoread-bench");
        if (!made.IsOk())
            return made;
        std::ofstream drive(made.File("bench.drive"));
        drive << "[drive 1]\nid = 0x0302\nserial = BENCH\n[parameters 1]\n";
        for (int n = 0; n < ParameterCount; ++n)
            drive << "p; " << n / 100 << "; " << n % 100 << "; 0; " << n << "; 0; 30000; 0;\n";
        return made;
    }();
    return folder;
}

// One full list read per iteration, on a new emulator and link.
void BM_NubraxoListRead(benchmark::State& state)
{
    const int baud = static_cast<int>(state.range(0));
    if (!TheFolder().IsOk())
    {
        state.SkipWithError("no temporary folder");
        return;
    }
    setenv("KQ_DRIVESUPPORT_BAUD", std::to_string(baud).c_str(), 1);
    double seconds = 0;
    LineCounts counts;
    for (auto _ : state)
    {
        kqbench::BenchEmulator emulator(
            {"--family", "nubraxo", "--line-timing", "--drive", TheFolder().File("bench.drive")});
        if (!emulator.LinkAs(TheFolder(), "COM21"))
        {
            state.SkipWithError("the emulator did not start");
            return;
        }
        Nubraxo::Connection link;
        if (link.ReopenWithPort(DevicePort("serial.drivesupport:COM21[1]")) != 0)
        {
            state.SkipWithError("no connect");
            return;
        }
        const LineCounts before = emulator.Counts();
        std::vector<int32_t> values;
        const auto start = Clock::now();
        const int result = link.ReadParameterList(values);
        const auto end = Clock::now();
        if (result != 0 || values.size() != static_cast<size_t>(ParameterCount))
        {
            state.SkipWithError("the list read failed");
            return;
        }
        const LineCounts after = emulator.Counts();
        seconds = kqbench::Seconds(end - start);
        counts.bytes = after.bytes - before.bytes;
        counts.payload = after.payload - before.payload;
        state.SetIterationTime(seconds);
        link.Disconnect();
        emulator.Stop();
    }
    const double lineBytes = seconds * baud / 10.0;
    state.counters["read_s"] = seconds;
    state.counters["read_bytes"] = counts.bytes;
    state.counters["read_line"] = counts.bytes / lineBytes;
    state.counters["read_data"] = counts.payload / lineBytes;
}
}

BENCHMARK(BM_NubraxoListRead)->Arg(9600)->Arg(19200)->Arg(38400)->Arg(57600)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
