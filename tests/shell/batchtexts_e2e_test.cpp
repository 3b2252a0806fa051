// What a batch run tells on its error output, as its other lines do ("Error: "
// and the text): a second-family drive named as such for every step that asks
// the drive, a refused log-in as a refusal, and the questions that nobody
// answers in batch mode with what was decided in their place.
#include <gtest/gtest.h>

#include "applicationtestsupport.h"
#include "batchjobtest.h"
#include "common.wx/ui/kqxdocframe.h"
#include "support/driveemulator.h"
#include "support/nubraxoline.h"
#include "support/serialsupport.h"
#include "support/testsupport.h"

#include <string>
#include <vector>

using batchtest::BatchJob;
using batchtest::BatchRun;

// Every step that reads or writes the drive names the family of the drive
// that answers, the download of a first-family file as well.
TEST_F(BatchJob, EveryStepOnASecondFamilyDriveNamesItsFamily)
{
    const std::string file = File("drive.mxp");
    ASSERT_EQ(0, Run("-b -q -i COM7 -x '" + file + "'").exitCode);
    kqtest::NubraxoLine line(ports, 6);
    for (const std::string& step : {"-x '::" + File("out.xml") + "'", "-d '" + file + "'", std::string("-r")})
    {
        SCOPED_TRACE(step);
        const BatchRun run = Run("-b -q -i COM6 " + step);
        EXPECT_EQ(1, run.exitCode) << run;
        EXPECT_TRUE(Has(run.err, "Error: COM6: The drive on this port is a Nubraxo frequency inverter: batch mode "
                                 "serves the Movrix frequency inverter only.\n"))
            << run;
        EXPECT_FALSE(Has(run.all, "E103")) << run;
    }
}

// A drive that refuses the program's log-in has answered: the run says that it
// refused the access, not that nobody answered.
TEST_F(BatchJob, ARefusedLogInIsToldAsTheDrivesRefusal)
{
    ASSERT_NO_FATAL_FAILURE(StartDrive({"--refuse-login"}));
    const BatchRun run = Run("-b -q -i COM7 -x '::" + File("out.xml") + "'");
    EXPECT_EQ(1, run.exitCode) << run;
    EXPECT_TRUE(Has(run.err, "The drive refused the access: it did not take the program's log-in.")) << run;
    EXPECT_FALSE(Has(run.all, "E103")) << run;
}

// The question that a window would ask is an error line of its own, and so is
// the answer that batch mode took in its place, with why.
TEST_F(BatchJob, AQuestionNobodyAnswersIsAnErrorLineAndSoIsWhatWasDecided)
{
    ASSERT_NO_FATAL_FAILURE(StartDrive({"--manual-clock"}));
    const BatchRun older = Run("-b -q -i COM7 -u '" + Fixture("firmware-3.80.rec") + "'");
    EXPECT_EQ(1, older.exitCode) << older;
    EXPECT_TRUE(Has(older.err, "Error: MOVRIXpc: Firmware in device ('03.92') is newer than firmware file "
                               "('03.80')! Are you sure you want to overwrite the firmware?\n"
                               "Error: Nobody answers in batch mode: the answer \"No\" was taken.\n"))
        << older;
    for (const char* bare : {"\nMOVRIXpc: ", "\nAre you sure"})
        EXPECT_FALSE(Has("\n" + older.err, bare)) << older;
}

// Without the quiet switch a batch run asks before a downgrade as the menu
// does: one question, Yes and No with No the default; its No writes nothing
// and the step fails. The program then ends by itself.
TEST(BatchQuestion, WithoutTheQuietSwitchADowngradeIsAskedAndItsNoWritesNothing)
{
    kqtest::ScopedProgramFolder folder{true};
    kqtest::ScopedPortsFolder ports;
    kqtest::DriveEmulator drive({"--manual-clock", "--reboot-ms", "100"});
    ASSERT_TRUE(drive.IsRunning());
    ASSERT_TRUE(ports.Link("COM7", drive.Device()));
    ASSERT_EQ("ok 0392", drive.Control("firmware"));
    const std::string older = (kqtest::SourceDir() + "/tests/parameters/data/firmware-3.80.rec").ToStdString();
    shelltest::ScopedApplication application({"-b", "-i", "COM7", "-u", older});
    kqtest::ExpectMessageBoxes boxes;
    boxes.Answer(wxID_NO);
    ASSERT_TRUE(application.Start());
    const auto framesOpen = [] {
        for (kqx::DocFrame* frame : kqx::DocFrame::GetFrameList())
            if (!frame->IsBeingDeleted())
                return true;
        return false;
    };
    ASSERT_TRUE(kqtest::RunEventsUntil([&] { return !framesOpen(); }, 60000));
    EXPECT_EQ(1, application.App().ExitCode());
    ASSERT_EQ(1u, boxes.Boxes().size());
    const kqx::MessageBoxRequest& question = boxes.Boxes()[0];
    EXPECT_TRUE(question.message.StartsWith("Firmware in device ('03.92') is newer than firmware file ('03.80')!"))
        << question.message;
    EXPECT_EQ(2u, question.buttons.size());
    EXPECT_EQ(wxID_NO, question.DefaultButton());
    EXPECT_EQ("ok 0392", drive.Control("firmware")) << "the downgrade was not written";
}
