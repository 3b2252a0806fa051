// A worker thread that producers can wake at once: Signal sets its auto-reset
// event, and the body waits on it.
#pragma once
#include "common.wx/threads/thread.h"
#include "common.wx/threads/threadsignal.h"

namespace kqx
{
class SignalableThread : public Thread
{
public:
    SignalableThread() = default;
    ~SignalableThread() override;

    void Signal() override;
    // True when the event was set within the time-out.
    bool WaitForSignal(int timeoutMs);
    bool WaitForSignalInfinite();
    void ResetSignal();
    // True while a thread is blocked in a wait on the event.
    bool HasWaiter() const;
    // Up to 20 tries, 50 ms apart: true as soon as the body waits on its signal,
    // which tells the owner that the thread idles.
    bool WaitForWaiter();

protected:
    // Until stop is requested: waits for the signal, 100 ms at a time.
    bool Work() override;

private:
    ThreadSignal m_signal;
};
}
