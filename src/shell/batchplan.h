// The order in which a batch job runs its steps: the firmware update named by
// its option, the download files sorted by kind, the files of no known kind,
// then reset, language texts, export and the EOL report.
#pragma once
#include <wx/string.h>

#include <vector>

class BatchJobRecord;

struct BatchStep
{
    enum Kind
    {
        Firmware,           // file, optional version
        ParameterDownload,  // file
        UnknownFile,        // file: reported, not downloaded
        ResetError,
        LanguageText,       // text: the language
        Export,             // text: the export target
        EolFile,            // file
    };
    Kind kind;
    wxString file;
    wxString version;
    wxString text;  // the text the step's log line names
};

// The extensions of the download table, as the brand names them.
struct BatchExtensions
{
    wxString download;
    wxString parameter;
    wxString motor;
};

namespace BatchPlan
{
// "version;file" or a file alone; the version is empty without ";".
void SplitFirmwareText(const wxString& text, wxString& version, wxString& file);

// Firmware files (".rec") come first, then files with the download, the
// parameter and the motor extension, each group in command-line order; the
// extension is compared without regard to case. A file is taken by the first
// kind it matches only, even when the brand gives two kinds one extension.
std::vector<BatchStep> Make(const BatchJobRecord& record, const BatchExtensions& extensions);

// How an export target saves: by its prefix; path is the rest of the text.
enum class ExportKind
{
    ParameterXml,         // "::"  full parameter XML
    ParameterXmlValues,   // ":#:" parameter XML of the values
    ParameterUpdateFile,  // ":d:"
    DeviceParameterFile,  // no prefix: the whole text is the path
};
ExportKind ParseExportTarget(const wxString& target, wxString& path);
}
