// The worker-thread base. The object owns its flags and its main loop; Start
// runs the body on a detached system thread (kqxLonelyThread). An object
// starts at most once.
//
// Ownership: an owner deletes a thread after WaitUntilStopped returned true;
// when that wait times out it drops the pointer instead. The destructor itself
// requests the stop and waits until the body has ended, however long that
// takes. A class whose Work uses its own members calls StopAndWait first in
// its destructor, so that the body never runs on a partly destroyed object.
#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>

namespace kqx
{
class kqxLonelyThread;

class Thread
{
public:
    // The result of a second Start (the toolkit's "already running").
    static constexpr int AlreadyStarted = 2;

    Thread() = default;
    virtual ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // 0 when the body was started; AlreadyStarted on any later call; else the
    // toolkit's thread error code (wxTHREAD_NO_RESOURCE, wxTHREAD_MISC_ERROR),
    // after which the object cannot be started again.
    int Start();
    void RequestStop();
    bool IsStopRequested() const { return m_stopRequested.load(); }
    // True from a successful Start until the body has ended.
    bool IsRunning() const { return m_running.load(); }
    // The id of the system thread that runs the body; 0 until it ran.
    uint32_t GetThreadId() const { return m_threadId.load(); }
    // For the next Start; 0 is the system's default.
    void SetStackSize(uint32_t bytes) { m_stackSize = bytes; }
    // Up to count tries, intervalMs apart: true as soon as the body is not running.
    bool WaitUntilStopped(int count, int intervalMs) const;
    // Up to count tries, intervalMs apart: true as soon as the body runs.
    bool WaitUntilRunning(int count, int intervalMs) const;

    static void SleepMs(int ms);
    static void YieldSlice();

    // Wakes the body; nothing here.
    virtual void Signal();

protected:
    // The main loop: until stop is requested. Returns the stop flag.
    virtual bool Work();
    virtual void OnStart();
    virtual void OnEnd();
    // On the worker: OnStart, Work, OnEnd with the running flag set.
    virtual void Body();
    // Requests the stop and waits until the body has ended.
    void StopAndWait();

private:
    friend class kqxLonelyThread;

    std::mutex m_startLock;
    bool m_started = false;
    std::atomic<bool> m_stopRequested{false};
    std::atomic<bool> m_running{false};
    std::atomic<uint32_t> m_threadId{0};
    uint32_t m_stackSize = 0;
};
}
