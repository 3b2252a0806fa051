/*
 * Counts a thread as a waiter from just before its wait until that returns, signalled or timed
 * out.
 */
#include "common.wx/threads/threadsignal.h"

namespace kqx
{
bool ThreadSignal::Wait(int timeoutMs)
{
    ++m_waiters;
    const bool signalled = m_event.Wait(timeoutMs);
    --m_waiters;
    return signalled;
}

bool ThreadSignal::WaitInfinite()
{
    ++m_waiters;
    const bool signalled = m_event.Wait();
    --m_waiters;
    return signalled;
}
}
