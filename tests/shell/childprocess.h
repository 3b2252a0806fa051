// A process that a test started: its end is waited for a bounded time, and one
// that still runs when the test is done is killed.
#pragma once
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace shelltest
{
class ChildProcess
{
public:
    ChildProcess() = default;
    ~ChildProcess()
    {
        if (m_pid > 0 && !m_ended)
        {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool IsStarted() const { return m_pid > 0; }
    pid_t Pid() const { return m_pid; }
    bool Signal(int number) const { return m_pid > 0 && !m_ended && kill(m_pid, number) == 0; }
    bool HasEnded()
    {
        int status = 0;
        if (m_pid > 0 && !m_ended && waitpid(m_pid, &status, WNOHANG) == m_pid)
        {
            m_ended = true;
            m_status = status;
        }
        return m_ended;
    }
    // The raw wait status once the process ended within the time; -1 while it still runs.
    int WaitForEnd(std::chrono::milliseconds bound)
    {
        const auto end = std::chrono::steady_clock::now() + bound;
        while (!HasEnded() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return HasEnded() ? m_status : -1;
    }

protected:
    pid_t m_pid = -1;

private:
    bool m_ended = false;
    int m_status = 0;
};
}
