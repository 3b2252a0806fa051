// The program ended by the system while the motor runs under manual control
// and a dialog holds the link to the drive: a transfer that borrowed the
// communication thread (Device > Read everything), or a dialog that stopped
// the communication for a link of its own (a firmware update, here waiting on
// its box that the motor runs; the second family's parameter set reset, here
// waiting on its box that its link found the line silent). Its display lost (the X server ends, or cuts its
// connection), or SIGTERM or SIGHUP: the drive is given back before the
// program ends, and before the dialog ends; nothing is said unconfirmed that
// the drive confirmed. And a second signal ends the program whatever dialog
// the first one left open.
//
// The program runs as a process of its own on an X server of the test's:
// this test program started again with the row, its child mark and that
// display. The drive emulator stays with the test, so that the drive is
// asked after the program has gone. The two tell each other through files of
// a folder: "ready" once the program holds the drive, "go" for the dialog.
#include <gtest/gtest.h>

#include "applicationtestsupport.h"
#include "childprocess.h"
#include "emulatorstats.h"
#include "core/inverterdocument.h"
#include "parameters/resetparametersetdialog.h"
#include "shell/mainframe.h"
#include "shell/mainframerules.h"
#include "support/driveemulator.h"
#include "support/guiwait.h"
#include "support/nubraxoline.h"
#include "support/serialsupport.h"
#include "support/spfdrive.h"
#include "support/testsupport.h"

#include <wx/filefn.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// Last: it brings the display library's macros (None, Status).
#include "owndisplay.h"

namespace
{
using shelltest::NumberAfter;
using shelltest::OwnDisplay;

const char ChildMark[] = "KQ_ENDS_UNDER_A_DIALOG";
const std::string NotConfirmed = "The drive has not confirmed the stop: the motor may still be running.";

enum class Holder
{
    // Device > Read everything: the transfer borrows the thread.
    ReadEverything,
    // A firmware update of the first family: the communication stopped, and
    // the box that the motor runs waits for the user.
    FirmwareUpdate,
    // The second family's parameter set reset, on a link of its own, on a
    // silent line: its box that the link failed waits for the user, the
    // link of its own still there.
    ParameterSetReset,
    // Device > Connect: its dialog waits for the user.
    ConnectDialog
};

enum class End
{
    ServerEnds,
    ConnectionCut,
    Signal
};

struct Row
{
    const char* name;
    bool nubraxo;
    Holder holder;
    End end;
    int signalNumber = 0;
    // A second signal once the first has given the drive back and the
    // close's question is up.
    bool twice = false;
};

void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.name;
}

// The drive at the emulator, left running under the PC's control by a
// program that was killed; the line paced as a real one, so that a transfer
// lasts while the test ends the program.
class Drive
{
public:
    void Leave(const kqtest::ScopedPortsFolder& ports, bool nubraxo, bool paced)
    {
        m_nubraxo = nubraxo;
        const std::vector<std::string> options = paced ? std::vector<std::string>{"--line-timing"}
                                                       : std::vector<std::string>{};
        if (nubraxo)
        {
            m_line = std::make_unique<kqtest::NubraxoLine>(ports, 6, options);
            ASSERT_TRUE(m_line->Emulator().IsRunning());
            // 20 Hz in the drive's steps of 1/60 Hz.
            ASSERT_NO_FATAL_FAILURE(m_line->LeaveRunningUnderPCControl(Address, 1200));
            m_argument = m_line->PortText(Address).ToStdString();
        }
        else
        {
            m_movrix = std::make_unique<kqtest::DriveEmulator>(options);
            ASSERT_TRUE(m_movrix->IsRunning());
            ASSERT_TRUE(ports.Link("COM5", m_movrix->Device()));
            ASSERT_NO_FATAL_FAILURE(kqtest::LeaveDriveRunningUnderPCControl(5, 40.0f));
            // The fastest rate the drive takes: the read at connect is over
            // sooner, and a transfer still lasts seconds.
            m_argument = paced ? "serial.spf:COM5|115200" : "COM5";
        }
        ASSERT_TRUE(RunsUnderThePC()) << State();
    }

    const std::string& Argument() const { return m_argument; }
    kqtest::DriveEmulator& Emulator() { return m_nubraxo ? m_line->Emulator() : *m_movrix; }
    std::string State()
    {
        return m_nubraxo ? Emulator().Control("status " + std::to_string(Address)) : Emulator().Control("motor");
    }
    bool RunsUnderThePC() { return Value("run") == 1.0 && (m_nubraxo || Value("remote") == 1.0); }
    bool GivenBack() { return Value("run") == 0.0 && (m_nubraxo || Value("remote") == 0.0); }
private:
    static constexpr int Address = kqtest::NubraxoLine::StandardDrive;
    double Value(const std::string& name) { return NumberAfter(State(), name, -1.0); }

    bool m_nubraxo = false;
    std::unique_ptr<kqtest::DriveEmulator> m_movrix;
    std::unique_ptr<kqtest::NubraxoLine> m_line;
    std::string m_argument;
};

// This test program again, as the program's process on the display: it runs
// the current test alone, which finds its child mark. Killed at the end if it
// still runs.
class ChildProgram : public shelltest::ChildProcess
{
public:
    ChildProgram(const kqtest::TempDir& folder, const std::string& display) : m_folder(folder)
    {
        char self[4096] = {};
        if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0)
            return;
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
        std::vector<std::string> environment;
        for (char** each = environ; *each; ++each)
        {
            const std::string entry = *each;
            // Not a shard and not CTest's display: the child runs this test
            // alone, on the test's own display, which it need not hold.
            if (entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("CTEST_RESOURCE_GROUP", 0) != 0 &&
                entry.rfind("GTEST_", 0) != 0 && entry.rfind("LSAN_OPTIONS=", 0) != 0)
                environment.push_back(entry);
        }
        environment.push_back("DISPLAY=" + display);
        environment.push_back("KQTEST_DISPLAY_HELD=1");
        environment.push_back("LSAN_OPTIONS=detect_leaks=0");
        environment.push_back(std::string(ChildMark) + "=" + folder.Path().ToStdString());
        std::vector<char*> env;
        for (std::string& entry : environment)
            env.push_back(entry.data());
        env.push_back(nullptr);
        std::string path = self;
        char* argv[] = {path.data(), filter.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string out = folder.File("out").ToStdString();
        const std::string err = folder.File("err").ToStdString();
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (posix_spawn(&m_pid, self, &actions, nullptr, argv, env.data()) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    // What the program said on its streams (the test program's lines too).
    std::string Said() const
    {
        return kqtest::ReadBytes(m_folder.File("out")) + kqtest::ReadBytes(m_folder.File("err"));
    }
    std::string Errors() const { return kqtest::ReadBytes(m_folder.File("err")); }

private:
    const kqtest::TempDir& m_folder;
};

// Waits, a bounded time, for the condition; false when it did not come.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds bound)
{
    const auto end = std::chrono::steady_clock::now() + bound;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::string Titles(const std::vector<OwnDisplay::ShownWindow>& windows)
{
    std::string titles;
    for (const OwnDisplay::ShownWindow& window : windows)
        titles += " \"" + window.title + (window.transient ? "\" (dialog)" : "\"");
    return titles.empty() ? " none" : titles;
}

// The program's side: it starts on the drive named, tells once it holds the
// drive, waits for the word, opens the row's dialog and, should the dialog
// end, waits for its windows to go. Its boxes are shown as the program shows
// them, for nobody to answer.
void RunAsTheProgram(const Row& row, const wxString& folder, const std::string& argument, const char* ports)
{
    // The test's ports, not those of this process's own test.
    kqtest::ScopedEnv portsFolder("KQ_PORTS_DIR", ports);
    kqtest::ScopedProgramFolder programFolder{true};
    const kqx::MessageBoxResponder previous =
        kqx::SetMessageBoxResponder([](const kqx::MessageBoxRequest& box) { return kqx::ShowMessageDialog(box); });
    {
        shelltest::ScopedApplication application({argument});
        ASSERT_TRUE(application.Start());
        MainFrame* frame = nullptr;
        const auto holding = [&frame] {
            for (kqx::DocFrame* each : kqx::DocFrame::GetFrameList())
            {
                auto* main = wxDynamicCast(each, MainFrame);
                auto* document = main ? wxDynamicCast(main->GetDocument(), InverterDocument) : nullptr;
                if (document && document->GetState() == InverterDocument::StateReady && document->HoldsDrive())
                {
                    frame = main;
                    return true;
                }
            }
            return false;
        };
        ASSERT_TRUE(kqtest::RunEventsUntil(holding, 30000)) << "the program holds the drive";
        kqtest::FlushEvents();
        {
            std::ofstream ready((folder + "/ready").ToStdString());
            ready << "ready\n";
        }
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return wxFileExists(folder + "/go"); }, 60000));
        switch (row.holder)
        {
        case Holder::ReadEverything:
        {
            wxCommandEvent command(wxEVT_MENU, MainFrameId::ReadAll);
            frame->ProcessWindowEvent(command);
            break;
        }
        case Holder::FirmwareUpdate:
            frame->UpdateFirmware(kqtest::SourceDir() + "/tests/parameters/data/firmware-4.05.rec", wxString(),
                                  wxString());
            break;
        case Holder::ParameterSetReset:
            ResetParameterSetDialog::Run(frame, wxDynamicCast(frame->GetDocument(), InverterDocument));
            break;
        case Holder::ConnectDialog:
        {
            wxCommandEvent command(wxEVT_MENU, MainFrameId::Connect);
            frame->ProcessWindowEvent(command);
            break;
        }
        }
        kqtest::RunEventsUntil([] { return kqx::DocFrame::GetFrameList().empty(); }, 60000);
    }
    kqx::SetMessageBoxResponder(previous);
}

class EndsUnderADialog : public testing::TestWithParam<Row>
{
};
}

TEST_P(EndsUnderADialog, TheDriveIsGivenBackFirst)
{
    const Row& row = GetParam();
    if (const char* folder = std::getenv(ChildMark))
    {
        RunAsTheProgram(row, wxString::FromUTF8(folder), std::getenv("KQ_ENDS_ARGUMENT"),
                        std::getenv("KQ_ENDS_PORTS"));
        return;
    }
    kqtest::ScopedPortsFolder ports;
    Drive drive;
    ASSERT_NO_FATAL_FAILURE(drive.Leave(ports, row.nubraxo, row.holder == Holder::ReadEverything));
    OwnDisplay display;
    ASSERT_FALSE(display.Name().empty()) << "an X server of the test's own";
    kqtest::TempDir folder;
    kqtest::ScopedEnv argument("KQ_ENDS_ARGUMENT", drive.Argument().c_str());
    kqtest::ScopedEnv portsFolder("KQ_ENDS_PORTS", ports.Path().c_str());
    ChildProgram program(folder, display.Name());
    ASSERT_TRUE(program.IsStarted());
    ASSERT_TRUE(WaitFor([&] { return wxFileExists(folder.File("ready")) || program.HasEnded(); },
                        std::chrono::seconds(45)) &&
                !program.HasEnded())
        << "the program holds the drive\n" << program.Said();
    ASSERT_TRUE(drive.RunsUnderThePC()) << drive.State();

    // The dialog is up; a transfer is under way: the drive answers one
    // question after another (a few tens a second on the paced line).
    if (row.holder == Holder::ParameterSetReset)
    {
        ASSERT_EQ("ok", drive.Emulator().Control("silence on"));
    }
    ASSERT_FALSE(folder.Write("go", "go").empty());
    unsigned long long answersAtTheDialog = 0;
    const auto held = [&] {
        const size_t shown = display.DialogsOf(program.Pid()).size();
        if (row.holder == Holder::ParameterSetReset)
            return shown >= 2;
        if (shown == 0)
            return false;
        if (row.holder != Holder::ReadEverything)
            return true;
        const unsigned long long answers = shelltest::AnswersOf(drive.Emulator());
        if (answersAtTheDialog == 0)
            answersAtTheDialog = answers;
        return answers > answersAtTheDialog + 20;
    };
    ASSERT_TRUE(WaitFor([&] { return held() || program.HasEnded(); }, std::chrono::seconds(30)) &&
                !program.HasEnded())
        << "the dialog holds the link; shown:" << Titles(display.WindowsOf(program.Pid())) << "\n"
        << program.Said();
    const std::vector<OwnDisplay::ShownWindow> dialogs = display.DialogsOf(program.Pid());
    if (row.holder == Holder::ParameterSetReset)
    {
        ASSERT_EQ("ok", drive.Emulator().Control("silence off"));
    }
    ASSERT_TRUE(drive.RunsUnderThePC()) << drive.State();

    switch (row.end)
    {
    case End::ServerEnds: display.End(); break;
    case End::ConnectionCut: ASSERT_TRUE(display.CutConnectionOf(program.Pid())); break;
    case End::Signal: ASSERT_TRUE(program.Signal(row.signalNumber)); break;
    }
    if (row.end != End::Signal)
    {
        // Nobody sees a window any more: the program ends, the drive given back.
        const int ended = program.WaitForEnd(std::chrono::seconds(20));
        ASSERT_NE(-1, ended) << "the program ends\n" << program.Said();
        EXPECT_TRUE(drive.GivenBack()) << drive.State() << "\n" << program.Said();
        EXPECT_EQ(std::string::npos, program.Errors().find(NotConfirmed)) << program.Errors();
        return;
    }
    // The drive is given back before the dialog has gone: it does not wait
    // for the transfer, nor for the user. (The dialog is asked first: once
    // it has gone, a drive given back was given back before.)
    bool dialogShown = true;
    const bool givenBack = WaitFor(
        [&] {
            dialogShown = !display.DialogsOf(program.Pid()).empty();
            return drive.GivenBack() || !dialogShown || program.HasEnded();
        },
        std::chrono::seconds(20));
    ASSERT_TRUE(givenBack && drive.GivenBack())
        << (dialogShown ? "the drive waits" : "the dialog went first") << ": " << drive.State() << "; shown:"
        << Titles(display.WindowsOf(program.Pid())) << "\n" << program.Said();
    EXPECT_EQ(std::string::npos, program.Errors().find(NotConfirmed)) << program.Errors();
    if (!row.twice)
        return;
    // The first signal's exit goes on to the close's question, which waits
    // for the user; the system insists.
    const auto other = [&] {
        const std::vector<OwnDisplay::ShownWindow> now = display.DialogsOf(program.Pid());
        return !now.empty() && (dialogs.empty() || now.front().id != dialogs.front().id);
    };
    ASSERT_TRUE(WaitFor([&] { return other() || program.HasEnded(); }, std::chrono::seconds(20)))
        << "shown:" << Titles(display.WindowsOf(program.Pid())) << "\n" << program.Said();
    const std::vector<OwnDisplay::ShownWindow> waiting = display.WindowsOf(program.Pid());
    ASSERT_TRUE(program.HasEnded() || program.Signal(row.signalNumber));
    const int ended = program.WaitForEnd(std::chrono::seconds(10));
    EXPECT_TRUE(ended != -1 && WIFEXITED(ended))
        << "the second signal ends the program; it showed" << Titles(waiting) << "\n" << program.Said();
    EXPECT_TRUE(drive.GivenBack()) << drive.State();
}

INSTANTIATE_TEST_SUITE_P(
    BothFamilies, EndsUnderADialog,
    testing::Values(Row{"FirstFamilyReadEverythingServerEnds", false, Holder::ReadEverything, End::ServerEnds},
                    Row{"SecondFamilyReadEverythingConnectionCut", true, Holder::ReadEverything, End::ConnectionCut},
                    Row{"FirstFamilyFirmwareUpdateServerEnds", false, Holder::FirmwareUpdate, End::ServerEnds},
                    Row{"FirstFamilyReadEverythingSigterm", false, Holder::ReadEverything, End::Signal, SIGTERM},
                    Row{"SecondFamilyReadEverythingSighup", true, Holder::ReadEverything, End::Signal, SIGHUP},
                    Row{"FirstFamilyFirmwareUpdateSigterm", false, Holder::FirmwareUpdate, End::Signal, SIGTERM},
                    Row{"SecondFamilyParameterSetResetServerEnds", true, Holder::ParameterSetReset, End::ServerEnds},
                    Row{"FirstFamilyConnectDialogSigtermTwice", false, Holder::ConnectDialog, End::Signal, SIGTERM,
                        true},
                    Row{"SecondFamilyConnectDialogSigintTwice", true, Holder::ConnectDialog, End::Signal, SIGINT,
                        true}),
    [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });
