/*
 * Lets threads wait for each other's progress through state kept under a mutex, and samples a
 * condition while work runs on another thread.
 */
#include "support/threadsupport.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace kqtest
{
void Latch::Open()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_open = true;
    m_opened.notify_all();
}

bool Latch::Wait(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // The predicate is tested before the first wait, so an earlier Open is not missed, and a
    // spurious wake-up does not end the wait.
    return m_opened.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_open; });
}

void EventLog::Add(const std::string& event)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_events.push_back(event);
    m_added.notify_all();
}

std::vector<std::string> EventLog::WaitFor(size_t count, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_added.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_events.size() >= count; });
    // After a time-out this may hold fewer events than asked for, so callers must check the size.
    return m_events;
}

std::vector<std::string> EventLog::Events()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_events;
}

SampledWork SampleWhileRunning(const std::function<int()>& work, const std::function<bool()>& condition,
                               std::chrono::microseconds period)
{
    SampledWork sampled;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        sampled.result = work();
        done = true;
    });
    // Work that ends before the first check leaves samples at 0.
    while (!done)
    {
        ++sampled.samples;
        sampled.held += condition() ? 1 : 0;
        std::this_thread::sleep_for(period);
    }
    worker.join();
    return sampled;
}
}
