// The batch job as the program runs it from its command line, against the
// drive emulator on a COM name: export, parameter-file download, error
// acknowledgement and firmware update end with 0; the usage errors E130 to
// E132, a declined downgrade, an unacknowledged reset and a drive that never
// answers end with 1 and their error on the error output. Every run is bounded.
#include <gtest/gtest.h>

#include "common.wx/parameters/parameterkeys.h"
#include "core/inverterparameterobjectvector.h"
#include "core/movrixfileformat.h"
#include "movrix/movrixdevicedocument.h"
#include "support/driveemulator.h"
#include "support/serialsupport.h"
#include "support/spfdrive.h"
#include "support/testsupport.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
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
        const std::string output = closedOutput ? std::string(" >&-") : " >'" + home.File("out").ToStdString() + "'";
        const std::string command = "HOME='" + home.Path().ToStdString() + "' XDG_CONFIG_HOME='" +
                                    home.File("config").ToStdString() +
                                    "' LSAN_OPTIONS=print_suppressions=0 timeout -k 5 " + std::to_string(seconds) +
                                    " '" + program + "' " + arguments + output + " 2>'" +
                                    home.File("err").ToStdString() + "'";
        BatchRun run;
        const int status = std::system(command.c_str());
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = kqtest::ReadBytes(home.File("out"));
        run.err = kqtest::ReadBytes(home.File("err"));
        run.all = run.out + run.err;
        return run;
    }

    std::string File(const char* name) { return files.File(name).ToStdString(); }

    std::string Settings() const { return kqtest::ReadBytes(home.File("config/Quellmark/MOVRIXpc.conf")); }

    // The next run starts with its standard output closed.
    bool closedOutput = false;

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

std::ostream& operator<<(std::ostream& os, const BatchRun& run)
{
    return os << "exit " << run.exitCode << "\nstdout:\n" << run.out << "stderr:\n" << run.err;
}
}

TEST_F(BatchJob, ExportsTheDriveParametersAsXmlAndEndsWithZero)
{
    const std::string out = File("out.xml");
    const BatchRun run = Run("-b -q -i COM7 -x '::" + out + "'");
    EXPECT_EQ(0, run.exitCode) << run;
    // Progress goes to the standard output of the shell that started the program.
    EXPECT_TRUE(Has(run.out, "Switch to batch mode\n")) << run;
    EXPECT_TRUE(Has(run.out, "Save file: '::" + out + "'\n")) << run;
    EXPECT_FALSE(Has(run.all, "Console: ")) << run;
    // The connection is told once, with its port.
    const size_t connected = run.out.find("Connected to Device");
    ASSERT_NE(std::string::npos, connected) << run;
    EXPECT_EQ(std::string::npos, run.out.find("Connected to Device", connected + 1)) << run;
    EXPECT_TRUE(Has(run.out, "\nCOM7: Connected to Device 2331700042318\n")) << run;
    EXPECT_FALSE(Has(run.err, "Error")) << run;
    const std::string xml = kqtest::ReadBytes(out);
    EXPECT_TRUE(Has(xml, "DevParameterVector")) << xml.substr(0, 400);
}

// Nothing waits on a stream that is gone: the run does its work and ends.
TEST_F(BatchJob, AClosedStandardOutputNeitherHangsTheRunNorLosesItsWork)
{
    const std::string out = File("out.mxp");
    closedOutput = true;
    const BatchRun run = Run("-b -q -i COM7 -x '" + out + "'", 60);
    EXPECT_EQ(0, run.exitCode) << run;
    EXPECT_FALSE(Has(run.err, "Error")) << run;
    EXPECT_TRUE(wxFileExists(out));
}

// A batch run's window is no user's: the size the user gave the main frame stays.
TEST_F(BatchJob, ARunLeavesTheStoredWindowGeometryAsItWas)
{
    ASSERT_EQ(0, Run("-b -q -i COM7 -x '::" + File("first.xml") + "'").exitCode);
    EXPECT_FALSE(Has(Settings(), "WndMainFrame")) << Settings();
    ASSERT_TRUE(wxFileName::Mkdir(home.File("config/Quellmark"), 0700, wxPATH_MKDIR_FULL));
    const std::string geometry = "[LastRun/WndMainFrame]\nXPosition=10\nYPosition=20\nWidth=1234\nHeight=876\n";
    home.Write("config/Quellmark/MOVRIXpc.conf", geometry);
    ASSERT_EQ(0, Run("-b -q -i COM7 -x '::" + File("out.xml") + "'").exitCode);
    const std::string settings = Settings();
    EXPECT_TRUE(Has(settings, geometry)) << settings;
}

TEST_F(BatchJob, SavesAParameterUpdateFileAndTheEolReportInOneRun)
{
    const std::string update = File("drive.mxu");
    const std::string eol = File("eol.txt");
    const BatchRun run = Run("-b -q -i COM7 -x ':d:" + update + "' -e '" + eol + "'");
    EXPECT_EQ(0, run.exitCode) << run;
    EXPECT_TRUE(wxFileExists(update));
    const std::string report = kqtest::ReadBytes(eol);
    EXPECT_TRUE(Has(report, "SERIAL\t2331700042318")) << report;
}

TEST_F(BatchJob, UsageErrorsEndWithOneAndTheirError)
{
    const struct
    {
        std::string arguments;
        std::string error;
    } cases[] = {
        {"-b -q -x '::" + File("a.xml") + "'", "E130 Interface argument -i is missing!"},
        {"-b -q -i COM7", "E131 Batch mode without anything to do!"},
        {"-b -q -i COM7 -d '" + File("notes.txt") + "' -x '::" + File("a.xml") + "'",
         "E132 Invalid file type. File '" + File("notes.txt") + "' not downloaded!"},
    };
    for (const auto& c : cases)
    {
        const BatchRun run = Run(c.arguments);
        EXPECT_EQ(1, run.exitCode) << c.arguments << "\n" << run;
        EXPECT_TRUE(Has(run.err, "Error: " + c.error + "\n")) << run;
    }
    EXPECT_FALSE(wxFileExists(File("a.xml"))) << "no step runs after a failed one";
}

// The drive's texts of the language: the MMI data that the drive skips are passed over.
TEST_F(BatchJob, TheLanguageTextsReachTheDrive)
{
    const BatchRun run = Run("-b -q -i COM7 -m en_US");
    EXPECT_EQ(0, run.exitCode) << run;
    EXPECT_TRUE(Has(run.out, "Language text download: 'en_US'\n")) << run;
    EXPECT_FALSE(Has(run.err, "Error")) << run;
}

TEST_F(BatchJob, TheResetAcknowledgesTheDrivesErrors)
{
    ASSERT_EQ("ok", drive->Control("raise 3"));
    ASSERT_EQ("ok 1", drive->Control("errors"));
    const BatchRun run = Run("-b -q -i COM7 -r");
    EXPECT_EQ(0, run.exitCode) << run;
    EXPECT_TRUE(Has(run.all, "Reset error")) << run;
    EXPECT_EQ("ok 0", drive->Control("errors"));
}

TEST_F(BatchJob, AResetThatTheDriveRefusesFails)
{
    ASSERT_EQ("ok", drive->Control("raise 3"));
    ASSERT_EQ("ok", drive->Control("fail 133 30"));
    const BatchRun run = Run("-b -q -i COM7 -r");
    EXPECT_EQ(1, run.exitCode) << run;
    EXPECT_TRUE(Has(run.err, "E260")) << run;
    EXPECT_NE("ok 0", drive->Control("errors"));
}

TEST_F(BatchJob, ADriveThatNeverAnswersEndsWithOneAndItsError)
{
    ASSERT_EQ("ok", drive->Control("silence on"));
    const std::string out = File("out.xml");
    const BatchRun run = Run("-b -q -i COM7 -x '::" + out + "'");
    EXPECT_EQ(1, run.exitCode) << run;
    EXPECT_TRUE(Has(run.err, "E214 COM7: No answer from device!")) << run;
    EXPECT_FALSE(wxFileExists(out));
}

// A port that does not exist and one that another program holds are both
// not available, and the line after says which of the two it is.
TEST_F(BatchJob, APortThatCannotBeOpenedIsReportedWithItsReason)
{
    // Another program holds the drive's device as every link does: with an
    // exclusive lock. The holder is this test's own process.
    const int holder = open(drive->Device().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_LE(0, holder);
    ASSERT_EQ(0, flock(holder, LOCK_EX | LOCK_NB));
    std::string self;
    std::getline(std::ifstream("/proc/self/comm"), self);
    struct Row
    {
        const char* port;
        std::string reason;
    };
    for (const Row& row : {Row{"COM9", "There is no such device."},
                           Row{"COM7", "The port is in use by another program: " + self + " (process " +
                                           std::to_string(getpid()) + ")."}})
    {
        SCOPED_TRACE(row.port);
        const std::string out = File("out.xml");
        const BatchRun run = Run(std::string("-b -q -i ") + row.port + " -x '::" + out + "'");
        EXPECT_EQ(1, run.exitCode) << run;
        EXPECT_EQ(std::string("Error: E216 ") + row.port + ": Communication port not available!\n" + row.reason + "\n",
                  run.err);
        EXPECT_FALSE(Has(run.all, "E214")) << run;
        EXPECT_FALSE(wxFileExists(out));
    }
    close(holder);
}

// Without the batch switch the frame stays open after the job: the run is
// ended from outside, long after a nameless port would have been waited for.
TEST_F(BatchJob, AnEmptyInterfaceOutsideBatchModeCancelsTheStepsWithoutConnecting)
{
    ASSERT_EQ("ok", drive->Control("raise 3"));
    const std::string out = File("out.xml");
    const BatchRun run = Run("-q -i '' -r -x '::" + out + "'", 8);
    EXPECT_FALSE(Has(run.all, "E214")) << run;
    EXPECT_FALSE(Has(run.all, "Reset error")) << run;
    EXPECT_FALSE(wxFileExists(out));
    EXPECT_NE("ok 0", drive->Control("errors")) << "nothing reached the drive";
}

// An update that the drive leaves unanswered part-way fails with its error
// line, as every error of a batch run. The drive's motor stands, or the
// update would be refused before any record reached the drive.
TEST_F(BatchJob, AFirmwareUpdateThatFailsWritesAnErrorLine)
{
    ASSERT_NO_FATAL_FAILURE(StartDrive({"--manual-clock"}));
    ASSERT_EQ("ok", drive->Control("refuse-record 3"));
    const BatchRun run = Run("-b -q -i COM7 -u '" + Fixture("firmware-4.05.rec") + "'");
    EXPECT_EQ(1, run.exitCode) << run;
    EXPECT_TRUE(Has(run.err, "Error: E")) << run;
    // No error number stands at a line's start without the prefix.
    std::istringstream lines(run.err);
    for (std::string line; std::getline(lines, line);)
        EXPECT_FALSE(line.size() > 1 && line[0] == 'E' && std::isdigit(static_cast<unsigned char>(line[1]))) << line;
}

TEST_F(BatchJob, TheFirmwareUpdateWritesTheFileAndADowngradeIsDeclined)
{
    // A drive whose motor stands (its model's clock does not run): an update
    // is refused while the motor runs.
    ASSERT_NO_FATAL_FAILURE(StartDrive({"--manual-clock"}));
    const BatchRun update = Run("-b -q -i COM7 -u '" + Fixture("firmware-4.05.rec") + "'");
    EXPECT_EQ(0, update.exitCode) << update;
    EXPECT_TRUE(Has(update.all, "Firmware update: '" + Fixture("firmware-4.05.rec") + "'")) << update;
    EXPECT_EQ("ok 0405", drive->Control("firmware"));

    // The device is newer than the file: the quiet batch answers the
    // question with its default, No, and the step has not done its work.
    const BatchRun older = Run("-b -q -i COM7 -u '3.80;" + Fixture("firmware-3.80.rec") + "'");
    EXPECT_EQ(1, older.exitCode) << older;
    EXPECT_TRUE(Has(older.all, "Firmware in device: '04.05'")) << older;
    EXPECT_TRUE(Has(older.err, "Firmware in device ('04.05') is newer than firmware file ('3.80')!")) << older;
    EXPECT_EQ("ok 0405", drive->Control("firmware"));

    const BatchRun same = Run("-b -q -i COM7 -u '4.05;" + Fixture("firmware-4.05.rec") + "'");
    EXPECT_EQ(0, same.exitCode) << same;
    EXPECT_TRUE(Has(same.all, "Firmware update not necessary.")) << same;
}

// Without a version named, the file's own version (its image's information
// block) is compared with the drive's: the same version is not written again,
// and a downgrade only when the user says so, which the quiet batch does not
// (its question on the error output, and the run fails). A newer file goes on.
TEST_F(BatchJob, TheFirmwareFilesOwnVersionIsComparedWithTheDrivesBeforeAnythingIsWritten)
{
    ASSERT_NO_FATAL_FAILURE(StartDrive({"--manual-clock"}));
    const BatchRun newer = Run("-b -q -i COM7 -u '" + Fixture("firmware-4.05.rec") + "'");
    ASSERT_EQ(0, newer.exitCode) << newer;
    ASSERT_EQ("ok 0405", drive->Control("firmware"));
    EXPECT_TRUE(Has(newer.all, "Firmware in device: '03.92'")) << newer;

    const BatchRun same = Run("-b -q -i COM7 -u '" + Fixture("firmware-4.05.rec") + "'");
    EXPECT_EQ(0, same.exitCode) << same;
    EXPECT_TRUE(Has(same.all, "Firmware in device: '04.05'")) << same;
    EXPECT_TRUE(Has(same.all, "Firmware update not necessary.")) << same;
    EXPECT_FALSE(Has(same.all, "Firmware update complete")) << same;

    const BatchRun older = Run("-b -q -i COM7 -u '" + Fixture("firmware-3.80.rec") + "'");
    EXPECT_EQ(1, older.exitCode) << older;
    EXPECT_TRUE(Has(older.err, "Firmware in device ('04.05') is newer than firmware file ('03.80')!")) << older;
    EXPECT_EQ("ok 0405", drive->Control("firmware")) << "the downgrade was not written";
}

// An update cut after its programming began leaves the drive running only its
// loader: a later step that reads it names that, and the next update, with
// no version to compare, brings it back.
TEST_F(BatchJob, ADriveLeftWithoutItsFirmwareIsNamedSoAndTakesTheNextUpdate)
{
    ASSERT_NO_FATAL_FAILURE(StartDrive({"--manual-clock"}));
    ASSERT_EQ("ok", drive->Control("refuse-record 20"));
    const BatchRun cut = Run("-b -q -i COM7 -u '" + Fixture("firmware-4.05.rec") + "'");
    EXPECT_EQ(1, cut.exitCode) << cut;
    ASSERT_EQ("ok incomplete", drive->Control("firmware"));
    ASSERT_EQ("ok", drive->Control("refuse-record off"));

    const std::string out = File("out.xml");
    const BatchRun read = Run("-b -q -i COM7 -x '::" + out + "'");
    EXPECT_EQ(1, read.exitCode) << read;
    EXPECT_TRUE(Has(read.err, "Error: COM7: The drive's firmware is incomplete")) << read;
    EXPECT_FALSE(wxFileExists(out));

    const BatchRun update = Run("-b -q -i COM7 -u '4.05;" + Fixture("firmware-4.05.rec") + "'");
    EXPECT_EQ(0, update.exitCode) << update;
    EXPECT_EQ("ok 0405", drive->Control("firmware"));
}

// The drive's own parameter file, saved by a batch run, with the values given
// (id, value) changed.
class BatchDownload : public BatchJob
{
protected:
    wxString EditedDriveFile(const std::vector<std::pair<uint32_t, double>>& values)
    {
        const wxString file = files.File("drive.mxp");
        EXPECT_EQ(0, Run("-b -q -i COM7 -x '" + file.ToStdString() + "'").exitCode);
        MovrixDeviceDocument document;
        EXPECT_TRUE(document.LoadDocumentFile(file, MakeMovrixParameterFileDescription()));
        for (const auto& [id, value] : values)
            EXPECT_EQ(0, document.SetParameterAttribute(id, kqx::ParamKey::Value, kq::TypedValue(value), false,
                                                        nullptr, -1));
        EXPECT_TRUE(document.SaveDeviceParameterFile(file, MakeMovrixParameterFileDescription()));
        return file;
    }

    // The drive's value of a parameter (its number), data set 1.
    std::string DriveValue(int number)
    {
        const std::string answer = drive->Control("parameter " + std::to_string(number));
        return answer.substr(3, answer.find(' ', 3) - 3);
    }

    // Stores the access level in the settings that the next run reads.
    void SetAccessLevel(int level)
    {
        ASSERT_TRUE(wxFileName::Mkdir(home.File("config/Quellmark"), 0700, wxPATH_MKDIR_FULL));
        home.Write("config/Quellmark/MOVRIXpc.conf", "[LastRun/App]\nAccessLevel=" + std::to_string(level) + "\n");
    }
};

TEST_F(BatchDownload, ADownloadedParameterFileReachesTheDrive)
{
    SetAccessLevel(5);
    const wxString file = EditedDriveFile({{0x2000A, 7.5}});
    ASSERT_EQ("5", DriveValue(10));
    const BatchRun run = Run("-b -q -i COM7 -d '" + file.ToStdString() + "'");
    EXPECT_EQ(0, run.exitCode) << run;
    EXPECT_TRUE(Has(run.out, "File download: '" + file.ToStdString() + "'\n")) << run;
    EXPECT_FALSE(Has(run.err, "Error")) << run;
    EXPECT_EQ("7.5", DriveValue(10));
}

// At the user's level the parameters of a higher one stay the drive's: each
// is named on the error output with the reason, and the run fails.
// The file holds a lookup table that the run leaves out: the line says so in
// words, not by the table's number.
TEST_F(BatchDownload, ATableLeftOutIsToldInWords)
{
    SetAccessLevel(5);
    const wxString file = EditedDriveFile({});
    const BatchRun run = Run("-b -q -i COM7 -d '" + file.ToStdString() + "'");
    EXPECT_TRUE(Has(run.out, "\nThe drive has no lookup table: the table was not written.\n")) << run;
    EXPECT_FALSE(Has(run.all, "#0018")) << run;
}

TEST_F(BatchDownload, ParametersTheLevelMayNotWriteAreNamedWithTheReasonAndTheRunFails)
{
    const wxString file = EditedDriveFile({{0x2000A, 7.5}, {0x20003, 2}, {0x20144, 230}});
    const BatchRun run = Run("-b -q -i COM7 -d '" + file.ToStdString() + "'");
    EXPECT_EQ(1, run.exitCode) << run;
    EXPECT_EQ("7.5", DriveValue(10)) << "the user's own parameters are written";
    EXPECT_EQ("1", DriveValue(3));
    EXPECT_EQ("400", DriveValue(324));
    // The number as the drive writes it, right-aligned.
    EXPECT_TRUE(Has(run.err, "\nParameter  1.003 Control mode: the access level may not change it\n")) << run;
    EXPECT_TRUE(Has(run.err, "\nParameter  2.001 Rated voltage: the access level may not change it\n")) << run;
    EXPECT_FALSE(Has(run.out, "access level")) << run;
    EXPECT_FALSE(Has(run.err, ":\n")) << "no line without its reason\n" << run;
}

TEST_F(BatchJob, ValuesOutsideTheDrivesLimitsAreRefusedAndNamed)
{
    // A file edited by hand: 1.001 above its limits (5 to 400 at the drive),
    // 3.001 below them (0.1 to 3600), and 3.003 within its own.
    const wxString file = files.File("edited.mxp");
    {
        MovrixDeviceDocument document;
        ASSERT_TRUE(document.LoadDocumentFile(kqtest::BuiltProgramDir() + "/files/@SIMULATOR@.mxp",
                                              MakeMovrixParameterFileDescription()));
        InverterParameterObjectVector* set = document.GetParameters();
        ASSERT_TRUE(set->Has(0x20001) && set->Has(0x2000A) && set->Has(0x2000C));
        for (const auto& [id, value] :
             {std::pair{0x20001u, 900.0}, std::pair{0x2000Au, 0.01}, std::pair{0x2000Cu, 7.5}})
            set->SetProperty(id, kqx::ParamKey::Value, kq::TypedValue(value), kq::CreateOrSet, nullptr);
        ASSERT_TRUE(document.SaveDeviceParameterFile(file, MakeMovrixParameterFileDescription()));
    }
    const std::string maxFrequency = drive->Control("parameter 1");
    const std::string acceleration = drive->Control("parameter 10");

    const BatchRun run = Run("-b -q -i COM7 -d '" + file.ToStdString() + "'");
    EXPECT_NE(0, run.exitCode) << run;
    EXPECT_TRUE(Has(run.err, "1.001 Max. frequency:")) << run;
    EXPECT_TRUE(Has(run.err, "3.001 Accel. time 1:")) << run;
    EXPECT_TRUE(Has(run.err, "outside the drive's limits")) << run;
    EXPECT_EQ(maxFrequency, drive->Control("parameter 1"));
    EXPECT_EQ(acceleration, drive->Control("parameter 10"));
    EXPECT_EQ(0u, drive->Control("parameter 12").rfind("ok 7.5 ", 0)) << "what is within the limits is written";
}

// A file saved from one drive and written to a drive of another type (the
// fan drive's board is a QS, the conveyor's a QST): the question names both,
// and its default, which a batch run takes, writes nothing.
TEST_F(BatchJob, AFileOfAnotherDriveTypeIsNotWrittenUnasked)
{
    const struct
    {
        const char* from;
        const char* to;
        const char* fileType;
        const char* driveType;
    } cases[] = {{"movrix-fan.drive", "movrix-qst.drive", "QS", "QST"},
                 {"movrix-qst.drive", "movrix-fan.drive", "QST", "QS"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.from);
        ASSERT_NO_FATAL_FAILURE(StartDrive({"--drive", (kqtest::BuiltProgramDir() + "/" + c.from).ToStdString()}));
        const wxString file = files.File("other.mxp");
        ASSERT_EQ(0, Run("-b -q -i COM7 -x '" + file.ToStdString() + "'").exitCode);
        {
            MovrixDeviceDocument document;
            ASSERT_TRUE(document.LoadDocumentFile(file, MakeMovrixParameterFileDescription()));
            ASSERT_EQ(0, document.SetParameterAttribute(0x2000C, kqx::ParamKey::Value, kq::TypedValue(7.5), false,
                                                        nullptr, -1));
            ASSERT_TRUE(document.SaveDeviceParameterFile(file, MakeMovrixParameterFileDescription()));
        }
        ASSERT_NO_FATAL_FAILURE(StartDrive({"--drive", (kqtest::BuiltProgramDir() + "/" + c.to).ToStdString()}));
        const std::string before = drive->Control("parameter 12");
        ASSERT_NE(0u, before.rfind("ok 7.5 ", 0));

        const BatchRun run = Run("-b -q -i COM7 -d '" + file.ToStdString() + "'");
        EXPECT_NE(0, run.exitCode) << run;
        EXPECT_TRUE(Has(run.all, std::string("drive type '") + c.fileType + "'")) << run;
        EXPECT_TRUE(Has(run.all, std::string("drive type '") + c.driveType + "'")) << run;
        EXPECT_EQ(before, drive->Control("parameter 12")) << "nothing is written";
    }
}

TEST_F(BatchJob, TheFirmwareUpdateCompletesOnTheEmulatorsOwnRebootTimeAndTheDriveThenConnectsCleanly)
{
    // The emulator's own reboot time; its motor stands.
    ASSERT_NO_FATAL_FAILURE(StartDrive({"--manual-clock"}, false));
    const BatchRun update = Run("-b -q -i COM7 -u '" + Fixture("firmware-4.05.rec") + "'");
    EXPECT_EQ(0, update.exitCode) << update;
    EXPECT_FALSE(Has(update.err, "E214")) << update;
    EXPECT_EQ("ok 0405", drive->Control("firmware"));

    // The drive now runs 4.05: a connect reads its actual values without an error.
    const std::string out = File("after-update.xml");
    const BatchRun read = Run("-b -q -i COM7 -x '::" + out + "'");
    EXPECT_EQ(0, read.exitCode) << read;
    EXPECT_FALSE(Has(read.err, "E2")) << read;
    EXPECT_TRUE(wxFileExists(out));
}

TEST_F(BatchJob, TheFirmwareUpdateIsRefusedWhileTheMotorRuns)
{
    // Reverse at full speed.
    ASSERT_NO_FATAL_FAILURE(kqtest::LeaveDriveRunningUnderPCControl(7, -100.0f));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (kqtest::MotorAt(*drive).frequency > -5.0 && std::chrono::steady_clock::now() < end)
        wxMilliSleep(50);
    ASSERT_LT(kqtest::MotorAt(*drive).frequency, -5.0);
    const BatchRun run = Run("-b -q -i COM7 -u '" + Fixture("firmware-4.05.rec") + "'");
    EXPECT_EQ(1, run.exitCode) << run;
    EXPECT_TRUE(Has(run.err, "The motor is running")) << run;
    EXPECT_EQ("ok 0392", drive->Control("firmware"));
    EXPECT_EQ(1, kqtest::MotorAt(*drive).run) << "the motor runs on";
}
