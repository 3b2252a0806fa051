/*
 * Turns the command line's batch record into an ordered list of steps, without running any of
 * them. Make puts the firmware option first, sorts the download files by extension through a small
 * table, and appends the remaining steps in a fixed order. SplitFirmwareText and ParseExportTarget
 * take apart the two option texts that carry more than a plain value.
 */
#include "shell/batchplan.h"

#include "shell/batchjobrecord.h"

#include <wx/filename.h>

namespace BatchPlan
{
void SplitFirmwareText(const wxString& text, wxString& version, wxString& file)
{
    // Only the first semicolon separates: "1.2;a;b.rec" gives the version "1.2" and the file
    // "a;b.rec".
    const int separator = text.Find(';');
    if (separator == wxNOT_FOUND)
    {
        version.clear();
        file = text;
        return;
    }
    version = text.Left(static_cast<size_t>(separator));
    file = text.Mid(static_cast<size_t>(separator) + 1);
}

std::vector<BatchStep> Make(const BatchJobRecord& record, const BatchExtensions& extensions)
{
    std::vector<BatchStep> steps;
    if (!record.firmwareUpdate.empty())
    {
        // The text keeps the option unsplit, version included, for the log line.
        BatchStep step{BatchStep::Firmware, {}, {}, record.firmwareUpdate};
        SplitFirmwareText(record.firmwareUpdate, step.version, step.file);
        steps.push_back(step);
    }

    const struct
    {
        BatchStep::Kind kind;
        wxString extension;
    } table[] = {{BatchStep::Firmware, "rec"},
                 {BatchStep::ParameterDownload, extensions.download},
                 {BatchStep::ParameterDownload, extensions.parameter},
                 {BatchStep::ParameterDownload, extensions.motor}};
    const wxArrayString& files = record.downloadFiles;
    // Marks the files already planned, so that no file is taken twice and the leftovers can be
    // found afterwards.
    std::vector<bool> done(files.size(), false);
    // The table is the outer loop, which groups the steps by kind: with "par" as parameter
    // extension, "a.par b.rec" plans b.rec first.
    for (const auto& entry : table)
        for (size_t i = 0; i < files.size(); ++i)
        {
            // An empty extension means the brand has no such kind; without this test it would
            // match files that have no extension. GetExt gives the extension without its dot, so
            // the table's entries need the same form.
            if (done[i] || entry.extension.empty() ||
                wxFileName(files[i]).GetExt().Lower() != entry.extension.Lower())
                continue;
            done[i] = true;
            steps.push_back(BatchStep{entry.kind, files[i], {}, files[i]});
        }
    // Files that no table entry took still get a step, so they can be reported.
    for (size_t i = 0; i < files.size(); ++i)
        if (!done[i])
            steps.push_back(BatchStep{BatchStep::UnknownFile, files[i], {}, files[i]});

    if (record.resetError)
        steps.push_back(BatchStep{BatchStep::ResetError, {}, {}, {}});
    if (!record.mmiLanguage.empty())
        steps.push_back(BatchStep{BatchStep::LanguageText, {}, {}, record.mmiLanguage});
    if (!record.exportTarget.empty())
        steps.push_back(BatchStep{BatchStep::Export, {}, {}, record.exportTarget});
    if (!record.eolFile.empty())
        steps.push_back(BatchStep{BatchStep::EolFile, record.eolFile, {}, record.eolFile});
    return steps;
}

ExportKind ParseExportTarget(const wxString& target, wxString& path)
{
    const struct
    {
        const char* prefix;
        ExportKind kind;
    } prefixes[] = {{"::", ExportKind::ParameterXml},
                    {":#:", ExportKind::ParameterXmlValues},
                    {":d:", ExportKind::ParameterUpdateFile}};
    // StartsWith writes the rest to path only on a match: ":d:out" gives "out". No prefix is the
    // beginning of another, so their order does not matter.
    for (const auto& entry : prefixes)
        if (target.StartsWith(entry.prefix, &path))
            return entry.kind;
    path = target;
    return ExportKind::DeviceParameterFile;
}
}
