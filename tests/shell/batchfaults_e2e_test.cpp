// Every batch operation against every fault of the line, as a table: the
// first family's drive on a line paced like a real one, its port gone before
// the step, in its middle or at its end, a silence, a refusal, SIGTERM, and
// SIGHUP under nohup; the second family's drive for every operation. For each
// row: the exit code is 1 exactly when a step failed, an error line says why
// and the progress lines name the step, a file the run writes is either the
// old one or a whole new one, and nothing is said to be done that was not.
// Points within a step are reached by the emulator's own counts (its answers,
// its firmware's state), never by waiting for time to pass.
#include <gtest/gtest.h>

#include "backgroundprogram.h"
#include "emulatorstats.h"
#include "support/driveemulator.h"
#include "support/nubraxoline.h"
#include "support/serialsupport.h"
#include "support/testsupport.h"

#include <wx/filefn.h>

#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
using shelltest::AnswersOf;

enum class Fault
{
    None,
    GoneBefore,
    GoneInTheMiddle,
    GoneAtTheEnd,
    Silence,
    Refusal,
    Terminate,
    HangUpUnderNohup,
};

const char* FaultName(Fault fault)
{
    switch (fault)
    {
    case Fault::None: return "NoFault";
    case Fault::GoneBefore: return "PortGoneBefore";
    case Fault::GoneInTheMiddle: return "PortGoneInTheMiddle";
    case Fault::GoneAtTheEnd: return "PortGoneAtTheEnd";
    case Fault::Silence: return "Silence";
    case Fault::Refusal: return "Refusal";
    case Fault::Terminate: return "Sigterm";
    case Fault::HangUpUnderNohup: return "SighupUnderNohup";
    }
    return "";
}

// One batch operation. In the texts, {rec}, {mxp}, {mxu} stand for the files
// to download and {out.EXT}, {eol.txt} for the files the run writes.
struct Operation
{
    const char* name;
    const char* arguments;
    // The progress line of each step, in order.
    std::vector<const char*> steps;
    // The files the run writes.
    std::vector<const char*> outputs;
    // What makes the drive refuse the step (an emulator command) and the
    // error that says so.
    const char* refusal;
    const char* refused;
    // The middle of the operation: the emulator's reply to a command ("errors"
    // gives "ok 0" once the acknowledgement has cleared the error), else the
    // number of answers the drive has given.
    const char* middleCommand;
    const char* middleReply;
    unsigned long long middleAnswers;
    // Its end: the reply to a command, else the answers of the whole run but
    // the last few.
    const char* endCommand;
    const char* endReply;
    unsigned long long answers;
};

struct Row
{
    Operation operation;
    Fault fault;
    bool secondFamily;
};

void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.operation.name << "_" << (row.secondFamily ? "SecondFamily" : FaultName(row.fault));
}

// Programming has begun in the middle; the drive runs the new firmware at the end.
const Operation Update{"Update", "-u '{rec}'", {"Firmware update: '{rec}'"}, {}, "refuse-record 20",
                       "Programming at #", "firmware", "ok incomplete", 0, "firmware", "ok 0405", 0};
const Operation DownloadFirmware{"DownloadFirmware", "-d '{rec}'", {"Firmware update: '{rec}'"}, {},
                                 "refuse-record 20", "Programming at #", "firmware", "ok incomplete", 0,
                                 "firmware", "ok 0405", 0};
const Operation DownloadParameters{"DownloadParameters", "-d '{mxp}'", {"File download: '{mxp}'"}, {}, "fail 9 5",
                                   "Writing parameter failed!", nullptr, nullptr, 60, nullptr, nullptr, 171};
const Operation DownloadUpdateFile{"DownloadUpdateFile", "-d '{mxu}'", {"File download: '{mxu}'"}, {}, "fail 9 5",
                                   "Writing parameter failed!", nullptr, nullptr, 50, nullptr, nullptr, 136};
// The acknowledgement has cleared the error in the middle; the drive's state is read after it.
const Operation Reset{"Reset", "-r", {"Reset error"}, {}, "fail 133 5", "E260", "errors", "ok 0", 0, nullptr, nullptr,
                      20};
const Operation Language{"Language", "-m en_US", {"Language text download: 'en_US'"}, {}, "fail 90 5",
                         "Writing failed!", nullptr, nullptr, 60, nullptr, nullptr, 261};
const Operation ExportFile{"ExportFile", "-x '{out.mxp}'", {"Save file: '{out.mxp}'"}, {"out.mxp"}, "fail 9 5",
                           "Reading parameter failed!", nullptr, nullptr, 60, nullptr, nullptr, 618};
const Operation ExportXml{"ExportXml", "-x '::{out.xml}'", {"Save file: '::{out.xml}'"}, {"out.xml"}, "fail 9 5",
                          "Reading parameter failed!", nullptr, nullptr, 60, nullptr, nullptr, 618};
const Operation ExportValues{"ExportValues", "-x ':#:{out.xml}'", {"Save file: ':#:{out.xml}'"}, {"out.xml"},
                             "fail 9 5", "Reading parameter failed!", nullptr, nullptr, 60, nullptr, nullptr, 618};
const Operation ExportUpdateFile{"ExportUpdateFile", "-x ':d:{out.mxu}'", {"Save file: ':d:{out.mxu}'"},
                                 {"out.mxu"}, "fail 9 5", "Reading parameter failed!", nullptr, nullptr, 60, nullptr,
                                 nullptr, 618};
const Operation Eol{"Eol", "-e '{eol.txt}'", {"Save EOL file: '{eol.txt}'"}, {"eol.txt"}, "fail 9 5",
                    "Reading parameter failed!", nullptr, nullptr, 9, nullptr, nullptr, 13};
const Operation ExportAndEol{"ExportAndEol",
                             "-x '::{out.xml}' -e '{eol.txt}'",
                             {"Save file: '::{out.xml}'", "Save EOL file: '{eol.txt}'"},
                             {"out.xml", "eol.txt"},
                             "fail 9 5",
                             "Reading parameter failed!",
                             nullptr,
                             nullptr,
                             60,
                             nullptr,
                             nullptr,
                             631};

// Every fault for each way through the program; an operation that takes the
// same way as one of these up to its last part (the update by -d, the other
// downloads and exports: the same transfer, another file) meets the faults
// that reach that part.
const Operation EveryFault[] = {Update, DownloadParameters, Reset, Language, ExportXml, Eol, ExportAndEol};
const Operation SameWay[] = {DownloadFirmware, DownloadUpdateFile, ExportFile, ExportValues, ExportUpdateFile};

std::vector<Row> FirstFamilyRows()
{
    std::vector<Row> rows;
    for (const Operation& operation : EveryFault)
        for (Fault fault : {Fault::None, Fault::GoneBefore, Fault::GoneInTheMiddle, Fault::GoneAtTheEnd,
                            Fault::Silence, Fault::Refusal, Fault::Terminate, Fault::HangUpUnderNohup})
            rows.push_back({operation, fault, false});
    for (const Operation& operation : SameWay)
        for (Fault fault : {Fault::None, Fault::GoneBefore, Fault::GoneInTheMiddle})
            rows.push_back({operation, fault, false});
    return rows;
}

// Each way by which a step meets its drive.
std::vector<Row> SecondFamilyRows()
{
    std::vector<Row> rows;
    for (const Operation& operation : EveryFault)
        if (std::strcmp(operation.name, ExportAndEol.name) != 0)
            rows.push_back({operation, Fault::None, true});
    rows.push_back({DownloadFirmware, Fault::None, true});
    return rows;
}

std::string ReplaceAll(std::string text, const std::string& word, const std::string& by)
{
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + by.size()))
        text.replace(at, word.size(), by);
    return text;
}

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The error output names a fault of the line: the port gone, or no answer.
bool NamesALineFault(const std::string& err)
{
    for (const char* cause : {"E102 ", "E103 ", "E214 ", "E216 ", "There is no such device."})
        if (Has(err, cause))
            return true;
    return false;
}

const char OldContent[] = "old content, not written by this run\n";

// The files that the download rows write to the drive: the drive's own, saved
// once for all rows by a run against a quick drive.
class DownloadFiles
{
public:
    static const DownloadFiles& Get()
    {
        static DownloadFiles files;
        return files;
    }
    std::string mxp;
    std::string mxu;
    bool made = false;

private:
    DownloadFiles()
    {
        kqtest::ScopedPortsFolder ports;
        kqtest::DriveEmulator drive({"--reboot-ms", "100"});
        if (!drive.IsRunning() || !ports.Link("COM7", drive.Device()))
            return;
        mxp = m_folder.File("drive.mxp").ToStdString();
        mxu = m_folder.File("drive.mxu").ToStdString();
        for (const std::string& target : {mxp, ":d:" + mxu})
        {
            shelltest::BackgroundProgram save(m_home, "-b -q -i COM7 -x '" + target + "'");
            if (save.WaitForExitCode(std::chrono::seconds(120)) != 0)
                return;
        }
        made = true;
    }
    kqtest::TempDir m_home;
    kqtest::TempDir m_folder;
};

class BatchFaults : public testing::TestWithParam<Row>
{
protected:
    std::string Expand(const std::string& text) const
    {
        std::string expanded = ReplaceAll(text, "{rec}", Firmware());
        expanded = ReplaceAll(expanded, "{mxp}", DownloadFiles::Get().mxp);
        expanded = ReplaceAll(expanded, "{mxu}", DownloadFiles::Get().mxu);
        for (const char* name : {"out.mxp", "out.xml", "out.mxu", "eol.txt"})
            expanded = ReplaceAll(expanded, std::string("{") + name + "}", files.File(name).ToStdString());
        return expanded;
    }

    static std::string Firmware()
    {
        return (kqtest::SourceDir() + "/tests/parameters/data/firmware-4.05.rec").ToStdString();
    }

    // Waits until the condition holds or the run has ended; bounded.
    template <typename Condition>
    bool WaitFor(shelltest::BackgroundProgram& run, Condition condition)
    {
        const auto end = Clock::now() + std::chrono::seconds(90);
        while (!condition() && !run.HasEnded() && Clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return condition();
    }

    // COM7 names a device that is not there. A device of a line that went
    // (an emulator that ended) may be the next one's of another test: a
    // program that tries the port again meets nobody there.
    bool PortGone()
    {
        std::remove((ports.Path() + "/COM7").c_str());
        return ports.Link("COM7", ports.Path() + "/no-such-device");
    }

    kqtest::TempDir home;
    kqtest::TempDir files;
    kqtest::ScopedPortsFolder ports;
};
}

TEST_P(BatchFaults, TheRunTellsWhatFailedAndLeavesNoHalfDoneWork)
{
    const Row& row = GetParam();
    const Operation& operation = row.operation;
    if (Has(operation.arguments, "{mxp}") || Has(operation.arguments, "{mxu}"))
    {
        ASSERT_TRUE(DownloadFiles::Get().made) << "the drive's own files to download";
    }
    for (const char* output : operation.outputs)
        files.Write(output, OldContent);

    std::unique_ptr<kqtest::NubraxoLine> secondFamily;
    std::unique_ptr<kqtest::DriveEmulator> drive;
    if (row.secondFamily)
        secondFamily = std::make_unique<kqtest::NubraxoLine>(ports, 7);
    else
    {
        // The motor stands (its model's clock does not run), or an update
        // would be refused; a drive in fault, so that the reset has an error
        // to acknowledge.
        std::vector<std::string> options{"--manual-clock", "--reboot-ms", "100"};
        if (row.fault != Fault::None && row.fault != Fault::GoneBefore && row.fault != Fault::Refusal)
            options.push_back("--line-timing");
        drive = std::make_unique<kqtest::DriveEmulator>(options);
        ASSERT_TRUE(drive->IsRunning());
        ASSERT_TRUE(ports.Link("COM7", drive->Device()));
        ASSERT_EQ("ok", drive->Control("raise 3"));
        if (row.fault == Fault::Refusal)
        {
            ASSERT_EQ("ok", drive->Control(operation.refusal));
        }
        if (row.fault == Fault::GoneBefore)
        {
            ASSERT_TRUE(PortGone());
        }
    }

    const unsigned long long before = drive && drive->IsRunning() ? AnswersOf(*drive) : 0;
    const std::string arguments = "-b -q -i COM7 " + Expand(operation.arguments);
    shelltest::BackgroundProgram run(home, arguments, row.fault == Fault::HangUpUnderNohup ? "trap '' HUP" : "");
    ASSERT_TRUE(run.IsStarted());

    const auto inTheMiddle = [&] {
        return operation.middleCommand ? drive->Control(operation.middleCommand) == operation.middleReply
                                       : AnswersOf(*drive) >= before + operation.middleAnswers;
    };
    const auto atTheEnd = [&] {
        return operation.endCommand ? drive->Control(operation.endCommand) == operation.endReply
                                    : AnswersOf(*drive) >= before + operation.answers - 2;
    };
    switch (row.fault)
    {
    case Fault::GoneInTheMiddle:
        ASSERT_TRUE(WaitFor(run, inTheMiddle)) << run.Out() << run.Err();
        ASSERT_TRUE(PortGone());
        ASSERT_TRUE(drive->Unplug());
        break;
    case Fault::GoneAtTheEnd:
        ASSERT_TRUE(WaitFor(run, atTheEnd)) << run.Out() << run.Err();
        ASSERT_TRUE(PortGone());
        ASSERT_TRUE(drive->Unplug());
        break;
    case Fault::Silence:
        ASSERT_TRUE(WaitFor(run, inTheMiddle)) << run.Out() << run.Err();
        ASSERT_EQ("ok", drive->Control("silence on"));
        break;
    case Fault::Terminate:
        ASSERT_TRUE(WaitFor(run, inTheMiddle)) << run.Out() << run.Err();
        ASSERT_TRUE(run.Signal(SIGTERM));
        break;
    case Fault::HangUpUnderNohup:
        ASSERT_TRUE(WaitFor(run, inTheMiddle)) << run.Out() << run.Err();
        ASSERT_TRUE(run.Signal(SIGHUP));
        break;
    default:
        break;
    }

    const int status = run.WaitForEnd(std::chrono::seconds(120));
    const std::string out = run.Out();
    const std::string err = run.Err();
    const std::string all = "stdout:\n" + out + "stderr:\n" + err;
    ASSERT_NE(-1, status) << "the run ends\n" << all;
    ASSERT_TRUE(WIFEXITED(status)) << "the program ends by itself: status " << status << "\n" << all;
    const int exitCode = WEXITSTATUS(status);

    bool failed = true;
    if (row.secondFamily)
    {
        EXPECT_TRUE(Has(err, "Error: COM7: The drive on this port is a Nubraxo frequency inverter: batch mode serves "
                             "the Movrix frequency inverter only.\n"))
            << all;
    }
    else
        switch (row.fault)
        {
        case Fault::None:
        case Fault::HangUpUnderNohup:
            failed = false;
            break;
        case Fault::GoneAtTheEnd:
            // What is left after the last answers may need the drive or not.
            failed = exitCode != 0;
            break;
        case Fault::Terminate:
            // A step that the signal cuts short is named as cut; one that
            // had done its work when the signal was taken stands.
            failed = exitCode != 0;
            if (failed)
            {
                EXPECT_TRUE(Has(err, "the program was asked to end")) << all;
            }
            break;
        case Fault::GoneBefore:
        case Fault::GoneInTheMiddle:
        case Fault::Silence:
            EXPECT_TRUE(NamesALineFault(err)) << all;
            break;
        case Fault::Refusal:
            EXPECT_TRUE(Has(err, operation.refused)) << all;
            break;
        }
    EXPECT_EQ(failed ? 1 : 0, exitCode) << all;

    // The steps: each begun one is named by its progress line; after a failed
    // step no further one begins, and a run without a failure says no error.
    size_t begun = 0;
    for (const char* step : operation.steps)
        if (Has(out, Expand(step) + "\n"))
            ++begun;
    if (!failed)
    {
        EXPECT_EQ(operation.steps.size(), begun) << all;
        EXPECT_FALSE(Has(err, "Error")) << all;
    }
    else
    {
        EXPECT_TRUE(Has(err, "Error: ")) << all;
        if (!row.secondFamily)
        {
            EXPECT_LE(1u, begun) << "the failed step is named\n" << all;
        }
        if (row.fault == Fault::Terminate && begun > 0)
        {
            EXPECT_TRUE(Has(err, Expand(operation.steps[begun - 1]) + ": cut short")) << "the cut step is named\n"
                                                                                   << all;
        }
        // Once programming has begun, the drive's old firmware is gone.
        const bool programs = operation.endCommand != nullptr;
        if (programs && row.fault != Fault::GoneAtTheEnd)
        {
            EXPECT_FALSE(Has(out, "Firmware update complete")) << all;
        }
        if (programs && row.fault != Fault::GoneBefore && row.fault != Fault::GoneAtTheEnd && !row.secondFamily)
        {
            EXPECT_TRUE(Has(err, "The drive's firmware is incomplete")) << all;
        }
    }
    // A file of the run: the old one, or a whole new one when its step did its work.
    for (size_t i = 0; i < operation.outputs.size(); ++i)
    {
        const std::string content = kqtest::ReadBytes(files.File(operation.outputs[i]));
        const bool stepDone = !failed || (i + 1 < begun);
        const bool old = content == OldContent;
        EXPECT_EQ(!stepDone, old) << operation.outputs[i] << " is the old file\n" << all;
        if (!old && Has(operation.outputs[i], ".xml"))
        {
            EXPECT_TRUE(Has(content, "</DevParameterVector>")) << operation.outputs[i] << " is whole";
        }
    }
    if (drive && drive->IsRunning())
    {
        drive->Stop();
    }
}

INSTANTIATE_TEST_SUITE_P(FirstFamily, BatchFaults, testing::ValuesIn(FirstFamilyRows()),
                         [](const testing::TestParamInfo<Row>& info) {
                             return std::string(info.param.operation.name) + "_" + FaultName(info.param.fault);
                         });

INSTANTIATE_TEST_SUITE_P(SecondFamily, BatchFaults, testing::ValuesIn(SecondFamilyRows()),
                         [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.operation.name); });
