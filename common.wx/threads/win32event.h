// An auto-reset event: one Set releases one wait; a Set with nobody waiting
// stays pending and ends the next wait at once; several count as one.
#pragma once
#include <condition_variable>
#include <mutex>

namespace kqx
{
class Win32Event
{
public:
    void Set();
    void Reset();
    // True when the wait ended with the event set (which resets it).
    bool Wait(int timeoutMs);
    bool Wait();

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_set = false;
};
}
