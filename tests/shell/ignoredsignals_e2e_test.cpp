// A program started with SIGHUP or SIGINT ignored (by nohup, as a background
// job) leaves them ignored: a batch firmware update goes on to its end when
// its terminal closes. A signal that was not ignored still ends it.
#include <gtest/gtest.h>

#include "backgroundprogram.h"
#include "support/driveemulator.h"
#include "support/serialsupport.h"
#include "support/testsupport.h"

#include <csignal>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace
{
struct IgnoredSignalRow
{
    const char* name;
    // The signal sent once the drive is being programmed.
    int signalNumber;
    // The update goes on to its end, else the signal ends the program first.
    bool updateCompletes;
};

void PrintTo(const IgnoredSignalRow& row, std::ostream* out)
{
    *out << row.name;
}

class IgnoredAtStart : public testing::TestWithParam<IgnoredSignalRow>
{
protected:
    kqtest::TempDir home;
    kqtest::ScopedPortsFolder ports;
};
}

TEST_P(IgnoredAtStart, StaysIgnoredWhileTheOthersStillEndTheProgram)
{
    const IgnoredSignalRow& row = GetParam();
    // A line paced as a real one, so that the update lasts while the signal
    // comes; the motor stands, or the update would be refused.
    kqtest::DriveEmulator drive({"--line-timing", "--manual-clock", "--reboot-ms", "100"});
    ASSERT_TRUE(drive.IsRunning());
    ASSERT_TRUE(ports.Link("COM7", drive.Device()));
    const std::string image = (kqtest::SourceDir() + "/tests/parameters/data/firmware-4.05.rec").ToStdString();
    // Ignored as nohup and a shell's background job leave them.
    shelltest::BackgroundProgram run(home, "-b -q -i COM7 -u '" + image + "'", "trap '' HUP INT");
    ASSERT_TRUE(run.IsStarted());
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (drive.Control("firmware") != "ok incomplete" && !run.HasEnded() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ("ok incomplete", drive.Control("firmware")) << "the drive is being programmed\n" << run.Out() << run.Err();
    ASSERT_TRUE(run.Signal(row.signalNumber));

    const int status = run.WaitForEnd(std::chrono::seconds(120));
    const std::string output = run.Out() + run.Err();
    ASSERT_NE(-1, status) << "the run ends\n" << output;
    ASSERT_TRUE(WIFEXITED(status)) << "the program ends by itself, not killed by the signal: status " << status;
    if (row.updateCompletes)
    {
        EXPECT_EQ(0, WEXITSTATUS(status)) << output;
        EXPECT_EQ("ok 0405", drive.Control("firmware")) << output;
    }
    else
        EXPECT_NE("ok 0405", drive.Control("firmware")) << "the signal ended the update\n" << output;
}

INSTANTIATE_TEST_SUITE_P(
    HangUpAndInterrupt, IgnoredAtStart,
    testing::Values(IgnoredSignalRow{"HangUpIgnored", SIGHUP, true},
                    IgnoredSignalRow{"InterruptIgnored", SIGINT, true},
                    IgnoredSignalRow{"TerminateStillEnds", SIGTERM, false}),
    [](const testing::TestParamInfo<IgnoredSignalRow>& info) { return std::string(info.param.name); });
