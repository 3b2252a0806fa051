// What the benchmarks share: the toolkit, a folder of the run's own, the drive
// emulator beside the program, waiting with a time-out and the figures of a
// benchmark repeated on a shared machine.
#pragma once
#include "movrix/movrixdocument.h"
#include "tests/support/queuedreplies.h"
#include "tools/drive-emulator/emulatorprocess.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

class MovrixValueWxEvent;
class wxFrame;

namespace kqbench
{
using Clock = std::chrono::steady_clock;

// Seconds of a time.
double Seconds(Clock::duration time);

// Starts the toolkit as a program without windows of its own, once per
// process; false without a display.
bool StartToolkit(const char* name);

// A shown frame to host the windows under measurement, made once per
// process after the toolkit started, with full access; without the program's
// data folders a document reports its missing files: on the console, not in a
// box that waits for a user. Null without a display.
wxFrame* DocumentHost(const char* name, int width, int height);

// A folder of the run's own under /tmp with the ports folder the program
// looks up its port names in, so that a run touches nothing of the user's.
class BenchFolder
{
public:
    // The folder "/tmp/<prefix>-XXXXXX" and its ports.
    explicit BenchFolder(const char* prefix);
    // Also the program's settings in the folder; a message box would wait for
    // a user: it goes to the console and is answered with boxAnswer.
    BenchFolder(const char* prefix, int boxAnswer);

    bool IsOk() const { return !m_folder.empty(); }
    std::string File(const std::string& name) const { return m_folder + "/" + name; }
    // Links the port name to the device in the ports folder.
    bool Link(const std::string& name, const std::string& device) const;

private:
    std::string m_folder;
    std::string m_ports;
};

// The folder with the program's settings, set up once per process after the
// toolkit without a display; message boxes are answered with OK.
const BenchFolder& SettingsFolder(const char* prefix);

// The emulator's counts of the line since its start.
struct LineCounts
{
    double bytes = 0;   // received and sent
    double payload = 0; // of the answers: the data the program asked for
    double answers = 0;
};

// The drive emulator from the program folder.
class BenchEmulator : public EmulatorProcess
{
public:
    explicit BenchEmulator(const std::vector<std::string>& options);
    // True once it runs and the port name leads to it.
    bool LinkAs(const BenchFolder& folder, const std::string& port = "COM5") const;
    std::string Control(const std::string& command);
    // Zero counts when the emulator does not answer.
    LineCounts Counts();
};

// Calls step until the condition holds; false after the time-out.
template <typename Condition, typename Step>
bool StepUntil(Condition condition, Step step, Clock::duration timeout)
{
    const auto end = Clock::now() + timeout;
    while (!condition())
    {
        if (Clock::now() > end)
            return false;
        step();
    }
    return true;
}

// The first family's document, keeping which values were answered; the
// derived class hands it its replies.
class AnsweredMovrixDocument : public MovrixDocument
{
public:
    AnsweredMovrixDocument();
    bool IsAnswered(uint32_t id) const { return m_answered.count(id) > 0; }
    // Hands over replies until the condition holds; false after five minutes.
    template <typename Condition>
    bool HandleUntil(Condition condition)
    {
        return StepUntil(condition, [this] { HandleReplies(); }, std::chrono::minutes(5));
    }

protected:
    // Hands over the replies that came, or waits a moment for one.
    virtual void HandleReplies() = 0;

private:
    void OnAnswer(MovrixValueWxEvent& event);

    std::set<uint32_t> m_answered;
};

// Opens the document's port to the emulator linked as COM5 at the baud rate
// and waits until the connect ends; empty when the link is online, else what
// failed.
std::string Connect(AnsweredMovrixDocument& doc, int baud);

// Requests the values a connect reads and waits for the answer to the last
// one; false when a request failed or the read did not end.
bool ReadInitialValues(AnsweredMovrixDocument& doc);

// The first family's document as the program runs it without its window: the
// replies of its thread wait until the loop hands them to it.
class QueuedMovrixDocument : public kqtest::QueuedReplies<AnsweredMovrixDocument>
{
public:
    // idleWait: how long to wait when no reply came before looking again.
    explicit QueuedMovrixDocument(Clock::duration idleWait = std::chrono::milliseconds(1)) : m_idleWait(idleWait) {}
    // Ends the parameter read as the read dialog does once every answer is in.
    void EndParameterRead();

protected:
    void HandleReplies() override;

private:
    Clock::duration m_idleWait;
};

// Five runs reported as their statistics with the fastest among them: the
// machine is shared, the fastest run is the figure to compare.
void FastestOfFive(benchmark::internal::Benchmark* bench);

// Runs the benchmarks named on the command line, then the clean-up.
template <typename Cleanup>
int RunBenchmarks(int argc, char** argv, Cleanup cleanup)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    cleanup();
    return 0;
}

// One parameter as a device file holds it: an id and a property map whose
// label begins with the text.
std::string ParameterElement(unsigned id, const char* label);
}
