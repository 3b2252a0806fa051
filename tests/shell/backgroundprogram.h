// The built program as a process of a test, started in the background through
// the shell: its settings in a temporary folder, its standard and error output
// in files there. The test meanwhile acts on its drive or sends it signals;
// every wait for its end is bounded, and a program that still runs at the end
// is killed.
#pragma once
#include "childprocess.h"
#include "support/testsupport.h"

#include <chrono>
#include <string>

namespace shelltest
{
class BackgroundProgram : public ChildProcess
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
};
}
