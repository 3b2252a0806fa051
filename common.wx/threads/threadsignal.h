// The wake-up of a SignalableThread: an auto-reset event and the number of
// threads blocked in a wait on it.
#pragma once
#include "common.wx/threads/win32event.h"

#include <atomic>

namespace kqx
{
class ThreadSignal
{
public:
    void Set() { m_event.Set(); }
    void Reset() { m_event.Reset(); }
    // True when signalled within the time-out.
    bool Wait(int timeoutMs);
    bool WaitInfinite();
    bool HasWaiter() const { return m_waiters.load() != 0; }

private:
    Win32Event m_event;
    std::atomic<int> m_waiters{0};
};
}
