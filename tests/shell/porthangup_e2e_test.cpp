// A batch step whose drive goes away in the middle of its exchange: the
// port's device is gone (an adapter pulled; here the emulator ends and its
// pseudo-terminal with it). The step fails at once with its error and the run
// ends with 1, instead of waiting on the gone line for ever. An update cut
// once programming has begun says that the drive's firmware is incomplete, as
// one that a silent drive cuts does.
#include <gtest/gtest.h>

#include "backgroundprogram.h"
#include "emulatorstats.h"
#include "support/driveemulator.h"
#include "support/serialsupport.h"
#include "support/testsupport.h"

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace
{
using Clock = std::chrono::steady_clock;
using shelltest::AnswersOf;

struct HangUpStep
{
    const char* name;
    // The step's option and file: {update}, {export} or {download} stand for
    // the files of the test.
    const char* step;
    // The drive goes once it programs its flash, else once the program has
    // had this many answers of it.
    bool whileProgramming;
    unsigned long long answers;
    // The error the step fails with.
    const char* error;
};

void PrintTo(const HangUpStep& row, std::ostream* out)
{
    *out << row.name;
}

class PortGoneInBatch : public testing::TestWithParam<HangUpStep>
{
protected:
    std::string File(const char* name) { return files.File(name).ToStdString(); }

    kqtest::TempDir home;
    kqtest::TempDir files;
    kqtest::ScopedPortsFolder ports;
};

std::string Replace(std::string text, const std::string& word, const std::string& by)
{
    const size_t at = text.find(word);
    return at == std::string::npos ? text : text.replace(at, word.size(), by);
}
}

TEST_P(PortGoneInBatch, TheStepFailsWithItsErrorAndTheRunEndsWithOne)
{
    const HangUpStep& row = GetParam();
    // A line paced as a real one, so that the exchange lasts while the drive
    // goes; the motor stands, or the update would be refused.
    auto drive = std::make_unique<kqtest::DriveEmulator>(std::vector<std::string>{"--line-timing", "--manual-clock"});
    ASSERT_TRUE(drive->IsRunning());
    ASSERT_TRUE(ports.Link("COM7", drive->Device()));
    const std::string downloaded = File("drive.mxp");
    if (Replace(row.step, "{download}", "") != row.step)
    {
        // The drive's own file, written back.
        shelltest::BackgroundProgram save(home, "-b -q -i COM7 -x '" + downloaded + "'");
        ASSERT_EQ(0, save.WaitForExitCode(std::chrono::seconds(120))) << save.Err();
    }
    const std::string image = (kqtest::SourceDir() + "/tests/parameters/data/firmware-4.05.rec").ToStdString();
    std::string step = Replace(row.step, "{update}", image);
    step = Replace(step, "{export}", File("out.xml"));
    step = Replace(step, "{download}", downloaded);

    const unsigned long long before = AnswersOf(*drive);
    shelltest::BackgroundProgram run(home, "-b -q -i COM7 " + step);
    ASSERT_TRUE(run.IsStarted());
    const auto reached = [&] {
        return row.whileProgramming ? drive->Control("firmware") == "ok incomplete"
                                    : AnswersOf(*drive) >= before + row.answers;
    };
    const auto end = Clock::now() + std::chrono::seconds(60);
    while (!reached() && !run.HasEnded() && Clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_FALSE(run.HasEnded()) << "the step ended before its drive went\n" << run.Out() << run.Err();
    ASSERT_TRUE(reached()) << run.Out() << run.Err();
    // The line goes while the program waits for the answer to its next request.
    ASSERT_TRUE(drive->Unplug());
    EXPECT_EQ(0, drive->WaitForEnd()) << "the emulator ended at the program's next request";

    const int exitCode = run.WaitForExitCode(std::chrono::seconds(30));
    const std::string out = run.Out();
    const std::string err = run.Err();
    ASSERT_TRUE(run.HasEnded()) << "the run goes on without its drive\nstdout:\n" << out << "stderr:\n" << err;
    EXPECT_EQ(1, exitCode) << out << err;
    EXPECT_NE(std::string::npos, err.find(std::string("Error: ") + row.error)) << out << err;
    if (row.whileProgramming)
        EXPECT_NE(std::string::npos, err.find("The drive's firmware is incomplete")) << out << err;
}

INSTANTIATE_TEST_SUITE_P(
    FirstFamily, PortGoneInBatch,
    testing::Values(HangUpStep{"Update", "-u '{update}'", true, 0, "E214"},
                    // The read's retries find the port gone.
                    HangUpStep{"Export", "-x '::{export}'", false, 40, "Reading parameter failed!\nE216"},
                    // The download opens the drive first, as the export does; its own open finds the port gone.
                    HangUpStep{"Download", "-d '{download}'", false, 40, "E102"}),
    [](const testing::TestParamInfo<HangUpStep>& info) { return std::string(info.param.name); });
