/*
 * Builds the template parameters of a device family from text files. ReadValueInfo creates a
 * parameter for each valid record, and ReadActualValues then adjusts those of class 6 at higher
 * access levels. LoadDeviceTexts finds the file and column for a language and hands them to a
 * DeviceTextReader, first for the standard texts and then for an optional custom file. Errors in
 * CSV records are collected while reading and shown once at the end, so a bad record does not stop
 * the ones after it.
 */
#include "core/inverterparametertemplates.h"

#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/text/kqxrestext.h"
#include "common.wx/text/kqxstandardtexts.h"
#include "common.wx/values/numbertext.h"
#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/parameters/parameterobjectvector.h"
#include "common.wx/system/programfolder.h"
#include "core/coretexts.h"
#include "core/devicetextreader.h"
#include "common.wx/ui/errorlog.h"
#include "core/templatecsvfile.h"
#include "core/familyrules.h"

#include <wx/filename.h>

#include <climits>

namespace
{
// Links a record name with its value class. The table serves lookups in both directions, and no
// entry uses class 0, which leaves 0 free to mean an unknown name.
struct RecordKey
{
    const wchar_t* name;
    uint32_t valueClass;
};

// Searched in this order: the first name of a class is its name.
const RecordKey RecordKeys[] = {
    {L"actvalue", 6},     {L"actvalint", 7}, {L"actvalint8", 20}, {L"input", 3},      {L"output", 8},
    {L"opdata", 4},       {L"eoldata", 5},   {L"infoanalog", 9},  {L"voltmeasure", 10}, {L"version", 12},
    {L"control", 13},     {L"nodatasets", 2}, {L"parameter", 2},  {L"mmi", 14},       {L"sto", 21},
    {L"custom", 17},      {L"lutheader", 24}, {L"lutdata", 25},
};

// The fields of a language entry: name|id|column|path.
struct LanguageEntry
{
    wxString name;
    long column = 0;
    wxString path;

    // Two AfterFirst calls skip the name and the id. From "English|en|3|file" they leave "3|file",
    // whose leading number is column 3.
    explicit LanguageEntry(const wxString& entry)
        : name(entry.BeforeFirst('|')), column(LeadingNumber(entry.AfterFirst('|').AfterFirst('|'), 0)),
          path(kqx::ResText::GetEntryPath(entry))
    {
    }
    // Column 0 is also what an unreadable column number yields, so it cannot name a text column.
    bool IsReadable() const { return !path.empty() && column != 0; }
};

wxString LineText(int line)
{
    return wxString::Format("%d", line);
}

// A whole, not negative decimal number of 32 bits; E10106 otherwise.
bool ReadCount(const wxString& text, int32_t& value)
{
    long number = 0;
    // ToLong accepts the text only as a whole, so "12x" fails. The upper limit matters where long
    // has 64 bits. On failure the caller's value stays untouched.
    if (!text.ToLong(&number, 10) || number < 0 || number > INT32_MAX)
        return false;
    value = static_cast<int32_t>(number);
    return true;
}

void SetCreated(kqx::ParameterObjectVector& set, uint32_t id, const wxString& key, const kq::TypedValue& value)
{
    set.SetProperty(id, key, value, kq::CreateOrSet, nullptr);
}

// The fields are name, index, label, unit, precision, group position, then major and minor of the
// lowest and of the highest version. Name, index and label are required. The caller must pass at
// least two fields, since the index is read before the count is tested.
void ReadValueInfoRecord(TemplateCsvFile& file, const wxArrayString& fields,
                         InverterParameterTemplates::DeviceType type, kqx::ParameterObjectVector& set)
{
    bool error = false;
    const uint16_t index = kq::ParseUInt16(fields[1], &error);
    if (error)
    {
        file.InvalidFormat();
        return;
    }
    if (fields.size() < 3 || fields[2].empty())
    {
        file.TooFewFields();
        return;
    }
    const wxString& key = fields[0];
    const uint32_t id = InverterParameterTemplates::MakeValueId(key, index, type);
    // Id 0 stands for two failures, an unknown name or an index the family does not accept.
    // Looking up the name again tells which message fits.
    if (id == 0)
    {
        if (InverterParameterTemplates::ValueClassFromName(key) == 0)
            file.UnknownKey(key);
        else
            file.WrongIndex(index);
        return;
    }
    // The result is not needed: when the id is already there, the properties below are set on the
    // existing parameter.
    set.Create(id, nullptr);
    SetCreated(set, id, kqx::ParamKey::DefaultLabel, kq::TypedValue(fields[2]));
    // The name is compared and not the class, because "nodatasets" and "parameter" share class 2.
    // Such a record carries a label and the mark, and its further columns are not read.
    if (key == "nodatasets")
    {
        SetCreated(set, id, kqx::ParamKey::NoDataSet, kq::TypedValue(true));
        return;
    }
    SetCreated(set, id, kqx::ParamKey::PwlRd, kq::TypedValue(2));
    const wxString unit = FieldAt(fields, 3);
    if (!unit.empty())
        SetCreated(set, id, kqx::ParamKey::Unit, kq::TypedValue(unit));
    const std::pair<size_t, const wchar_t*> counts[] = {{4, kqx::ParamKey::Prec}, {5, kqx::ParamKey::GroupIndex}};
    for (const auto& [field, countKey] : counts)
    {
        const wxString text = FieldAt(fields, field);
        int32_t value = 0;
        if (text.empty())
            continue;
        // A bad number is reported and leaves out just this property; the rest of the record is
        // still applied.
        if (ReadCount(text, value))
            SetCreated(set, id, countKey, kq::TypedValue(value));
        else
            file.InvalidFormat();
    }
    // Columns are counted from 1 here, so 7 and 8 are fields[6] and fields[7]. A missing minor
    // number counts as 0: major 3 alone means from 3.0 on.
    InverterParameterTemplates::ReadVersionColumns(fields, file.GetErrors(), file.GetLine(), 7, 8, 0, id,
                                                   kqx::ParamKey::MinVersionNumber, set);
    // The default for a missing minor number lies above 0xFFFF and fails the range check, so an
    // upper limit needs both numbers.
    InverterParameterTemplates::ReadVersionColumns(fields, file.GetErrors(), file.GetLine(), 9, 10, 0xFFFFFFFF, id,
                                                   kqx::ParamKey::MaxVersionNumber, set);
}

void ReadActualValueRecord(TemplateCsvFile& file, const wxArrayString& fields, kqx::ParameterObjectVector& set)
{
    bool error = false;
    const uint16_t index = kq::ParseUInt16(fields[0], &error);
    if (error)
    {
        file.InvalidFormat();
        return;
    }
    // Named here, the actual value is available in every software version.
    const uint32_t id = 0x60000u + index;
    set.RemoveProperty(id, kqx::ParamKey::MaxVersionNumber);
    set.RemoveProperty(id, kqx::ParamKey::MinVersionNumber);
    set.Create(id, nullptr);
    SetCreated(set, id, kqx::ParamKey::Label, kq::TypedValue(fields[1]));
    SetCreated(set, id, kqx::ParamKey::Unit, kq::TypedValue(fields[2]));
    // A precision that does not start with a number is stored as -1. The int32_t matches the type
    // that ReadValueInfoRecord stores under the same key.
    SetCreated(set, id, kqx::ParamKey::Prec, kq::TypedValue(static_cast<int32_t>(LeadingNumber(fields[3], -1))));
    // The rows keep their file order after the other groups. The value
    // information file may have given the position as a "long" already: the
    // number is converted to that type rather than refused.
    set.SetProperty(id, kqx::ParamKey::GroupIndex, kq::TypedValue(static_cast<unsigned>(file.GetLine() + 99)),
                    kq::CreateOrConvert, nullptr);
    // Replaces the read level 2 that the value information file gives its records.
    SetCreated(set, id, kqx::ParamKey::PwlRd, kq::TypedValue(4));
}
}

// True means that a readable language entry was found; the results of reading the files themselves
// are not passed on. With labelsOnly the error and state texts keep their contents and the custom
// file is left out.
bool InverterParameterTemplates::LoadDeviceTexts(wxWindow* parent, kqx::ParameterObjectVector& set, DeviceType type,
                                                 wxArrayString& errorTexts, wxArrayString& stateTexts,
                                                 const wxString& fileKind, const wxString& customFileKind,
                                                 KeyedTextList& keyedTexts, bool labelsOnly,
                                                 const wxString& languageId)
{
    if (!labelsOnly)
    {
        errorTexts.clear();
        stateTexts.clear();
        if (type == DeviceMovrix || type == DeviceNubraxo)
        {
            // Every position starts as "?", so a number that the files leave out still has a text
            // to show. The sizes depend on the family: 64 errors and 7 states for DeviceMovrix, 80
            // and 9 for DeviceNubraxo.
            errorTexts.assign(type == DeviceMovrix ? 64 : 80, "?");
            stateTexts.assign(type == DeviceMovrix ? 7 : 9, "?");
        }
    }
    const wxString found = kqx::ResText::FindLanguage(languageId, fileKind, true);
    if (found.empty())
    {
        LogError(parent, kqx::StdText::ReadLangErrorResource.Format2(fileKind, languageId));
        return false;
    }
    const LanguageEntry entry(found);
    if (!entry.IsReadable())
    {
        LogError(parent, kqx::StdText::ReadLangErrorResource.Format2(fileKind, entry.name));
        return false;
    }
    ReadLanguageFile(parent, entry.path, static_cast<int>(entry.column), set, labelsOnly, type, errorTexts, stateTexts,
                     keyedTexts);
    // Runs between the two files, so the check sees the standard texts without the custom ones.
    CheckTemplates(parent, entry.path, set);
    if (labelsOnly)
        return true;
    // The custom file is optional: without a readable entry it is skipped with no message. It is
    // read second, into the same containers, and so adds to what the standard file left there.
    const LanguageEntry custom(kqx::ResText::FindLanguage(languageId, customFileKind, true));
    if (custom.IsReadable())
        ReadLanguageFile(parent, custom.path, static_cast<int>(custom.column), set, false, type, errorTexts,
                         stateTexts, keyedTexts);
    return true;
}

bool InverterParameterTemplates::ReadLanguageFile(wxWindow* parent, const wxString& path, int column,
                                                  kqx::ParameterObjectVector& set, bool labelsOnly, DeviceType type,
                                                  wxArrayString& errorTexts, wxArrayString& stateTexts,
                                                  KeyedTextList& keyedTexts)
{
    DeviceTextReader reader(set, type, errorTexts, stateTexts, keyedTexts);
    return reader.Read(parent, path, column, labelsOnly);
}

// Joins class and index by the family's own rule. Callers must treat 0 as no id.
uint32_t InverterParameterTemplates::MakeValueId(const wxString& keyName, uint16_t index, DeviceType type)
{
    const uint32_t valueClass = ValueClassFromName(keyName);
    if (valueClass == 0)
        return 0;
    switch (type)
    {
    case DeviceMovrix: return MakeMovrixValueId(valueClass, index);
    case DeviceNubraxo: return MakeNubraxoValueId(valueClass, index);
    }
    // Both enumerators return above, so this point is reached just for a value outside the
    // enumeration.
    kqx::ReportDefaultCase(type, "inverterparametertemplates", 117);
    return 0;
}

uint32_t InverterParameterTemplates::ValueClassFromName(const wxString& name)
{
    // The comparison is exact, including upper and lower case.
    for (const RecordKey& key : RecordKeys)
        if (name == key.name)
            return key.valueClass;
    return 0;
}

wxString InverterParameterTemplates::ValueClassName(uint32_t valueClass)
{
    // Class 2 has two names and the first in the table wins, so it is always given as
    // "nodatasets". A class without an entry falls through to its number, such as "#99".
    for (const RecordKey& key : RecordKeys)
        if (key.valueClass == valueClass)
            return key.name;
    return wxString::Format("#%u", valueClass);
}

wxString InverterParameterTemplates::ValueClassNameOfId(uint32_t id)
{
    return ValueClassName(id >> 16);
}

wxString InverterParameterTemplates::FormatIndexText(uint32_t id)
{
    const unsigned index = id & 0xFFFF;
    wxString indexText = wxString::Format("%u", index);
    // Up to 9 the decimal and hexadecimal forms look alike, so the second is added from 10 on:
    // index 10 reads "10 (000AH)".
    if (index > 9)
        indexText << wxString::Format(" (%04XH)", index);
    return CoreText::ErrorKeyId.Format2(ValueClassNameOfId(id), indexText);
}

void InverterParameterTemplates::SetKeyedText(int32_t number, const wxString& text, KeyedTextList& keyedTexts)
{
    // Replacing an existing entry keeps each number single in the list, and the text set last is
    // the one that stays.
    for (KeyedText& entry : keyedTexts)
        if (entry.number == number)
        {
            entry.text = text;
            return;
        }
    keyedTexts.push_back({number, text});
}

bool InverterParameterTemplates::HasTextAt(const wxArrayString& texts, int32_t index)
{
    // An empty text counts as missing, so GetTextAt returns its default for it just as for an
    // index out of range.
    return index >= 0 && static_cast<size_t>(index) < texts.size() && !texts[static_cast<size_t>(index)].empty();
}

wxString InverterParameterTemplates::GetTextAt(const wxArrayString& texts, int32_t index, const wxString& def)
{
    return HasTextAt(texts, index) ? texts[static_cast<size_t>(index)] : def;
}

bool InverterParameterTemplates::ReadValueInfo(wxWindow* parent, DeviceType type, kqx::ParameterObjectVector& set,
                                               const wxString& fileName)
{
    TemplateCsvFile file(parent, kq::ProgramFolder::File("resources", fileName));
    // False means the file could not be opened. Faulty records are shown to the user but still
    // give true.
    if (!file.Open())
        return false;
    wxArrayString fields;
    while (file.NextRecord(fields))
    {
        // A record without fields is passed over silently, while a single field is an error. This
        // also guarantees the two fields that ReadValueInfoRecord relies on.
        if (fields.size() == 1)
            file.TooFewFields();
        else if (!fields.empty())
            ReadValueInfoRecord(file, fields, type, set);
    }
    file.ShowErrors();
    return true;
}

void InverterParameterTemplates::ReadActualValues(wxWindow* parent, int accessLevel, kqx::ParameterObjectVector& set)
{
    const wxString path = kq::ProgramFolder::File("developer", "actualvalues.csv");
    // The file is an optional addition for access level 4 and above, so a lower level or a missing
    // file ends the call without a message.
    if (accessLevel < 4 || !wxFileName::FileExists(path))
        return;
    TemplateCsvFile file(parent, path);
    if (!file.Open())
        return;
    wxArrayString fields;
    while (file.NextRecord(fields))
    {
        if (fields.empty())
            continue;
        if (fields.size() < 4)
            file.TooFewFields();
        else
            ReadActualValueRecord(file, fields, set);
    }
    file.ShowErrors();
}

// Stores a version limit from two columns, or nothing when both are empty. The column numbers
// start at 1; a 0 would wrap around in the subtraction. Errors go straight into the list passed
// in, with the line number, as there is no file object here.
void InverterParameterTemplates::ReadVersionColumns(const wxArrayString& fields, wxArrayString& errors, int line,
                                                    size_t majorField, size_t minorField, uint32_t defaultMinor,
                                                    uint32_t id, const wxString& key, kqx::ParameterObjectVector& set)
{
    const wxString majorText = FieldAt(fields, majorField - 1);
    const wxString minorText = FieldAt(fields, minorField - 1);
    if (majorText.empty())
    {
        // A minor number without a major one has no meaning and is reported.
        if (!minorText.empty())
            errors.Add(kqx::StdText::ReadLangErrorFileFormat.Format1(LineText(line)));
        return;
    }
    // Text that is no number becomes 0xFFFFFFFF, so the range check below catches it together with
    // numbers that are too large.
    const uint32_t major = kq::ParseULong(majorText, 0xFFFFFFFF);
    const uint32_t minor = kq::ParseULong(minorText, defaultMinor);
    if (major > 0xFFFF || minor > 0xFFFF)
    {
        errors.Add(kqx::StdText::ReadLangErrorFileFormat.Format1(LineText(line)));
        return;
    }
    // Reached once both parts fit in 16 bits, so a faulty pair leaves the property as it was.
    SetCreated(set, id, key, kq::TypedValue(static_cast<unsigned>(MakeVersionNumber(major, minor))));
}
