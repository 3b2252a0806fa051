// The firmware update of a 256 KB image against the drive emulator on a line
// paced like a real serial line (--line-timing) at 115200 baud: the whole
// procedure with the program's own waits (2 s after the reset, 4 s after the
// start of programming, 1.5 s before the end), and the writing of the records
// on its own, each record written and read back (verified) before the next.
//
// Figures: the times, the bytes that crossed the line while the records were
// written, the share of the line's byte rate they use (bytes / (time x baud /
// 10)) and the share that the image itself uses (262144 bytes / the same). The
// rest is the protocol: frame overhead, the verification's read-back, the
// turn-around between request and answer.
#include <benchmark/benchmark.h>

#include "common.wx/system/programfolder.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "movrix/movrixcomthread.h"
#include "parameters/firmwareupdateprocedure.h"
#include "parameters/firmwareupdatetexts.h"
#include "parameters/srecordfile.h"
#include "tools/drive-emulator/emulatorprocess.h"

#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
const int ReplyTimeoutMs = 10000;
const auto UpdateTimeout = std::chrono::minutes(10);
const size_t ImageBytes = 256 * 1024;
const int Baud = 115200;

// A folder of its own for the settings, the ports and the image.
class Isolation
{
public:
    Isolation()
    {
        char pattern[] = "/tmp/firmwareupdate-bench-XXXXXX";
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
            return static_cast<int>(wxID_OK);
        });
    }
    bool IsOk() const { return !m_folder.empty(); }
    bool Link(const std::string& name, const std::string& device) const
    {
        const std::string link = m_ports + "/" + name;
        unlink(link.c_str());
        return symlink(device.c_str(), link.c_str()) == 0;
    }
    std::string File(const std::string& name) const { return m_folder + "/" + name; }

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

std::string Record(int type, uint32_t address, const uint8_t* data, size_t n)
{
    const size_t addressBytes = type == 3 || type == 7 ? 4 : type == 2 || type == 8 ? 3 : 2;
    std::vector<uint8_t> bytes;
    for (size_t i = addressBytes; i-- > 0;)
        bytes.push_back(static_cast<uint8_t>(address >> (8 * i)));
    bytes.insert(bytes.end(), data, data + n);
    unsigned sum = static_cast<unsigned>(bytes.size() + 1);
    char text[8];
    std::snprintf(text, sizeof(text), "S%d%02X", type, static_cast<unsigned>(bytes.size() + 1));
    std::string line = text;
    for (uint8_t b : bytes)
    {
        std::snprintf(text, sizeof(text), "%02X", b);
        line += text;
        sum += b;
    }
    std::snprintf(text, sizeof(text), "%02X\n", 0xFF - (sum & 0xFF));
    return line + text;
}

// A 256 KB image of version 4.05 in S2 lines of the given data bytes.
std::string WriteImage(size_t lineBytes)
{
    std::vector<uint8_t> image(ImageBytes);
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<uint8_t>(i * 7 + (i >> 8));
    const uint8_t info[] = {'M', 'V', 'X', 'F', 0x05, 0x04};
    std::copy(std::begin(info), std::end(info), image.begin() + 0x100);
    std::string text = Record(0, 0, reinterpret_cast<const uint8_t*>("bench"), 5);
    for (size_t at = 0; at < image.size(); at += lineBytes)
        text += Record(2, static_cast<uint32_t>(at), image.data() + at, std::min(lineBytes, image.size() - at));
    text += Record(8, 0, nullptr, 0);
    const std::string path = TheIsolation().File("image-" + std::to_string(lineBytes) + ".rec");
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return std::string();
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    return path;
}

class Emulator : public EmulatorProcess
{
public:
    Emulator()
        : EmulatorProcess((kq::ProgramFolder::Get() + "/drive-emulator").utf8_string(),
                          {"--line-timing", "--reboot-ms", "1000"}, ReplyTimeoutMs)
    {
    }
    std::string Control(const std::string& command) { return EmulatorProcess::Control(command, ReplyTimeoutMs); }
    double LineBytes()
    {
        std::istringstream words(Control("stats"));
        std::string ok, received, sent;
        double in = 0, out = 0;
        return words >> ok >> received >> in >> sent >> out && ok == "ok" ? in + out : 0;
    }
};

// The procedure without an application: the thread's replies wait here until
// the loop hands them over.
class QueuedProcedure : public FirmwareUpdateProcedure
{
public:
    using FirmwareUpdateProcedure::FirmwareUpdateProcedure;
    void QueueEvent(wxEvent* event) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_queued.emplace_back(event);
    }
    // Handles the replies queued so far; false when there were none.
    bool HandleQueued()
    {
        std::vector<std::unique_ptr<wxEvent>> events;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            events.swap(m_queued);
        }
        for (const std::unique_ptr<wxEvent>& event : events)
            ProcessEvent(*event);
        return !events.empty();
    }

private:
    std::mutex m_lock;
    std::vector<std::unique_ptr<wxEvent>> m_queued;
};

// One update without a window; the timer is a deadline of the loop.
class BenchRun : public FirmwareUpdateProcedure::Host
{
public:
    BenchRun(MovrixComThread* thread, const wxString& file, Emulator& emulator)
        : procedure(*this, thread, "serial.spf:COM5", file, true), m_emulator(emulator)
    {
    }

    void ShowStatus(const wxString& text) override
    {
        if (text == FirmwareUpdateText::Programming.GetText() && writingStarted == Clock::time_point())
        {
            m_bytesAtStart = m_emulator.LineBytes();
            writingStarted = Clock::now();
        }
        else if (text == FirmwareUpdateText::NormalMode.GetText() && writingStarted != Clock::time_point())
        {
            writingEnded = Clock::now();
            writingBytes = m_emulator.LineBytes() - m_bytesAtStart;
        }
    }
    void SetProgress(int) override {}
    void EnableAbort(bool) override {}
    void ShowError(const wxString& text) override { error = text; }
    void ShowNoThread(const wxString& text, const wxString&) override { error = text; }
    void StartTimer(int ms) override { m_deadline = Clock::now() + std::chrono::milliseconds(ms); }
    void StopTimer() override { m_deadline = Clock::time_point(); }
    void End(int code) override { result = code; }

    // Runs the procedure to its end; false after the time-out.
    bool Run()
    {
        procedure.Start();
        const auto end = Clock::now() + UpdateTimeout;
        while (result == 0)
        {
            if (Clock::now() > end)
                return false;
            if (m_deadline != Clock::time_point() && Clock::now() >= m_deadline)
            {
                m_deadline = Clock::time_point();
                procedure.OnTimer();
            }
            if (!procedure.HandleQueued())
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }

    QueuedProcedure procedure;
    int result = 0;
    wxString error;
    Clock::time_point writingStarted;
    Clock::time_point writingEnded;
    double writingBytes = 0;

private:
    Emulator& m_emulator;
    Clock::time_point m_deadline;
    double m_bytesAtStart = 0;
};

double Seconds(Clock::duration time)
{
    return std::chrono::duration<double>(time).count();
}

void BM_FirmwareUpdate256K(benchmark::State& state)
{
    const size_t lineBytes = static_cast<size_t>(state.range(0));
    if (!TheIsolation().IsOk())
    {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string file = WriteImage(lineBytes);
    unsigned lines = 0;
    if (file.empty() || !CheckSRecordFile(file, lines))
    {
        state.SkipWithError("the image was not written");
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
        BenchRun run(CreateMovrixComThread(), file, emulator);
        run.procedure.SetTotalLines(lines);
        const auto began = Clock::now();
        if (!run.Run() || run.result != FirmwareUpdateProcedure::Written || emulator.Control("firmware") != "ok 0405")
        {
            state.SkipWithError(("the update failed: " + run.error.ToStdString()).c_str());
            return;
        }
        const double total = Seconds(Clock::now() - began);
        const double writing = Seconds(run.writingEnded - run.writingStarted);
        const double lineRate = writing * Baud / 10.0;
        state.SetIterationTime(writing);
        state.counters["records"] = static_cast<double>((ImageBytes + lineBytes - 1) / lineBytes);
        state.counters["update_s"] = total;
        state.counters["writing_s"] = writing;
        state.counters["writing_bytes"] = run.writingBytes;
        state.counters["line"] = run.writingBytes / lineRate;
        state.counters["image"] = ImageBytes / lineRate;
    }
}
// S2 lines of 32 data bytes (a common layout) and of 240 (the most a flash record holds).
BENCHMARK(BM_FirmwareUpdate256K)->Arg(32)->Arg(240)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
}
