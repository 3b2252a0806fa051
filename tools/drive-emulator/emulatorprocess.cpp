/*
 * Runs the emulator program as a child and talks to it over two pipes, one into its standard input
 * and one from its standard output. The constructor waits for the first line, which is the device;
 * afterwards each command written is matched with the next line read, so replies must be taken in
 * order. m_pid is positive until the child has been reaped or given to Reap, and the device is
 * cleared with it.
 */
#include "emulatorprocess.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
const int QuitTimeoutMs = 10000;
const auto ExitTimeout = std::chrono::seconds(10);
}

EmulatorProcess::EmulatorProcess(const std::string& program, const std::vector<std::string>& options,
                                 int startTimeoutMs)
{
    std::vector<std::string> arguments{program};
    arguments.insert(arguments.end(), options.begin(), options.end());
    // These pointers lead into the strings of arguments, so that vector must stay unchanged until
    // execv has used them.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(&argument[0]);
    argv.push_back(nullptr);

    int input[2];
    int output[2];
    if (pipe2(input, O_CLOEXEC) != 0)
        return;
    if (pipe2(output, O_CLOEXEC) != 0)
    {
        close(input[0]);
        close(input[1]);
        return;
    }
    const pid_t parent = getpid();
    m_pid = fork();
    if (m_pid == 0)
    {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // A parent that ended before prctl took effect would cause no signal; the changed parent
        // id shows that case.
        if (getppid() != parent)
            _exit(127);
        // The copies made by dup2 lose the close-on-exec flag, while the pipe ends themselves
        // close at execv.
        dup2(input[0], STDIN_FILENO);
        dup2(output[1], STDOUT_FILENO);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    // With the child's ends closed here, the child's exit shows as end of file in ReadLine instead
    // of a wait until the time-out.
    close(input[0]);
    close(output[1]);
    m_input = input[1];
    m_output = output[0];
    if (m_pid > 0)
        m_device = ReadLine(startTimeoutMs);
}

EmulatorProcess::~EmulatorProcess()
{
    Stop();
    if (m_input >= 0)
        close(m_input);
    if (m_output >= 0)
        close(m_output);
}

std::string EmulatorProcess::Control(const std::string& command, int timeoutMs)
{
    const std::string line = command + "\n";
    if (m_pid <= 0 || write(m_input, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        return std::string();
    return ReadLine(timeoutMs);
}

int EmulatorProcess::Stop()
{
    if (m_pid <= 0)
        return -1;
    Control("quit", QuitTimeoutMs);
    return Reap(std::chrono::duration_cast<std::chrono::milliseconds>(ExitTimeout));
}

int EmulatorProcess::WaitForEnd(int timeoutMs)
{
    if (m_pid <= 0)
        return m_endStatus;
    return Reap(std::chrono::milliseconds(timeoutMs));
}

bool EmulatorProcess::HasEnded()
{
    int status = 0;
    if (m_pid <= 0 || waitpid(m_pid, &status, WNOHANG) != m_pid)
        return m_endStatus != -1;
    m_pid = -1;
    m_device.clear();
    m_endStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return true;
}

int EmulatorProcess::Reap(std::chrono::milliseconds timeout)
{
    const pid_t pid = m_pid;
    // Cleared before the wait, so that a second Stop or a Control finds no process and returns at
    // once.
    m_pid = -1;
    m_device.clear();
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    pid_t ended = 0;
    while ((ended = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (ended != pid)
    {
        // SIGKILL cannot be caught, so the blocking waitpid that follows collects the child and
        // leaves no zombie.
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string EmulatorProcess::ReadLine(int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;)
    {
        const size_t end = m_received.find('\n');
        if (end != std::string::npos)
        {
            const std::string line = m_received.substr(0, end);
            // Bytes after the line end stay in m_received for the next call.
            m_received.erase(0, end + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd entry{m_output, POLLIN, 0};
        if (left.count() <= 0 || poll(&entry, 1, static_cast<int>(left.count())) <= 0)
            return std::string();
        char buffer[256];
        const ssize_t got = read(m_output, buffer, sizeof(buffer));
        if (got <= 0)
            return std::string();
        m_received.append(buffer, static_cast<size_t>(got));
    }
}
