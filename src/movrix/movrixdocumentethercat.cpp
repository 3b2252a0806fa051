// MovrixDocument: the EtherCAT export.
#include "movrix/movrixdocument.h"

#include "common.wx/files/safefilewriter.h"
#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/system/resourcefolder.h"
#include "common.wx/text/kqxrestext.h"
#include "common.wx/text/kqxstandardtexts.h"
#include "common.wx/text/textbytes.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "movrix/movrixparameterobjectvector.h"

#include <wx/filename.h>

using namespace kqx::ParamKey;

namespace
{
// The EtherCAT export: the template's markers of the process-data entries.
const wxChar EtherCatTemplateFile[] = wxT("EtherCatTemplate.xml");
const wxChar EtherCatDataTypesFile[] = wxT("EtherCatDataTypes.csv");
kqx::ResTextError ErrorEtherCatTemplateMissing("Application", "E1402",
                                               "E1402 EtherCAT template file '$1' is missing!");
kqx::ResTextError ErrorEtherCatDataType("Application", "E1403",
                                        "E1403 Unknown EtherCAT data type, ID='$1', value='$2'.\nCheck file '$3'. !");

// One marker of the template and the parameters that replace it. Both first and last belong to the
// range, and index is the text that goes into each entry's Index element.
struct ProcessDataRange
{
    const wxChar* marker;
    uint32_t first;
    uint32_t last;
    const wxChar* index;
};

// The ranges give at most eight input entries (0x20070 to 0x20077) and four output entries
// (0x20086 to 0x20089); parameters without a name make it fewer.
const ProcessDataRange ProcessDataRanges[] = {
    {wxT("<KqxInputEntry"), 0x20070, 0x20077, wxT("#x3000")},
    {wxT("<KqxOutputEntry"), 0x20086, 0x20089, wxT("#x2000")},
};

// The range whose marker the line holds, the input marker first.
const ProcessDataRange* FindProcessDataMarker(const wxString& line)
{
    for (const ProcessDataRange& range : ProcessDataRanges)
    {
        if (line.find(range.marker) != wxString::npos)
            return &range;
    }
    return nullptr;
}

// The lines of an ISO-8859-1 text file (LF, CR LF or CR ends); false when it cannot be read.
bool ReadLatin1Lines(const wxString& path, std::vector<wxString>& lines)
{
    std::string bytes;
    if (!kq::ReadFileBytes(path, bytes))
        return false;
    wxString line;
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        // Without the unsigned step, a byte above 0x7F would be negative where char is signed and
        // turn into a wrong character. As unsigned it is already the character's code, since
        // ISO-8859-1 matches the first 256 Unicode code points.
        const unsigned char byte = static_cast<unsigned char>(bytes[i]);
        if (byte != '\r' && byte != '\n')
        {
            line += static_cast<wxChar>(byte);
            continue;
        }
        // Pushed even when empty, so that blank lines of the template survive.
        lines.push_back(line);
        line.clear();
        // CR LF counts as one line end: "a\r\nb" gives two lines, with no empty one between them.
        if (byte == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
    }
    // Keeps a last line that has no line end; a file that does end with one gets no extra empty
    // line.
    if (!line.empty())
        lines.push_back(line);
    return true;
}
}

bool MovrixDocument::ExportEtherCatTemplate(const wxString& path)
{
    const wxString templatePath = kq::GetResourceFilePath(EtherCatTemplateFile);
    if (!wxFileName::FileExists(templatePath))
    {
        ShowExportError(ErrorEtherCatTemplateMissing.Format1(templatePath));
        return false;
    }
    std::vector<wxString> lines;
    if (!ReadLatin1Lines(templatePath, lines))
        return false;
    // The target is replaced only by a complete file: a failed export keeps the one before.
    const bool targetExists = wxFileName::Exists(path);
    kq::SafeFileWriter writer;
    if (!writer.Create(path))
    {
        ShowExportError(targetExists ? kqx::StdText::ErrorFileRemove.Format1(path)
                                     : kqx::StdText::ErrorFileCreate.Format1(path));
        return false;
    }
    // The whole output is gathered in memory first, so a parameter without a data type ends the
    // export before anything is written to the file.
    std::string bytes;
    for (const wxString& line : lines)
    {
        const ProcessDataRange* range = FindProcessDataMarker(line);
        if (!range)
        {
            // Each line gets CR LF, whichever line end the template used, and the text changes
            // from ISO-8859-1 to UTF-16LE.
            kq::AppendUtf16LE(bytes, line + "\r\n");
            continue;
        }
        // The entries take the marker's indentation; the rest of its line goes.
        const wxString indent = line.substr(0, line.find(range->marker));
        // The message has been shown by then, and returning without Commit leaves the target as it
        // was.
        if (!AppendEtherCatEntries(range->first, range->last, range->index, indent, bytes))
            return false;
    }
    // A short write counts as a failure, and Commit is only reached after a complete one, so a
    // truncated file never replaces the target.
    if (writer.File().Write(bytes.data(), bytes.size()) != bytes.size() || !writer.Commit())
    {
        ShowExportError(kqx::StdText::ErrorFileWrite.Format1(path));
        return false;
    }
    return true;
}

bool MovrixDocument::AppendEtherCatEntries(uint32_t first, uint32_t last, const wxString& index,
                                           const wxString& indent, std::string& bytes)
{
    for (uint32_t id = first; id <= last; ++id)
    {
        const wxString name = m_movrixParameters->GetValueTableText(id, Value, wxString());
        // A parameter without a name has no process data to describe. It is left out, but its
        // subindex stays unused instead of passing to the next entry.
        if (name.empty())
            continue;
        const wxString type = m_movrixParameters->GetEtherCatTypeText(id, wxString());
        // Unlike a missing name, a missing type ends the whole export, since an entry cannot be
        // written without it.
        if (type.empty())
        {
            ShowExportError(ErrorEtherCatDataType.Format3(wxString::Format("%lu", static_cast<unsigned long>(id)),
                                                          GetParameterString(id, Value, wxString()),
                                                          kq::GetResourceFilePath(EtherCatDataTypesFile)));
            return false;
        }
        // The subindex follows the id and starts at 3: 0x20070 gets 3, 0x20077 gets 10, and the
        // output range starts again with 3 at 0x20086. If 0x20071 has no name, the entries run 3,
        // 5, 6.
        const wxString entry[] = {
            "<Entry>",
            "\t<Index>" + index + "</Index>",
            wxString::Format("\t<SubIndex>%lu</SubIndex>", static_cast<unsigned long>(id - first + 3)),
            "\t<BitLen>32</BitLen>",
            "\t<Name>" + name + "</Name>",
            "\t<DataType>" + type + "</DataType>",
            "</Entry>",
        };
        // Each line repeats the marker's indentation, which keeps the entries aligned with the
        // template around them.
        for (const wxString& line : entry)
            kq::AppendUtf16LE(bytes, indent + line + "\r\n");
    }
    return true;
}

void MovrixDocument::ShowExportError(const wxString& text) const
{
    kqx::ShowErrorMessageBox(GetDocumentWindow(), text, nullptr, kqx::MsgIconError | kqx::MsgClose);
}
