// InverterDocument: the document files, their loads, saves and exports.
#include "core/inverterdocument.h"

#include "common.wx/files/kqxencodedxmlfile.h"
#include "common.wx/files/kqxxmlparser.h"
#include "common.wx/files/safefilewriter.h"
#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/parameters/parameterobject.h"
#include "common.wx/parameters/parameterobjectrpncalcvar.h"
#include "common.wx/parameters/parametervectorxml.h"
#include "common.wx/scope/scopedata.h"
#include "common.wx/scope/scoperawdata.h"
#include "common.wx/scope/scopexml.h"
#include "common.wx/system/filetime.h"
#include "common.wx/system/programfolder.h"
#include "common.wx/text/kqxstandardtexts.h"
#include "common.wx/text/valuetable.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "core/applicationbatchmode.h"
#include "core/differentparametervaluesdialog.h"
#include "core/documentdialogs.h"
#include "core/documenttexts.h"
#include "common.wx/ui/errorlog.h"
#include "core/familyrules.h"
#include "core/invertercomthread.h"
#include "core/inverterdocumentinternal.h"
#include "core/inverterparameterobjectvector.h"
#include "core/inverterparametertemplates.h"
#include "core/movrixfileformat.h"

#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <algorithm>

using namespace kqx::ParamKey;

using namespace InverterDocumentInternal;

namespace
{
// Compared with the upper half of an id, so it stands for the ids 0x110000 to 0x11FFFF.
const uint32_t UnsavedClass = 17;
const uint32_t VariantId = 0x5000C;
// Default for a parameter that has no FilterGroup property.
const uint32_t NoFilterGroup = 9999;
// Two data-set values count as equal within float precision.
const double DataSetRelativeTolerance = 1.1920929e-07;
// The relative tolerance shrinks with the values compared; this fixed one, the smallest normal
// float, is the floor for values next to zero.
const double DataSetAbsoluteTolerance = 1.17549435e-38;
const wchar_t* const ExportRootName = L"DevParameterVector";
// Has to agree with WriteUtf8File, which does the actual encoding.
const wchar_t* const ExportDeclaration = L"<?xml version=\"1.0\" encoding=\"UTF-8\" ?>";
// The identification lines of the device report, after its date line.
struct ReportLine
{
    const char* key;
    uint32_t id;
};

// The table's order is the order of the lines in the report.
const ReportLine ReportLines[] = {
    {"VERSION", 0x5000C},  {"BARCODE", 0x5000B},  {"SERIAL", 0x50006},    {"HARDWARE", 0x50001},
    {"SOFTWARE", 0xC0001}, {"PARAMETER", 0x50003}, {"PCSVERSION", 0xC0002},
};

// The upper 16 bits of an id are its class: 0xC0001 belongs to class 12, 0x5000C to class 5.
uint32_t ValueClassOfId(uint32_t id)
{
    return id >> 16;
}
}

// Replaces the document's parameters and trace with those of the file. The steps that can fail
// come first; title, file name and state change only after all of them have succeeded.
bool InverterDocument::LoadDocumentFile(const wxString& path, const kqxEncodedFile& description)
{
    wxBusyCursor busy;
    if (!m_parameters)
        return false;
    kqxEncodedXMLFile file(description);
    const EncodedFileResult result = file.Read(path);
    if (EncodedFileResultCode(result) != EncodedFileOk)
    {
        ShowFileError(kqxEncodedXMLFile::GetErrorText(path, result));
        return false;
    }
    // The document's parameters step aside while the file's are read, and
    // come back when the file's parameter list cannot be read.
    kqx::ParameterObjectVector previous;
    previous.TakeParameters(*m_parameters, nullptr);
    // A scope file holds the trace alone: no parameter list to read.
    const XmlNode root = file.GetRoot();
    // The file counts as trace only when each child of the root is a ScopeRoot. With one ScopeRoot
    // among forty children the counts are 40 and 1, and the parameter list is read as well.
    const bool traceOnly = kqx::IsScopeXml(root) && root.CountChildren() == root.CountChildren("ScopeRoot");
    if (!traceOnly && !m_parameters->LoadFromXml(root))
    {
        m_parameters->TakeParameters(previous, nullptr);
        ShowFileError(DocumentText::ErrorNoParameterData.GetText());
        return false;
    }
    wxString reason;
    // By now the parameters come from the file, so a damaged trace must also hand the previous
    // ones back before returning.
    if (!LoadScopeXml(root, reason))
    {
        m_parameters->TakeParameters(previous, nullptr);
        ShowFileError(DocumentText::NoScopeDataIn(path, reason));
        return false;
    }
    m_parameters->UpdateDerivedValues(nullptr);
    SelectSchematic();
    // Reads the software version text from the parameters just loaded, and SetFactorySettingsFile
    // builds its file name from the result. These two calls must stay in this order and after the
    // load.
    DeriveDeviceVersion();
    SetFactorySettingsFile();
    m_state = StateReady;
    SetTitle(wxFileName(path).GetFullName());
    SetFilename(path, true);
    // Comes after the content has been replaced, so that a freshly loaded document does not count
    // as edited.
    Modify(false);
    // Without this wxWidgets would ask for a file name at the next plain save.
    SetDocumentSaved(true);
    return true;
}

// Writes nearly the whole parameter list. It does not ask about differing data sets, and a failed
// write is logged instead of shown in a box.
bool InverterDocument::SaveDeviceParameterFile(const wxString& path, const kqxEncodedFile& description)
{
    wxBusyCursor busy;
    ClearCompareValues();
    StampUserLevel();
    // Changes the document's own properties, not a copy, and must therefore come before the
    // parameters are written.
    NormalizeSmallIntegerProperties();
    kqx::ValueIdList ids;
    CollectDeviceFileIds(ids);
    // CollectDeviceFileIds leaves out the lookup table classes; only these two variants get them
    // back.
    if (IsVariantQST() || IsVariantQS())
        CollectLookupTableIds(ids);
    return WriteParameterFile(path, description, ids, true);
}

// Starts from the filter group parameters and returns false without writing when the user declines
// the question about differing values.
bool InverterDocument::SaveMotorParameterFile(const wxString& path)
{
    wxBusyCursor busy;
    ClearCompareValues();
    StampUserLevel();
    kqx::ValueIdList ids;
    CollectFilterGroupParameterIds(ids);
    if (!ConfirmDifferentValues(ids, true))
        return false;
    // Added after the question, so the dialog lists only differences among the filter group
    // parameters and not among these additions.
    AppendMotorAndUpdateIds(ids);
    return WriteParameterFile(path, MakeMovrixMotorFileDescription(), ids, false);
}

// Takes the parameters the current access level may write. In batch mode nobody can answer, so the
// question about differing values is skipped.
bool InverterDocument::SaveParameterUpdateFile(const wxString& path)
{
    wxBusyCursor busy;
    StampUserLevel();
    kqx::ValueIdList ids;
    CollectUpdateFileIds(ids);
    if (!ConfirmDifferentValues(ids, !IsApplicationBatchMode()))
        return false;
    AppendMotorAndUpdateIds(ids);
    return WriteParameterFile(path, MakeMovrixUpdateFileDescription(), ids, false);
}

bool InverterDocument::SaveScopeFile(const wxString& path)
{
    wxBusyCursor busy;
    kqxEncodedXMLFile file(MakeMovrixScopeFileDescription());
    if (m_scopeData && !kqx::WriteScopeXml(file.GetRoot(), *m_scopeData))
    {
        ShowFileError(DocumentText::ErrorAddParameters.GetText());
        return false;
    }
    const EncodedFileResult result = file.Write(path);
    if (EncodedFileResultCode(result) == EncodedFileOk)
    {
        // Cleared only after a successful write; after a failure the recording still counts as
        // unsaved.
        m_recordingUnsaved = false;
        return true;
    }
    ShowFileError(kqxEncodedXMLFile::GetErrorText(path, result));
    return false;
}

// An element without scope data is a success and leaves the present trace alone. On failure the
// caller gets the cause in reason.
bool InverterDocument::LoadScopeXml(const XmlNode& element, wxString& reason)
{
    if (!kqx::IsScopeXml(element))
        return true;
    // Reading replaces the store before it can tell a damaged trace, so the
    // trace is tried on a store of its own first.
    {
        // Declared before the trial that is built on it, so it is destroyed after it. Both are
        // gone at the end of the block, before the real store is created.
        kq::ScopeRawData trialStore(0, 0, false);
        kqx::ScopeData trial(trialStore);
        if (!kqx::ReadScopeXml(element, trial, &reason))
            return false;
    }
    // The same element is read a second time, now into the document's own scope data.
    return kqx::ReadScopeXml(element, *CreateScopeData(0, 0), &reason);
}

// True means that saving may go on: nothing was to be asked, no values differ, or the user chose
// to save.
bool InverterDocument::ConfirmDifferentValues(const kqx::ValueIdList& ids, bool ask)
{
    if (!ask || !m_parameters)
        return true;
    kqx::ValueIdList different;
    for (uint32_t id : ids)
    {
        // An id that the document does not hold is skipped and never counts as a difference.
        const kqx::ParameterObject* parameter = m_parameters->Find(id);
        if (parameter && !parameter->ArePropertiesEqual(Value, Value2, DataSetRelativeTolerance,
                                                        DataSetAbsoluteTolerance))
            different.push_back(id);
    }
    if (different.empty())
        return true;
    DifferentParameterValuesDialog dialog(this, different, GetDocumentWindow(), "frame");
    // Every other way of leaving the dialog, closing it included, cancels the save.
    return dialog.ShowModal() == DifferentParameterValuesDialog::SaveId;
}

// Adds what motor and update files have in common. The ids may already be in the list, hence
// AddUniqueId.
void InverterDocument::AppendMotorAndUpdateIds(kqx::ValueIdList& ids)
{
    if (IsVariantQST() || IsVariantQS())
        CollectLookupTableIds(ids);
    kqx::AddUniqueId(ids, VariantId);
    for (size_t i = 0; m_parameters && i < m_parameters->Size(); ++i)
    {
        const uint32_t id = m_parameters->GetIdAt(i);
        if (IsNameFilterGroup(m_parameters->GetULong(id, FilterGroup, NoFilterGroup)))
            kqx::AddUniqueId(ids, id);
    }
    // Only the id is added here. The callers run StampUserLevel beforehand, so that the value
    // written with it is current.
    kqx::AddUniqueId(ids, UserLevelStampId);
}

// Common last step of the device, motor and update files. The flag logWriteError concerns only a
// failed write; parameters that cannot be turned into XML are reported through ShowFileError in
// either case.
bool InverterDocument::WriteParameterFile(const wxString& path, const kqxEncodedFile& description,
                                          const kqx::ValueIdList& ids, bool logWriteError)
{
    kqxEncodedXMLFile file(description);
    if (!m_parameters || !kqx::WriteParameterVectorXml(file.GetRoot(), *m_parameters, &ids))
    {
        ShowFileError(DocumentText::ErrorAddParameters.GetText());
        return false;
    }
    const EncodedFileResult result = file.Write(path);
    if (EncodedFileResultCode(result) == EncodedFileOk)
        return true;
    const wxString text = kqxEncodedXMLFile::GetErrorText(path, result);
    if (logWriteError)
        LogError(GetDocumentWindow(), text);
    else
        ShowFileError(text);
    return false;
}

// With all set, the whole parameter list is exported, with the trace if there is one to add;
// otherwise only the parameter and MMI classes, without a trace.
bool InverterDocument::SaveParameterXml(const wxString& path, bool all)
{
    wxBusyCursor busy;
    XmlNode root = XmlNode::CreateRoot(ExportRootName);
    kqx::ValueIdList ids;
    // The condition on all keeps the list empty when no selection is needed; the writer then gets
    // a null pointer in place of the list.
    for (size_t i = 0; !all && m_parameters && i < m_parameters->Size(); ++i)
    {
        const uint32_t id = m_parameters->GetIdAt(i);
        if (ValueClassOfId(id) == ParameterClass || ValueClassOfId(id) == MmiClass)
            ids.push_back(id);
    }
    // A trace is exported only once recording has stopped. In any other state the file is written
    // without it.
    const bool withScope = all && m_scopeData && m_scopeData->GetState() == kqx::ScopeData::StateStopped;
    if (!m_parameters || !kqx::WriteParameterVectorXml(root, *m_parameters, all ? nullptr : &ids)
        || (withScope && !kqx::WriteScopeXml(root, *m_scopeData)))
    {
        ShowFileError(DocumentText::ErrorAddParameters.GetText());
        return false;
    }
    wxString text = root.ToText();
    // The newline is taken off because a line end is appended below, which would otherwise leave
    // an empty line at the end.
    if (text.EndsWith("\n"))
        text.RemoveLast();
    return WriteUtf8File(path, wxString(ExportDeclaration) + "\r\n" + text + "\r\n");
}

// Writes one line for each entry, key and value parted by a tab, starting with the time of the
// export.
bool InverterDocument::ExportParameterText(const wxString& path)
{
    wxBusyCursor busy;
    // File times count steps of 100 ns, so 10000 of them make a millisecond: 10000000 steps after
    // the Unix epoch give 1000 ms.
    const wxLongLong unixMs(static_cast<wxLongLong_t>((kq::GetCurrentFileTime() - kq::FileTimeOfUnixEpoch) / 10000));
    // The format %c follows the current locale, so the date looks different from one system to
    // another.
    wxString text = "DATETIME\t" + wxDateTime(unixMs).Format("%c") + "\r\n";
    for (const ReportLine& line : ReportLines)
    {
        // A parameter the device lacks gets no line at all, rather than a key with an empty value.
        if (HasParameter(line.id))
            text << line.key << "\t" << GetParameterString(line.id, Value, wxString()) << "\r\n";
    }
    return WriteUtf8File(path, text);
}

// Writes through SafeFileWriter: Create, then all bytes, then Commit, with Discard in place of
// Commit when the bytes could not all be written. Each failure is reported here, so callers need
// only pass the result on.
bool InverterDocument::WriteUtf8File(const wxString& path, const wxString& text) const
{
    kq::SafeFileWriter writer;
    if (!writer.Create(path))
    {
        ShowFileError(kqx::StdText::WithSystemError(kqx::StdText::ErrorFileCreate.Format1(path),
                                                    writer.GetSystemError()));
        return false;
    }
    // The length counted below is that of the UTF-8 bytes, not of the characters; a letter such as
    // ü takes two bytes.
    const wxScopedCharBuffer bytes = text.utf8_str();
    size_t done = 0;
    int error = 0;
    {
        // The result tells of a failed write; the toolkit must not show its own box.
        wxLogNull quiet;
        // A write cut short is followed by one for the rest, whose failure tells the system's reason.
        while (done < bytes.length())
        {
            // Continues where the last write stopped: if 4096 of 5000 bytes went out, the next
            // call offers the remaining 904.
            const size_t count = writer.File().Write(bytes.data() + done, bytes.length() - done);
            if (count == 0)
            {
                // Fetched at once, before Discard or another file call can replace the error code.
                error = writer.File().GetLastError();
                break;
            }
            done += count;
        }
    }
    // Decided by the byte count and not by the error code. An empty text needs no write and goes
    // straight on to Commit.
    if (done < bytes.length())
    {
        writer.Discard();
        ShowFileError(kqx::StdText::WithSystemError(kqx::StdText::ErrorFileCreate.Format1(path), error));
        return false;
    }
    if (!writer.Commit())
    {
        ShowFileError(kqx::StdText::WithSystemError(kqx::StdText::ErrorFileRemove.Format1(path),
                                                    writer.GetSystemError()));
        return false;
    }
    return true;
}

void InverterDocument::ShowFileError(const wxString& text) const
{
    // Without boxes the text is an error line like every other of the run.
    if (kqx::AreMessageBoxesQuiet())
        LogError(GetDocumentWindow(), text);
    else
        kqx::ShowErrorMessageBox(GetDocumentWindow(), text, nullptr, kqx::MsgIconError | kqx::MsgClose);
}

// Selects by exclusion: a class not named here goes into the device file.
void InverterDocument::CollectDeviceFileIds(kqx::ValueIdList& ids)
{
    for (size_t i = 0; m_parameters && i < m_parameters->Size(); ++i)
    {
        const uint32_t id = m_parameters->GetIdAt(i);
        const uint32_t valueClass = ValueClassOfId(id);
        if (valueClass != ControlValueClass && valueClass != UnsavedClass && valueClass != LookupHeaderClass &&
            valueClass != LookupRowClass)
            kqx::AddUniqueId(ids, id);
    }
    // Stays empty for other devices, and the removal below then does nothing.
    std::vector<uint32_t> unsaved;
    if (IsNubraxoVariantA())
        unsaved = {0x2000E, 0x20025};
    if (IsNubraxoVariantB())
        unsaved = {0x20072, 0x200F0, 0x20276};
    // std::remove only moves the ids to be kept to the front; erase then cuts off the rest.
    for (uint32_t id : unsaved)
        ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
    // Added last, so that neither the class filter nor the removals can take the stamp out.
    kqx::AddUniqueId(ids, UserLevelStampId);
}

void InverterDocument::CollectUpdateFileIds(kqx::ValueIdList& ids) const
{
    const int32_t level = GetEffectiveAccessLevel();
    for (size_t i = 0; m_parameters && i < m_parameters->Size(); ++i)
    {
        const uint32_t id = m_parameters->GetIdAt(i);
        // A parameter needing a higher level than the user has is left out: at level 2, one with
        // PwlWr 3 is skipped. One without the property is judged by UnwrittenLevel.
        if (m_parameters->GetLong(id, PwlWr, UnwrittenLevel) > level)
            continue;
        const uint32_t valueClass = ValueClassOfId(id);
        // Parameters in a name filter group are held back here; AppendMotorAndUpdateIds picks by
        // FilterGroup, a different property. MMI values below MostWritableLevel are limited to
        // groups up to 1, and the default of 10 shuts out those without a group.
        if (valueClass == ParameterClass && !IsNameFilterGroup(m_parameters->GetULong(id, Group, 99)))
            kqx::AddUniqueId(ids, id);
        else if (valueClass == MmiClass && (level >= MostWritableLevel || m_parameters->GetLong(id, Group, 10) <= 1))
            kqx::AddUniqueId(ids, id);
    }
}

// Adds header and row ids together, since the rows make up the table that the header belongs to.
void InverterDocument::CollectLookupTableIds(kqx::ValueIdList& ids) const
{
    for (size_t i = 0; m_parameters && i < m_parameters->Size(); ++i)
    {
        const uint32_t id = m_parameters->GetIdAt(i);
        if (ValueClassOfId(id) == LookupHeaderClass || ValueClassOfId(id) == LookupRowClass)
            kqx::AddUniqueId(ids, id);
    }
}

// Turns 8 and 16 bit integer properties into 32 bit ones, for every parameter in the document. The
// numbers stay the same, as int32_t holds the full range of all four types: a UInt8 of 200 remains
// 200.
void InverterDocument::NormalizeSmallIntegerProperties()
{
    for (size_t i = 0; m_parameters && i < m_parameters->Size(); ++i)
    {
        kq::PropertyMap& properties = m_parameters->GetAt(i)->GetProperties();
        wxArrayString keys;
        // The keys are copied out first because the loop removes and adds entries in the same map.
        properties.GetKeys(keys);
        for (const wxString& key : keys)
        {
            const uint32_t type = properties.GetTypeCode(key);
            if (type != kq::TvInt8 && type != kq::TvUInt8 && type != kq::TvInt16 && type != kq::TvUInt16)
                continue;
            const int32_t value = properties.GetLong(key, 0);
            // With the narrow entry gone, SetValue creates a new one that takes its type from the
            // int32_t value. The value has to be read before this.
            properties.Remove(key);
            properties.SetValue(key, kq::TypedValue(value), kq::CreateOrSet);
        }
    }
}
