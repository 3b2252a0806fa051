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
#include <benchmark/benchmark.h>

#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/system/programfolder.h"
#include "movrix/movrixcomthread.h"
#include "movrix/movrixdocument.h"
#include "movrix/movrixvalueids.h"
#include "movrix/movrixvaluewxevent.h"
#include "tools/drive-emulator/emulatorprocess.h"

#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
const int ReplyTimeoutMs = 10000;
const auto ReadTimeout = std::chrono::minutes(5);
const int LastParameterNumber = 480;
const int StateOpening = 5;
const int StateOnline = 10;

// A folder of its own for the settings and the ports, so that the run touches
// nothing of the user's; set up once per process.
class Isolation
{
public:
    Isolation()
    {
        char pattern[] = "/tmp/movrixread-bench-XXXXXX";
        if (!mkdtemp(pattern))
            return;
        m_folder = pattern;
        m_ports = m_folder + "/ports";
        mkdir(m_ports.c_str(), 0700);
        setenv("KQ_PORTS_DIR", m_ports.c_str(), 1);
        wxConfigBase::DontCreateOnDemand();
        delete wxConfigBase::Set(new wxFileConfig(wxEmptyString, wxEmptyString,
                                                  wxString::FromUTF8(m_folder + "/settings.ini"), wxEmptyString,
                                                  wxCONFIG_USE_LOCAL_FILE));
        // A box would wait for a user: it goes to the console and is answered with Ok.
        kqx::SetMessageBoxResponder([](const kqx::MessageBoxRequest& box) {
            std::fprintf(stderr, "message box: %s\n", box.message.utf8_str().data());
            return static_cast<int>(wxID_OK);
        });
    }
    bool IsOk() const { return !m_folder.empty(); }
    // Links the port name to the device in the ports folder.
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

// The emulator from the program folder, with line timing.
class Emulator : public EmulatorProcess
{
public:
    Emulator()
        : EmulatorProcess((kq::ProgramFolder::Get() + "/drive-emulator").utf8_string(), {"--line-timing"},
                          ReplyTimeoutMs)
    {
    }
    std::string Control(const std::string& command) { return EmulatorProcess::Control(command, ReplyTimeoutMs); }
};

// The emulator's counts of the line ("ok received R sent S answers A payload P").
struct LineCounts
{
    double bytes = 0;
    double payload = 0;
};

bool ReadCounts(Emulator& emulator, LineCounts& counts)
{
    std::istringstream words(emulator.Control("stats"));
    std::string ok, received, sent, answers, payload;
    double in = 0, out = 0, count = 0, data = 0;
    if (!(words >> ok >> received >> in >> sent >> out >> answers >> count >> payload >> data) || ok != "ok")
        return false;
    counts.bytes = in + out;
    counts.payload = data;
    return true;
}

// The document as a program without its window runs it: the replies of its
// thread wait here until the loop below hands them to it.
class BenchDocument : public MovrixDocument
{
public:
    void QueueEvent(wxEvent* event) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_queued.emplace_back(event);
    }
    // Handles the replies queued so far, or waits a moment for one.
    void HandleQueued()
    {
        std::vector<std::unique_ptr<wxEvent>> events;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            events.swap(m_queued);
        }
        for (const std::unique_ptr<wxEvent>& event : events)
        {
            if (const auto* value = dynamic_cast<const MovrixValueWxEvent*>(event.get()))
                m_answered.insert(value->GetValueId());
            ProcessEvent(*event);
        }
        if (events.empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    bool IsAnswered(uint32_t id) const { return m_answered.count(id) > 0; }
    // Handles replies until the condition holds; false after the time-out.
    template <typename Condition>
    bool HandleUntil(Condition condition)
    {
        const auto end = Clock::now() + ReadTimeout;
        while (!condition())
        {
            if (Clock::now() > end)
                return false;
            HandleQueued();
        }
        return true;
    }
    // Ends the parameter read as the read dialog does once every answer is in.
    void EndParameterRead()
    {
        MovrixValueWxEvent event;
        event.GetAnswer().id = KeyReadComplete;
        event.SetEventObject(GetComThread());
        ProcessEvent(event);
    }

private:
    std::mutex m_lock;
    std::vector<std::unique_ptr<wxEvent>> m_queued;
    std::set<uint32_t> m_answered;
};

double Seconds(Clock::duration time)
{
    return std::chrono::duration<double>(time).count();
}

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
    if (!TheIsolation().IsOk())
    {
        state.SkipWithError("no temporary folder");
        return;
    }
    for (auto _ : state)
    {
        Emulator emulator;
        if (emulator.Device().empty() || !TheIsolation().Link("COM5", emulator.Device()))
        {
            state.SkipWithError("the drive emulator did not start");
            return;
        }
        BenchDocument doc;
        LineCounts start, online, end;
        ReadCounts(emulator, start);
        const auto began = Clock::now();
        if (!doc.OpenDevicePort("serial.spf:COM5|" + std::to_string(baud)) ||
            !doc.HandleUntil([&] { return doc.GetState() != StateOpening; }) || !doc.IsLinkOnline())
        {
            state.SkipWithError(("no connect, state " + std::to_string(doc.GetState())).c_str());
            return;
        }
        bool read = true;
        {
            kqx::ValueIdList ids;
            doc.CollectInitialReadIds(ids);
            auto* thread = static_cast<MovrixComThread*>(doc.GetComThread());
            for (uint32_t id : ids)
                read = RequestMovrixValue(thread, id) && read;
            // The requests are answered in order: the answer for the last one ends the read.
            const uint32_t last = GetValueGroupId(ids.back());
            read = read && doc.HandleUntil([&] { return doc.IsAnswered(last); });
        }
        if (!read)
        {
            state.SkipWithError("the parameter read did not end");
            return;
        }
        doc.EndParameterRead();
        const auto readEnded = Clock::now();
        ReadCounts(emulator, online);
        if (doc.GetState() != StateOnline ||
            !doc.HandleUntil([&] { return !doc.IsBackgroundReadRunning(); }))
        {
            state.SkipWithError("the document did not get online or the MMI read did not end");
            return;
        }
        const auto ended = Clock::now();
        ReadCounts(emulator, end);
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
