/*
 * Reads a text file record by record and spreads its texts over a parameter set and three
 * caller-owned lists. Read checks the index field and ReadRecord picks the handler by the key in
 * the first field. Value-table entries are collected in a pending string that Flush writes out
 * when the owner changes, before a table copy and at the end of the file. Bad records are noted in
 * the file's error list and skipped, so reading goes on.
 */
#include "core/devicetextreader.h"

#include "common.wx/text/kqxstandardtexts.h"
#include "common.wx/values/numbertext.h"
#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/parameters/parameterobjectvector.h"
#include "core/familyrules.h"

namespace
{
// The first family's drive keeps parameter and MMI names of 16 characters.
constexpr size_t MovrixLabelLength = 16;
// Power errors 1 to 31 land on places 32 to 62 of the error list, directly behind the 31
// application errors of DeviceMovrix.
constexpr long PowerErrorOffset = 31;
constexpr long PowerErrorCount = 31;

long AppErrorCount(InverterParameterTemplates::DeviceType type)
{
    return type == InverterParameterTemplates::DeviceMovrix ? 31 : 80;
}

// A place of a text list; false when the list has no such place.
bool SetPlace(wxArrayString& list, long place, const wxString& text)
{
    // The list is never enlarged; the caller must size it before reading.
    if (place < 0 || static_cast<size_t>(place) >= list.size())
        return false;
    list[static_cast<size_t>(place)] = text;
    return true;
}
}

DeviceTextReader::DeviceTextReader(kqx::ParameterObjectVector& set, InverterParameterTemplates::DeviceType type,
                                   wxArrayString& errorTexts, wxArrayString& stateTexts,
                                   InverterParameterTemplates::KeyedTextList& keyedTexts)
    : m_set(set), m_type(type), m_errorTexts(errorTexts), m_stateTexts(stateTexts), m_keyedTexts(keyedTexts)
{
}

bool DeviceTextReader::Read(wxWindow* parent, const wxString& path, int column, bool labelsOnly)
{
    TemplateCsvFile file(parent, path);
    if (!file.Open())
        return false;
    m_file = &file;
    // A negative column falls back to column 0, as the cast to size_t would otherwise give a huge
    // number.
    m_column = column < 0 ? 0 : static_cast<size_t>(column);
    m_labelsOnly = labelsOnly;
    // Starts each file without a leftover owner or table, since one reader can read several files.
    m_pendingOwner = 0;
    m_pendingTable.clear();
    wxArrayString fields;
    while (file.NextRecord(fields))
    {
        if (fields.empty())
            continue;
        if (fields.size() == 1)
        {
            file.TooFewFields();
            continue;
        }
        bool error = false;
        const uint16_t index = kq::ParseUInt16(fields[1], &error);
        if (error)
            file.InvalidFormat();
        else
            ReadRecord(fields, index);
    }
    // The last table has no following record that would trigger its writing.
    Flush();
    file.ShowErrors();
    // The file object is local to this call, so the pointer must not outlast it.
    m_file = nullptr;
    return true;
}

void DeviceTextReader::ReadRecord(const wxArrayString& fields, uint16_t index)
{
    const wxString& key = fields[0];
    // Handled before the column test because a copy record holds two indexes and no language text.
    if (key == "copypvalues")
    {
        CopyValueTable(fields, index);
        return;
    }
    // Column 3, for example, needs at least four fields.
    if (fields.size() <= m_column)
    {
        m_file->TooFewFields();
        return;
    }
    if (key == "pvalue" || key == "actvalint_tab")
    {
        AddValueTableEntry(fields, index);
        return;
    }
    // An id of 0 means that key and index name no value; the record is then tried as a list text,
    // unless only labels are wanted.
    const uint32_t id = InverterParameterTemplates::MakeValueId(key, index, m_type);
    if (id != 0)
        SetLabel(fields, id, index);
    else if (!m_labelsOnly)
        SetListText(fields, index);
}

void DeviceTextReader::CopyValueTable(const wxArrayString& fields, uint16_t index)
{
    if (m_labelsOnly)
        return;
    if (fields.size() < 3)
    {
        m_file->TooFewFields();
        return;
    }
    // The source of the copy may be the table still being collected, so it has to reach the set
    // first.
    Flush();
    bool error = false;
    const uint16_t sourceIndex = kq::ParseUInt16(fields[2], &error);
    if (error)
    {
        m_file->InvalidFormat();
        return;
    }
    // An index without a parameter would create a parameter with the id 0.
    const uint32_t destination = ParameterIdFromIndex(index);
    if (destination == 0)
    {
        m_file->WrongIndex(index);
        return;
    }
    m_set.Create(destination, nullptr);
    m_set.CopyPropertyFromMap(destination, kqx::ParamKey::ValueTable,
                              m_set.GetProperties(ParameterIdFromIndex(sourceIndex)));
}

// Consecutive records of one owner make its table: "value:text" entries
// joined by the character 0x1F.
void DeviceTextReader::AddValueTableEntry(const wxArrayString& fields, uint16_t index)
{
    if (m_labelsOnly)
        return;
    // Entries for "actvalint_tab" belong to the id 0x70000 plus the index: index 5 gives 0x70005.
    const uint32_t owner = fields[0] == "pvalue" ? ParameterIdFromIndex(index) : 0x70000u + index;
    // Only a new owner ends the table here; label or list records in between leave it open.
    if (owner != m_pendingOwner && !m_pendingTable.empty())
        Flush();
    m_pendingOwner = owner;
    // An index without a parameter is dropped, but only after the previous owner's table has been
    // written.
    if (owner == 0)
        return;
    // The separator goes between entries only. With texts in column 3, the values 0 "Off" and 1
    // "On" become "0:Off", the separator and "1:On".
    if (!m_pendingTable.empty())
        m_pendingTable += wxUniChar(0x1F);
    m_pendingTable << FieldAt(fields, 2) << ':' << fields[m_column];
}

void DeviceTextReader::SetLabel(const wxArrayString& fields, uint32_t id, uint16_t index)
{
    const wxString& key = fields[0];
    wxString text = fields[m_column];
    // A name of 20 characters is reported and still stored, cut to its first 16.
    if (m_type == InverterParameterTemplates::DeviceMovrix && (key == "parameter" || key == "mmi") &&
        text.length() > MovrixLabelLength)
    {
        m_file->GetErrors().Add(kqx::StdText::ReadLangErrorTextTooLong.Format3(
            wxString::Format("%d", m_file->GetLine()), key, wxString::Format("%u", unsigned{index})));
        text.Truncate(MovrixLabelLength);
    }
    m_set.CreateAndSetProperty(id, kqx::ParamKey::Label, kq::TypedValue(text), kq::CreateOrSet, nullptr);
    const wxString unit = FieldAt(fields, 2);
    // An empty unit field leaves the unit property untouched.
    if (m_type == InverterParameterTemplates::DeviceNubraxo && !unit.empty())
        m_set.SetProperty(id, kqx::ParamKey::Unit, kq::TypedValue(unit), kq::CreateOrSet, nullptr);
}

// Record keys without a value class, and class keys with an index outside the class.
void DeviceTextReader::SetListText(const wxArrayString& fields, uint16_t index)
{
    const wxString& key = fields[0];
    const wxString& text = fields[m_column];
    // Stays true for group texts, which have no range test here; the other branches clear it when
    // the index has no place.
    bool stored = true;
    if (key == "group")
        InverterParameterTemplates::SetKeyedText(index, text, m_keyedTexts);
    else if (key == "apperror")
        // The second family numbers its errors 1-80 into a list of 80 places:
        // an index without a place is refused like one outside the numbers.
        stored = index >= 1 && index <= AppErrorCount(m_type) && SetPlace(m_errorTexts, index, text);
    else if (key == "pwrerror")
        stored = index >= 1 && index <= PowerErrorCount && SetPlace(m_errorTexts, index + PowerErrorOffset, text);
    else if (key == "actstate")
        stored = SetPlace(m_stateTexts, index, text);
    else
    {
        m_file->UnknownKey(key);
        return;
    }
    if (!stored)
        m_file->WrongIndex(index);
}

void DeviceTextReader::Flush()
{
    if (m_pendingTable.empty())
        return;
    // The owner may have no label record yet, so it is created before its property is set.
    m_set.Create(m_pendingOwner, nullptr);
    m_set.SetProperty(m_pendingOwner, kqx::ParamKey::ValueTable, kq::TypedValue(m_pendingTable), kq::CreateOrSet,
                      nullptr);
    // The empty table marks that nothing is pending, which makes a repeated Flush harmless.
    m_pendingTable.clear();
}
