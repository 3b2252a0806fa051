// The first family's parameter read (connected, to online) against the drive
// emulator on a line paced like a real serial line at 115200 baud, two ways:
// through the read dialog ("&Read everything": one id after the other, each
// reply seen by the dialog on the GUI thread and handed on to the document),
// and by the document alone (every id queued at once, the replies stored as
// they come). Both read the same ids: 0x20101 and the document's reading ids.
//
// Figures: the read's time, the bytes that crossed the line and the share of
// the line's byte rate that they use (bytes / (time x baud / 10)); the dialog's
// extra cost is its time over the document's own.
#include <benchmark/benchmark.h>

#include "common.wx/system/programfolder.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "movrix/movrixcomthread.h"
#include "movrix/movrixdocument.h"
#include "movrix/movrixvalueids.h"
#include "movrix/movrixvaluewxevent.h"
#include "parameters/readparametersdialog.h"
#include "tools/drive-emulator/emulatorprocess.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/fileconf.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
using Clock = std::chrono::steady_clock;
const int ReplyTimeoutMs = 10000;
const auto ReadTimeout = std::chrono::minutes(5);
const int Baud = 115200;
const uint32_t FirstReadId = 0x20101;

class BenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

// The toolkit, and a folder of its own for the settings and the ports.
class Isolation
{
public:
    Isolation()
    {
        setenv("GDK_BACKEND", "x11", 0);
        wxApp::SetInstance(new BenchApp);
        int argc = 1;
        char name[] = "accessread_bench";
        char* argv[] = {name, nullptr};
        if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
            return;
        char pattern[] = "/tmp/accessread-bench-XXXXXX";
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
        kqx::SetMessageBoxResponder([](const kqx::MessageBoxRequest& box) {
            std::fprintf(stderr, "message box: %s\n", box.message.utf8_str().data());
            return static_cast<int>(wxID_ABORT);
        });
        RegisterMovrixFamily();
    }
    bool IsOk() const { return !m_folder.empty(); }
    bool Link(const std::string& name, const std::string& device) const
    {
        const std::string link = m_ports + "/" + name;
        unlink(link.c_str());
        return symlink(device.c_str(), link.c_str()) == 0;
    }

private:
    std::string m_folder;
    std::string m_ports;
};

Isolation& TheIsolation()
{
    static Isolation isolation;
    return isolation;
}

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

double LineBytes(Emulator& emulator)
{
    std::istringstream words(emulator.Control("stats"));
    std::string ok, received, sent;
    double in = 0, out = 0;
    if (!(words >> ok >> received >> in >> sent >> out) || ok != "ok")
        return 0;
    return in + out;
}

// The document as the program runs it, its replies handled by the event loop.
class BenchDocument : public MovrixDocument
{
public:
    bool HandleUntil(const std::function<bool()>& condition)
    {
        const auto end = Clock::now() + ReadTimeout;
        while (!condition())
        {
            if (Clock::now() > end)
                return false;
            if (!wxTheApp->Pending() && !wxTheApp->HasPendingEvents())
                wxMilliSleep(1);
            wxTheApp->ProcessPendingEvents();
            while (wxTheApp->Pending())
                wxTheApp->Dispatch();
        }
        return true;
    }
    void OnAnswer(MovrixValueWxEvent& event)
    {
        m_answered.insert(event.GetValueId());
        event.Skip();
    }
    bool IsAnswered(uint32_t id) const { return m_answered.count(id) > 0; }
    BenchDocument() { Bind(EVT_MOVRIX_VALUE, &BenchDocument::OnAnswer, this); }

private:
    std::set<uint32_t> m_answered;
};

void SetCounters(benchmark::State& state, double seconds, double bytes, size_t ids)
{
    state.counters["read_s"] = seconds;
    state.counters["bytes"] = bytes;
    state.counters["line"] = bytes / (seconds * Baud / 10.0);
    state.counters["ids"] = static_cast<double>(ids);
}

// One read per iteration, on a new emulator: through the dialog (range 1) or by the document alone (0).
void BM_ParameterRead(benchmark::State& state)
{
    const bool throughDialog = state.range(0) != 0;
    if (!TheIsolation().IsOk())
    {
        state.SkipWithError("no toolkit or no temporary folder");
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
        auto* doc = new BenchDocument;
        if (!doc->OpenDevicePort("serial.spf:COM5|" + std::to_string(Baud)) ||
            !doc->HandleUntil([&] { return doc->GetState() != InverterDocument::StateConnecting; }) ||
            !doc->IsLinkOnline())
        {
            state.SkipWithError("no connect");
            delete doc;
            return;
        }
        kqx::ValueIdList ids{FirstReadId};
        doc->CollectInitialReadIds(ids);
        const double before = LineBytes(emulator);
        const auto began = Clock::now();
        bool read = true;
        if (throughDialog)
            read = ReadParametersDialog::Run(nullptr, doc) == 5100;
        else
        {
            auto* thread = static_cast<MovrixComThread*>(doc->GetComThread());
            for (uint32_t id : ids)
                read = RequestMovrixValue(thread, id) && read;
            const uint32_t last = GetValueGroupId(ids.back());
            read = read && doc->HandleUntil([&] { return doc->IsAnswered(last); });
            if (read)
                ReadParametersDialog::PostReadComplete(doc, true);
        }
        read = read && doc->HandleUntil([&] { return doc->GetState() == InverterDocument::StateReady; });
        const auto ended = Clock::now();
        const double bytes = LineBytes(emulator) - before;
        if (!read)
        {
            state.SkipWithError("the read did not end online");
            delete doc;
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(ended - began).count());
        SetCounters(state, std::chrono::duration<double>(ended - began).count(), bytes, ids.size());
        doc->Disconnect();
        delete doc;
    }
}
BENCHMARK(BM_ParameterRead)->ArgName("dialog")->Arg(0)->Arg(1)->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);
}
