// The second family's full parameter-list read against the drive emulator on a
// line paced like a real serial line (the emulator's --line-timing), at the
// family's usual baud rates: a drive with the family's 481 parameters, read in
// one library call through the link, as the parameter-list read dialog does.
//
// Figures: the read's time, the bytes that crossed the line, the share of the
// line's byte rate that these bytes use (bytes / (time x baud / 10)) and the
// share that the answers' payloads (the data the program asked for) use.
#include <benchmark/benchmark.h>

#include "common.wx/system/programfolder.h"
#include "nubraxo/nubraxoconnection.h"
#include "tools/drive-emulator/emulatorprocess.h"

#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
const int ReplyTimeoutMs = 10000;
const int ParameterCount = 481;

// A folder of its own for the ports and the drive file; set up once per process.
class Isolation
{
public:
    Isolation()
    {
        char pattern[] = "/tmp/nubraxoread-bench-XXXXXX";
        if (!mkdtemp(pattern))
            return;
        m_folder = pattern;
        m_ports = m_folder + "/ports";
        mkdir(m_ports.c_str(), 0700);
        setenv("KQ_PORTS_DIR", m_ports.c_str(), 1);
        std::ofstream drive(DriveFile());
        drive << "[drive 1]\nid = 0x0302\nserial = BENCH\n[parameters 1]\n";
        for (int n = 0; n < ParameterCount; ++n)
            drive << "p; " << n / 100 << "; " << n % 100 << "; 0; " << n << "; 0; 30000; 0;\n";
    }
    bool IsOk() const { return !m_folder.empty(); }
    std::string DriveFile() const { return m_folder + "/bench.drive"; }
    bool Link(const std::string& name, const std::string& device) const
    {
        const std::string link = m_ports + "/" + name;
        unlink(link.c_str());
        return symlink(device.c_str(), link.c_str()) == 0;
    }

private:
    wxInitializer m_init;
    std::string m_folder;
    std::string m_ports;
};

Isolation& TheIsolation()
{
    static Isolation isolation;
    return isolation;
}

struct LineCounts
{
    double bytes = 0;
    double payload = 0;
};

bool ReadCounts(EmulatorProcess& emulator, LineCounts& counts)
{
    std::istringstream words(emulator.Control("stats", ReplyTimeoutMs));
    std::string ok, received, sent, answers, payload;
    double in = 0, out = 0, count = 0, data = 0;
    if (!(words >> ok >> received >> in >> sent >> out >> answers >> count >> payload >> data) || ok != "ok")
        return false;
    counts.bytes = in + out;
    counts.payload = data;
    return true;
}

// One full list read per iteration, on a new emulator and link.
void BM_NubraxoListRead(benchmark::State& state)
{
    const int baud = static_cast<int>(state.range(0));
    if (!TheIsolation().IsOk())
    {
        state.SkipWithError("no temporary folder");
        return;
    }
    setenv("KQ_DRIVESUPPORT_BAUD", std::to_string(baud).c_str(), 1);
    double seconds = 0;
    LineCounts counts;
    for (auto _ : state)
    {
        EmulatorProcess emulator((kq::ProgramFolder::Get() + "/drive-emulator").utf8_string(),
                                 {"--family", "nubraxo", "--line-timing", "--drive", TheIsolation().DriveFile()},
                                 ReplyTimeoutMs);
        if (!emulator.IsRunning() || !TheIsolation().Link("COM21", emulator.Device()))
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
        LineCounts before;
        ReadCounts(emulator, before);
        std::vector<int32_t> values;
        const auto start = Clock::now();
        const int result = link.ReadParameterList(values);
        const auto end = Clock::now();
        if (result != 0 || values.size() != static_cast<size_t>(ParameterCount))
        {
            state.SkipWithError("the list read failed");
            return;
        }
        LineCounts after;
        ReadCounts(emulator, after);
        seconds = std::chrono::duration<double>(end - start).count();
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
