// The batch job as the program runs it from its command line, against the
// drive emulator on a COM name: the program started with its arguments, its
// settings in a temporary folder, its exit code and its two outputs kept.
#pragma once
#include <gtest/gtest.h>

#include "support/driveemulator.h"
#include "support/serialsupport.h"
#include "support/testsupport.h"

#include <wx/filename.h>
#include <wx/utils.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace batchtest
{
struct BatchRun
{
    int exitCode = -1;
    std::string out;
    std::string err;
    std::string all;
};

// The emulator's first-family drive as COM7, rebooting in 100 ms.
class BatchJob : public testing::Test
{
protected:
    void SetUp() override { StartDrive({}); }

    // quickReboot false: the emulator's own reboot time.
    void StartDrive(const std::vector<std::string>& options, bool quickReboot = true)
    {
        std::vector<std::string> all;
        if (quickReboot)
            all = {"--reboot-ms", "100"};
        all.insert(all.end(), options.begin(), options.end());
        drive = std::make_unique<kqtest::DriveEmulator>(all);
        ASSERT_TRUE(drive->IsRunning());
        // Another drive of the test takes the place of the one before.
        std::remove((ports.Path() + "/COM7").c_str());
        ASSERT_TRUE(ports.Link("COM7", drive->Device()));
    }

    // The program with the arguments (shell words), its settings in the
    // temporary folder, ended after two minutes (or the given seconds) at the latest.
    BatchRun Run(const std::string& arguments, int seconds = 120)
    {
        const std::string program = (kqtest::BuiltProgramDir() + "/movrixpc").ToStdString();
        const std::string out = home.File("out").ToStdString();
        const std::string err = home.File("err").ToStdString();
        const std::string code = home.File("code").ToStdString();
        const std::string run = "timeout -k 5 " + std::to_string(seconds) + " '" + program + "' " + arguments;
        std::string command;
        if (fileLimit > 0)
        {
            // Only the program's own files meet the limit: its output goes
            // through pipes, and its exit code through a file of its own.
            command = "{ { " + Environment() + "prlimit --fsize=" + std::to_string(fileLimit) + " " + run +
                      "; echo $? >'" + code + "'; } | cat >'" + out + "'; } 2>&1 | cat >'" + err + "'";
        }
        else
        {
            const std::string output = closedOutput ? std::string(" >&-") : " >'" + out + "'";
            command = Environment() + run + output + " 2>'" + err + "'";
        }
        BatchRun result;
        // A write beyond the limit fails with its reason instead of ending the program.
        void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
        int status = std::system(command.c_str());
        std::signal(SIGXFSZ, previous);
        if (fileLimit > 0)
            status = WIFEXITED(status) ? std::atoi(kqtest::ReadBytes(code).c_str()) << 8 : status;
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = kqtest::ReadBytes(out);
        result.err = kqtest::ReadBytes(err);
        result.all = result.out + result.err;
        return result;
    }

    // The start of a shell command: the work folder and the environment of a run.
    std::string Environment() const
    {
        const std::string folder = workFolder.empty() ? std::string() : "cd '" + workFolder + "' && ";
        return folder + "HOME='" + home.Path().ToStdString() + "' XDG_CONFIG_HOME='" +
               home.File("config").ToStdString() + "' LSAN_OPTIONS=print_suppressions=0 ";
    }

    // The program started with the arguments (shell words) shows its main
    // frame, whose title holds the text, within a minute; it is then ended.
    // Its error output goes to the file "err" of the settings folder, the
    // frame's picture to build/screenshots/<shot>.png.
    bool ShowsItsWindow(const std::string& arguments, const std::string& titleText, const std::string& shot)
    {
        wxFileName picture(kqtest::BuiltProgramDir(), shot + ".png");
        picture.RemoveLastDir();
        picture.AppendDir("screenshots");
        picture.Mkdir(wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        const std::string program = (kqtest::BuiltProgramDir() + "/movrixpc").ToStdString();
        const std::string command = Environment() + "exec '" + program + "' " + arguments + " >/dev/null 2>'" +
                                    home.File("err").ToStdString() + "'";
        const pid_t pid = fork();
        if (pid == 0)
        {
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        if (pid < 0)
            return false;
        const std::string wait = "'" + (kqtest::BuiltProgramDir() + "/xshot").ToStdString() +
                                 "' --title MOVRIXpc --document '" + titleText + "' --changed --timeout 60 --out '" +
                                 picture.GetFullPath().ToStdString() + "' >/dev/null";
        const bool shown = std::system(wait.c_str()) == 0;
        kill(pid, SIGTERM);
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (waitpid(pid, &status, WNOHANG) == 0)
        {
            if (std::chrono::steady_clock::now() > deadline)
            {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                break;
            }
            wxMilliSleep(50);
        }
        return shown;
    }

    std::string File(const char* name) { return files.File(name).ToStdString(); }

    std::string Settings() const { return kqtest::ReadBytes(home.File("config/Quellmark/MOVRIXpc.conf")); }

    // The next run starts with its standard output closed.
    bool closedOutput = false;
    // The largest file the next run may write, in bytes (a disk that fills
    // up); 0: no limit.
    long fileLimit = 0;
    // The folder the next run starts in; empty: the test's own.
    std::string workFolder;

    static std::string Fixture(const char* name)
    {
        return (kqtest::SourceDir() + "/tests/parameters/data/" + name).ToStdString();
    }

    static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

    kqtest::ScopedPortsFolder ports;
    std::unique_ptr<kqtest::DriveEmulator> drive;
    kqtest::TempDir home;
    kqtest::TempDir files;
};

inline std::ostream& operator<<(std::ostream& os, const BatchRun& run)
{
    return os << "exit " << run.exitCode << "\nstdout:\n" << run.out << "stderr:\n" << run.err;
}
}
