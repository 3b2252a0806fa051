/*
 * Turns a semicolon-separated text file into new parameter or MMI entries of a document.
 * RunImportCommand asks for the path, ImportWithMessages runs one import object and turns its
 * status into message boxes, and Import splits the lines, finds the start of the data and passes
 * the wide enough lines from there on to ImportLine. The native group given at construction
 * decides both where entries are created and which keys the last four columns set. Failures of
 * single lines gather in one list that is shown at the end, while a refused file gets a box of its
 * own.
 */
#include "parameters/parametertableimport.h"

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/text/kqxcsvstring.h"
#include "common.wx/text/kqxrestext.h"
#include "common.wx/text/textbytes.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/ui/kqxwindowconfig.h"
#include "common.wx/values/numbertext.h"
#include "common.wx/widgets/filedialoghelpers.h"
#include "common.wx/widgets/filewildcard.h"
#include "core/applicationerrortexts.h"
#include "core/coretexts.h"
#include "core/inverterdocument.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

#include <string>

namespace
{
kqx::ResText ImportParameterFilter("ParameterFrame", "fileparacsv.filter", "Plemmora files");
kqx::ResText ImportMmiFilter("ParameterFrame", "fileMMIcsv.filter", "HMI config files");
kqx::ResText ImportParameterCaption("ParameterFrame", "importPlemmoraFile", "Select Plemmora file");
kqx::ResText ImportMmiCaption("ParameterFrame", "importMMIFile", "Select HMI config file");

// The native group doubles as the import's mode: ImportLine compares it with ImportMmiGroup to
// choose the keys and value types of the last columns.
constexpr uint32_t ImportParameterGroup = 2;
constexpr uint32_t ImportMmiGroup = 14;
constexpr unsigned ImportErrorBoxStyle = 0x20400;
constexpr int ImportGroupDefaultCaseLine = 87;

// The properties of columns 1 to 13; the last four differ by the kind of entry.
const wchar_t* const ImportCommonColumns[] = {kqx::ParamKey::Group,     kqx::ParamKey::PwlRd,      kqx::ParamKey::PwlWr,
                                        kqx::ParamKey::UcSel,     kqx::ParamKey::Status,     kqx::ParamKey::GroupIndex,
                                        kqx::ParamKey::DefName,   kqx::ParamKey::UsrName,    kqx::ParamKey::Unit};
// FieldCount is 14; without the index field and the nine common columns four remain, so this table
// and the MMI one must each hold four keys in the order of the file.
const wchar_t* const ImportParameterColumns[] = {kqx::ParamKey::LimitLo, kqx::ParamKey::LimitHi, kqx::ParamKey::Value2,
                                           kqx::ParamKey::Value};
const wchar_t* const ImportMmiColumns[] = {kqx::ParamKey::MmiLimitLo, kqx::ParamKey::MmiLimitHi,
                                     kqx::ParamKey::MmiValueDef, kqx::ParamKey::MmiValue};

// Works on a copy and leaves blanks at the start, which ParseImportIndex skips by itself.
wxString ImportTrimmedRight(const wxString& text)
{
    wxString trimmed = text;
    trimmed.Trim(true);
    return trimmed;
}

// An unsigned decimal number from 0 to 65535, blanks before it allowed.
bool ParseImportIndex(const wxString& text, uint16_t& index)
{
    size_t position = 0;
    while (position < text.length() && (text[position] == ' ' || text[position] == '\t'))
        ++position;
    // Text that is empty or only blanks is a failure, not index 0.
    if (position == text.length())
        return false;
    unsigned long value = 0;
    for (; position < text.length(); ++position)
    {
        // A sign, a decimal point or a blank after the digits ends in failure too, which is why
        // the caller trims the right side first.
        const wxUniChar c = text[position];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<unsigned long>(c - '0');
        // Checked after each digit, so the value is at most 65535 before the next multiplication
        // and cannot overflow: 65535 passes, 65536 fails at its last digit, and a longer number
        // stops early.
        if (value > 0xFFFF)
            return false;
    }
    index = static_cast<uint16_t>(value);
    return true;
}

// The file's lines, decoded with the 8-bit code page (a byte-order mark
// chooses its encoding); a quoted field never continues on the next line.
bool ReadImportLines(const wxString& path, std::vector<wxString>& lines)
{
    std::string bytes;
    if (!wxFileName::FileExists(path) || !kq::ReadFileBytes(path, bytes))
        return false;
    std::wstring text;
    if (!kq::DecodeText(bytes.data(), bytes.size(), kq::EightBit::Windows1252, text))
        return false;
    size_t start = 0;
    // The condition keeps a line break at the end of the file from adding an empty last line; an
    // empty file gives no lines and still counts as read.
    while (start < text.size())
    {
        size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos)
            end = text.size();
        size_t stop = end;
        // The test against start keeps an empty line from looking at the character before it. Both
        // line endings work: a line "0;1" comes out the same with or without the carriage return.
        if (stop > start && text[stop - 1] == L'\r')
            --stop;
        lines.emplace_back(text.substr(start, stop - start));
        // For a last line without a line feed, end is the text size, so start moves past it and
        // the loop stops.
        start = end + 1;
    }
    return true;
}
}

uint32_t ParameterTableImport::GetImportGroup(int frameKind)
{
    switch (frameKind)
    {
    case ParAdminKind: return ImportParameterGroup;
    case MmiAdminKind: return ImportMmiGroup;
    // Kinds 0 and 2 are valid frames that import nothing; they have their own cases so that they
    // are not reported as unexpected.
    case 0:
    case 2: return 0;
    default: kqx::ReportDefaultCase(frameKind, "src\\parametertableimport", ImportGroupDefaultCaseLine); return 0;
    }
}

ParameterTableImport::ParameterTableImport(InverterDocument* document, uint32_t nativeGroup)
    : m_document(document), m_nativeGroup(nativeGroup)
{
}

ParameterTableImport::Status ParameterTableImport::Import(const wxString& path)
{
    // Both result lists start empty, so a second call on the same object does not mix in the
    // results of the first.
    m_errors.clear();
    m_createdIds.clear();
    if (!m_document || m_nativeGroup == 0)
        return Status::NothingToDo;
    std::vector<wxString> lines;
    if (!ReadImportLines(path, lines))
        return Status::CannotOpen;
    bool dataStarted = false;
    unsigned lineNumber = 0;
    wxArrayString fields;
    for (const wxString& line : lines)
    {
        // Counted before any line is skipped, so the number in an error text is the line's place
        // in the file.
        ++lineNumber;
        fields.clear();
        kqx::CsvString::Split(line, fields, ";", "\"");
        // Lines with fewer than 14 fields are passed over without an error, before and after the
        // data has started. Further fields beyond the fourteenth are ignored.
        if (fields.size() < FieldCount)
            continue;
        if (!dataStarted)
        {
            const wxString first = ImportTrimmedRight(fields[0]);
            if (lineNumber == 1 && !first.StartsWith("TVR"))
                return Status::NotATable;
            // The data starts at the first line whose index field is exactly "0"; "00" or a blank
            // before the zero does not match. That line is data itself and goes on to ImportLine
            // below. Later lines are no longer compared and may have indices in any order.
            if (first != "0")
                continue;
            dataStarted = true;
        }
        ImportLine(fields, lineNumber);
    }
    // A file without a line of index 0, an empty one included, ends as NoStartOfData.
    return dataStarted ? Status::Imported : Status::NoStartOfData;
}

void ParameterTableImport::ImportLine(const wxArrayString& fields, unsigned lineNumber)
{
    const wxString indexText = ImportTrimmedRight(fields[0]);
    // A line with enough fields but no index is skipped silently; it is not an error.
    if (indexText.empty())
        return;
    const wxString lineText = wxString::Format("%u", lineNumber);
    uint16_t index = 0;
    // An id of 0 stands for both an unreadable index and an entry the document did not create, so
    // both get the same error text and the line's other fields are not used.
    const uint32_t id = ParseImportIndex(indexText, index)
                            ? m_document->CreateParameterFromNative(m_nativeGroup, index, true)
                            : 0;
    if (id == 0)
    {
        AddError(AppError::InvalidIndexInRow.Format2(indexText, lineText));
        return;
    }
    // Noted before the properties are set: an entry stays in the list, and in the document, even
    // when some of its values are refused.
    m_createdIds.push_back(id);
    const bool mmi = m_nativeGroup == ImportMmiGroup;
    for (size_t column = 1; column < FieldCount; ++column)
    {
        const wxString& field = fields[column];
        // Columns 1 to 9 take the common keys, 10 to 13 the keys of the entry's kind: column 10
        // gives lastIndex 0, column 13 gives 3. For columns 1 to 9 the unsigned subtraction wraps
        // around, so lastIndex may be used only when last is true.
        const bool last = column > std::size(ImportCommonColumns);
        const size_t lastIndex = column - 1 - std::size(ImportCommonColumns);
        const wxString key = !last ? ImportCommonColumns[column - 1]
                             : mmi ? ImportMmiColumns[lastIndex]
                                   : ImportParameterColumns[lastIndex];
        // The limits and values of an MMI entry are handed over as whole numbers; all other fields
        // go as the text that stands in the file.
        const kq::TypedValue value =
            mmi && last ? kq::TypedValue(static_cast<long>(kq::ParseLong(field))) : kq::TypedValue(field);
        const int32_t result = m_document->SetParameterAttribute(id, key, value, false, nullptr, 0);
        // A refused value adds one error line and the loop goes on, so one data line can give up
        // to 13 errors.
        if (result != 0)
            AddError(AppError::ValueNotApplied.Format4(lineText, wxString::Format("%u", static_cast<unsigned>(column)),
                                                       indexText, InverterDocument::GetErrorText(result, wxString())));
    }
}

void ParameterTableImport::AddError(const wxString& line)
{
    m_errors.Add(line);
}

bool ParameterTableImport::ImportWithMessages(wxWindow* frame, InverterDocument* document, int frameKind,
                                              const wxString& path)
{
    const uint32_t group = GetImportGroup(frameKind);
    // A kind without import gives group 0, which Import answers with NothingToDo; that case
    // returns false without a message.
    ParameterTableImport import(document, group);
    switch (import.Import(path))
    {
    case Status::NothingToDo: return false;
    case Status::CannotOpen:
        kqx::ShowErrorMessageBox(frame, CoreText::ErrorCannotOpen.Format1(path), nullptr, ImportErrorBoxStyle);
        return false;
    case Status::NotATable:
        kqx::ShowErrorMessageBox(frame, AppError::InvalidFileFormat.Format1(path), nullptr, ImportErrorBoxStyle);
        return false;
    case Status::NoStartOfData:
        kqx::ShowErrorMessageBox(frame, AppError::NoStartOfData.Format1(path), nullptr, ImportErrorBoxStyle);
        return false;
    case Status::Imported: break;
    }
    // Line errors do not change the result: the file was accepted and may have created entries, so
    // the frame has to rebuild its grid in this case too.
    if (!import.GetErrors().empty())
        kqx::ShowErrorMessageBox(frame, wxJoin(import.GetErrors(), '\n', 0), nullptr, ImportErrorBoxStyle);
    return true;
}

ParameterTableImport::CommandResult ParameterTableImport::RunImportCommand(wxWindow* frame,
                                                                           InverterDocument* document, int frameKind)
{
    // Any kind other than ParAdminKind gets the MMI texts here; whether it imports at all is
    // decided later by GetImportGroup.
    const bool parameters = frameKind == ParAdminKind;
    kqx::FileWildcard wildcard;
    wildcard.Add(parameters ? ImportParameterFilter.GetText() : ImportMmiFilter.GetText(), "csv");
    wxString folder;
    kqx::ReadWindowConfigString(frame, "ImportPath", folder);
    wxFileDialog dialog(frame, parameters ? ImportParameterCaption.GetText() : ImportMmiCaption.GetText(), folder,
                        wxString(), wildcard.GetText(), wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition,
                        wxDefaultSize, "filedlg");
    wxString path;
    if (kqx::RunFileDialog(dialog, path) != wxID_OK || path.empty())
        return CommandResult::Cancelled;
    // Stored before the import runs, so the folder is kept even when the file is refused.
    kqx::WriteWindowConfigString(frame, "ImportPath", wxFileName(path).GetPath());
    return ImportWithMessages(frame, document, frameKind, path) ? CommandResult::Imported : CommandResult::FileRefused;
}
