#include "common.wx/threads/thread.h"

#include "common.wx/threads/kqxlonelythread.h"

#include <chrono>
#include <thread>
#include <unistd.h>

namespace kqx
{
namespace
{
const int StopTries = 5;
const int StopIntervalMs = 100;
const int IdleIntervalMs = 100;
}

Thread::~Thread()
{
    StopAndWait();
}

int Thread::Start()
{
    {
        std::lock_guard<std::mutex> lock(m_startLock);
        if (m_started)
            return AlreadyStarted;
        m_started = true;
    }
    // Marked running before the system thread exists: an owner that waits for
    // the stop in between must not take the object for stopped and delete it.
    m_running = true;
    const int error = kqxLonelyThread::Run(this, m_stackSize);
    if (error != 0)
        m_running = false;
    return error;
}

void Thread::RequestStop()
{
    m_stopRequested = true;
    Signal();
}

bool Thread::WaitUntilStopped(int count, int intervalMs) const
{
    for (int i = 0; i < count; ++i)
    {
        if (!IsRunning())
            return true;
        SleepMs(intervalMs);
    }
    return false;
}

bool Thread::WaitUntilRunning(int count, int intervalMs) const
{
    for (int i = 0; i < count; ++i)
    {
        if (IsRunning())
            return true;
        SleepMs(intervalMs);
    }
    return false;
}

void Thread::SleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void Thread::YieldSlice()
{
    SleepMs(0);
}

void Thread::Signal()
{
}

bool Thread::Work()
{
    while (!IsStopRequested())
        SleepMs(IdleIntervalMs);
    return IsStopRequested();
}

void Thread::OnStart()
{
}

void Thread::OnEnd()
{
}

void Thread::Body()
{
    m_running = true;
    m_threadId = static_cast<uint32_t>(gettid());
    OnStart();
    Work();
    OnEnd();
    m_running = false;
}

void Thread::StopAndWait()
{
    RequestStop();
    // Destroying the object under a running body would leave it with a dangling
    // object, so the wait goes on until the body has ended.
    while (!WaitUntilStopped(StopTries, StopIntervalMs))
        RequestStop();
}
}
