// The program as a process: the usage text and the language option end it
// before any window with the exit code 255, and without a display it says so.
// Its settings go to a temporary configuration folder. Ended by the system
// (SIGTERM, SIGHUP, SIGINT) while it holds a drive under manual control, it
// gives the drive back before it ends; asked twice, it ends at once. Its
// display lost (the X server ends, or cuts its connection), it gives the drive
// back and ends.
#include <gtest/gtest.h>

#include "emulatorstats.h"
#include "support/driveemulator.h"
#include "support/nubraxoline.h"
#include "support/serialsupport.h"
#include "support/spfdrive.h"
#include "support/testsupport.h"

#include <wx/filename.h>
#include <wx/utils.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// Last: it brings the display library's macros (None, Status).
#include "owndisplay.h"

extern char** environ;

namespace
{
using shelltest::AnswersOf;
using shelltest::NumberAfter;

struct ProgramRun
{
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the built program with the arguments (shell words) in an environment
// whose configuration folder is the temporary one.
ProgramRun RunProgram(const kqtest::TempDir& home, const std::string& arguments, bool display = true)
{
    const std::string program = (kqtest::BuiltProgramDir() + "/movrixpc").ToStdString();
    const std::string command = std::string(display ? "" : "env -u DISPLAY -u WAYLAND_DISPLAY ") + "HOME='" +
                                home.Path().ToStdString() + "' XDG_CONFIG_HOME='" + home.File("config").ToStdString() +
                                "' LSAN_OPTIONS=print_suppressions=0 timeout -k 5 60 '" + program + "' " + arguments + " >'" + home.File("out").ToStdString() + "' 2>'" +
                                home.File("err").ToStdString() + "'";
    ProgramRun run;
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = kqtest::ReadBytes(home.File("out"));
    run.err = kqtest::ReadBytes(home.File("err"));
    return run;
}

TEST(Program, TheHelpSwitchWritesTheUsageAndEndsWith255)
{
    kqtest::TempDir home;
    for (const char* help : {"-?", "--help"})
    {
        const ProgramRun run = RunProgram(home, help);
        EXPECT_EQ(255, run.exitCode) << help;
        const std::string text = run.out + run.err;
        for (const char* line : {"-b, --batch", "Start batch", "-l, --language=<str>", "Set program language",
                                 "-?, --help", "Show the command line parameter"})
            EXPECT_NE(std::string::npos, text.find(line)) << line << "\n" << text;
    }
}

TEST(Program, AnUnknownSwitchIsAnErrorWithTheUsage)
{
    kqtest::TempDir home;
    const ProgramRun run = RunProgram(home, "-z");
    EXPECT_EQ(255, run.exitCode);
    EXPECT_NE(std::string::npos, (run.out + run.err).find("-b, --batch"));
}

TEST(Program, TheLanguageOptionStoresTheLanguageWritesOneLineAndEnds)
{
    kqtest::TempDir home;
    // A language that the program's language files offer.
    const ProgramRun run = RunProgram(home, "-l en_US");
    EXPECT_EQ(255, run.exitCode) << run.err;
    EXPECT_EQ("MOVRIXpc: en_US\n", run.out);
    const std::string settings = kqtest::ReadBytes(home.File("config") + "/Quellmark/MOVRIXpc.conf");
    EXPECT_NE(std::string::npos, settings.find("LanguageId=en_US")) << settings;
}

TEST(Program, AnUnknownLanguageIsRefusedWithTheLanguagesThereAreAndNotStored)
{
    kqtest::TempDir home;
    const ProgramRun run = RunProgram(home, "-l xx_YY");
    EXPECT_EQ(255, run.exitCode) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_EQ("Error: Unknown language 'xx_YY'. Languages: en_US\n", run.err);
    const std::string settings = kqtest::ReadBytes(home.File("config") + "/Quellmark/MOVRIXpc.conf");
    EXPECT_EQ(std::string::npos, settings.find("LanguageId")) << settings;
}

// A language stored once whose file is gone since: the program starts in
// English, says so in one line and asks nothing; a batch run ends by itself.
TEST(Program, AStoredLanguageWithoutItsFileFallsBackToEnglishWithOneLine)
{
    kqtest::TempDir home;
    const wxString folder = home.File("config") + "/Quellmark";
    ASSERT_TRUE(wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL));
    home.Write("config/Quellmark/MOVRIXpc.conf", "LanguageId=xx_YY\n");
    const ProgramRun run = RunProgram(home, "-b -q");
    EXPECT_EQ(1, run.exitCode) << run.err;
    EXPECT_EQ("Language 'xx_YY' not found: English is used.\nSwitch to batch mode\n", run.out);
    EXPECT_EQ("Error: E130 Interface argument -i is missing!\n", run.err);
}

TEST(Program, WithoutADisplayItSaysSoAndEndsWith255)
{
    kqtest::TempDir home;
    const ProgramRun run = RunProgram(home, "-?", false);
    EXPECT_EQ(255, run.exitCode);
    EXPECT_NE(std::string::npos, run.err.find("no display")) << run.err;
    EXPECT_TRUE(run.out.empty());
}

// The program started as a process of its own, with a port on its command
// line, its settings in the temporary folder; killed at the end if it still runs.
class ProgramProcess
{
public:
    // On the display named, the test's own when none is.
    ProgramProcess(const kqtest::TempDir& home, const std::string& argument, const std::string& display = {})
    {
        const std::string program = (kqtest::BuiltProgramDir() + "/movrixpc").ToStdString();
        std::vector<std::string> environment;
        for (char** each = environ; *each; ++each)
        {
            const std::string entry = *each;
            if (entry.rfind("HOME=", 0) != 0 && entry.rfind("XDG_CONFIG_HOME=", 0) != 0 &&
                (display.empty() || entry.rfind("DISPLAY=", 0) != 0))
                environment.push_back(entry);
        }
        if (!display.empty())
            environment.push_back("DISPLAY=" + display);
        environment.push_back("HOME=" + home.Path().ToStdString());
        environment.push_back("XDG_CONFIG_HOME=" + home.File("config").ToStdString());
        environment.push_back("LSAN_OPTIONS=detect_leaks=0");
        std::vector<char*> env;
        for (std::string& entry : environment)
            env.push_back(entry.data());
        env.push_back(nullptr);
        std::string path = program;
        std::string arg = argument;
        char* argv[] = {path.data(), arg.data(), nullptr};
        // What the program writes to its error stream is kept in the folder.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string errors = home.File("err").ToStdString();
        posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv, env.data()) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ProgramProcess()
    {
        if (m_pid > 0 && !m_ended)
        {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    bool IsStarted() const { return m_pid > 0; }
    pid_t Pid() const { return m_pid; }
    bool Signal(int number) const { return m_pid > 0 && kill(m_pid, number) == 0; }
    // Waits for the end within the time; the raw wait status, or -1 while it still runs.
    int WaitForEnd(int timeoutMs)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!m_ended)
        {
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid)
            {
                m_ended = true;
                m_status = status;
                break;
            }
            if (std::chrono::steady_clock::now() > end)
                return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return m_status;
    }
    bool HasEnded()
    {
        return WaitForEnd(0) != -1;
    }

private:
    pid_t m_pid = -1;
    bool m_ended = false;
    int m_status = 0;
};

// A drive at the emulator that a killed program left running under the PC's
// control, of the first family or at an address of the second family's line,
// and what the emulator tells of it.
class DriveLeftRunning
{
public:
    // Fatal failures when the drive could not be left so.
    void Leave(const kqtest::ScopedPortsFolder& ports, bool nubraxo, int address = kqtest::NubraxoLine::StandardDrive)
    {
        m_nubraxo = nubraxo;
        m_address = address;
        if (nubraxo)
        {
            m_line = std::make_unique<kqtest::NubraxoLine>(ports, 6);
            // 20 Hz in the drive's steps of 1/60 Hz.
            ASSERT_NO_FATAL_FAILURE(m_line->LeaveRunningUnderPCControl(address, 1200));
            m_argument = m_line->PortText(address).ToStdString();
        }
        else
        {
            m_movrix = std::make_unique<kqtest::DriveEmulator>();
            ASSERT_TRUE(m_movrix->IsRunning());
            ASSERT_TRUE(ports.Link("COM5", m_movrix->Device()));
            ASSERT_NO_FATAL_FAILURE(kqtest::LeaveDriveRunningUnderPCControl(5, 40.0f));
            m_argument = "COM5";
        }
        ASSERT_TRUE(RunsUnderThePC()) << State();
    }

    // The program's command line entry that reaches the drive.
    const std::string& Argument() const { return m_argument; }
    kqtest::DriveEmulator& Emulator() { return m_nubraxo ? m_line->Emulator() : *m_movrix; }
    std::string State()
    {
        return m_nubraxo ? Emulator().Control("status " + std::to_string(m_address)) : Emulator().Control("motor");
    }
    // The first family tells whether the PC controls the drive; the second
    // holds the PC's run command alone.
    bool RunsUnderThePC() { return Value("run") == 1.0 && (m_nubraxo || Value("remote") == 1.0); }
    bool GivenBack() { return Value("run") == 0.0 && (m_nubraxo || Value("remote") == 0.0); }

private:
    double Value(const std::string& name) { return NumberAfter(State(), name, -1.0); }

    bool m_nubraxo = false;
    int m_address = 0;
    std::unique_ptr<kqtest::DriveEmulator> m_movrix;
    std::unique_ptr<kqtest::NubraxoLine> m_line;
    std::string m_argument;
};

struct SystemEnd
{
    bool nubraxo;
    int signalNumber;
    const char* name;
    // The emulator falls silent before the signal: the all-off is heard by nobody.
    bool silent = false;
    // A second signal of the system's (0: none) once the first is being
    // handled: the first's all-off went out, or its warning is up.
    int secondSignal = 0;
    // The second comes with the first, as a desktop's logout sends them.
    bool together = false;
};

void PrintTo(const SystemEnd& row, std::ostream* out)
{
    *out << row.name;
}

// The questions that the drive at the emulator answered since its start:
// new ones (asked for the first time), and how many asked before came since
// the last new one.
struct Questions
{
    unsigned long long fresh = 0;
    unsigned long long repeatedInARow = 0;
};

Questions QuestionsAt(kqtest::DriveEmulator& emulator)
{
    const std::string line = emulator.Control("requests");
    return {NumberAfter(line, "new", 0ULL), NumberAfter(line, "in-a-row", 0ULL)};
}

// Waits until the program has read the drive and asks it anew: its connect
// and its read ask new questions; once they are over, it asks again and again
// only what it asked before (the drive's state, the cockpit's values). Only
// the order of the questions counts, not when they come: this holds whatever
// the phase of the program's timers and however loaded the machine. Gives
// whether it came within the time, and what was seen.
bool WaitForQuestionsAfterTheRead(kqtest::DriveEmulator& emulator, ProgramProcess& program, std::string& seen)
{
    // Many more than a round of the program's questions in its connect.
    const unsigned long long repeatedAfterTheRead = 40;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    const Questions before = QuestionsAt(emulator);
    Questions now = before;
    while (!(now.fresh > before.fresh && now.repeatedInARow >= repeatedAfterTheRead) &&
           std::chrono::steady_clock::now() < end && !program.HasEnded())
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        now = QuestionsAt(emulator);
    }
    seen = std::to_string(now.fresh - before.fresh) + " new questions, then " + std::to_string(now.repeatedInARow) +
           " asked again";
    return now.fresh > before.fresh && now.repeatedInARow >= repeatedAfterTheRead;
}

// The program under manual control is ended by the system (a shutdown, a
// logout, a kill): the drive is given back first. The drive was left running
// under the PC's control by a killed program; the program connects to it and
// shows it under manual control, and the system asks it to end. The drive
// stands, given back, once the program has ended or waits for its user.
// Asked a second time while the first request waits (its close's question,
// or the warning that a silent drive did not confirm the stop), or asked
// twice at once as a logout does, the program ends within a bounded time by
// itself; what it could not give back it says on its error stream.
class EndedBySystem : public testing::TestWithParam<SystemEnd>
{
};

TEST_P(EndedBySystem, GivesTheDriveBackBeforeItEnds)
{
    const SystemEnd& row = GetParam();
    kqtest::TempDir home;
    kqtest::ScopedPortsFolder ports;
    DriveLeftRunning drive;
    ASSERT_NO_FATAL_FAILURE(drive.Leave(ports, row.nubraxo));
    kqtest::DriveEmulator& emulator = drive.Emulator();
    const auto status = [&] { return drive.State(); };
    const auto runsUnderThePC = [&] { return drive.RunsUnderThePC(); };
    const auto givenBack = [&] { return drive.GivenBack(); };

    ProgramProcess program(home, drive.Argument());
    ASSERT_TRUE(program.IsStarted());
    std::string seen;
    ASSERT_TRUE(WaitForQuestionsAfterTheRead(emulator, program, seen))
        << "the program read the drive; " << seen << "; its error stream: " << kqtest::ReadBytes(home.File("err"));
    ASSERT_FALSE(program.HasEnded()) << "the program runs";
    EXPECT_TRUE(runsUnderThePC()) << "connecting changes nothing at the drive: " << status();

    if (row.silent)
        ASSERT_EQ("ok", emulator.Control("silence on"));
    const unsigned long long answersBefore = AnswersOf(emulator);
    ASSERT_TRUE(program.Signal(row.signalNumber));
    if (row.secondSignal)
    {
        // The first signal is being handled once its all-off reached the
        // line; a silent drive's is tried for a few seconds, then the warning
        // that it is not confirmed waits for the user.
        const auto start = std::chrono::steady_clock::now();
        const auto handled = [&] {
            const auto now = std::chrono::steady_clock::now();
            return row.together || program.HasEnded() || now > start + std::chrono::seconds(20) ||
                   (row.silent ? now > start + std::chrono::seconds(8) : AnswersOf(emulator) != answersBefore);
        };
        while (!handled())
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_TRUE(program.HasEnded() || program.Signal(row.secondSignal));
    }
    const auto givenBy = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!row.silent && !givenBack() && !program.HasEnded() && std::chrono::steady_clock::now() < givenBy)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (!row.secondSignal)
    {
        EXPECT_TRUE(givenBack()) << status();
        // The program is not killed by the signal: it is still there (a close
        // question of its own may wait for the user), or it ended by itself.
        const int ended = program.WaitForEnd(500);
        EXPECT_TRUE(ended == -1 || WIFEXITED(ended)) << "status " << ended;
        return;
    }
    // Asked twice, the program ends within a bounded time, by itself; the
    // drive stands given back, or the program said that it may not.
    const int ended = program.WaitForEnd(20000);
    EXPECT_TRUE(ended != -1 && WIFEXITED(ended)) << "status " << ended;
    if (row.silent)
    {
        ASSERT_EQ("ok", emulator.Control("silence off"));
        EXPECT_TRUE(runsUnderThePC()) << "nobody heard the all-off: " << status();
        const std::string errors = kqtest::ReadBytes(home.File("err"));
        EXPECT_NE(std::string::npos, errors.find("The drive has not confirmed the stop: the motor may still be running."))
            << errors;
    }
    else
        EXPECT_TRUE(givenBack()) << status();
}

INSTANTIATE_TEST_SUITE_P(BothFamilies, EndedBySystem,
                         testing::Values(SystemEnd{false, SIGTERM, "FirstFamilySigterm"},
                                         SystemEnd{false, SIGHUP, "FirstFamilySighup"},
                                         SystemEnd{true, SIGTERM, "SecondFamilySigterm"},
                                         SystemEnd{true, SIGINT, "SecondFamilySigint"},
                                         SystemEnd{false, SIGTERM, "FirstFamilySigtermTwice", false, SIGTERM},
                                         SystemEnd{true, SIGTERM, "SecondFamilySigtermThenSighup", false, SIGHUP},
                                         SystemEnd{false, SIGTERM, "FirstFamilySilentSigtermTwice", true, SIGTERM},
                                         SystemEnd{true, SIGHUP, "SecondFamilySilentSighupThenSigint", true, SIGINT},
                                         SystemEnd{false, SIGTERM, "FirstFamilySigtermWithSighup", false, SIGHUP, true}),
                         [](const testing::TestParamInfo<SystemEnd>& info) { return std::string(info.param.name); });

using shelltest::OwnDisplay;

enum class DisplayEnd
{
    ServerEnds,
    ConnectionCut
};

struct LostDisplayRow
{
    const char* name;
    bool nubraxo;
    int address;
    DisplayEnd end;
    // The emulator falls silent first: the all-off is heard by nobody.
    bool silent = false;
};

void PrintTo(const LostDisplayRow& row, std::ostream* out)
{
    *out << row.name;
}

// The display of the program under manual control goes: its X server ends,
// or the server cuts the program's connection (a window manager's kill). The
// program ends, as it does when the system insists that it end: the drive
// is given back before, and what the drive did not confirm is said on the
// error stream.
class EndedByLostDisplay : public testing::TestWithParam<LostDisplayRow>
{
};

TEST_P(EndedByLostDisplay, GivesTheDriveBackBeforeItEnds)
{
    const LostDisplayRow& row = GetParam();
    kqtest::TempDir home;
    kqtest::ScopedPortsFolder ports;
    DriveLeftRunning drive;
    ASSERT_NO_FATAL_FAILURE(drive.Leave(ports, row.nubraxo, row.address));
    OwnDisplay display;
    ASSERT_FALSE(display.Name().empty()) << "an X server of the test's own";
    ProgramProcess program(home, drive.Argument(), display.Name());
    ASSERT_TRUE(program.IsStarted());
    std::string seen;
    ASSERT_TRUE(WaitForQuestionsAfterTheRead(drive.Emulator(), program, seen))
        << "the program read the drive; " << seen << "; its error stream: " << kqtest::ReadBytes(home.File("err"));
    ASSERT_TRUE(drive.RunsUnderThePC()) << drive.State();

    if (row.silent)
    {
        ASSERT_EQ("ok", drive.Emulator().Control("silence on"));
    }
    if (row.end == DisplayEnd::ServerEnds)
        display.End();
    else
        ASSERT_TRUE(display.CutConnectionOf(program.Pid())) << "the program shows a window";
    const int ended = program.WaitForEnd(30000);
    ASSERT_NE(-1, ended) << "the program ends";
    EXPECT_TRUE(WIFEXITED(ended) && WEXITSTATUS(ended) != 0) << "status " << ended;
    const std::string errors = kqtest::ReadBytes(home.File("err"));
    const std::string notConfirmed = "The drive has not confirmed the stop: the motor may still be running.";
    if (row.silent)
    {
        ASSERT_EQ("ok", drive.Emulator().Control("silence off"));
        EXPECT_TRUE(drive.RunsUnderThePC()) << "nobody heard the all-off: " << drive.State();
        EXPECT_NE(std::string::npos, errors.find(notConfirmed)) << errors;
        return;
    }
    EXPECT_TRUE(drive.GivenBack()) << drive.State();
    EXPECT_EQ(std::string::npos, errors.find(notConfirmed)) << errors;
}

INSTANTIATE_TEST_SUITE_P(
    BothFamilies, EndedByLostDisplay,
    testing::Values(LostDisplayRow{"FirstFamilyServerEnds", false, 0, DisplayEnd::ServerEnds},
                    LostDisplayRow{"FirstFamilyConnectionCut", false, 0, DisplayEnd::ConnectionCut},
                    LostDisplayRow{"FirstFamilySilentServerEnds", false, 0, DisplayEnd::ServerEnds, true},
                    LostDisplayRow{"SecondFamilyServerEnds", true, kqtest::NubraxoLine::StandardDrive,
                                   DisplayEnd::ServerEnds},
                    LostDisplayRow{"SecondFamilyESeriesConnectionCut", true, kqtest::NubraxoLine::EDrive,
                                   DisplayEnd::ConnectionCut}),
    [](const testing::TestParamInfo<LostDisplayRow>& info) { return std::string(info.param.name); });
}
