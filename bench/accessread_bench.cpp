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
#include "support/benchsupport.h"

#include "movrix/movrixcomthread.h"
#include "movrix/movrixvalueids.h"
#include "parameters/readparametersdialog.h"

#include <wx/app.h>

#include <string>

namespace
{
using kqbench::Clock;
using kqbench::Seconds;
const int Baud = 115200;
const uint32_t FirstReadId = 0x20101;

// The toolkit, and a folder of its own for the settings and the ports; null
// without either.
const kqbench::BenchFolder* TheFolder()
{
    static const kqbench::BenchFolder* folder = []() -> const kqbench::BenchFolder* {
        if (!kqbench::StartToolkit("accessread_bench"))
            return nullptr;
        static const kqbench::BenchFolder started("accessread-bench", wxID_ABORT);
        if (!started.IsOk())
            return nullptr;
        RegisterMovrixFamily();
        return &started;
    }();
    return folder;
}

// The document as the program runs it, its replies handled by the event loop.
class BenchDocument : public kqbench::AnsweredMovrixDocument
{
protected:
    void HandleReplies() override
    {
        if (!wxTheApp->Pending() && !wxTheApp->HasPendingEvents())
            wxMilliSleep(1);
        wxTheApp->ProcessPendingEvents();
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
    }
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
    if (TheFolder() == nullptr)
    {
        state.SkipWithError("no toolkit or no temporary folder");
        return;
    }
    for (auto _ : state)
    {
        kqbench::BenchEmulator emulator({"--line-timing"});
        if (!emulator.LinkAs(*TheFolder(), "COM5"))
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
        const double before = emulator.Counts().bytes;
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
        const double bytes = emulator.Counts().bytes - before;
        if (!read)
        {
            state.SkipWithError("the read did not end online");
            delete doc;
            return;
        }
        state.SetIterationTime(Seconds(ended - began));
        SetCounters(state, Seconds(ended - began), bytes, ids.size());
        doc->Disconnect();
        delete doc;
    }
}
BENCHMARK(BM_ParameterRead)->ArgName("dialog")->Arg(0)->Arg(1)->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);
}
