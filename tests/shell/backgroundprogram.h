// The built program as a process of a test, started in the background through
// the shell: its settings in a temporary folder, its standard and error output
// in files there. The test meanwhile acts on its drive or sends it signals;
// every wait for its end is bounded, and a program that still runs at the end
// is killed.
#pragma once
#include "support/testsupport.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace shelltest
{
class BackgroundProgram
{
public:
    // arguments: shell words; before: shell commands run first in the same
    // shell, which then becomes the program (such as a trap that ignores a
    // signal, as nohup does).
    BackgroundProgram(const kqtest::TempDir& home, const std::string& arguments, const std::string& before = {})
        : m_home(home)
    {
        const std::string program = (kqtest::BuiltProgramDir() + "/movrixpc").ToStdString();
        const std::string command = before + (before.empty() ? "" : "; ") + "HOME='" + home.Path().ToStdString() +
                                    "' XDG_CONFIG_HOME='" + home.File("config").ToStdString() +
                                    "' LSAN_OPTIONS=print_suppressions=0 exec '" + program + "' " + arguments +
                                    " >'" + home.File("out").ToStdString() + "' 2>'" +
                                    home.File("err").ToStdString() + "'";
        m_pid = fork();
        if (m_pid == 0)
        {
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~BackgroundProgram()
    {
        if (m_pid > 0 && !m_ended)
        {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    BackgroundProgram(const BackgroundProgram&) = delete;
    BackgroundProgram& operator=(const BackgroundProgram&) = delete;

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
    // The raw wait status once the program ended within the time; -1 while it still runs.
    int WaitForEnd(std::chrono::milliseconds bound)
    {
        const auto end = std::chrono::steady_clock::now() + bound;
        while (!HasEnded() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return HasEnded() ? m_status : -1;
    }
    // The exit code once the program ended by itself within the time; -1
    // when a signal ended it or it still runs.
    int WaitForExitCode(std::chrono::milliseconds bound)
    {
        const int status = WaitForEnd(bound);
        return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Out() const { return kqtest::ReadBytes(m_home.File("out")); }
    std::string Err() const { return kqtest::ReadBytes(m_home.File("err")); }

private:
    const kqtest::TempDir& m_home;
    pid_t m_pid = -1;
    bool m_ended = false;
    int m_status = 0;
};
}
