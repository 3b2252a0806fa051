#include "core/inverterdocument.h"

#include "common.wx/filetime.h"
#include "common.wx/kqxencodedxmlfile.h"
#include "common.wx/kqxmessagebox.h"
#include "common.wx/kqxstandardtexts.h"
#include "common.wx/parameterkeys.h"
#include "common.wx/parameterobject.h"
#include "common.wx/parameterobjectrpncalcvar.h"
#include "common.wx/parametervectorxml.h"
#include "common.wx/safefilewriter.h"
#include "common.wx/rpncalc.h"
#include "common.wx/scopedata.h"
#include "common.wx/scoperawdata.h"
#include "common.wx/thread.h"
#include "core/applicationaccesslevel.h"
#include "core/applicationbatchmode.h"
#include "core/communicationtiming.h"
#include "core/coretexts.h"
#include "core/differentparametervaluesdialog.h"
#include "core/documenttexts.h"
#include "core/errorlog.h"
#include "core/invertercomthread.h"
#include "core/inverterparameterobjectvector.h"
#include "core/inverterparametertemplates.h"
#include "core/oszilliscopeeventnotifier.h"
#include "core/parametererrortexts.h"
#include "movrix/movrixfileformat.h"
#include "movrix/movrixvalueids.h"

#include <wx/app.h>
#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <cfloat>
#include <set>

wxIMPLEMENT_ABSTRACT_CLASS(InverterDocument, wxDocument);

namespace
{
using namespace kqx::ParamKey;

const uint32_t ParameterClass = 2;
const uint32_t DeviceInfoClass = 5;
const uint32_t ActualValueClass = 6;
const uint32_t ControlValueClass = 13;
const uint32_t MmiClass = 14;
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
    SetFilename(GetFilename(), true);
    UpdateAllViews();
}

void InverterDocument::StopCommunication()
{
    StopScope();
    const CommunicationTiming& timing = CommunicationTiming::Get();
    DeleteComThread(timing.stopTries, timing.stopIntervalMs);
}

bool InverterDocument::LeaveState(int32_t newState)
{
    if (m_state == StateReady)
        return false;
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
    if (!m_parameters->LoadFromXml(file.GetRoot()))
    {
        m_parameters->TakeParameters(previous, nullptr);
        ShowFileError(DocumentText::ErrorNoParameterData.GetText());
        return false;
    }
    m_parameters->UpdateDerivedValues(nullptr);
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
    if (!m_parameters || !kqx::WriteParameterVectorXml(root, *m_parameters, all ? nullptr : &ids))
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
