/*
 * Watches the running test from a second thread. The listener sets a deadline when a test starts
 * and clears it when the test ends, each time under one mutex and with a signal to the watcher,
 * which sleeps until a signal or the deadline. If the test outlasts its deadline, the watcher
 * writes the threads' stacks to standard error and ends the process.
 */
#include "support/testtimelimit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace kqtest
{
namespace
{
// write may take only part of the text, so the rest goes out in further calls. It bypasses the
// stream buffers, which _exit would not flush.
void WriteError(const std::string& text)
{
    size_t done = 0;
    while (done < text.size())
    {
        const ssize_t written = write(STDERR_FILENO, text.data() + done, text.size() - done);
        if (written <= 0)
            return;
        done += static_cast<size_t>(written);
    }
}

// The stacks of every thread of this process, from the debugger when the
// machine has one; bounded, as the debugger may hang on a stuck process too.
void PrintStacks()
{
    // The debugger will be a child of this process, and Linux may let a process trace only its own
    // descendants; this call permits it.
    prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
    const std::string pid = std::to_string(getpid());
    const pid_t child = fork();
    if (child == 0)
    {
        dup2(STDERR_FILENO, STDOUT_FILENO);
        // execlp returns only on failure. The child then leaves with _exit, so that the exit
        // handlers it inherited do not run in it.
        execlp("gdb", "gdb", "-nx", "-batch", "-p", pid.c_str(), "-ex", "thread apply all bt", nullptr);
        WriteError("(no debugger on this machine: no stacks)\n");
        _exit(127);
    }
    if (child < 0)
        return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0)
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

class TimeLimit : public ::testing::EmptyTestEventListener
{
public:
    explicit TimeLimit(std::chrono::seconds limit)
        : m_limit(limit)
    {
    }

    void OnTestProgramStart(const ::testing::UnitTest&) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ending = false;
        m_watcher = std::thread([this] { Watch(); });
    }
    void OnTestProgramEnd(const ::testing::UnitTest&) override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_ending = true;
        }
        m_changed.notify_all();
        // The mutex is free by now: the watcher must take it to see m_ending, so joining under the
        // lock would deadlock.
        if (m_watcher.joinable())
            m_watcher.join();
    }
    void OnTestStart(const ::testing::TestInfo& test) override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_test = std::string(test.test_suite_name()) + "." + test.name();
            m_deadline = std::chrono::steady_clock::now() + m_limit;
        }
        m_changed.notify_all();
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_deadline.reset();
        }
        m_changed.notify_all();
    }

private:
    void Watch()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;)
        {
            if (m_ending)
                return;
            if (!m_deadline)
            {
                m_changed.wait(lock);
                continue;
            }
            if (m_changed.wait_until(lock, *m_deadline) == std::cv_status::no_timeout)
                continue;
            // While the watcher was getting the mutex back, the test may have ended or the next
            // one begun with a later deadline, so the deadline is read again.
            if (m_deadline && std::chrono::steady_clock::now() >= *m_deadline)
                break;
        }
        // The mutex stays held from here on, so OnTestEnd and OnTestStart block and m_test cannot
        // change.
        WriteError("\n*** " + m_test + " still runs after " + std::to_string(m_limit.count()) +
                   " s: it is stuck and ends the process. Its threads stood here:\n");
        PrintStacks();
        WriteError("*** " + m_test + " ended after its time limit\n");
        _exit(3);
    }

    const std::chrono::seconds m_limit;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::thread m_watcher;
    bool m_ending = false;
    std::string m_test;
    std::optional<std::chrono::steady_clock::time_point> m_deadline;
};
}

void InstallTestTimeLimit()
{
    int seconds = 400;
    if (const char* set = std::getenv("KQ_TEST_TIME_LIMIT"); set && *set)
        seconds = std::atoi(set);
    // atoi gives 0 for text that is no number, so such a setting also means no limit, as does a
    // negative one.
    if (seconds <= 0)
        return;
    ::testing::UnitTest::GetInstance()->listeners().Append(new TimeLimit(std::chrono::seconds(seconds)));
}
}
