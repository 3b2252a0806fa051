// The batch job as the program runs it from its command line, against the
// drive emulator on a COM name: export, parameter-file download, error
// acknowledgement and firmware update end with 0; the usage errors E130 to
// E132, a declined downgrade, an unacknowledged reset and a drive that never
// answers end with 1 and their error on the error output. Every run is bounded.
#include <gtest/gtest.h>

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/parameters/parameterobject.h"
#include "common.wx/text/texthelpers.h"
#include "core/inverterparameterobjectvector.h"
#include "core/movrixfileformat.h"
#include "movrix/movrixdevicedocument.h"
#include "batchjobtest.h"
#include "support/driveemulator.h"
#include "support/nubraxoline.h"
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
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using batchtest::BatchJob;
using batchtest::BatchRun;

namespace
{
// The program's command lines that the README shows: its indented lines and
// its inline code that begin with the program's name.
std::vector<std::string> ReadmeCommandLines()
{
    const std::string name = "movrixpc";
    const auto isCommand = [&](const std::string& text) { return text == name || text.rfind(name + " ", 0) == 0; };
    std::istringstream readme(kqtest::ReadBytes(kqtest::SourceDir() + "/README.md"));
    std::vector<std::string> commands;
    std::string line;
    while (std::getline(readme, line))
    {
        const std::string indent = "    ";
        if (line.rfind(indent, 0) == 0 && isCommand(line.substr(indent.size())))
            commands.push_back(line.substr(indent.size()));
        for (size_t open = line.find('`'); open != std::string::npos;)
        {
            const size_t close = line.find('`', open + 1);
            if (close == std::string::npos)
                break;
            const std::string code = line.substr(open + 1, close - open - 1);
            if (isCommand(code))
                commands.push_back(code);
            open = line.find('`', close + 1);
        }
    }
    return commands;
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
    // The progress lines go to the error output, each after "Console: ".
    EXPECT_TRUE(Has(run.err, "Console: Switch to batch mode\n")) << run;
    EXPECT_TRUE(Has(run.err, "Console: Save file: '" + out + "'\n")) << run;
    EXPECT_TRUE(Has(run.err, "Console: COM7: Connected to Device 2331700042318\n")) << run;
}

// A name without a folder names a file in the folder the run starts in, for
// every kind of file the run writes.
TEST_F(BatchJob, FilesNamedWithoutAFolderAreWrittenToTheCurrentFolder)
{
    workFolder = files.Path().ToStdString();
    const struct
    {
        const char* arguments;
        const char* written;
    } cases[] = {{"-x drive.mxp", "drive.mxp"},
                 {"-x '::drive.xml'", "drive.xml"},
                 {"-x ':#:values.xml'", "values.xml"},
                 {"-x ':d:drive.mxu'", "drive.mxu"},
                 {"-e eol.txt", "eol.txt"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.arguments);
        const BatchRun run = Run(std::string("-b -q -i COM7 ") + c.arguments);
        EXPECT_EQ(0, run.exitCode) << run;
        EXPECT_FALSE(Has(run.all, "Error")) << run;
        EXPECT_TRUE(wxFileExists(files.File(c.written)));
    }
}

// A batch run's window is no user's: the size the user gave the main frame stays.
// Every command line of the program that the README shows runs as written,
// in a folder of its own, with the emulator's drive as COM5.
TEST_F(BatchJob, EveryCommandLineTheReadmeShowsRunsAsWritten)
{
    ASSERT_TRUE(ports.Link("COM5", drive->Device()));
    workFolder = files.Path().ToStdString();
    // The file that the README opens with the port at start: the drive's own.
    ASSERT_EQ(0, Run("-b -q -i COM5 -x set.mxp").exitCode);
    const std::vector<std::string> commands = ReadmeCommandLines();
    ASSERT_FALSE(commands.empty());
    for (const std::string& command : commands)
    {
        SCOPED_TRACE(command);
        const std::string arguments = command.substr(std::string("movrixpc").size());
        if (command == "movrixpc -b -q -i COM5 -x '::drive.xml'")
        {
            const BatchRun run = Run(arguments);
            EXPECT_EQ(0, run.exitCode) << run;
            EXPECT_FALSE(Has(run.all, "Error")) << run;
            EXPECT_TRUE(Has(kqtest::ReadBytes(files.File("drive.xml")), "DevParameterVector"));
        }
        else if (command == "movrixpc -?")
        {
            const BatchRun run = Run(arguments);
            EXPECT_EQ(255, run.exitCode) << run;
            EXPECT_TRUE(Has(run.all, "-b, --batch")) << run;
        }
        else if (command.rfind("movrixpc -l ", 0) == 0)
        {
            const BatchRun run = Run(arguments);
            EXPECT_EQ(255, run.exitCode) << run;
            EXPECT_FALSE(Has(run.all, "Error")) << run;
            EXPECT_EQ("MOVRIXpc: " + command.substr(std::string("movrixpc -l ").size()) + "\n", run.out) << run;
        }
        else if (command == "movrixpc set.mxp COM5")
        {
            EXPECT_TRUE(ShowsItsWindow(arguments, "set.mxp", "readme_file_and_port"));
            const std::string err = kqtest::ReadBytes(home.File("err"));
            EXPECT_FALSE(Has(err, "Error")) << err;
        }
        else if (command == "movrixpc")
        {
            EXPECT_TRUE(ShowsItsWindow(arguments, "MOVRIXpc", "readme_start"));
            const std::string err = kqtest::ReadBytes(home.File("err"));
            EXPECT_FALSE(Has(err, "Error")) << err;
        }
        else
            ADD_FAILURE() << "a command line of the README that no case runs: " << command;
    }
}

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

// An option holds one value: given twice, the command line is refused as its
// other errors are, with the usage text, and no step runs.
TEST_F(BatchJob, AnOptionGivenTwiceIsACommandLineErrorAndNoStepRuns)
{
    const std::string first = File("rtA.mxp");
    const std::string second = File("rtB.xml");
    const BatchRun run = Run("-b -q -i COM7 -x '" + first + "' -x ':#:" + second + "'");
    EXPECT_EQ(255, run.exitCode) << run;
    EXPECT_TRUE(Has(run.all, "Option 'x' is given more than once: it takes one value.\n")) << run;
    EXPECT_TRUE(Has(run.all, "-x, --export")) << run;
    EXPECT_FALSE(wxFileExists(first));
    EXPECT_FALSE(wxFileExists(second));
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

// A fault whose cause stays present: the acknowledgement leaves the drive
// tripped, so the run names the drive's error and fails.
TEST_F(BatchJob, AResetThatLeavesTheDriveInFaultNamesItsErrorAndFails)
{
    ASSERT_EQ("ok", drive->Control("raise 4 present"));
    const BatchRun run = Run("-b -q -i COM7 -r");
    EXPECT_EQ(1, run.exitCode) << run;
    EXPECT_TRUE(Has(run.out, "Reset error\n")) << run;
    EXPECT_TRUE(Has(run.err, "Error: COM7: The drive is still in fault after the acknowledgement: error 4 "
                             "Motor overload\n"))
        << run;
    EXPECT_EQ("ok 1", drive->Control("errors"));
}

// Every export that a disk cuts short names the file and the system's reason,
// with the prefix of every other error of a run, and leaves no file.
TEST_F(BatchJob, AnExportOnAFullDiskNamesTheSystemsReason)
{
    workFolder = files.Path().ToStdString();
    const struct
    {
        const char* arguments;
        const char* written;
        const char* error;
    } cases[] = {{"-x '::p.xml'", "p.xml", "E10202 Unable to create file 'p.xml'!"},
                 {"-x ':#:v.xml'", "v.xml", "E10202 Unable to create file 'v.xml'!"},
                 {"-e eol.txt", "eol.txt", "E10202 Unable to create file 'eol.txt'!"},
                 {"-x ':d:u.mxu'", "u.mxu", "E10205 Unable to write to file 'u.mxu'!"},
                 {"-x drive.mxp", "drive.mxp", "E10205 Unable to write to file 'drive.mxp'!"}};
    const std::string reason =
        "System error #0000001BH - '" + kq::SystemErrorText(EFBIG).ToStdString() + "'.\n";
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.arguments);
        fileLimit = 16;
        const BatchRun run = Run(std::string("-b -q -i COM7 ") + c.arguments);
        EXPECT_EQ(1, run.exitCode) << run;
        EXPECT_TRUE(Has(run.err, std::string("Error: ") + c.error + "\n" + reason)) << run;
        EXPECT_FALSE(Has(run.err, "Error - ")) << run;
        EXPECT_FALSE(wxFileExists(files.File(c.written)));
    }
}

// Batch mode serves the first family's drives: a second-family drive on the
// port, or a second-family file to download, is said to be none of its, and
// the run fails.
TEST_F(BatchJob, TheSecondFamilysDrivesAndFilesAreToldToBeNoneOfBatchMode)
{
    kqtest::NubraxoLine line(ports, 6);
    const std::string out = File("out.xml");
    const BatchRun exported = Run("-b -q -i COM6 -x '::" + out + "'");
    EXPECT_EQ(1, exported.exitCode) << exported;
    EXPECT_TRUE(Has(exported.err, "Error: COM6: The drive on this port is a Nubraxo frequency inverter: batch mode "
                                  "serves the Movrix frequency inverter only.\n"))
        << exported;
    EXPECT_FALSE(Has(exported.all, "E214")) << exported;
    EXPECT_FALSE(wxFileExists(out));

    for (const auto& [name, device] : {std::pair{"nb999.nbx", "Nubraxo"}, std::pair{"nb999.nbe", "Nubraxo E"}})
    {
        SCOPED_TRACE(name);
        const wxString file = files.Write(name, "<x/>");
        const BatchRun downloaded = Run("-b -q -i COM6 -d '" + file.ToStdString() + "'");
        EXPECT_EQ(1, downloaded.exitCode) << downloaded;
        EXPECT_TRUE(Has(downloaded.err, "Error: '" + file.ToStdString() + "' is a file of the " + device +
                                            " frequency inverter: batch mode serves the Movrix frequency inverter "
                                            "only. The file is not downloaded.\n"))
            << downloaded;
        EXPECT_FALSE(Has(downloaded.all, "E132")) << downloaded;
    }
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

// The file's lookup table reaches a drive that has one (the QS board): the
// drive's table holds the file's points afterwards.
TEST_F(BatchDownload, TheFilesLookupTableReachesTheDrive)
{
    SetAccessLevel(5);
    // The first point (row 0, column 0), 12.5: the float's bytes 00 00 48 41.
    const wxString file = EditedDriveFile({{0x190001, 12.5}});
    ASSERT_NE("00004841", drive->Control("lut").substr(3 + 64, 8));
    const BatchRun run = Run("-b -q -i COM7 -d '" + file.ToStdString() + "'");
    EXPECT_EQ(0, run.exitCode) << run;
    EXPECT_FALSE(Has(run.all, "lookup table")) << run;
    EXPECT_EQ("00004841", drive->Control("lut").substr(3 + 64, 8));
}

// The file's table lacks a point: the table is left out, the line says so in
// words, not by the table's number, and the run fails.
TEST_F(BatchDownload, ATableLeftOutIsToldInWords)
{
    SetAccessLevel(5);
    const wxString file = EditedDriveFile({{0x190001, 12.5}});
    {
        MovrixDeviceDocument document;
        ASSERT_TRUE(document.LoadDocumentFile(file, MakeMovrixParameterFileDescription()));
        InverterParameterObjectVector* set = document.GetParameters();
        ASSERT_TRUE(set->Has(0x190002));
        std::vector<std::unique_ptr<kqx::ParameterObject>> parameters;
        for (size_t i = 0; i < set->Size(); ++i)
            if (set->GetIdAt(i) != 0x190002)
                parameters.push_back(std::make_unique<kqx::ParameterObject>(*set->GetAt(i)));
        set->DeleteAll();
        for (std::unique_ptr<kqx::ParameterObject>& parameter : parameters)
            ASSERT_TRUE(set->Adopt(parameter));
        ASSERT_TRUE(document.SaveDeviceParameterFile(file, MakeMovrixParameterFileDescription()));
    }
    const std::string before = drive->Control("lut");
    const BatchRun run = Run("-b -q -i COM7 -d '" + file.ToStdString() + "'");
    EXPECT_EQ(1, run.exitCode) << run;
    EXPECT_TRUE(Has(run.out, "\nThe lookup table lacks 1 of its 112 points: the table was not written.\n")) << run;
    EXPECT_FALSE(Has(run.all, "#0018")) << run;
    EXPECT_EQ(before, drive->Control("lut")) << "the drive keeps its table";
}

// At the user's level the parameters of a higher one stay the drive's: each
// is named on the error output with the reason, and the run fails.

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
    // Only the values that differ from the drive's are named.
    EXPECT_TRUE(Has(run.err, "drive.mxp: 2 parameters of the file were not written")) << run;
    EXPECT_FALSE(Has(run.out, "access level")) << run;
    EXPECT_FALSE(Has(run.err, ":\n")) << "no line without its reason\n" << run;
}

// The drive's own file written back unchanged at the user's level: what the
// level may not write holds the drive's values already, and the run succeeds.
TEST_F(BatchDownload, TheDrivesOwnFileWrittenBackAtTheUsersLevelEndsWithZero)
{
    const wxString file = EditedDriveFile({});
    const BatchRun run = Run("-b -q -i COM7 -d '" + file.ToStdString() + "'");
    EXPECT_EQ(0, run.exitCode) << run;
    EXPECT_FALSE(Has(run.all, "Error")) << run;
    EXPECT_FALSE(Has(run.all, "access level may not change it")) << run;
}

// What the drive refused comes before what the level left out.
TEST_F(BatchDownload, TheDrivesRefusalsAreNamedBeforeWhatTheLevelLeftOut)
{
    const wxString file = EditedDriveFile({{0x20003, 2}});
    {
        MovrixDeviceDocument document;
        ASSERT_TRUE(document.LoadDocumentFile(file, MakeMovrixParameterFileDescription()));
        document.GetParameters()->SetProperty(0x20001, kqx::ParamKey::Value, kq::TypedValue(900.0), kq::CreateOrSet,
                                              nullptr);
        ASSERT_TRUE(document.SaveDeviceParameterFile(file, MakeMovrixParameterFileDescription()));
    }
    const BatchRun run = Run("-b -q -i COM7 -d '" + file.ToStdString() + "'");
    EXPECT_EQ(1, run.exitCode) << run;
    const size_t refused = run.err.find("\nParameter  1.001 Max. frequency: the value is outside the drive's limits\n");
    const size_t level = run.err.find("\nParameter  1.003 Control mode: the access level may not change it\n");
    ASSERT_NE(std::string::npos, refused) << run;
    ASSERT_NE(std::string::npos, level) << run;
    EXPECT_LT(refused, level) << run;
    EXPECT_TRUE(Has(run.err, "drive.mxp: 2 parameters of the file were not written")) << run;
}

// A parameter that the drive does not have (number 999) early in the file:
// it is named as such, the parameters after it are written, and the run fails.
TEST_F(BatchDownload, AParameterTheDriveDoesNotHaveIsNamedAndTheRestIsWritten)
{
    SetAccessLevel(5);
    const wxString file = EditedDriveFile({{0x2000A, 7.5}, {0x2000B, 6.5}, {0x2000D, 12.5}});
    {
        MovrixDeviceDocument document;
        ASSERT_TRUE(document.LoadDocumentFile(file, MakeMovrixParameterFileDescription()));
        InverterParameterObjectVector* set = document.GetParameters();
        ASSERT_TRUE(set->Has(0x20001));
        // The set again, with the stranger right after the first parameter.
        std::vector<std::unique_ptr<kqx::ParameterObject>> parameters;
        for (size_t i = 0; i < set->Size(); ++i)
        {
            parameters.push_back(std::make_unique<kqx::ParameterObject>(*set->GetAt(i)));
            if (set->GetIdAt(i) == 0x20001)
                parameters.push_back(std::make_unique<kqx::ParameterObject>(0x203E7, set->GetAt(i)->GetProperties()));
        }
        set->DeleteAll();
        for (std::unique_ptr<kqx::ParameterObject>& parameter : parameters)
            ASSERT_TRUE(set->Adopt(parameter));
        set->SetProperty(0x203E7, kqx::ParamKey::Index, kq::TypedValue(999), kq::CreateOrSet, nullptr);
        set->SetProperty(0x203E7, kqx::ParamKey::GroupIndex, kq::TypedValue(99), kq::CreateOrSet, nullptr);
        for (const wchar_t* key : {kqx::ParamKey::Label, kqx::ParamKey::UsrName, kqx::ParamKey::DefName})
            set->SetProperty(0x203E7, key, kq::TypedValue(wxString("Spare value")), kq::CreateOrSet, nullptr);
        ASSERT_TRUE(document.SaveDeviceParameterFile(file, MakeMovrixParameterFileDescription()));
    }
    const BatchRun run = Run("-b -q -i COM7 -d '" + file.ToStdString() + "'");
    EXPECT_EQ(1, run.exitCode) << run;
    EXPECT_TRUE(Has(run.err, "\nParameter  1.099 Spare value: not on this drive\n")) << run;
    EXPECT_TRUE(Has(run.err, "drive.mxp: 1 parameters of the file were not written")) << run;
    EXPECT_FALSE(Has(run.all, "Writing parameter failed")) << run;
    EXPECT_EQ("7.5", DriveValue(10));
    EXPECT_EQ("6.5", DriveValue(11));
    EXPECT_EQ("12.5", DriveValue(13));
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
        EXPECT_TRUE(Has(run.out, "\nNo parameter was written to the drive.\n")) << run;
        EXPECT_EQ(before, drive->Control("parameter 12")) << "nothing is written";

        // Without the quiet switch the batch run asks nobody either: no box
        // waits for an answer, the question and the answer taken go to the
        // error output.
        const BatchRun unquiet = Run("-b -i COM7 -d '" + file.ToStdString() + "'", 60);
        EXPECT_EQ(1, unquiet.exitCode) << unquiet;
        EXPECT_TRUE(Has(unquiet.err, "Error: Nobody answers in batch mode: the answer \"No\" was taken.\n")) << unquiet;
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
