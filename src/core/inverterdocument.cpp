#include "core/inverterdocument.h"

#include "common.wx/files/combinefilename.h"
#include "common.wx/system/filetime.h"
#include "common.wx/files/kqxencodedxmlfile.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/text/kqxstandardtexts.h"
#include "common.wx/files/kqxxmlparser.h"
#include "common.wx/parameters/modifiedorcreatedcollector.h"
#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/parameters/parameterobject.h"
#include "common.wx/parameters/parameterobjectrpncalcvar.h"
#include "common.wx/parameters/parametervectorxml.h"
#include "common.wx/system/programfolder.h"
#include "common.wx/formulas/rpncalc.h"
#include "common.wx/files/safefilewriter.h"
#include "common.wx/scope/scopedata.h"
#include "common.wx/scope/scoperawdata.h"
#include "common.wx/scope/scopexml.h"
#include "common.wx/threads/thread.h"
#include "common.wx/text/valuetable.h"
#include "core/applicationaccesslevel.h"
#include "core/applicationbatchmode.h"
#include "core/communicationtiming.h"
#include "core/coretexts.h"
#include "core/differentparametervaluesdialog.h"
#include "core/documentdialogs.h"
#include "core/documenttexts.h"
#include "core/errorlog.h"
#include "core/invertercomthread.h"
#include "core/inverterparameterobjectvector.h"
#include "core/inverterparametertemplates.h"
#include "core/oszilliscopeeventnotifier.h"
#include "core/parametererrortexts.h"
#include "core/parametertexts.h"
#include "core/movrixfileformat.h"
#include "core/familyrules.h"

#include <wx/app.h>
#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <algorithm>
#include <cfloat>
#include <set>

wxIMPLEMENT_ABSTRACT_CLASS(InverterDocument, kqx::Document);

namespace
{
using namespace kqx::ParamKey;

const uint32_t ParameterClass = 2;
const uint32_t DeviceInfoClass = 5;
const uint32_t ActualValueClass = 6;
const uint32_t ControlValueClass = 13;
const uint32_t MmiClass = 14;
// The third class of values that a user edits and a device file keeps.
const uint32_t ValueClass22 = 22;
const uint32_t LookupHeaderClass = 24;
const uint32_t LookupRowClass = 25;
const uint32_t ErrorStateId = 0xB0000;
const uint32_t UserLevelStampId = 0xF0001;
const uint32_t ParameterIdsFirst = 0x20000;
const uint32_t ParameterIdsLast = 0x2FFFF;
const int32_t FormulaListenerEventId = 6001;
const int32_t UnwrittenLevel = 10;
const int32_t MostWritableLevel = 5;
const uint32_t EveryValueClass = 9999;
const int CollectAll = 0;
const int FilterGroupExclamation = 33;
const int FilterGroupQuote = 34;
const int32_t FilterGroupMaxLevel = 3;
const int ScopeStopCommand = 2;
const uint32_t UnsavedClass = 17;
const uint32_t VariantId = 0x5000C;
const uint32_t NoFilterGroup = 9999;
// Two data-set values count as equal within float precision.
const double DataSetRelativeTolerance = 1.1920929e-07;
const double DataSetAbsoluteTolerance = 1.17549435e-38;
const wchar_t* const ExportRootName = L"DevParameterVector";
const wchar_t* const ExportDeclaration = L"<?xml version=\"1.0\" encoding=\"UTF-8\" ?>";

// The identification lines of the device report, after its date line.
struct ReportLine
{
    const char* key;
    uint32_t id;
};

const ReportLine ReportLines[] = {
    {"VERSION", 0x5000C},  {"BARCODE", 0x5000B},  {"SERIAL", 0x50006},    {"HARDWARE", 0x50001},
    {"SOFTWARE", 0xC0001}, {"PARAMETER", 0x50003}, {"PCSVERSION", 0xC0002},
};

uint32_t ValueClassOf(uint32_t id)
{
    return id >> 16;
}

// The document's code of the first code of each range of link codes.
struct CodeRange
{
    int32_t first;
    int32_t last;
    int32_t result;
};

const CodeRange LinkCodes[] = {
    {0, 0, 0},        {1, 1, 9},          {2, 2, 10},       {3, 3, 5},        {4, 4, 6},
    {5, 5, 11},       {6, 6, 12},         {7, 7, 8},        {8, 14, 13},      {30, 49, 20},
    {513, 516, 40},   {518, 518, 44},     {523, 526, 45},   {528, 531, 49},   {533, 533, 53},
    {544, 564, 54},   {592, 611, 75},     {614, 614, 95},   {623, 623, 96},   {4200, 4204, 97},
    {4205, 4205, 4},  {4206, 4207, 103},  {4251, 4252, 105},
};
}

InverterDocument::InverterDocument(std::unique_ptr<InverterParameterObjectVector> parameters,
                                   std::unique_ptr<InverterParameterTemplates> templates)
    : m_parameters(std::move(parameters)), m_templates(std::move(templates))
{
    if (m_parameters)
        m_parameters->SetTemplates(m_templates.get());
    Bind(ScopeNotifierEventType, &InverterDocument::OnScopeStarted, this, OszilliscopeEventNotifier::StartedId);
    Bind(ScopeNotifierEventType, &InverterDocument::OnScopeStopped, this, OszilliscopeEventNotifier::StoppedId);
    Bind(ScopeNotifierEventType, &InverterDocument::OnScopeError, this, OszilliscopeEventNotifier::ErrorId);
    Bind(ScopeNotifierEventType, &InverterDocument::OnScopeLinkState, this, OszilliscopeEventNotifier::LinkStateId);
    Bind(ScopeNotifierEventType, &InverterDocument::OnScopeStateRead, this,
         OszilliscopeEventNotifier::InternalStateId);
    Bind(ScopeNotifierEventType, &InverterDocument::OnScopeInfoRead, this, OszilliscopeEventNotifier::InternalInfoId);
}

InverterDocument::~InverterDocument()
{
    // A communication thread that has not ended yet may still hold the notifier.
    if (m_scopeNotifier)
        m_scopeNotifier->DetachTarget();
    m_parameters.reset();
    m_templates.reset();
    m_scopeData.reset();
    m_scopeRawData.reset();
    m_scopeNotifier.reset();
}

bool InverterDocument::OnSaveDocument(const wxString&)
{
    return false;
}

bool InverterDocument::OnOpenDocument(const wxString&)
{
    return false;
}

bool InverterDocument::OnNewDocument()
{
    SelectSchematic();
    SetReady();
    UpdateAllViews();
    return true;
}

bool InverterDocument::AsksToSave() const
{
    if (m_state == StateReady)
        return true;
    // A document whose reconnect failed keeps its data and its edits.
    return m_readyBeforeConnect && (m_state == StateNotConnected || m_state == StateOtherFamily);
}

bool InverterDocument::OnSaveModified()
{
    if (!AsksToSave())
        return true;
    if (IsModified())
    {
        using namespace DocumentText;
        const wxString action = ActionClose.GetText();
        const wxString caption = SaveTitle.Format2(action, wxTheApp ? wxTheApp->GetAppName() : wxString());
        const wxString name = wxFileName(GetFilename()).GetFullName();
        const wxString message = name.empty() ? SaveQuestionNew.GetText() : SaveQuestion.Format1(name);
        const int answer = kqx::ShowMessageBoxThreeButtons(
            GetDocumentWindow(), message, caption, kqx::MsgIconQuestion | kqx::MsgCustom3Closes,
            SaveAnd.Format1(action), wxID_CLOSE, DiscardAnd.Format1(action), kqx::StdText::ButtonAbort.GetText());
        if (answer == wxID_SAVE)
        {
            if (!Save())
                return false;
        }
        else if (answer != wxID_CLOSE)
            return false;
    }
    ClearModifiedAndNotify();
    return true;
}

wxString InverterDocument::GetUserReadableName() const
{
    const wxString fileName = wxFileName(GetFilename()).GetFullName();
    if (IsConnected())
        return fileName.empty() ? m_port.GetDisplayName() : m_port.GetDisplayName() + "|" + fileName;
    return fileName.empty() ? DocumentText::NewFile.GetText() : fileName;
}

wxWindow* InverterDocument::GetDocumentWindow() const
{
    const wxView* view = GetFirstView();
    return view ? view->GetFrame() : nullptr;
}

int32_t InverterDocument::GetDocumentAccessLevel() const
{
    return GetApplicationAccessLevel();
}

bool InverterDocument::HasParameter(uint32_t id) const
{
    return m_parameters && m_parameters->Has(id);
}

bool InverterDocument::HasParameterProperty(uint32_t id, const wxString& key) const
{
    return m_parameters && m_parameters->HasProperty(id, key);
}

bool InverterDocument::IsParameterPropertyModified(uint32_t id, const wxString& key) const
{
    return m_parameters && m_parameters->IsPropertyModified(id, key);
}

kq::TypedValue InverterDocument::GetParameterValue(uint32_t id, const wxString& key, const kq::TypedValue& def) const
{
    return m_parameters ? m_parameters->GetValue(id, key, def) : def;
}

bool InverterDocument::GetParameterBool(uint32_t id, const wxString& key, bool def) const
{
    return m_parameters ? m_parameters->GetBool(id, key, def) : def;
}

int32_t InverterDocument::GetParameterLong(uint32_t id, const wxString& key, int32_t def) const
{
    return m_parameters ? m_parameters->GetLong(id, key, def) : def;
}

uint32_t InverterDocument::GetParameterULong(uint32_t id, const wxString& key, uint32_t def) const
{
    return m_parameters ? m_parameters->GetULong(id, key, def) : def;
}

double InverterDocument::GetParameterDouble(uint32_t id, const wxString& key, double def) const
{
    return m_parameters ? m_parameters->GetDouble(id, key, def) : def;
}

wxString InverterDocument::GetParameterString(uint32_t id, const wxString& key, const wxString& def) const
{
    return m_parameters ? m_parameters->GetString(id, key, def) : def;
}

bool InverterDocument::IsParameterPropertyTypeName(uint32_t id, const wxString& key, const wxString& typeName) const
{
    return m_parameters && m_parameters->HasTypeName(id, key, typeName);
}

bool InverterDocument::HasParameterPropertyOfType(uint32_t id, const wxString& key, uint32_t type) const
{
    return m_parameters && m_parameters->HasType(id, key, type);
}

bool InverterDocument::ArePropertiesEqual(uint32_t id, const wxString& key1, const wxString& key2) const
{
    const kqx::ParameterObject* parameter = m_parameters ? m_parameters->Find(id) : nullptr;
    return parameter && parameter->ArePropertiesEqual(key1, key2, 0.0, FLT_MIN);
}

bool InverterDocument::CopyPropertyToMap(uint32_t id, const wxString& sourceKey, kq::PropertyMap& map,
                                         const wxString& key) const
{
    return !m_parameters || m_parameters->CopyPropertyToMap(map, key, id, sourceKey);
}

bool InverterDocument::CopySamePropertyToMap(uint32_t id, const wxString& key, kq::PropertyMap& map) const
{
    return !m_parameters || m_parameters->CopyPropertyToMap(map, key, id);
}

wxString InverterDocument::GetLabel(uint32_t id) const
{
    return GetParameterString(id, Label, wxString());
}

wxString InverterDocument::GetUnit(uint32_t id) const
{
    return GetParameterString(id, Unit, wxString());
}

int32_t InverterDocument::GetPrecision(uint32_t id) const
{
    return GetParameterLong(id, Prec, 0);
}

kqx::ParameterObjectRPNCalcVar& InverterDocument::GetCalcVariables() const
{
    return m_parameters->GetCalcVariables();
}

bool InverterDocument::IsValueClassPresent(uint32_t valueClass) const
{
    return m_parameters && m_parameters->HasValueClass(valueClass);
}

bool InverterDocument::HasActualValues() const
{
    return IsValueClassPresent(ActualValueClass);
}

bool InverterDocument::HasParameters() const
{
    return IsValueClassPresent(ParameterClass);
}

bool InverterDocument::HasErrorState() const
{
    return HasParameter(ErrorStateId);
}

bool InverterDocument::HasDeviceInfo() const
{
    return IsValueClassPresent(DeviceInfoClass);
}

bool InverterDocument::HasControlParameters() const
{
    return IsValueClassPresent(ControlValueClass);
}

bool InverterDocument::HasLookupTable() const
{
    return IsValueClassPresent(LookupHeaderClass) && IsValueClassPresent(LookupRowClass);
}

bool InverterDocument::HasParametersOrMmi() const
{
    return IsValueClassPresent(ParameterClass) || IsValueClassPresent(MmiClass);
}

bool InverterDocument::CanShowOscilloscope() const
{
    return IsConnected() || m_scopeData;
}

void InverterDocument::SetAutoWrite(bool autoWrite)
{
    m_autoWrite = autoWrite;
    UpdateAllViews();
}

int32_t InverterDocument::GetEffectiveAccessLevel() const
{
    return std::min(GetApplicationAccessLevel(), GetDocumentAccessLevel());
}

bool InverterDocument::IsParameterReadable(uint32_t id) const
{
    return GetParameterLong(id, PwlRd, 0) <= GetApplicationAccessLevel();
}

bool InverterDocument::IsParameterWritable(uint32_t id) const
{
    const int32_t level = GetApplicationAccessLevel();
    return level >= GetDocumentAccessLevel() && GetParameterLong(id, PwlWr, UnwrittenLevel) <= level;
}

wxString InverterDocument::GetDeviceErrorText(int32_t code) const
{
    return m_templates ? m_templates->GetErrorText(code) : wxString();
}

wxString InverterDocument::GetActualStateText(int32_t code) const
{
    return m_templates ? m_templates->GetStateText(code) : wxString("?");
}

void InverterDocument::SetTemplates(std::unique_ptr<InverterParameterTemplates> templates)
{
    m_templates = std::move(templates);
    if (m_parameters)
        m_parameters->SetTemplates(m_templates.get());
}

void InverterDocument::ReloadTemplates()
{
    if (m_templates)
        m_templates->Reload(GetDocumentWindow());
    if (m_parameters)
        m_parameters->RefreshFromTemplates();
}

bool InverterDocument::GetDocumentPropertyBool(const wxString& key, bool def) const
{
    return m_properties.GetBool(key, def);
}

void InverterDocument::SetDocumentProperty(const wxString& key, const kq::TypedValue& value)
{
    m_properties.SetValue(key, value, kq::CreateOrSet);
}

void InverterDocument::StampUserLevel()
{
    if (!m_parameters)
        return;
    m_parameters->CreateAndSetProperty(UserLevelStampId, PwlUser, kq::TypedValue(GetEffectiveAccessLevel()),
                                       kq::CreateOrSet, nullptr);
    m_parameters->SetProperty(UserLevelStampId, Value, kq::TypedValue(0), kq::CreateOrSet, nullptr);
}

void InverterDocument::AddListener(wxEvtHandler* handler, int32_t eventId, uint32_t key)
{
    for (const DocumentListener& listener : m_listeners)
    {
        if (listener.handler == handler && listener.eventId == eventId && listener.key == key)
            return;
    }
    m_listeners.push_back({handler, eventId, key});
}

void InverterDocument::AddWriteListener(wxEvtHandler* handler, int32_t eventId, uint32_t key)
{
    m_writeListeners.push_back({handler, eventId, key});
}

void InverterDocument::AddScopeListener(wxEvtHandler* panel)
{
    m_scopeListeners.push_back({panel, ScopeListenerEventId, 0});
}

void InverterDocument::AddFormulaListeners(wxEvtHandler* handler, const RPNCalc& program)
{
    std::vector<uint32_t> variables;
    program.GetReadVariables(variables);
    for (uint32_t variable : variables)
        AddListener(handler, FormulaListenerEventId, GetCalcVariables().GetParameterIdAt(variable));
}

void InverterDocument::RemoveListener(wxEvtHandler* handler)
{
    for (std::vector<DocumentListener>* list : {&m_listeners, &m_writeListeners, &m_scopeListeners})
    {
        list->erase(std::remove_if(list->begin(), list->end(),
                                   [handler](const DocumentListener& listener) { return listener.handler == handler; }),
                    list->end());
    }
}

void InverterDocument::Post(const DocumentListener& listener, uint32_t key, long extra) const
{
    wxCommandEvent event(wxEVT_COMMAND_ENTER, listener.eventId);
    event.SetInt(static_cast<int>(key));
    event.SetExtraLong(extra);
    wxPostEvent(listener.handler, event);
}

size_t InverterDocument::NotifyKey(uint32_t key)
{
    for (size_t i = 0; i < m_listeners.size(); ++i)
    {
        if (m_listeners[i].key == key)
            Post(m_listeners[i], key, 0);
    }
    return m_listeners.size();
}

void InverterDocument::NotifyKeys(const kqx::ValueIdList& keys)
{
    for (uint32_t key : keys)
        NotifyKey(key);
}

void InverterDocument::NotifyAllParameters()
{
    for (size_t i = 0; i < m_listeners.size(); ++i)
    {
        const uint32_t key = m_listeners[i].key;
        if (key >= ParameterIdsFirst && key <= ParameterIdsLast)
            Post(m_listeners[i], key, 0);
    }
}

void InverterDocument::NotifyWriteDone(uint32_t key, int32_t result)
{
    for (size_t i = 0; i < m_writeListeners.size(); ++i)
    {
        if (m_writeListeners[i].key != key)
            continue;
        Post(m_writeListeners[i], key, result);
        m_writeListeners.erase(m_writeListeners.begin() + i);
        --i;
    }
}

void InverterDocument::NotifyWriteDoneSpf(uint32_t key, int32_t linkCode)
{
    NotifyWriteDone(key, ConvertSpfErrorCode(linkCode));
}

void InverterDocument::NotifyScopeListeners(int32_t code)
{
    for (size_t i = 0; i < m_scopeListeners.size(); ++i)
        Post(m_scopeListeners[i], 0, code);
}

void InverterDocument::NotifyScopeListenersSpf(int32_t linkCode)
{
    NotifyScopeListeners(ConvertSpfErrorCode(linkCode));
}

void InverterDocument::ClearModifiedAndNotify()
{
    if (!m_parameters)
        return;
    m_parameters->ClearModifiedInList(nullptr);
    kqx::ValueIdList ids;
    m_parameters->CollectIdsByLevel(ids, MostWritableLevel, EveryValueClass, CollectAll);
    NotifyKeys(ids);
}

bool InverterDocument::IsDeviceCommunicationAvailable()
{
    return InverterComThread::IsAnyFamilyLibraryAvailable();
}

bool InverterDocument::Connect(const wxString& portText)
{
    if (IsComThreadBusy())
        return false;
    if (!portText.empty())
        m_port.Assign(portText);
    if (!m_port.IsValid())
        return false;
    m_readyBeforeConnect = m_state == StateReady;
    if (!OpenConnection())
    {
        Disconnect();
        return false;
    }
    SetFilename(GetFilename(), true);
    UpdateAllViews();
    m_state = StateReconnecting;
    UpdateAllViews();
    return true;
}

void InverterDocument::Disconnect()
{
    const CommunicationTiming& timing = CommunicationTiming::Get();
    DeleteComThread(timing.stopTries, timing.stopIntervalMs);
    m_port.Clear();
    RestoreHeldBackParameters();
    SetFilename(GetFilename(), true);
    UpdateAllViews();
}

void InverterDocument::StopCommunication()
{
    StopScope();
    const CommunicationTiming& timing = CommunicationTiming::Get();
    DeleteComThread(timing.stopTries, timing.stopIntervalMs);
}

void InverterDocument::SetReady()
{
    m_state = StateReady;
    m_heldBackParameters.reset();
}

bool InverterDocument::LeaveState(int32_t newState)
{
    if (m_state == StateReady)
        return false;
    RestoreHeldBackParameters();
    const CommunicationTiming& timing = CommunicationTiming::Get();
    StopComThread(timing.stopTries, timing.stopIntervalMs);
    m_state = newState;
    if (!m_readyBeforeConnect)
        Modify(false);
    UpdateAllViews();
    return true;
}

void InverterDocument::CollectIdentificationIds(kqx::ValueIdList& ids) const
{
    for (uint32_t id : {0x40000u, 0x50000u, 0xC0000u})
        ids.push_back(id);
    if (m_state == StateReconnecting)
        ids.erase(std::remove_if(ids.begin(), ids.end(), [this](uint32_t id) { return HasParameter(id); }), ids.end());
}

void InverterDocument::CollectFilterGroupParameterIds(kqx::ValueIdList& ids) const
{
    if (!m_parameters)
        return;
    for (size_t i = 0; i < m_parameters->Size(); ++i)
    {
        const uint32_t id = m_parameters->GetIdAt(i);
        if (id < ParameterIdsFirst || id > ParameterIdsLast)
            continue;
        const int32_t filterGroup = m_parameters->GetLong(id, FilterGroup, 0);
        if ((filterGroup == FilterGroupExclamation || filterGroup == FilterGroupQuote) &&
            m_parameters->GetLong(id, PwlWr, UnwrittenLevel) <= FilterGroupMaxLevel)
            kqx::AddUniqueId(ids, id);
    }
}

bool InverterDocument::StoreValue(uint32_t requiredId, uint32_t id, const kq::TypedValue& value)
{
    if (!m_parameters || (requiredId != 0 && !m_parameters->Has(requiredId)))
        return false;
    m_parameters->Create(id, nullptr);
    // Mode 0: a later reply replaces the value, converted to the type that
    // the templates gave it.
    m_parameters->SetProperty(id, Value, value, kq::CreateOrConvert, nullptr);
    m_parameters->SetProperty(id, ManualOverride, kq::TypedValue(false), kq::CreateOrConvert, nullptr);
    return true;
}

uint32_t InverterDocument::CreateParameterFromNative(uint32_t nativeKind, uint16_t nativeIndex, bool markModified)
{
    const uint32_t id = MakeMovrixValueId(nativeKind, nativeIndex);
    if (id == 0 || !m_parameters || m_parameters->Has(id))
        return 0;
    if (!m_parameters->CreateFromNative(nativeKind, nativeIndex, markModified) || !m_parameters->Has(id))
        return 0;
    m_parameters->UpdateParameter(id);
    return id;
}

bool InverterDocument::IsReplyFromOwnThread(const wxEvent& event) const
{
    const InverterComThread* thread = GetComThread();
    return thread && thread->IsReplyFrom(event);
}

wxString InverterDocument::GetErrorText(int32_t code, const wxString& prefix)
{
    if (const kqx::ResTextError* text = FindParameterErrorText(code))
        return text->Format1(prefix);
    return GetUnknownParameterErrorText().Format2(prefix, wxString::Format("%d", code));
}

wxString InverterDocument::GetParameterErrorText(uint32_t id, int32_t code) const
{
    const wxString prefix = CoreText::ParameterCaption.Format2(GetParameterString(id, MovrixId, wxString()),
                                                               GetParameterString(id, Label, "???"));
    return GetErrorText(code, prefix);
}

int32_t InverterDocument::ConvertSpfErrorCode(int32_t linkCode)
{
    for (const CodeRange& range : LinkCodes)
    {
        if (linkCode >= range.first && linkCode <= range.last)
            return range.result + (linkCode - range.first);
    }
    // Every reply of a link may bring the same unknown code: one report each.
    static std::set<int32_t> reported;
    if (reported.insert(linkCode).second)
        kqx::ReportDefaultCase(linkCode, __FILE__, __LINE__);
    return ErrorUnknownCommunication;
}

// Document files.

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
    const bool traceOnly = kqx::IsScopeXml(root) && root.CountChildren() == root.CountChildren("ScopeRoot");
    if (!traceOnly && !m_parameters->LoadFromXml(root))
    {
        m_parameters->TakeParameters(previous, nullptr);
        ShowFileError(DocumentText::ErrorNoParameterData.GetText());
        return false;
    }
    if (!LoadScopeXml(root))
    {
        m_parameters->TakeParameters(previous, nullptr);
        ShowFileError(DocumentText::ErrorNoScopeData.GetText());
        return false;
    }
    m_parameters->UpdateDerivedValues(nullptr);
    SelectSchematic();
    DeriveDeviceVersion();
    SetFactorySettingsFile();
    m_state = StateReady;
    SetTitle(wxFileName(path).GetFullName());
    SetFilename(path, true);
    Modify(false);
    SetDocumentSaved(true);
    return true;
}

bool InverterDocument::SaveDeviceParameterFile(const wxString& path, const kqxEncodedFile& description)
{
    wxBusyCursor busy;
    ClearCompareValues();
    StampUserLevel();
    NormalizeSmallIntegerProperties();
    kqx::ValueIdList ids;
    CollectDeviceFileIds(ids);
    if (IsVariantQST() || IsVariantQS())
        CollectLookupTableIds(ids);
    return WriteParameterFile(path, description, ids, true);
}

bool InverterDocument::SaveMotorParameterFile(const wxString& path)
{
    wxBusyCursor busy;
    ClearCompareValues();
    StampUserLevel();
    kqx::ValueIdList ids;
    CollectFilterGroupParameterIds(ids);
    if (!ConfirmDifferentValues(ids, true))
        return false;
    AppendMotorAndUpdateIds(ids);
    return WriteParameterFile(path, MakeMovrixMotorFileDescription(), ids, false);
}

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
        return true;
    ShowFileError(kqxEncodedXMLFile::GetErrorText(path, result));
    return false;
}

bool InverterDocument::LoadScopeXml(const XmlNode& element)
{
    if (!kqx::IsScopeXml(element))
        return true;
    // Reading replaces the store before it can tell a damaged trace, so the
    // trace is tried on a store of its own first.
    {
        kq::ScopeRawData trialStore(0, 0, false);
        kqx::ScopeData trial(trialStore);
        if (!kqx::ReadScopeXml(element, trial))
            return false;
    }
    return kqx::ReadScopeXml(element, *CreateScopeData(0, 0));
}

bool InverterDocument::ConfirmDifferentValues(const kqx::ValueIdList& ids, bool ask)
{
    if (!ask || !m_parameters)
        return true;
    kqx::ValueIdList different;
    for (uint32_t id : ids)
    {
        const kqx::ParameterObject* parameter = m_parameters->Find(id);
        if (parameter && !parameter->ArePropertiesEqual(Value, Value2, DataSetRelativeTolerance,
                                                        DataSetAbsoluteTolerance))
            different.push_back(id);
    }
    if (different.empty())
        return true;
    DifferentParameterValuesDialog dialog(this, different, GetDocumentWindow(), "frame");
    return dialog.ShowModal() == DifferentParameterValuesDialog::SaveId;
}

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
    kqx::AddUniqueId(ids, UserLevelStampId);
}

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

bool InverterDocument::SaveParameterXml(const wxString& path, bool all)
{
    wxBusyCursor busy;
    XmlNode root = XmlNode::CreateRoot(ExportRootName);
    kqx::ValueIdList ids;
    for (size_t i = 0; !all && m_parameters && i < m_parameters->Size(); ++i)
    {
        const uint32_t id = m_parameters->GetIdAt(i);
        if (ValueClassOf(id) == ParameterClass || ValueClassOf(id) == MmiClass)
            ids.push_back(id);
    }
    const bool withScope = all && m_scopeData && m_scopeData->GetState() == kqx::ScopeData::StateStopped;
    if (!m_parameters || !kqx::WriteParameterVectorXml(root, *m_parameters, all ? nullptr : &ids)
        || (withScope && !kqx::WriteScopeXml(root, *m_scopeData)))
    {
        ShowFileError(DocumentText::ErrorAddParameters.GetText());
        return false;
    }
    wxString text = root.ToText();
    if (text.EndsWith("\n"))
        text.RemoveLast();
    return WriteUtf8File(path, wxString(ExportDeclaration) + "\r\n" + text + "\r\n");
}

bool InverterDocument::ExportParameterText(const wxString& path)
{
    wxBusyCursor busy;
    const wxLongLong unixMs(static_cast<wxLongLong_t>((kq::GetCurrentFileTime() - kq::FileTimeOfUnixEpoch) / 10000));
    wxString text = "DATETIME\t" + wxDateTime(unixMs).Format("%c") + "\r\n";
    for (const ReportLine& line : ReportLines)
    {
        if (HasParameter(line.id))
            text << line.key << "\t" << GetParameterString(line.id, Value, wxString()) << "\r\n";
    }
    return WriteUtf8File(path, text);
}

bool InverterDocument::WriteUtf8File(const wxString& path, const wxString& text) const
{
    kq::SafeFileWriter writer;
    if (!writer.Create(path))
    {
        ShowFileError(kqx::StdText::ErrorFileCreate.Format1(path));
        return false;
    }
    const wxScopedCharBuffer bytes = text.utf8_str();
    bool written;
    {
        // The result tells of a failed write; the toolkit must not show its own box.
        wxLogNull quiet;
        written = writer.File().Write(bytes.data(), bytes.length()) == bytes.length();
    }
    if (!written)
    {
        writer.Discard();
        ShowFileError(kqx::StdText::ErrorFileCreate.Format1(path));
        return false;
    }
    if (!writer.Commit())
    {
        ShowFileError(kqx::StdText::ErrorFileRemove.Format1(path));
        return false;
    }
    return true;
}

void InverterDocument::ShowFileError(const wxString& text) const
{
    kqx::ShowErrorMessageBox(GetDocumentWindow(), text, nullptr, kqx::MsgIconError | kqx::MsgClose);
}

void InverterDocument::CollectDeviceFileIds(kqx::ValueIdList& ids)
{
    for (size_t i = 0; m_parameters && i < m_parameters->Size(); ++i)
    {
        const uint32_t id = m_parameters->GetIdAt(i);
        const uint32_t valueClass = ValueClassOf(id);
        if (valueClass != ControlValueClass && valueClass != UnsavedClass && valueClass != LookupHeaderClass &&
            valueClass != LookupRowClass)
            kqx::AddUniqueId(ids, id);
    }
    std::vector<uint32_t> unsaved;
    if (IsNubraxoVariantA())
        unsaved = {0x2000E, 0x20025};
    if (IsNubraxoVariantB())
        unsaved = {0x20072, 0x200F0, 0x20276};
    for (uint32_t id : unsaved)
        ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
    kqx::AddUniqueId(ids, UserLevelStampId);
}

void InverterDocument::CollectUpdateFileIds(kqx::ValueIdList& ids) const
{
    const int32_t level = GetEffectiveAccessLevel();
    for (size_t i = 0; m_parameters && i < m_parameters->Size(); ++i)
    {
        const uint32_t id = m_parameters->GetIdAt(i);
        if (m_parameters->GetLong(id, PwlWr, UnwrittenLevel) > level)
            continue;
        const uint32_t valueClass = ValueClassOf(id);
        if (valueClass == ParameterClass && !IsNameFilterGroup(m_parameters->GetULong(id, Group, 99)))
            kqx::AddUniqueId(ids, id);
        else if (valueClass == MmiClass && (level >= MostWritableLevel || m_parameters->GetLong(id, Group, 10) <= 1))
            kqx::AddUniqueId(ids, id);
    }
}

void InverterDocument::CollectLookupTableIds(kqx::ValueIdList& ids) const
{
    for (size_t i = 0; m_parameters && i < m_parameters->Size(); ++i)
    {
        const uint32_t id = m_parameters->GetIdAt(i);
        if (ValueClassOf(id) == LookupHeaderClass || ValueClassOf(id) == LookupRowClass)
            kqx::AddUniqueId(ids, id);
    }
}

void InverterDocument::NormalizeSmallIntegerProperties()
{
    for (size_t i = 0; m_parameters && i < m_parameters->Size(); ++i)
    {
        kq::PropertyMap& properties = m_parameters->GetAt(i)->GetProperties();
        wxArrayString keys;
        properties.GetKeys(keys);
        for (const wxString& key : keys)
        {
            const uint32_t type = properties.GetTypeCode(key);
            if (type != kq::TvInt8 && type != kq::TvUInt8 && type != kq::TvInt16 && type != kq::TvUInt16)
                continue;
            const int32_t value = properties.GetLong(key, 0);
            properties.Remove(key);
            properties.SetValue(key, kq::TypedValue(value), kq::CreateOrSet);
        }
    }
}

bool InverterDocument::OpenConnection()
{
    if (!CreateComThread())
        return false;
    if (!StartComThread())
    {
        const CommunicationTiming& timing = CommunicationTiming::Get();
        DeleteComThread(timing.stopTries, timing.stopIntervalMs);
        return false;
    }
    HandScopeObjectsTo(GetComThread());
    return ConnectDevice();
}

kqx::ScopeData* InverterDocument::CreateScopeData(uint32_t capacity, uint32_t channels)
{
    if (m_scopeData)
        return m_scopeData.get();
    m_scopeRawData = std::make_shared<kq::ScopeRawData>(capacity, channels, IsConnected());
    m_scopeRawData->SetUnassignedValue(0);
    m_scopeNotifier = std::make_shared<OszilliscopeEventNotifier>(this);
    HandScopeObjectsTo(GetComThread());
    m_scopeData = std::make_unique<kqx::ScopeData>(*m_scopeRawData);
    return m_scopeData.get();
}

void InverterDocument::SetScopeState(int32_t state)
{
    if (!m_scopeData || m_scopeData->GetState() == state)
        return;
    m_scopeData->SetState(static_cast<kqx::ScopeData::ScopeState>(state));
    UpdateAllViews();
}

void InverterDocument::StopScope()
{
    if (!m_scopeData || m_scopeData->GetState() != kqx::ScopeData::StateSampling || !IsCommunicationActive())
        return;
    wxBusyCursor busy;
    ScopeCommand(ScopeStopCommand, 0, 0, 0, 0, 0);
    const CommunicationTiming& timing = CommunicationTiming::Get();
    for (int i = 0; i < timing.scopeStopChecks && m_scopeData->GetState() == kqx::ScopeData::StateSampling; ++i)
        kqx::Thread::SleepMs(timing.scopeStopIntervalMs);
    if (m_scopeData->GetState() == kqx::ScopeData::StateSampling)
        SetScopeState(kqx::ScopeData::StateStopped);
}

void InverterDocument::HandScopeObjectsTo(InverterComThread* thread) const
{
    if (thread && m_scopeRawData && m_scopeNotifier)
        thread->SetScopeObjects(m_scopeRawData, m_scopeNotifier);
}

void InverterDocument::OnScopeStarted(wxCommandEvent& event)
{
    if (event.GetInt() == 0)
    {
        SetScopeState(kqx::ScopeData::StateSampling);
        return;
    }
    NotifyScopeListenersSpf(event.GetInt());
    SetScopeState(kqx::ScopeData::StateReady);
}

void InverterDocument::OnScopeStopped(wxCommandEvent& event)
{
    if (m_scopeData)
    {
        m_scopeData->Update();
        if (m_scopeData->GetSampleCount() > 0)
        {
            SetScopeState(kqx::ScopeData::StateStopped);
            return;
        }
    }
    SetScopeState(kqx::ScopeData::StateReady);
    NotifyScopeListenersSpf(event.GetInt());
}

void InverterDocument::OnScopeError(wxCommandEvent& event)
{
    NotifyScopeListenersSpf(event.GetInt());
}

void InverterDocument::OnScopeLinkState(wxCommandEvent&)
{
    UpdateAllViews();
}

void InverterDocument::OnScopeStateRead(wxCommandEvent&)
{
    NotifyKey(KeyScopeStateRead);
}

void InverterDocument::OnScopeInfoRead(wxCommandEvent&)
{
    NotifyKey(KeyScopeInfoRead);
}

// ---------------------------------------------------------------------------
// Parameter editing and derived values

namespace
{
const int32_t EditRefused = 1;
const int WarningContinue = 5106;
const uint32_t DataSetSelectionId = 0x2008A;
const uint32_t ActiveDataSetId = 0x700C2;
const uint32_t DriveLanguageId = 0x20101;
const uint32_t TextParameterId = 0x110401;
const uint32_t TextParameterClass = 0x11;
const size_t TextParameterLength = 20;
const uint32_t ControlValueIdsFirst = 0xD0000;
const uint32_t ControlValueIdsLast = 0xDFFFF;
const int32_t GroupNameGroup = 31;
const int32_t CurrentInputType = 2;

bool IsInRange(uint32_t id, uint32_t first, uint32_t last)
{
    return id >= first && id <= last;
}

// The character parameter of a position of the text 0x110401.
uint32_t TextCharacterId(size_t position)
{
    return static_cast<uint32_t>(position < 10 ? 0x20046 + position : 0x20086 + position);
}

// An analog input type parameter and the two values that follow it.
struct AnalogInput
{
    uint32_t typeId;
    uint32_t actualValueId;
    uint32_t controlValueId;
};

const AnalogInput AnalogInputs[] = {{0x20019, 0x90001, 0xD0001}, {0x20022, 0x90002, 0xD0002}};
}

int32_t InverterDocument::SetParameterAttribute(uint32_t id, const wxString& key, const kq::TypedValue& value,
                                                bool send, wxEvtHandler* handler, int32_t eventId)
{
    if (key == ManualOverride && value.ToBool(false) && !m_manualOverrideConfirmed && !ConfirmManualOverride(id))
        return ErrorNone;
    if (!m_parameters || !m_parameters->SetProperty(id, key, value, kq::ConvertExisting, nullptr))
        return EditRefused;
    // Without the data-set selection both data sets follow the edit. A second
    // data set that changed is an edit of its own, even when "value" kept its
    // value: the document must not look unchanged then.
    bool secondSetChanged = false;
    if (key == Value && (GetParameterBool(id, NoDataSet, false) || !IsDataSetSelectionOn()) &&
        HasParameterProperty(id, Value2))
    {
        kqx::ModifiedOrCreatedCollector changed;
        if (!m_parameters->SetProperty(id, Value2, value, kq::ConvertExisting, &changed))
            return EditRefused;
        secondSetChanged = !changed.GetIds().empty();
    }
    if (key == Unit && value.ToString() == "ipv4")
    {
        m_parameters->SetProperty(id, LimitLo, kq::TypedValue(0.0), kq::CreateOrSet, nullptr);
        m_parameters->SetProperty(id, LimitHi, kq::TypedValue(4294967295.0), kq::CreateOrSet, nullptr);
    }
    if (IsParameterPropertyModified(id, key) || secondSetChanged)
        AfterModifyingEdit(id, key, send, handler, eventId);
    if (send && IsConnected())
        return WriteParameterValue(id, key, handler, eventId);
    return ErrorNone;
}

bool InverterDocument::ConfirmManualOverride(uint32_t id)
{
    if (DocumentDialogs::RunControlWarning(GetWarningParent()) != WarningContinue)
    {
        // The control shows its old state again.
        NotifyKey(id);
        return false;
    }
    m_manualOverrideConfirmed = true;
    return true;
}

wxWindow* InverterDocument::GetWarningParent() const
{
    const wxDocManager* manager = wxDocManager::GetDocumentManager();
    const wxView* view = manager ? manager->GetCurrentView() : nullptr;
    wxWindow* frame = view ? view->GetFrame() : nullptr;
    return frame ? frame : GetDocumentWindow();
}

void InverterDocument::AfterModifyingEdit(uint32_t id, const wxString& key, bool send, wxEvtHandler* handler,
                                          int32_t eventId)
{
    const uint32_t valueClass = id >> 16;
    // Simulator documents too: their edits are lost unless the save question comes.
    if (valueClass == ParameterClass || valueClass == MmiClass || valueClass == ValueClass22)
        Modify(true);
    if (key == ManualOverride || key == SpcIsStarted)
        m_parameters->MarkPropertyModified(id, Value);
    if (IsMovrixDocument())
        m_parameters->UpdateParameter(id);
    if (id == DriveLanguageId && key == DefName)
    {
        m_parameters->SetDriveLanguage(GetParameterString(id, DefName, wxString()));
        ReloadTemplates();
        NotifyAllParameters();
        NotifyKey(KeyParameterTexts);
    }
    if (GetParameterLong(id, Group, -1) == GroupNameGroup && IsParameterPropertyModified(id, Label))
        NotifyKey(KeyParameterTexts);
    m_parameters->ClearPropertyModified(id, Label);
    if (valueClass == TextParameterClass)
    {
        m_parameters->ClearPropertyModified(id, Value);
        if (id == TextParameterId)
            SplitTextParameter(send, handler, eventId);
    }
    if (key == Value)
    {
        OnParameterChanged(id);
        if (id == DataSetSelectionId)
            NotifyKey(KeyDataSetSelection);
    }
    NotifyKey(id);
}

wxString InverterDocument::GetDisplayUnit(uint32_t id, const wxString& key) const
{
    const wxString unit = GetParameterString(id, Unit, wxString());
    const wxString shown = key == Value2 ? GetParameterString(id, Unit2, unit) : unit;
    return shown == "int" || shown == "ipv4" ? wxString() : shown;
}

bool InverterDocument::IsDataSetSelectionOn() const
{
    return GetParameterLong(DataSetSelectionId, Value, 0) != 0;
}

int32_t InverterDocument::GetActiveDataSet() const
{
    const int32_t active = GetParameterLong(ActiveDataSetId, Value, 0);
    if (active > 0)
        return active;
    const int32_t selection = GetParameterLong(DataSetSelectionId, Value, 0);
    return selection == 1 || selection == 2 ? selection : 0;
}

bool InverterDocument::HasCompareValues() const
{
    return m_parameters && m_parameters->HasCompareValues();
}

void InverterDocument::SetCompareValues(const kqx::ParameterObjectVector& other)
{
    RemoveCompareValues();
    if (m_parameters)
    {
        for (size_t i = 0; i < other.Size(); ++i)
        {
            const uint32_t id = other.GetIdAt(i);
            if (!IsInRange(id, ParameterIdsFirst, ParameterIdsLast))
                continue;
            m_parameters->SetProperty(id, CompareValue, other.GetValue(id, Value, kq::TypedValue()), kq::CreateOrSet,
                                      nullptr);
            m_parameters->SetProperty(id, CompareValue2, other.GetValue(id, Value2, kq::TypedValue()),
                                      kq::CreateOrSet, nullptr);
        }
    }
    NotifyKey(KeyDataSetSelection);
}

void InverterDocument::ClearCompareValues()
{
    RemoveCompareValues();
    NotifyKey(KeyDataSetSelection);
}

void InverterDocument::RemoveCompareValues()
{
    if (!m_parameters)
        return;
    for (size_t i = 0; i < m_parameters->Size(); ++i)
    {
        const uint32_t id = m_parameters->GetIdAt(i);
        if (!IsInRange(id, ParameterIdsFirst, ParameterIdsLast))
            continue;
        m_parameters->RemoveProperty(id, CompareValue);
        m_parameters->RemoveProperty(id, CompareValue2);
    }
}

bool InverterDocument::IsManualOverride() const
{
    if (!m_parameters)
        return false;
    for (size_t i = 0; i < m_parameters->Size(); ++i)
    {
        const uint32_t id = m_parameters->GetIdAt(i);
        if (IsInRange(id, ControlValueIdsFirst, ControlValueIdsLast) && m_parameters->GetBool(id, ManualOverride, false))
            return true;
    }
    return false;
}

bool InverterDocument::ApplyAnalogInputType(uint32_t id, kqx::ParameterObjectObserver* observer)
{
    const AnalogInput* input = nullptr;
    for (const AnalogInput& candidate : AnalogInputs)
        if (candidate.typeId == id)
            input = &candidate;
    if (!input || !m_parameters)
        return false;
    const int32_t type = static_cast<int32_t>(GetParameterDouble(id, Value, 1.0));
    const uint32_t control = input->controlValueId;
    const uint32_t actual = input->actualValueId;
    if (GetParameterLong(control, AnalogInputType, 0) == type)
        return false;
    m_parameters->Create(actual, observer);
    auto set = [this, observer](uint32_t target, const wxString& key, const kq::TypedValue& value) {
        m_parameters->SetProperty(target, key, value, kq::CreateOrSet, observer);
    };
    if (HasParameter(control))
    {
        if (m_manualOverrideConfirmed)
            SetParameterAttribute(control, ManualOverride, kq::TypedValue(false), true, nullptr, -1);
        set(control, Value, 0.0);
        set(control, AnalogInputType, type);
    }
    const bool current = type == CurrentInputType;
    const wxString unit = current ? "mA" : "V";
    const int32_t precision = current ? 1 : 2;
    set(control, LimitLo, current ? 0.0 : -10.0);
    set(control, LimitHi, current ? 20.0 : 10.0);
    set(control, Unit, unit);
    set(control, Prec, precision);
    set(actual, Unit, unit);
    set(actual, Prec, precision);
    set(actual, PhysSlop, current ? 2.0 : 1.0);
    set(actual, PhysYIntercept, 0.0);
    return true;
}

void InverterDocument::OnIoAssignmentChanged(uint32_t id)
{
    std::vector<uint32_t> assignments;
    AddIoAssignmentParameterIds(assignments);
    if (!m_parameters || std::find(assignments.begin(), assignments.end(), id) == assignments.end())
        return;
    kqx::ModifiedOrCreatedCollector changed;
    m_parameters->UpdateDerivedValues(&changed);
    NotifyKeys(changed.GetIds());
}

void InverterDocument::SplitTextParameter(bool send, wxEvtHandler* handler, int32_t eventId)
{
    // The drive counts UTF-16 units: a character beyond them takes two places.
    wxString text;
    for (wxUniChar c : GetParameterString(TextParameterId, Value, wxString()))
        text += c.GetValue() > 0xFFFF ? wxString("??") : wxString(c);
    std::vector<int32_t> codes(TextParameterLength, 0);
    for (size_t j = 0; j < TextParameterLength && j < text.length(); ++j)
    {
        const uint32_t c = text[j].GetValue();
        if (c < 32 || c > 125)
            text[j] = '?';
        codes[j] = static_cast<int32_t>(text[j].GetValue());
    }
    if (m_parameters)
        m_parameters->SetProperty(TextParameterId, Value, kq::TypedValue(text), kq::CreateOrSet, nullptr);
    for (size_t j = 0; j < TextParameterLength; ++j)
        SetParameterAttribute(TextCharacterId(j), Value, kq::TypedValue(codes[j]), send, handler, eventId);
}

void InverterDocument::JoinTextParameter()
{
    if (!HasParameter(TextParameterId))
        return;
    wxString text;
    bool characterModified = false;
    for (size_t j = 0; j < TextParameterLength; ++j)
    {
        const uint32_t id = TextCharacterId(j);
        characterModified = characterModified || IsParameterPropertyModified(id, Value);
        const int32_t code = GetParameterLong(id, Value, 0);
        if (code == 0)
            break;
        text += code > 0 && code <= 0xFFFF ? wxUniChar(static_cast<unsigned>(code)) : wxUniChar('?');
    }
    if (!m_parameters->SetProperty(TextParameterId, Value, kq::TypedValue(text), kq::CreateOrSet, nullptr))
        return;
    if (!characterModified)
        m_parameters->ClearPropertyModified(TextParameterId, Value);
    NotifyKey(TextParameterId);
}

bool InverterDocument::SetParameterProperties(uint32_t id, const kq::PropertyMap& properties, int mode,
                                              kqx::ParameterObjectObserver* observer)
{
    return m_parameters && m_parameters->SetPropertiesFromMap(id, properties, mode, observer);
}

// ---------------------------------------------------------------------------
// Factory settings, customer parameters and schematic

namespace
{
const uint32_t SoftwareVersionTextId = 0xC0001;
const uint32_t NoVersion = 0xFFFFFFFF;
const wchar_t* const FactorySettingsKey = L"FactorySettings";
const wchar_t* const CustomParameterRoot = L"CustomParameterVector";
const wchar_t* const StandardSchematic = L"schematics/standard.xml";
const wchar_t* const MovrixSchematic = L"schematics/cockpit.xml";
const wchar_t* const NubraxoASchematic = L"schematics/cockpit2.xml";
const wchar_t* const NubraxoBSchematic = L"schematics/cockpit3.xml";

bool IsDigit(wxUniChar c)
{
    return c >= '0' && c <= '9';
}

uint32_t DigitOf(wxUniChar c)
{
    return c.GetValue() - '0';
}

wxString ProgramFilePath(const wxString& relativeName)
{
    return kq::CombineFileName(kq::ProgramFolder::Get() + wxFILE_SEP_PATH, relativeName);
}

bool ExistsBesideProgram(const wxString& relativeName)
{
    return !relativeName.empty() && wxFileName::FileExists(ProgramFilePath(relativeName));
}
}

void InverterDocument::DeriveDeviceVersion()
{
    const wxString text = GetParameterString(SoftwareVersionTextId, Value, wxString());
    if (text.length() != 5)
        return;
    // Two digits of the major version, a separator, two of the minor version.
    uint32_t version = IsDigit(text[0]) ? DigitOf(text[0]) * 10 * 0x10000 : 0;
    if (IsDigit(text[1]) && IsDigit(text[3]) && IsDigit(text[4]))
        version += DigitOf(text[1]) * 0x10000 + DigitOf(text[3]) * 10 + DigitOf(text[4]);
    else
        version = NoVersion;
    m_deviceVersion = version;
}

void InverterDocument::SetFactorySettingsFile()
{
    const bool known = m_deviceVersion != 0 && m_deviceVersion != NoVersion;
    m_factorySettingsFile.clear();
    if (known)
    {
        const wxString name =
            wxString::Format("%02u.%02u.default", unsigned(m_deviceVersion >> 16), unsigned(m_deviceVersion & 0xFFFF));
        m_factorySettingsFile = kq::ProgramFolder::File("files", name);
    }
    SetDocumentProperty(FactorySettingsKey, kq::TypedValue(known));
}

void InverterDocument::LoadCustomParameterVector(wxWindow* parent, const wxString& relativeName)
{
    if (!parent && GetFirstView())
        parent = GetDocumentWindow();
    const wxString path = ProgramFilePath(relativeName);
    if (!m_parameters || !wxFileName::FileExists(path))
        return;
    XmlParseResult result;
    const XmlNode root = XmlNode::ParseFile(path, CustomParameterRoot, &result);
    if (root.IsEmpty() || (result.code != XmlNoError && result.code != XmlUnmatchedEndTagWarning))
    {
        const wxString message = ParameterText::ErrorXmlFile.Format4(
            path, wxString::Format("%d", result.line), wxString::Format("%d", result.column), XmlErrorText(result.code));
        kqx::ShowErrorMessageBox(parent, message, nullptr, kqx::MsgIconError | kqx::MsgClose);
        return;
    }
    m_parameters->LoadFromXml(root);
    m_parameters->ClearModifiedInList(nullptr);
    JoinTextParameter();
}

void InverterDocument::SelectSchematic()
{
    wxString chosen;
    if (IsConnected())
    {
        if (IsMovrixDocument())
            chosen = MovrixSchematic;
        if (IsNubraxoVariantA())
            chosen = NubraxoASchematic;
        if (IsNubraxoVariantB())
            chosen = NubraxoBSchematic;
    }
    if (!ExistsBesideProgram(chosen))
        chosen = StandardSchematic;
    m_schematicFile = ExistsBesideProgram(chosen) ? wxFileName(chosen) : wxFileName();
}

void InverterDocument::SetSchematicFile(const wxString& relativeName)
{
    if (ExistsBesideProgram(relativeName))
        m_schematicFile = wxFileName(relativeName);
}

// ---------------------------------------------------------------------------
// Parameter lists and groups for the views

namespace
{
const uint32_t FilteredParameterClass = 17;
const uint32_t ActualValueClass7 = 7;
const uint32_t MmiIdsFirst = 0xE0000;
const uint32_t MmiIdsLast = 0xEFFFF;
const uint32_t UnlabelledMmiId = 0xE0029;
const int32_t SelectAll = -1;
const int32_t SelectCompareDifferent = -2;
const int32_t SelectDataSetsDifferent = -3;
const int32_t VariantGroupA = 33;
const int32_t VariantGroupB = 34;
const uint32_t VariantSelectionId = 0x20170;
const uint32_t VariantKindId = 0x2016E;
const int32_t FirstVariantIndex = 256;
const int32_t VariantBitCount = 200;
const size_t VariantBitSetBytes = 32;
const int32_t FullMmiAccessAbove = 3;
const int32_t HighestLabelLevel = 3;
const int OrderByGroup = 0;
const int OrderByIndex = 1;

// An id with the key that orders it.
struct KeyedId
{
    int64_t key;
    uint32_t id;
};

// The ids by key; equal keys keep the order in which they were found.
void EmitOrdered(std::vector<KeyedId>& keyed, kqx::ValueIdList& out)
{
    std::stable_sort(keyed.begin(), keyed.end(), [](const KeyedId& a, const KeyedId& b) { return a.key < b.key; });
    out.clear();
    for (const KeyedId& entry : keyed)
        out.push_back(entry.id);
}

int64_t SortKey(const InverterParameterObjectVector& parameters, uint32_t id, int32_t group, int order)
{
    switch (order)
    {
    case OrderByGroup: return parameters.GetLong(id, GroupIndex, -1) + int64_t(1000) * group;
    case OrderByIndex: return parameters.GetLong(id, Index, -1);
    default: kqx::ReportDefaultCase(order, __FILE__, __LINE__); return 0;
    }
}

// Positions outside the bits the drive reports have no bit: a negative one
// must not read before the block.
bool HasVariantBit(const InverterDocument::DeviceIdentification& block, size_t set, int32_t bit)
{
    if (bit < 0 || bit >= VariantBitCount)
        return false;
    const size_t byte = set * VariantBitSetBytes + static_cast<size_t>(bit) / 8;
    return (block[byte] >> (bit % 8)) & 1;
}

// The bit set that variant kind k asks for, or -1 when it asks for none.
int VariantBitSet(int32_t kind)
{
    switch (kind)
    {
    case 10: return 0;
    case 20: return 1;
    case 100:
    case 110: return 2;
    case 200:
    case 210: return 3;
    default: return -1;
    }
}

wxString Decimal(int32_t number)
{
    return wxString::Format("%d", number);
}

// The low 16 bits of an id as the drive numbers them.
wxString SignedIndexText(uint32_t id)
{
    return Decimal(static_cast<int16_t>(id & 0xFFFF));
}
}

bool InverterDocument::IsSelectedForGroup(uint32_t id, int32_t selection, int32_t filterGroup) const
{
    if (selection == SelectAll || selection == filterGroup)
        return true;
    const bool oneDataSet = GetParameterBool(id, NoDataSet, false);
    switch (selection)
    {
    case SelectDataSetsDifferent: return !oneDataSet && !ArePropertiesEqual(id, Value, Value2);
    case SelectCompareDifferent:
        return HasParameterProperty(id, CompareValue) &&
               (!ArePropertiesEqual(id, Value, CompareValue) ||
                (IsDataSetSelectionOn() && !oneDataSet && !ArePropertiesEqual(id, Value2, CompareValue2)));
    default: return false;
    }
}

bool InverterDocument::PassesVariantFilters(uint32_t id, int32_t filterGroup, const DeviceIdentification* block)
{
    if (GetParameterLong(id, Group, 0) == GroupNameGroup)
        return false;
    if (filterGroup != VariantGroupA && filterGroup != VariantGroupB)
        return true;
    if (IsVariantQLQR())
    {
        const int32_t selection = GetParameterLong(VariantSelectionId, Value, -1);
        const int32_t groupIndex = GetParameterLong(id, GroupIndex, -1);
        if (groupIndex >= 100)
        {
            if (selection == 1 && groupIndex > 199)
                return false;
            if (selection == 2 && (groupIndex < 200 || groupIndex > 255))
                return false;
        }
    }
    if (block)
    {
        const int set = VariantBitSet(GetParameterLong(VariantKindId, Value, -1));
        const int32_t bit = GetParameterLong(id, Index, -1) - FirstVariantIndex;
        if (set >= 0 && !HasVariantBit(*block, static_cast<size_t>(set), bit))
            return false;
    }
    return true;
}

void InverterDocument::CollectParameterIds(kqx::ValueIdList& out, int32_t selection, bool unfiltered, int32_t order)
{
    std::vector<KeyedId> keyed;
    DeviceIdentification identification{};
    const DeviceIdentification* block = nullptr;
    if (!unfiltered && (IsVariantQS() || IsVariantQST()))
    {
        GetDeviceIdentification(identification);
        block = &identification;
    }
    for (size_t i = 0; m_parameters && i < m_parameters->Size(); ++i)
    {
        const uint32_t id = m_parameters->GetIdAt(i);
        const uint32_t valueClass = id >> 16;
        if (valueClass != ParameterClass && (valueClass != FilteredParameterClass || selection == SelectAll))
            continue;
        const int32_t filterGroup = GetParameterLong(id, FilterGroup, 0);
        if (!IsParameterReadable(id) || !IsSelectedForGroup(id, selection, filterGroup))
            continue;
        if (!unfiltered && !PassesVariantFilters(id, filterGroup, block))
            continue;
        keyed.push_back({SortKey(*m_parameters, id, filterGroup, order), id});
    }
    EmitOrdered(keyed, out);
}

bool InverterDocument::IsMmiGroupShown(int32_t group) const
{
    return GetApplicationAccessLevel() > FullMmiAccessAbove || group == 0 || group == 1;
}

void InverterDocument::CollectMmiIds(kqx::ValueIdList& out, int32_t group, int32_t order)
{
    std::vector<KeyedId> keyed;
    for (size_t i = 0; m_parameters && i < m_parameters->Size(); ++i)
    {
        const uint32_t id = m_parameters->GetIdAt(i);
        if (!IsInRange(id, MmiIdsFirst, MmiIdsLast))
            continue;
        const int32_t idGroup = GetParameterLong(id, Group, 0);
        if (IsParameterReadable(id) && (group == SelectAll || group == idGroup) && IsMmiGroupShown(idGroup))
            keyed.push_back({SortKey(*m_parameters, id, idGroup, order), id});
    }
    EmitOrdered(keyed, out);
}

void InverterDocument::CollectActualValueIds(kqx::ValueIdList& out)
{
    std::vector<KeyedId> keyed;
    for (size_t i = 0; m_parameters && i < m_parameters->Size(); ++i)
    {
        const uint32_t id = m_parameters->GetIdAt(i);
        const uint32_t valueClass = id >> 16;
        const bool listed = valueClass == ActualValueClass ||
                            (valueClass == ActualValueClass7 && HasParameterProperty(id, GroupIndex));
        if (listed && IsParameterReadable(id))
            keyed.push_back({GetParameterLong(id, GroupIndex, -1), id});
    }
    EmitOrdered(keyed, out);
}

void InverterDocument::CollectParameterGroups(std::vector<int32_t>& out, bool numbered)
{
    std::set<int32_t> groups;
    for (size_t i = 0; m_parameters && i < m_parameters->Size(); ++i)
    {
        const uint32_t id = m_parameters->GetIdAt(i);
        const uint32_t valueClass = id >> 16;
        const bool parameter = valueClass == ParameterClass && IsParameterReadable(id) &&
                               (numbered || GetParameterLong(id, Group, 0) != GroupNameGroup);
        if (parameter || (!numbered && valueClass == FilteredParameterClass))
            groups.insert(GetParameterLong(id, FilterGroup, -1));
    }
    out.assign(groups.begin(), groups.end());
}

wxString InverterDocument::GetParameterGroupTable(bool numbered, bool withoutSpecial)
{
    ::ValueTable table;
    if (!withoutSpecial)
        table.SetText(SelectAll, GetGroupName(SelectAll));
    std::vector<int32_t> groups;
    CollectParameterGroups(groups, numbered);
    for (int32_t group : groups)
    {
        const wxString name = GetGroupName(group);
        table.SetText(group, numbered ? wxString::Format("%2d : %s", group, name) : name);
    }
    if (!withoutSpecial)
    {
        if (IsDataSetSelectionOn() || (numbered && IsMovrixDocument() && IsDeviceDocument()))
            table.SetText(SelectDataSetsDifferent, GetGroupName(SelectDataSetsDifferent));
        if (HasCompareValues() && !numbered)
            table.SetText(SelectCompareDifferent, GetGroupName(SelectCompareDifferent));
    }
    return table.ToText();
}

void InverterDocument::CollectMmiGroups(std::vector<int32_t>& out) const
{
    std::set<int32_t> groups;
    for (size_t i = 0; m_parameters && i < m_parameters->Size(); ++i)
    {
        const uint32_t id = m_parameters->GetIdAt(i);
        const int32_t group = GetParameterLong(id, Group, -1);
        if (IsInRange(id, MmiIdsFirst, MmiIdsLast) && IsParameterReadable(id) && IsMmiGroupShown(group))
            groups.insert(group);
    }
    out.assign(groups.begin(), groups.end());
}

wxString InverterDocument::GetMmiGroupTable() const
{
    ::ValueTable table;
    table.SetText(SelectAll, ParameterText::MmiAllGroups.GetText());
    std::vector<int32_t> groups;
    CollectMmiGroups(groups);
    for (int32_t group : groups)
        table.SetText(group, ParameterText::MmiGroup.Format2(wxString::Format("%2d", group), Decimal(group)));
    return table.ToText();
}

wxString InverterDocument::GetGroupName(int32_t selection) const
{
    switch (selection)
    {
    case SelectAll: return ParameterText::AllParameters.GetText();
    case SelectDataSetsDifferent: return ParameterText::DataSetsDifferent.GetText();
    case SelectCompareDifferent: return ParameterText::CompareValuesDifferent.GetText();
    default: break;
    }
    const wxString name = m_parameters ? m_parameters->GetGroupText(selection) : wxString();
    return name.empty() ? ParameterText::GroupNumber.Format1(Decimal(selection)) : name;
}

wxString InverterDocument::GetGroupIconName(int32_t selection)
{
    switch (selection)
    {
    case SelectAll: return "parameter.png";
    case SelectDataSetsDifferent: return "groupdatasetdiff.png";
    case SelectCompareDifferent: return "groupcomparediff.png";
    default: return wxString::Format("group%d.png", selection);
    }
}

wxString InverterDocument::MakeParameterCaption(uint32_t id) const
{
    switch (id >> 16)
    {
    case ParameterClass:
        return CoreText::ParameterCaption.Format2(GetParameterString(id, MovrixId, SignedIndexText(id)),
                                                  GetParameterString(id, Label, "???"));
    case MmiClass: return CoreText::MmiDataCaption.Format1(SignedIndexText(id));
    default: return wxString::Format("#%08lX", static_cast<unsigned long>(id));
    }
}

int InverterDocument::CheckMissingLabels(const kqx::ParameterObjectVector& other, const wxString& language) const
{
    wxArrayString lines;
    for (size_t i = 0; m_parameters && i < m_parameters->Size(); ++i)
    {
        const uint32_t id = m_parameters->GetIdAt(i);
        const uint32_t valueClass = id >> 16;
        if ((valueClass != ParameterClass && valueClass != MmiClass) || id == UnlabelledMmiId)
            continue;
        if (!IsParameterReadable(id) || GetParameterLong(id, PwlRd, 0) > HighestLabelLevel)
            continue;
        if (other.GetString(id, Label, wxString()).empty())
            lines.Add(ParameterText::ErrorLabelMissing.Format1(MakeParameterCaption(id)));
    }
    if (lines.empty())
        return wxID_OK;
    return kqx::ShowErrorMessageBox(GetDocumentWindow(), ParameterText::LanguageTextMissing.Format1(language), &lines,
                                    kqx::MsgIconError | kqx::MsgOk | kqx::MsgCancel);
}

void InverterDocument::CheckDeviceTexts(wxArrayString& lines) const
{
    if (m_parameters)
        m_parameters->CheckTexts(lines);
}

// ---------------------------------------------------------------------------
// Parameter transfer

namespace
{
const uint32_t LookupHeaderIds = 24;
const uint32_t LookupRowIds = 25;
const int CollectEvery = 0;
const int CollectModified = 1;
const int CollectModifiedValues = 3;
const uint32_t NubraxoAOmitted[] = {0x2000E, 0x20025};
const uint32_t NubraxoBOmitted[] = {0x20072, 0x200F0, 0x20276};

// Copies a parameter with the change state of every property, so that the
// copy still tells what was edited.
std::unique_ptr<kqx::ParameterObject> CopyParameter(const kqx::ParameterObject& source)
{
    auto copy = std::make_unique<kqx::ParameterObject>(source);
    const kq::PropertyMap& properties = source.GetProperties();
    for (size_t i = 0; const kq::PropertyMapEntry* entry = properties.GetAt(i); ++i)
        copy->GetProperties().SetState(entry->GetKey(), entry->GetState());
    return copy;
}

// Copies the source's parameters that the target lacks to its end, then empties the source.
void AppendMissing(kqx::ParameterObjectVector& target, kqx::ParameterObjectVector& source)
{
    for (size_t i = 0; i < source.Size(); ++i)
    {
        const kqx::ParameterObject* parameter = source.GetAt(i);
        if (!parameter || target.Has(parameter->GetId()))
            continue;
        std::unique_ptr<kqx::ParameterObject> copy = CopyParameter(*parameter);
        target.Adopt(copy);
    }
    source.DeleteAll();
}

void RemoveIds(kqx::ValueIdList& ids, const uint32_t* first, const uint32_t* last)
{
    ids.erase(std::remove_if(ids.begin(), ids.end(), [&](uint32_t id) { return std::find(first, last, id) != last; }),
              ids.end());
}
}

void InverterDocument::CollectAllParameterWriteIds(kqx::ValueIdList& ids, uint8_t level)
{
    m_parameters->CollectIdsByLevel(ids, level, ParameterClass, CollectEvery);
    if (IsVariantQS() || IsVariantQST())
    {
        m_parameters->CollectGroupIds(LookupHeaderIds, ids);
        m_parameters->CollectGroupIds(LookupRowIds, ids);
    }
    if (IsNubraxoVariantA())
        RemoveIds(ids, std::begin(NubraxoAOmitted), std::end(NubraxoAOmitted));
    if (IsNubraxoVariantB())
        RemoveIds(ids, std::begin(NubraxoBOmitted), std::end(NubraxoBOmitted));
}

int32_t InverterDocument::Transfer(wxWindow* parent, int32_t kind, kqx::ValueIdList* written)
{
    if (!IsConnected() || !m_parameters)
        return wxID_CANCEL;
    const int32_t accessLevel = GetEffectiveAccessLevel();
    const uint8_t level = static_cast<uint8_t>(std::clamp(accessLevel, 0, 255));
    int32_t passwordLevel = AccessLevelToPasswordLevel(accessLevel);
    // Asks whether to write everything of the kind when nothing is modified.
    auto askForAll = [parent](const kqx::ResText& caption, const kqx::ResText& question) {
        return kqx::ShowMessageBox(parent, question.GetText(), caption.GetText(), kqx::MsgYes | kqx::MsgNo);
    };
    kqx::ValueIdList ids;
    switch (kind)
    {
    case WriteAll:
        m_parameters->CollectIdsByLevel(ids, level, ParameterClass, CollectEvery);
        m_parameters->CollectIdsByLevel(ids, level, MmiClass, CollectEvery);
        break;
    case WriteModified:
        m_parameters->CollectIdsByLevel(ids, level, ParameterClass, CollectModified);
        m_parameters->CollectIdsByLevel(ids, level, MmiClass, CollectModified);
        break;
    case WriteAllParameters:
        passwordLevel = 0;
        CollectAllParameterWriteIds(ids, level);
        break;
    case WriteModifiedValues:
    case WriteModifiedValuesOrAll:
        passwordLevel = 0;
        m_parameters->CollectIdsByLevel(ids, level, ParameterClass, CollectModifiedValues);
        if (ids.empty() && kind == WriteModifiedValuesOrAll)
        {
            const int answer = askForAll(ParameterText::WriteValuesTitle, ParameterText::WriteValuesQuestion);
            if (answer != wxID_YES)
                return answer;
            m_parameters->CollectIdsByLevel(ids, level, ParameterClass, CollectEvery);
        }
        break;
    case WriteModifiedParametersOrAll:
        m_parameters->CollectIdsByLevel(ids, level, ParameterClass, CollectModified);
        if (ids.empty())
        {
            const int answer = askForAll(ParameterText::WriteParameterTitle, ParameterText::WriteParameterQuestion);
            if (answer != wxID_YES)
                return answer;
            m_parameters->CollectIdsByLevel(ids, level, ParameterClass, CollectEvery);
        }
        break;
    case WriteModifiedMmiOrAll:
        m_parameters->CollectIdsByLevel(ids, level, MmiClass, CollectModified);
        if (ids.empty())
        {
            const int answer = askForAll(ParameterText::WriteMmiTitle, ParameterText::WriteMmiQuestion);
            if (answer != wxID_YES)
                return answer;
            CollectMmiIds(ids, SelectAll, OrderByGroup);
        }
        break;
    default: kqx::ReportDefaultCase(kind, __FILE__, __LINE__); return wxID_CANCEL;
    }
    if (ids.empty())
        return wxID_CANCEL;
    DocumentDialogs::WriteParametersRequest request;
    request.parent = parent;
    request.document = this;
    request.parameters = m_parameters.get();
    request.ids = ids;
    request.accessLevel = accessLevel;
    request.passwordLevel = passwordLevel;
    request.written = written;
    request.portText = m_port.ToString();
    return DocumentDialogs::RunWriteParameters(request);
}

bool InverterDocument::CopyParametersFrom(InverterDocument* other, const kqx::ValueIdList* list)
{
    if (!other || !other->m_parameters || !m_parameters)
        return false;
    const kqx::ParameterObjectVector& source = *other->m_parameters;
    kqx::ValueIdList ids;
    source.CollectIds(ids, nullptr);
    // Copies, not the other document's own objects: a file document whose
    // parameters were written to a drive keeps all of them for its next save.
    kqx::ParameterObjectVector copies;
    for (size_t i = 0; i < source.Size(); ++i)
    {
        const kqx::ParameterObject* parameter = source.GetAt(i);
        if (!parameter || !kqx::IdListContains(list, parameter->GetId()))
            continue;
        std::unique_ptr<kqx::ParameterObject> copy = CopyParameter(*parameter);
        copies.Adopt(copy);
    }
    m_parameters->TakeParameters(copies, nullptr);
    for (uint32_t id : ids)
        OnParameterChanged(id);
    return true;
}

void InverterDocument::KeepOnlyParameters(const kqx::ValueIdList& list)
{
    if (!m_parameters)
        return;
    kqx::ParameterObjectVector kept;
    kept.TakeParameters(*m_parameters, &list);
    // The others are held back, not deleted: they return when the document
    // does not become the drive's document after all, so a save still writes them.
    if (!m_heldBackParameters)
        m_heldBackParameters = std::make_unique<kqx::ParameterObjectVector>();
    AppendMissing(*m_heldBackParameters, *m_parameters);
    m_parameters->TakeParameters(kept, nullptr);
    kqx::ValueIdList ids;
    m_parameters->CollectIds(ids, nullptr);
    for (uint32_t id : ids)
        OnParameterChanged(id);
}

void InverterDocument::RestoreHeldBackParameters()
{
    if (m_heldBackParameters && m_parameters)
        AppendMissing(*m_parameters, *m_heldBackParameters);
    m_heldBackParameters.reset();
}
