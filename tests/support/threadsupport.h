// Helpers for thread tests: they wait on conditions with generous time-outs,
// never for a time.
#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace kqtest
{
// How long a test waits for something that should happen at once.
const int GenerousTimeoutMs = 10000;

// A gate that one thread opens and others wait for.
class Latch
{
public:
    void Open();
    // True when the latch was opened within the time-out.
    bool Wait(int timeoutMs = GenerousTimeoutMs);

private:
    std::mutex m_mutex;
    std::condition_variable m_opened;
    bool m_open = false;
};

// Events recorded in order from any thread.
class EventLog
{
public:
    void Add(const std::string& event);
    // Waits until at least count events were recorded; returns them all.
    std::vector<std::string> WaitFor(size_t count, int timeoutMs = GenerousTimeoutMs);
    std::vector<std::string> Events();

private:
    std::mutex m_mutex;
    std::condition_variable m_added;
    std::vector<std::string> m_events;
};

// How often a condition held while work ran on a thread of its own: the
// calling thread samples it every period until the work ends.
struct SampledWork
{
    int result = 0;
    int held = 0;
    int samples = 0;
};
SampledWork SampleWhileRunning(const std::function<int()>& work, const std::function<bool()>& condition,
                               std::chrono::microseconds period);
}
