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
#include "support/benchsupport.h"

#include "movrix/movrixcomthread.h"
#include "parameters/firmwareupdateprocedure.h"
#include "parameters/firmwareupdatetexts.h"
#include "parameters/srecordfile.h"
#include "tests/support/queuedreplies.h"

#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace
{
using kqbench::Clock;
using kqbench::Seconds;
const auto UpdateTimeout = std::chrono::minutes(10);
const size_t ImageBytes = 256 * 1024;
const int Baud = 115200;

// A folder of its own for the settings, the ports and the image.
const kqbench::BenchFolder& TheFolder()
{
    static const wxInitializer toolkit;
    static const kqbench::BenchFolder folder("firmwareupdate-bench", wxID_OK);
    return folder;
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
    const std::string path = TheFolder().File("image-" + std::to_string(lineBytes) + ".rec");
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return std::string();
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    return path;
}

// The procedure without an application: the thread's replies wait in its
// queue until the loop hands them over.
using QueuedProcedure = kqtest::QueuedReplies<FirmwareUpdateProcedure>;

// One update without a window; the timer is a deadline of the loop.
class BenchRun : public FirmwareUpdateProcedure::Host
{
public:
    BenchRun(MovrixComThread* thread, const wxString& file, kqbench::BenchEmulator& emulator)
        : procedure(*this, thread, "serial.spf:COM5", file, true), m_emulator(emulator)
    {
    }

    void ShowStatus(const wxString& text) override
    {
        if (text == FirmwareUpdateText::Programming.GetText() && writingStarted == Clock::time_point())
        {
            m_bytesAtStart = m_emulator.Counts().bytes;
            writingStarted = Clock::now();
        }
        else if (text == FirmwareUpdateText::NormalMode.GetText() && writingStarted != Clock::time_point())
        {
            writingEnded = Clock::now();
            writingBytes = m_emulator.Counts().bytes - m_bytesAtStart;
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
        return kqbench::StepUntil([this] { return result != 0; },
                                  [this] {
                                      if (m_deadline != Clock::time_point() && Clock::now() >= m_deadline)
                                      {
                                          m_deadline = Clock::time_point();
                                          procedure.OnTimer();
                                      }
                                      if (!procedure.HandleQueued())
                                          std::this_thread::sleep_for(std::chrono::microseconds(200));
                                  },
                                  UpdateTimeout);
    }

    QueuedProcedure procedure;
    int result = 0;
    wxString error;
    Clock::time_point writingStarted;
    Clock::time_point writingEnded;
    double writingBytes = 0;

private:
    kqbench::BenchEmulator& m_emulator;
    Clock::time_point m_deadline;
    double m_bytesAtStart = 0;
};

void BM_FirmwareUpdate256K(benchmark::State& state)
{
    const size_t lineBytes = static_cast<size_t>(state.range(0));
    if (!TheFolder().IsOk())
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
        kqbench::BenchEmulator emulator({"--line-timing", "--reboot-ms", "1000"});
        if (!emulator.LinkAs(TheFolder(), "COM5"))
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
