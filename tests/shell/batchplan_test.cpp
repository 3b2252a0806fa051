/*
 * Checks the plan that turns a batch job record into an ordered list of steps, and the parsing of
 * an export target into a way of saving and a path. The first test fills records, has them planned
 * and flattens the steps to short strings, so that a whole plan is compared in one go. The second
 * gives the parser one target per row and compares both results.
 */
#include <gtest/gtest.h>

#include "shell/batchjobrecord.h"
#include "shell/batchplan.h"

#include <string>
#include <vector>

namespace
{
// "kind:file" per step, the version after a "@" when there is one.
std::vector<std::string> Describe(const std::vector<BatchStep>& steps)
{
    // Indexed by the numeric value of the step's kind, so the order has to follow that enum; a new
    // kind needs its name at the same position.
    static const char* const names[] = {"firmware", "download", "unknown", "reset", "language", "export", "eol"};
    std::vector<std::string> lines;
    for (const BatchStep& step : steps)
    {
        // The file wins over the text: "2;f.rec" shows as "firmware:f.rec@2", while an export,
        // which has no file here, shows its text.
        std::string line = std::string(names[step.kind]) + ":" + (step.file.empty() ? step.text : step.file).ToStdString();
        if (!step.version.empty())
            line += "@" + step.version.ToStdString();
        lines.push_back(line);
    }
    return lines;
}

const BatchExtensions Brand{"invdownload", "inv", "mot"};

TEST(BatchPlan, FirmwareRunsFirstThenTheDownloadsByKindThenTheOtherSteps)
{
    struct Row
    {
        const char* firmware;
        std::vector<const char*> files;
        BatchExtensions extensions;
        std::vector<std::string> steps;
    };
    // A .rec among the downloads becomes the firmware step, extensions match in either case, and
    // unknown files come last in the order given.
    const Row rows[] = {
        {"", {"a.inv", "b.rec", "c.INVDOWNLOAD"}, Brand, {"firmware:b.rec", "download:c.INVDOWNLOAD", "download:a.inv"}},
        {"1.05;/fw/x.rec", {}, Brand, {"firmware:/fw/x.rec@1.05"}},
        {"/fw/x.rec", {"m.mot", "notes.txt", "p.inv", "old"}, Brand,
         {"firmware:/fw/x.rec", "download:p.inv", "download:m.mot", "unknown:notes.txt", "unknown:old"}},
        // A brand that gives two kinds one extension downloads the file once.
        {"", {"p.inv"}, BatchExtensions{"inv", "inv", "mot"}, {"download:p.inv"}},
        // An empty brand extension matches no file.
        {"", {"noext"}, BatchExtensions{"", "inv", "mot"}, {"unknown:noext"}},
    };
    for (const Row& row : rows)
    {
        BatchJobRecord record;
        record.firmwareUpdate = row.firmware;
        for (const char* file : row.files)
            record.downloadFiles.Add(file);
        EXPECT_EQ(row.steps, Describe(BatchPlan::Make(record, row.extensions))) << row.firmware;
    }

    // The fields are set in another order than the steps expected below, so the order must come
    // from the plan.
    BatchJobRecord all;
    all.firmwareUpdate = "2;f.rec";
    all.eolFile = "eol.txt";
    all.exportTarget = "::out.xml";
    all.mmiLanguage = "de";
    all.resetError = true;
    const std::vector<BatchStep> steps = BatchPlan::Make(all, Brand);
    EXPECT_EQ((std::vector<std::string>{"firmware:f.rec@2", "reset:", "language:de", "export:::out.xml", "eol:eol.txt"}),
              Describe(steps));
    // Describe prints the file here, so the text is checked on its own.
    EXPECT_EQ("2;f.rec", steps[0].text) << "the log line names the whole option";
}

TEST(BatchPlan, TheExportTargetsPrefixChoosesHowItIsSaved)
{
    using Kind = BatchPlan::ExportKind;
    const struct
    {
        const char* target;
        Kind kind;
        // The path without a known prefix; an unknown one such as ":x:" stays part of it.
        const char* path;
    } rows[] = {{"::out.xml", Kind::ParameterXml, "out.xml"},
                {":#:values.xml", Kind::ParameterXmlValues, "values.xml"},
                {":d:/tmp/u.invdownload", Kind::ParameterUpdateFile, "/tmp/u.invdownload"},
                {"/tmp/drive.inv", Kind::DeviceParameterFile, "/tmp/drive.inv"},
                {":x:file", Kind::DeviceParameterFile, ":x:file"}};
    for (const auto& row : rows)
    {
        wxString path;
        EXPECT_EQ(row.kind, BatchPlan::ParseExportTarget(row.target, path)) << row.target;
        EXPECT_EQ(wxString(row.path), path) << row.target;
    }
}
}
