/*
 * Couples the worker loop with an event: RequestStop calls Signal, which ends a blocked wait at
 * once.
 */
#include "common.wx/threads/signalablethread.h"

namespace kqx
{
namespace
{
const int SignalIdleWaitMs = 100;
const int WaiterTries = 20;
const int WaiterIntervalMs = 50;
}

SignalableThread::~SignalableThread()
{
    // The body may be blocked on the event, which must outlive the wait.
    StopAndWait();
}

void SignalableThread::Signal()
{
    m_signal.Set();
}

bool SignalableThread::WaitForSignal(int timeoutMs)
{
    return m_signal.Wait(timeoutMs);
}

bool SignalableThread::WaitForSignalInfinite()
{
    return m_signal.WaitInfinite();
}

void SignalableThread::ResetSignal()
{
    m_signal.Reset();
}

bool SignalableThread::HasWaiter() const
{
    return m_signal.HasWaiter();
}

// Polls the waiter count; a failure takes about 20 x 50 = 1000 ms.
bool SignalableThread::WaitForWaiter()
{
    for (int i = 0; i < WaiterTries; ++i)
    {
        if (HasWaiter())
            return true;
        SleepMs(WaiterIntervalMs);
    }
    return false;
}

bool SignalableThread::Work()
{
    // The stop flag is checked again after each wait, however it ended, so a wake-up lost to
    // ResetSignal delays the end by about 100 ms.
    while (!IsStopRequested())
        WaitForSignal(SignalIdleWaitMs);
    return IsStopRequested();
}
}
