#include "movrix/movrixdocument.h"

#include "common.wx/text/clocaleguard.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/text/kqxrestext.h"
#include "common.wx/text/kqxstandardtexts.h"
#include "common.wx/parameters/modifiedorcreatedcollector.h"
#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/parameters/parameterobjectrpncalcvar.h"
#include "common.wx/system/resourcefolder.h"
#include "common.wx/formulas/rpncalc.h"
#include "common.wx/files/safefilewriter.h"
#include "common.wx/scope/scopedata.h"
#include "common.wx/text/textbytes.h"
#include "common.wx/values/tolerance.h"
#include "core/applicationaccesslevel.h"
#include "core/applicationproducts.h"
#include "core/communicationtiming.h"
#include "movrix/devicecommandtexts.h"
#include "movrix/movrixcomthread.h"
#include "movrix/movrixconnectcommand.h"
#include "movrix/movrixconnectinfowxevent.h"
#include "movrix/movrixdeleteerrorhistorycommand.h"
#include "movrix/movrixerrorackcommand.h"
#include "movrix/movrixinternalscopecommand.h"
#include "movrix/movrixoscilloscopecommand.h"
#include "movrix/movrixparameterobjectvector.h"
#include "movrix/movrixparametersetwxevent.h"
#include "movrix/movrixparametertemplates.h"
#include "movrix/movrixrebootcommand.h"
#include "movrix/movrixsendremoteonoffcommand.h"
#include "movrix/movrixsendremoteonoffreplywxevent.h"
#include "movrix/movrixsendsetpointcommand.h"
#include "movrix/movrixsendsetpointreplywxevent.h"
#include "movrix/movrixsetnamecommand.h"
#include "movrix/movrixsetparametercommand.h"
#include "movrix/movrixsetsendlutcommand.h"
#include "movrix/movrixsimulator.h"
#include "movrix/movrixstartselfcomcommand.h"
#include "movrix/movrixvalueids.h"
#include "movrix/movrixvaluewxevent.h"
#include "movrix/movrixwriteiostimulationcommand.h"
#include "movrix/spfdatatypes.h"
#include "movrix/spferrorreport.h"
#include "movrix/spfrecords.h"

#include <wx/filename.h>
#include <wx/window.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace kqx::ParamKey;

wxIMPLEMENT_DYNAMIC_CLASS(MovrixDocument, InverterDocument);

namespace
{
kqx::ResText NoThreadMessage("Document", "NoThread.msg", "Unable to start communication thread");
kqx::ResText NoThreadTitle("Document", "NoThread.title", "Error");
kqx::ResText DisconnectedToolTip("ConnectionToolTip", "disconnected", "Device disconnected");
kqx::ResTextError ErrorCommunicationHanging("Application", "E100", "E100 Communication DLL hanging!");

const uint32_t SerialNumberId = 0x50006;
const uint32_t DeviceNameId = 0x50020;
const uint32_t VariantId = 0x5000C;
const uint32_t FeatureValueId = 0x700C1;
const uint32_t DriveStateId = 0x70058;
const uint32_t ErrorWordId = 0x70075;
const uint32_t ActiveDataSetId = 0x700C2;
const uint32_t DataSetSelectionId = 0x2008A;
const uint32_t NotifiedParameterId = 0x200BD;
const uint32_t TextLanguageId = 0x20101;
const uint32_t EtherCatParameterId = 0x20077;
const uint32_t AnalogProcessValue1 = 0x90005;
const uint32_t AnalogProcessValue2 = 0x90006;
// The drive's answer to an odd firmware version: the station name cannot be read.
const uint32_t NoStationNameMark = 4711;
const uint32_t StationNameFeature = 21;
const uint32_t DriveStateError = 5;
const uint32_t ErrorWordManualOverrideEnd = 0x100000;
const int32_t GroupNamesGroup = 31;
const uint32_t NoFirmware = 0xFFFFFFFF;
// From this firmware on the drive tells its station-name features itself.
const uint32_t FeatureVersion = 0x30056;
const uint32_t WriteStationNameVersion = 0x30058;
const uint32_t ExtendedStationNameVersion = 0x3005A;

// The background read: the gauge's range and start, and how often the views follow.
const int32_t BackgroundReadRange = 300;
const int32_t BackgroundReadStart = 20;
const int32_t BackgroundViewInterval = 10;
const int32_t LastMmiNumber = 1023;

const int NoAnswer = 7;
const int CommandListLockMs = 50;

// Writes.
const uint32_t ParameterKind = 2;
const uint32_t ControlValueKind = 13;
const uint32_t MmiKind = 14;
const uint32_t TextKind = 22;
const uint32_t StationNameId = 0x160001;
// The first I/O stimulation value: the key under which a stimulation's write listener waits.
const uint32_t FirstStimulationId = 0xD0001;
// Write modes of a parameter descriptor: the value, the value with the user name.
const int32_t WriteModeValue = 0;
const int32_t WriteModeUserName = 2;
// The oscilloscope commands and those of the drive-internal oscilloscope.
enum ScopeKind
{
    ScopeNone = 0,
    ScopeStart = 1,
    ScopeStop = 2,
    ScopeReset = 3
};
enum InternalScopeKind
{
    InternalScopeNone = 0,
    InternalScopeStart = 1,
    InternalScopeStop = 2,
    InternalScopeReset = 3,
    InternalScopePause = 4,
    InternalScopeRelease = 6,
    InternalScopeReadState = 7
};

// The EtherCAT export: the template's markers of the process-data entries.
const wxChar EtherCatTemplateFile[] = wxT("EtherCatTemplate.xml");
const wxChar EtherCatDataTypesFile[] = wxT("EtherCatDataTypes.csv");
kqx::ResTextError ErrorEtherCatTemplateMissing("Application", "E1402",
                                               "E1402 EtherCAT template file '$1' is missing!");
kqx::ResTextError ErrorEtherCatDataType("Application", "E1403",
                                        "E1403 Unknown EtherCAT data type, ID='$1', value='$2'.\nCheck file '$3'. !");

struct ProcessDataRange
{
    const wxChar* marker;
    uint32_t first;
    uint32_t last;
    const wxChar* index;
};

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
        const unsigned char byte = static_cast<unsigned char>(bytes[i]);
        if (byte != '\r' && byte != '\n')
        {
            line += static_cast<wxChar>(byte);
            continue;
        }
        lines.push_back(line);
        line.clear();
        if (byte == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
    }
    if (!line.empty())
        lines.push_back(line);
    return true;
}
// Parameter-change rules.
// Internal key notified when the analog inputs' values were recomputed.
const uint32_t KeyAnalogInputs = 0x10008;
const uint32_t MaxFrequencyId = 0x20001;
const double DefaultMaxFrequency = 50.0;
const uint32_t FrequencyValueId = 0x60049;
const uint32_t MotorPowerId = 0x20147;
const uint32_t MotorSpeedId = 0x20149;
const uint32_t TorqueValueId = 0x60065;
const double DefaultTorqueRange = 50.0;
// From this firmware on the drive tells its active data set.
const uint32_t ActiveDataSetVersion = 0x3005A;
const uint32_t PresetSpeedSelectorId = 0x20170;
const uint32_t PresetSpeedId = 0x2016F;
// Drives whose feature byte is 0, 3 or 4 have the second analog input.
const uint32_t SecondAnalogInputFeatures = 1u << 0 | 1u << 3 | 1u << 4;
const int32_t CurrentSignalType = 2;
// The comparison of two calibration voltages: single-precision tolerance.
const double FloatRelativeTolerance = 0x1p-23;
const double FloatAbsoluteTolerance = 0x1p-126;

// An analog input: its raw value, signal type, process value and calibration
// (voltages x0, x1 in 0.1 V, values y0, y1 and the unit selector).
struct AnalogCalibration
{
    uint32_t inputId;
    uint32_t typeId;
    uint32_t physicalId;
    uint32_t x0Id;
    uint32_t x1Id;
    uint32_t unitId;
    uint32_t y0Id;
    uint32_t y1Id;
};

const AnalogCalibration AnalogCalibrations[] = {
    {0x90001, 0x20019, AnalogProcessValue1, 0x2001A, 0x2001B, 0x20067, 0x20068, 0x20069},
    {0x90002, 0x20022, AnalogProcessValue2, 0x20023, 0x20024, 0x2006A, 0x2006B, 0x2006C},
};

// Formulas: the lookup table's points are no spline tables; no table number.
const uint32_t LookupTableKind = 0x12;
const uint32_t NoSplineTable = 0xFFFFFFFF;

uint32_t KindOf(uint32_t id)
{
    return id >> 16;
}

// The parameters that each hold one character of the drive's name text.
bool IsNameCharacterId(uint32_t id)
{
    return (id >= 0x20046 && id <= 0x2004F) || (id >= 0x20090 && id <= 0x20099);
}

bool IsNeverRequested(uint32_t id)
{
    return KindOf(id) == 13 || KindOf(id) == 17;
}

// A whole piece of "request_ids" as an unsigned number (C rules for the base).
bool ParseRequestId(const wxString& piece, uint32_t& id)
{
    const std::string text = piece.ToStdString();
    if (text.empty())
        return false;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text.c_str(), &end, 0);
    if (*end != '\0')
        return false;
    id = static_cast<uint32_t>(value);
    return true;
}
}

MovrixDocument::MovrixDocument()
    : InverterDocument(std::make_unique<MovrixParameterObjectVector>(),
                       std::make_unique<MovrixParameterTemplates>(nullptr)),
      m_connectTimer(this, ConnectTimerId)
{
    m_movrixParameters = static_cast<MovrixParameterObjectVector*>(GetParameters());
    for (SPF::Connection::AvailabilityMap& map : m_availability)
        map.set();
    Bind(EVT_MOVRIX_CONNECT_INFO, &MovrixDocument::OnConnectInfo, this);
    Bind(EVT_MOVRIX_VALUE, &MovrixDocument::OnValue, this);
    Bind(EVT_MOVRIX_PARAMETER_SET, &MovrixDocument::OnParameterSet, this);
    Bind(EVT_MOVRIX_SEND_SETPOINT_REPLY, &MovrixDocument::OnSendSetpointReply, this);
    Bind(EVT_MOVRIX_SEND_REMOTE_ON_OFF_REPLY, &MovrixDocument::OnSendRemoteOnOffReply, this);
    Bind(wxEVT_TIMER, &MovrixDocument::OnConnectTimeout, this, ConnectTimerId);
}

MovrixDocument::~MovrixDocument()
{
    m_connectTimer.Stop();
    const CommunicationTiming& timing = CommunicationTiming::Get();
    DeleteComThread(timing.stopTries, timing.stopIntervalMs);
}

bool MovrixDocument::OpenDevicePort(const wxString& portText)
{
    DevicePort port;
    port.Assign(portText);
    SetDevicePort(port);
    SetTitle(port.GetDisplayName());
    SetFilename(wxString(), true);
    SetState(StateOpening);
    UpdateAllViews();
    if (!OpenConnection())
        return false;
    SetState(StateConnecting);
    return true;
}

MovrixComThread* MovrixDocument::MakeComThread()
{
    return IsSimulation() ? CreateMovrixSimulatorComThread() : CreateMovrixComThread();
}

wxEvtHandler* MovrixDocument::GetCommandTarget() const
{
    return GetDocumentWindow();
}

bool MovrixDocument::CreateComThread()
{
    if (m_thread)
        return false;
    m_thread = MakeComThread();
    if (!m_thread)
    {
        kqx::ShowMessageBox(nullptr, NoThreadMessage.GetText(), NoThreadTitle.GetText(),
                            kqx::MsgIconWarning | kqx::MsgOk);
        return false;
    }
    return true;
}

void MovrixDocument::DeleteComThread(int tries, int waitMs)
{
    // A thread that does not stop in time is deleted once its body ended.
    InverterComThread::StopAndDelete(m_thread, tries, waitMs);
    m_thread = nullptr;
}

InverterComThread* MovrixDocument::DetachComThread()
{
    StopScope();
    MovrixComThread* thread = m_thread;
    if (thread)
        thread->DetachReplyHandler();
    m_thread = nullptr;
    UpdateAllViews();
    NotifyLinkState();
    return thread;
}

InverterComThread* MovrixDocument::GetComThread() const
{
    return m_thread;
}

void MovrixDocument::AttachComThread(InverterComThread* thread)
{
    m_thread = static_cast<MovrixComThread*>(thread);
    if (m_thread)
        m_thread->AttachReplyHandler(this);
    SetAttaching(true);
    UpdateAllViews();
    NotifyLinkState();
    SetAttaching(false);
}

bool MovrixDocument::StartComThread()
{
    if (!m_thread || m_thread->IsRunning())
        return false;
    m_thread->ExchangeReplyHandler(this);
    return m_thread->Start() == 0;
}

bool MovrixDocument::StopComThread(int tries, int waitMs)
{
    if (!m_thread)
        return true;
    m_thread->RequestStop();
    const bool ended = m_thread->WaitUntilStopped(tries, waitMs);
    UpdateAllViews();
    NotifyLinkState();
    return ended;
}

bool MovrixDocument::ConnectDevice()
{
    if (!PostMovrixConnect(m_thread, GetDevicePort().ToString(), nullptr))
        return false;
    m_connectTimer.StartOnce(GetDevicePort().IsBluetooth() ? BluetoothConnectTimeoutMs : ConnectTimeoutMs);
    return true;
}

bool MovrixDocument::IsComThreadBusy()
{
    // A document whose link is up is not connected again.
    return IsLinkOnline();
}

bool MovrixDocument::IsLinkOnline() const
{
    return m_thread && m_thread->IsRunning() && m_thread->GetLink().IsOpen();
}

void MovrixDocument::NotifyLinkState()
{
    NotifyKey(DriveStateId);
    NotifyKey(KeyLinkState);
}

// Connecting.

void MovrixDocument::OnConnectInfo(MovrixConnectInfoWxEvent& event)
{
    if (!IsReplyFromOwnThread(event))
        return;
    m_connectTimer.Stop();
    const int32_t result = event.GetLinkState();
    if (result == 0 && !TakeOverIdentity())
        return;
    switch (GetState())
    {
    case StateConnecting:
    case StateReconnecting:
        if (result != 0)
        {
            if (result == NoAnswer && GetDevicePort().IsSerialAuto())
            {
                LeaveState(StateOtherFamily);
                return;
            }
            SetState(StateReportingFailure);
            ReportSpfError(GetDevicePort().ToString(), result, GetDocumentWindow());
            LeaveState(StateNotConnected);
            return;
        }
        SetState(StateReading);
        if (wxWindow* window = GetDocumentWindow())
        {
            wxCommandEvent read(wxEVT_MENU, ReadEverythingCommandId);
            wxPostEvent(window, read);
        }
        break;
    case StateReady:
        if (IsBackgroundReadRunning())
            StartReadAll();
        break;
    default:
        break;
    }
    UpdateAllViews();
    NotifyLinkState();
}

bool MovrixDocument::TakeOverIdentity()
{
    // Beside the other family's drives, this family's drive names itself by the brand.
    if (HasProduct2Template())
    {
        m_movrixParameters->SetValueString(DeviceNameId, kqx::ResText::Lookup("Text", "Brand", "Device"), nullptr);
        m_movrixParameters->SetProperty(DeviceNameId, Label,
                                        kq::TypedValue(kqx::ResText::Lookup("Text", "Brand", "Product")),
                                        kq::CreateOrSet, nullptr);
    }
    if (!m_thread)
        return true;
    const wxString serial = GetParameterString(SerialNumberId, Value, wxString());
    if (!serial.empty() && !IsSimulation() && serial != m_thread->GetIdentityText())
    {
        HandOverToNewDocument(serial);
        return false;
    }
    const uint32_t version = m_thread->GetFirmwareVersion();
    SetDeviceVersion(version);
    const SPF::Connection& link = m_thread->GetLink();
    m_feature = link.GetFeatureByte();
    m_availability = link.GetAvailabilityMaps();
    if (version != NoFirmware && (version & 1) != 0)
        m_movrixParameters->StoreTableValue(FeatureValueId, NoStationNameMark, nullptr);
    return true;
}

void MovrixDocument::HandOverToNewDocument(const wxString& serial)
{
    const wxString portText = GetDevicePort().ToString();
    StopCommunication();
    PostCommandEvent(GetCommandTarget(), "deviceconnect", portText);
    SetDevicePort(DevicePort());
    if (GetFilename().empty())
        SetFilename(GetParameterString(SerialNumberId, Label, wxString()) + " " + serial, true);
    UpdateAllViews();
}

void MovrixDocument::OnConnectTimeout(wxTimerEvent&)
{
    if (GetState() != StateReady)
    {
        SetState(StateReportingFailure);
        UpdateAllViews();
    }
    kqx::ShowErrorMessageBox(GetDocumentWindow(), ErrorCommunicationHanging.GetText(), nullptr,
                             kqx::MsgIconError | kqx::MsgClose);
    if (GetState() == StateReady)
        return;
    // A connect that still succeeds must not leave an open link behind a
    // disconnected document: the thread goes, and its late reply with it.
    const CommunicationTiming& timing = CommunicationTiming::Get();
    DeleteComThread(timing.stopTries, timing.stopIntervalMs);
    LeaveState(StateNotConnected);
    NotifyLinkState();
}

// Reads.

bool MovrixDocument::ReadParameter(uint32_t id)
{
    if (GetState() != StateReady)
        return false;
    if (HasParameterProperty(id, RequestIds))
    {
        const wxString pieces = GetParameterString(id, RequestIds, wxString());
        for (const wxString& piece : wxSplit(pieces, '|', '\0'))
        {
            uint32_t requested = 0;
            if (ParseRequestId(piece, requested))
                ReadParameter(requested);
        }
        return false;
    }
    if (IsNeverRequested(id))
        return false;
    if ((id == AnalogProcessValue1 || id == AnalogProcessValue2) && HasParameter(ActiveDataSetId))
        RequestMovrixValue(m_thread, ActiveDataSetId);
    return RequestMovrixValue(m_thread, id);
}

bool MovrixDocument::ReadParameterPriority(uint32_t id)
{
    return GetState() == StateReady && KindOf(id) != 13 && RequestMovrixValueUrgent(m_thread, id);
}

bool MovrixDocument::ReadAllParameters()
{
    return RequestAllMovrixParameters(m_thread);
}

bool MovrixDocument::ReadFilterGroupParameters()
{
    kqx::ValueIdList ids;
    CollectFilterGroupParameterIds(ids);
    for (uint32_t id : ids)
        ReadParameter(id);
    return true;
}

bool MovrixDocument::ReadErrorState()
{
    return RequestMovrixCurrentErrors(m_thread);
}

void MovrixDocument::CollectInitialReadIds(kqx::ValueIdList& ids) const
{
    GetTemplates()->CollectActualValueIds(ids, static_cast<int32_t>(GetDeviceVersion()));
    AddInitialReadIds(ids);
    const uint32_t version = GetDeviceVersion();
    if (version >= FeatureVersion && (version == NoFirmware || (version & 1) == 0))
        ids.push_back(FeatureValueId);
    if (GetState() == StateReconnecting)
        ids.erase(std::remove_if(ids.begin(), ids.end(), [this](uint32_t id) { return HasParameter(id); }),
                  ids.end());
}

void MovrixDocument::StartReadAll()
{
    if (IsSimulation())
    {
        m_backgroundIndex = -1;
        return;
    }
    SetReadProgressRange(BackgroundReadRange);
    SetReadProgress(BackgroundReadStart);
    UpdateAllViews();
    m_backgroundIndex = 0;
    RequestMovrixValue(m_thread, MmiIdFromIndex(0));
}

void MovrixDocument::ContinueBackgroundRead(int32_t result)
{
    if (m_backgroundIndex < 0)
        return;
    const bool skipped = result == SPF::RecordRefused;
    if (result != 0 && !skipped && result != SPF::RecordNotHeld)
        return;
    // After the last number there is no record left to ask for.
    if (result == SPF::RecordNotHeld || m_backgroundIndex >= LastMmiNumber)
    {
        EndBackgroundRead();
        return;
    }
    ++m_backgroundIndex;
    RequestMovrixValue(m_thread, MmiIdFromIndex(static_cast<uint16_t>(m_backgroundIndex)));
    if (skipped)
        return;
    SetReadProgress(GetReadProgress() + 1);
    if (GetReadProgress() % BackgroundViewInterval == 0)
        UpdateAllViews();
}

void MovrixDocument::EndBackgroundRead()
{
    m_backgroundIndex = -1;
    SetReadProgressRange(0);
    UpdateAllViews();
    NotifyKey(KeyBackgroundReadEnded);
}

// Value replies.

void MovrixDocument::OnValue(MovrixValueWxEvent& event)
{
    if (!IsConnected() || !IsReplyFromOwnThread(event))
        return;
    if (event.GetValueId() == KeyReadComplete)
    {
        FinishParameterRead();
        return;
    }
    kqx::ModifiedOrCreatedCollector collector;
    if (event.GetResult() != 0)
    {
        if (!IsLinkOnline())
        {
            if (GetState() != StateReady)
            {
                LeaveState(StateNotConnected);
                return;
            }
            NotifyLinkState();
        }
        OnReadFailed(event, collector);
    }
    else
        StoreAnswer(event, collector);
    const kqx::ValueIdList ids = collector.GetIds();
    m_movrixParameters->ClearModifiedInList(&ids);
    NotifyKeys(ids);
}

void MovrixDocument::OnReadFailed(const MovrixValueWxEvent& event, kqx::ModifiedOrCreatedCollector& collector)
{
    const uint32_t kind = KindOf(event.GetValueId());
    if (kind == 14)
        ContinueBackgroundRead(event.GetResult());
    else if (kind == 22)
        StoreText(event, collector);
}

void MovrixDocument::FinishParameterRead()
{
    m_movrixParameters->UpdateDerivedValues(nullptr);
    if (!IsDataSetSelectionOn())
        m_movrixParameters->RemoveActualValue700C2();
    InitControlValues();
    LoadCustomParameterVector(nullptr, "resources/customParameter.xml");
    LoadCustomParameterVector(nullptr, "resources/customParameter.online.xml");
    CompileFormulas();
    if (GetState() != StateReady)
    {
        SelectSchematic();
        SetReady();
        UpdateFeatureProperties();
        SetDocumentSaved(false);
        Modify(true);
        UpdateAllViews();
        SetFactorySettingsFile();
    }
    StartReadAll();
}

void MovrixDocument::StoreAnswer(const MovrixValueWxEvent& event, kqx::ModifiedOrCreatedCollector& collector)
{
    const SpfAnswerRecord& answer = event.GetAnswer();
    const uint32_t id = event.GetValueId();
    const uint32_t version = GetDeviceVersion();
    MovrixParameterObjectVector& set = *m_movrixParameters;
    switch (KindOf(id))
    {
    case 1:
        collector.OnModified(id, nullptr);
        break;
    case 2:
        StoreParameterDescriptor(event, collector);
        break;
    case 3:
        set.StoreBlock66(answer, version, m_feature, &collector);
        break;
    case 4:
        set.StoreBlock85(answer, &collector);
        break;
    case 5:
        set.StoreIdentification(answer, &collector);
        break;
    case 6:
        set.StoreTableFloatValue(answer.Load<double>(), id, &collector);
        OnParameterChanged(id);
        break;
    case 7:
        StoreTableWord(id, answer.Load<uint32_t>(), collector);
        break;
    case 8:
        set.StoreStatusBits(answer.Load<uint32_t>(), version, m_feature, &collector);
        break;
    case 9:
        set.StoreBlock115(answer, m_feature, &collector);
        for (uint32_t changed : kqx::ValueIdList(collector.GetIds()))
            OnParameterChanged(changed);
        break;
    case 10:
        set.StoreBlock84(answer, &collector);
        break;
    case 11:
        set.StoreErrorRecord(id, answer.Load<SpfFloatRecord>(), &collector);
        break;
    case 12:
        set.StoreVersionBlock(answer, &collector);
        break;
    case 14:
        StoreMmiRecord(event, collector);
        break;
    case 19:
        set.StoreErrorCounters(answer, &collector);
        break;
    case 20:
        set.StoreTableValue(id, answer.Load<uint32_t>(), &collector);
        break;
    case 21:
        set.StoreBlock188(answer, m_feature, &collector);
        break;
    case 22:
        StoreText(event, collector);
        break;
    case 24:
        set.StoreLutHeader(answer, &collector);
        NotifyKey(id);
        break;
    case 25:
        set.StoreLutBlock(id, answer, &collector);
        break;
    default:
        break;
    }
}

void MovrixDocument::StoreParameterDescriptor(const MovrixValueWxEvent& event,
                                              kqx::ModifiedOrCreatedCollector& collector)
{
    const uint32_t id = event.GetValueId();
    MovrixParameterObjectVector& set = *m_movrixParameters;
    set.StoreParameterDescriptor(event.GetAnswer().Load<SpfParameterRecord>(), &collector);
    if (id == NotifiedParameterId)
        NotifyKey(NotifiedParameterId);
    if (id == DataSetSelectionId)
        NotifyKey(KeyDataSetSelection);
    if (id == TextLanguageId && set.IsPropertyModified(id, DefName))
    {
        NotifyAllParameters();
        NotifyKey(KeyParameterTexts);
    }
    if (set.GetLong(id, Group, -1) == GroupNamesGroup && set.IsPropertyModified(id, Label))
        NotifyKey(KeyParameterTexts);
    set.ClearPropertyModified(id, Label);
    set.ClearModified(id);
    OnParameterChanged(id);
    AfterRecordStored(id, collector);
}

void MovrixDocument::StoreMmiRecord(const MovrixValueWxEvent& event, kqx::ModifiedOrCreatedCollector& collector)
{
    const uint32_t id = event.GetValueId();
    m_movrixParameters->StoreMmiRecord(event.GetAnswer().Load<SpfMmiDataRecord>(), &collector);
    AfterRecordStored(id, collector);
    ContinueBackgroundRead(0);
}

void MovrixDocument::AfterRecordStored(uint32_t id, kqx::ModifiedOrCreatedCollector& collector)
{
    if (!collector.GetIds().empty())
        Modify(true);
    else if (m_movrixParameters->IsAnyPropertyModified(id))
        collector.OnModified(id, nullptr);
}

void MovrixDocument::StoreTableWord(uint32_t id, uint32_t word, kqx::ModifiedOrCreatedCollector& collector)
{
    MovrixParameterObjectVector& set = *m_movrixParameters;
    if (id == DriveStateId)
    {
        collector.OnModified(id, nullptr);
        const uint8_t state = static_cast<uint8_t>(word & 0xFF);
        const bool changed = !set.Has(id) || set.GetULong(id, Value, 0) != state;
        set.StoreTableValue(id, state, &collector);
        if (changed && state == DriveStateError)
            ReadParameter(ErrorWordId);
    }
    else
    {
        set.StoreTableValue(id, word, &collector);
        if (id == ActiveDataSetId && set.IsPropertyModified(id, Value))
        {
            OnParameterChanged(0x20067);
            OnParameterChanged(0x2006A);
        }
    }
    if (id == ErrorWordId && (set.GetULong(id, Value, 0) & ErrorWordManualOverrideEnd) != 0)
    {
        for (uint32_t control : {0xD005Bu, 0xD005Du, 0xD005Eu})
            SetParameterAttribute(control, ManualOverride, kq::TypedValue(false), true, nullptr, -1);
    }
}

void MovrixDocument::StoreText(const MovrixValueWxEvent& event, kqx::ModifiedOrCreatedCollector& collector)
{
    const SpfAnswerRecord& answer = event.GetAnswer();
    const char* text = reinterpret_cast<const char*>(answer.data);
    const size_t length = strnlen(text, SpfAnswerRecord::DataSize);
    m_movrixParameters->SetValueString(event.GetValueId(), wxString::FromAscii(text, length), &collector);
    NotifyKey(event.GetValueId());
}

// Control values and features.

void MovrixDocument::InitControlValues()
{
    struct ControlValue
    {
        uint32_t required;
        uint32_t id;
        kq::TypedValue value;
    };
    const ControlValue values[] = {
        {0x30001, 0xD000B, kq::TypedValue(false)}, {0x30002, 0xD000C, kq::TypedValue(false)},
        {0x30003, 0xD000D, kq::TypedValue(false)}, {0x30004, 0xD000E, kq::TypedValue(false)},
        {0x80001, 0xD001F, kq::TypedValue(false)}, {0x80002, 0xD0020, kq::TypedValue(false)},
        {0x80003, 0xD0029, kq::TypedValue(false)}, {0x80004, 0xD002A, kq::TypedValue(false)},
        {0x90001, 0xD0001, kq::TypedValue(0.0)},   {0x90002, 0xD0002, kq::TypedValue(0.0)},
        {0x90003, 0xD0015, kq::TypedValue(0.0)},
    };
    for (const ControlValue& control : values)
        StoreValue(control.required, control.id, control.value);
    // Drives with a PC setpoint and PC on/off take those; older ones the controller setpoint.
    if (GetParameterULong(0x20007, LimitHi, 0) >= 14)
    {
        StoreValue(0, 0xD005D, kq::TypedValue(0.0));
        StoreValue(0, 0xD005E, kq::TypedValue(false));
    }
    else
        StoreValue(0, 0xD005B, kq::TypedValue(0.0));
    StoreValue(0, 0xD005C, kq::TypedValue(false));
    for (uint32_t id : {0x20000u, 0x20001u, 0x20019u, 0x20022u})
        OnParameterChanged(id);
}

void MovrixDocument::UpdateFeatureProperties()
{
    const uint32_t feature = GetParameterULong(FeatureValueId, Value, 0);
    const uint32_t version = GetDeviceVersion();
    const bool online = GetState() == StateReady && m_thread;
    const bool oldFirmware = version != NoFirmware && version < FeatureVersion;
    SetDocumentProperty("FeatureProfiNetName",
                        kq::TypedValue(online && (feature == StationNameFeature ||
                                                  (oldFirmware && feature != NoStationNameMark))));
    SetDocumentProperty("FeatureWriteProfiNetName", kq::TypedValue(version >= WriteStationNameVersion));
    SetDocumentProperty("FeatureProfiNetNameExtended", kq::TypedValue(version >= ExtendedStationNameVersion));
    SetDocumentProperty("FeatureEthercatFile", kq::TypedValue(GetState() == StateReady && IsDeviceDocument() &&
                                                               HasParameter(EtherCatParameterId)));
}

void MovrixDocument::GetDeviceIdentification(DeviceIdentification& block)
{
    block.fill(0);
    const size_t bytesPerMap = block.size() / m_availability.size();
    for (size_t map = 0; map < m_availability.size(); ++map)
    {
        for (size_t bit = 0; bit < m_availability[map].size(); ++bit)
        {
            if (m_availability[map].test(bit))
                block[map * bytesPerMap + bit / 8] |= static_cast<uint8_t>(1u << (bit % 8));
        }
    }
}

bool MovrixDocument::IsVariant(const wxChar* variant) const
{
    return GetParameterString(VariantId, Value, wxString()) == variant;
}

bool MovrixDocument::IsVariantQLQR()
{
    return IsVariant(wxT("QL/QR"));
}

bool MovrixDocument::IsVariantQS()
{
    return IsVariant(wxT("QS"));
}

bool MovrixDocument::IsVariantQST()
{
    return IsVariant(wxT("QST"));
}

// Writes and device operations.

bool MovrixDocument::SendLookupTable(LookupTablePoints points, LookupTableHeader header)
{
    return PostMovrixSendLut(m_thread, points, header);
}

bool MovrixDocument::AcknowledgeError(wxEvtHandler* handler)
{
    return PostMovrixErrorAck(m_thread, handler);
}

bool MovrixDocument::DeleteErrorHistory(wxEvtHandler* handler)
{
    return PostMovrixDeleteErrorHistory(m_thread, handler);
}

bool MovrixDocument::Reboot(uint32_t tag, wxEvtHandler* handler)
{
    return PostMovrixReboot(m_thread, tag, handler);
}

bool MovrixDocument::StartSelfCommissioning(wxEvtHandler* handler)
{
    return PostMovrixStartSelfCom(m_thread, handler);
}

double MovrixDocument::GetSetpointPercent(uint32_t id) const
{
    const double limit = GetParameterDouble(id, LimitHi, 0.0);
    if (limit == 0.0)
        return 0.0;
    const double percent = GetParameterDouble(id, Value, 0.0) * 100.0 / limit;
    // A value that is no number must not become the full reverse setpoint.
    if (std::isnan(percent))
        return 0.0;
    return std::min(100.0, std::max(-100.0, percent));
}

int32_t MovrixDocument::PostSetpoint(uint32_t id, double setpoint, wxEvtHandler* handler)
{
    if (PostMovrixSendSetpoint(m_thread, handler, setpoint))
        return ErrorNone;
    // The edit stays visible as not sent.
    m_movrixParameters->MarkPropertyModified(id, Value);
    return ErrorCommunicationThread;
}

int32_t MovrixDocument::SendControllerSetpoint(wxEvtHandler* handler)
{
    if (!HasParameter(ControllerSetpointId))
        return ErrorControlValueMissing;
    const bool started = GetParameterBool(ControllerSetpointId, SpcIsStarted, false);
    const bool manual = GetParameterBool(ControllerSetpointId, ManualOverride, false);
    const double setpoint = started && manual ? GetSetpointPercent(ControllerSetpointId) : 0.0;
    if (IsSimulation())
    {
        MovrixSimulator& simulator = GetMovrixSimulator();
        simulator.SetRemoteControl(manual);
        simulator.SetRunning(started);
    }
    return PostSetpoint(ControllerSetpointId, setpoint, handler);
}

int32_t MovrixDocument::SendPCSetpoint(wxEvtHandler* handler)
{
    if (!HasParameter(PCSetpointId))
        return ErrorControlValueMissing;
    const bool manual = GetParameterBool(PCSetpointId, ManualOverride, false);
    return PostSetpoint(PCSetpointId, manual ? GetSetpointPercent(PCSetpointId) : 0.0, handler);
}

int32_t MovrixDocument::SendRemoteOnOff(wxEvtHandler* handler)
{
    if (!HasParameter(RemoteOnOffId))
        return ErrorControlValueMissing;
    const bool on = GetParameterBool(RemoteOnOffId, Value, false);
    const bool manual = GetParameterBool(RemoteOnOffId, ManualOverride, false);
    if (IsSimulation())
    {
        MovrixSimulator& simulator = GetMovrixSimulator();
        simulator.SetRemoteControl(manual);
        simulator.SetRunning(on);
    }
    if (PostMovrixSendRemoteOnOff(m_thread, on ? 1 : 0, manual, handler))
        return ErrorNone;
    m_movrixParameters->MarkPropertyModified(RemoteOnOffId, Value);
    return ErrorCommunicationThread;
}

int32_t MovrixDocument::WriteIOStimulation(wxEvtHandler* handler)
{
    IoStimulationMask mask = 0;
    IoStimulationValues values{};
    IoStimulationSettings settings{};
    m_movrixParameters->BuildIoStimulationRecords(mask, values, settings);
    return PostMovrixWriteIOStimulation(m_thread, mask, values, settings, handler) ? ErrorNone
                                                                                    : ErrorCommunicationThread;
}

void MovrixDocument::ClearManualOverrides(wxEvtHandler* handler, int32_t eventId)
{
    MovrixParameterObjectVector& set = *m_movrixParameters;
    kqx::ValueIdList controls;
    set.CollectGroupIds(ControlValueKind, controls);
    for (uint32_t id : controls)
    {
        set.SetProperty(id, ManualOverride, kq::TypedValue(false), kq::ConvertExisting, nullptr);
        if (set.IsPropertyModified(id, ManualOverride))
            set.MarkPropertyModified(id, Value);
        NotifyKey(id);
    }
    if (IsManualOverrideConfirmed())
    {
        // The drive returns to its own sources: neutral setpoints, off, no stimulation.
        const struct
        {
            uint32_t required;
            int32_t (MovrixDocument::*send)(wxEvtHandler*);
            uint32_t key;
        } neutral[] = {
            {ControllerSetpointId, &MovrixDocument::SendControllerSetpoint, ControllerSetpointId},
            {PCSetpointId, &MovrixDocument::SendPCSetpoint, PCSetpointId},
            {RemoteOnOffId, &MovrixDocument::SendRemoteOnOff, RemoteOnOffId},
            {0, &MovrixDocument::WriteIOStimulation, FirstStimulationId},
        };
        for (const auto& step : neutral)
        {
            if (step.required != 0 && !HasParameter(step.required))
                continue;
            if ((this->*step.send)(nullptr) == ErrorNone && handler)
                AddWriteListener(handler, eventId, step.key);
        }
    }
    UpdateAllViews();
}

int32_t MovrixDocument::ScopeCommand(int kind, int a, int b, int c, int d, int e)
{
    switch (kind)
    {
    case ScopeNone:
        return ErrorNone;
    case ScopeStart:
        if (!PostMovrixScopeStart(m_thread, a, b, c != 0, d != 0, e != 0))
            return ErrorCommunicationThread;
        SetScopeState(kqx::ScopeData::StateStartSent);
        return ErrorNone;
    case ScopeStop:
        return PostMovrixScopeStop(m_thread) ? ErrorNone : ErrorCommunicationThread;
    case ScopeReset:
        SetScopeState(kqx::ScopeData::StateReady);
        return ErrorNone;
    default:
        kqx::ReportDefaultCase(kind, __FILE__, __LINE__);
        return ErrorNone;
    }
}

int32_t MovrixDocument::InternalScopeCommand(int32_t kind, std::shared_ptr<InverterScopeEventNotifier> listener,
                                             uint32_t first, double value, uint32_t second)
{
    bool queued = false;
    switch (kind)
    {
    case InternalScopeNone:
        return ErrorNone;
    case InternalScopeStart:
    case InternalScopePause:
        queued = PostMovrixInternalScopeConfigure(m_thread, std::move(listener), first, value, second, 1);
        break;
    case InternalScopeStop:
        queued = PostMovrixInternalScopeConfigure(m_thread, std::move(listener), first, value, second, 0);
        break;
    case InternalScopeReset:
        SetScopeState(kqx::ScopeData::StateReady);
        return ErrorNone;
    case InternalScopeRelease:
        queued = PostMovrixInternalScopeRelease(m_thread, std::move(listener), first, value, second);
        break;
    case InternalScopeReadState:
        queued = PostMovrixInternalScopeReadState(m_thread, std::move(listener), first, value, second);
        break;
    default:
        kqx::ReportDefaultCase(kind, __FILE__, __LINE__);
        return ErrorNone;
    }
    return queued ? ErrorNone : ErrorCommunicationThread;
}

int32_t MovrixDocument::ConfigureInternalScope(uint32_t page, uint8_t indexB, uint8_t indexC)
{
    return PostMovrixInternalScopeReadPage(m_thread, page, indexB, indexC) ? ErrorNone : ErrorCommunicationThread;
}

int32_t MovrixDocument::WriteParameterValue(uint32_t id, const wxString& key, wxEvtHandler* handler,
                                            int32_t eventId)
{
    const bool valueKey = key == Value || key == Value2;
    const uint32_t kind = KindOf(id);
    if (kind == ParameterKind && valueKey)
        return IsAutoWrite() ? PostParameterWrite(id, WriteModeValue, handler, eventId) : ErrorNone;
    if (!m_thread)
        return ErrorCommunicationThread;
    if (id == NotifiedParameterId && key == UsrName)
        return PostParameterWrite(id, WriteModeUserName, handler, eventId);
    const bool overrideEdited = key == ManualOverride;
    if (id == ControllerSetpointId || id == PCSetpointId || id == RemoteOnOffId)
    {
        // The drive's own source rules until the PC takes over: nothing to send.
        if (!overrideEdited && !GetParameterBool(id, ManualOverride, false))
            return ErrorNone;
        const int32_t code = id == ControllerSetpointId ? SendControllerSetpoint(nullptr)
                             : id == PCSetpointId       ? SendPCSetpoint(nullptr)
                                                        : SendRemoteOnOff(nullptr);
        AfterControlWrite(id, code, overrideEdited, handler, eventId);
        return code;
    }
    if (id == PushButtonId)
    {
        ClearManualOverrides(nullptr, -1);
        return ErrorNone;
    }
    if (kind == ControlValueKind)
    {
        // An input that leaves manual override needs no stimulation of its own.
        if (overrideEdited && !GetParameterBool(id, ManualOverride, false))
            return ErrorNone;
        const int32_t code = WriteIOStimulation(nullptr);
        AfterControlWrite(id, code, overrideEdited, handler, eventId);
        return code;
    }
    if (kind == TextKind && valueKey)
    {
        if (!PostMovrixSetName(m_thread, StationNameId, GetParameterString(id, key, wxString())))
            return ErrorCommunicationThread;
        AfterControlWrite(id, ErrorNone, false, handler, eventId);
        return ErrorNone;
    }
    return ErrorNone;
}

int32_t MovrixDocument::PostParameterWrite(uint32_t id, int32_t mode, wxEvtHandler* handler, int32_t eventId)
{
    SpfParameterRecord record{};
    m_movrixParameters->BuildParameterWriteRecord(id, record);
    const uint8_t level = static_cast<uint8_t>(GetApplicationAccessLevel());
    if (!PostMovrixSetParameter(m_thread, record, level, mode))
        return ErrorCommunicationThread;
    if (handler)
        AddWriteListener(handler, eventId, id);
    return ErrorNone;
}

void MovrixDocument::AfterControlWrite(uint32_t id, int32_t code, bool overrideEdited, wxEvtHandler* handler,
                                       int32_t eventId)
{
    if (code == ErrorNone && handler)
        AddWriteListener(handler, eventId, id);
    if (overrideEdited)
        UpdateAllViews();
}

// Write replies.

void MovrixDocument::OnParameterSet(MovrixParameterSetWxEvent& event)
{
    if (!IsReplyFromOwnThread(event))
        return;
    const uint32_t id = event.GetValueId();
    const int32_t result = event.GetResult();
    MovrixParameterObjectVector& set = *m_movrixParameters;
    if (result == 0 && KindOf(id) == ParameterKind)
    {
        set.StoreParameterDescriptor(event.GetAnswer().Load<SpfParameterRecord>(), nullptr);
        if (id == TextLanguageId && set.IsPropertyModified(id, DefName))
        {
            NotifyAllParameters();
            NotifyKey(KeyParameterTexts);
            Modify(true);
        }
        if (set.GetLong(id, Group, -1) == GroupNamesGroup && set.IsPropertyModified(id, Label))
        {
            NotifyKey(KeyParameterTexts);
            Modify(true);
        }
        set.ClearPropertyModified(id, Label);
        set.ClearModified(id);
        OnParameterChanged(id);
    }
    else if (result == 0 && KindOf(id) == MmiKind)
        set.StoreMmiRecord(event.GetAnswer().Load<SpfMmiDataRecord>(), nullptr);
    kqx::ValueIdList ids;
    if (id == MovrixParameterSetWxEvent::IoStimulationId)
        AddRemoteControlIds(ids);
    else
        ids.push_back(id);
    FinishWrite(ids, result);
}

void MovrixDocument::OnSendSetpointReply(MovrixSendSetpointReplyWxEvent& event)
{
    if (IsReplyFromOwnThread(event))
        FinishWrite({GetSetpointId()}, event.GetResult());
}

void MovrixDocument::OnSendRemoteOnOffReply(MovrixSendRemoteOnOffReplyWxEvent& event)
{
    if (IsReplyFromOwnThread(event))
        FinishWrite({RemoteOnOffId}, event.GetResult());
}

void MovrixDocument::FinishWrite(const kqx::ValueIdList& ids, int32_t result)
{
    for (uint32_t id : ids)
    {
        // A refused write keeps the edit shown as not sent.
        if (result == 0)
        {
            m_movrixParameters->ClearModified(id);
            NotifyKey(id);
        }
        NotifyWriteDoneSpf(id, result);
    }
}

void MovrixDocument::CollectScopeChannelSources(kqx::ValueIdList& ids)
{
    CollectActualValueIds(ids);
    for (uint32_t id : {0x90001u, 0x90002u, 0x90005u, 0x90006u, 0x90003u, 0x30001u, 0x30002u, 0x30003u, 0x30004u,
                        0x3000Fu, 0x30005u, 0x80001u, 0x80002u, 0x80003u, 0x80004u, 0x80005u})
    {
        if (HasParameter(id))
            ids.push_back(id);
    }
}

// The EtherCAT export.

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
    std::string bytes;
    for (const wxString& line : lines)
    {
        const ProcessDataRange* range = FindProcessDataMarker(line);
        if (!range)
        {
            kq::AppendUtf16LE(bytes, line + "\r\n");
            continue;
        }
        // The entries take the marker's indentation; the rest of its line goes.
        const wxString indent = line.substr(0, line.find(range->marker));
        if (!AppendEtherCatEntries(range->first, range->last, range->index, indent, bytes))
            return false;
    }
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
        if (name.empty())
            continue;
        const wxString type = m_movrixParameters->GetEtherCatTypeText(id, wxString());
        if (type.empty())
        {
            ShowExportError(ErrorEtherCatDataType.Format3(wxString::Format("%lu", static_cast<unsigned long>(id)),
                                                          GetParameterString(id, Value, wxString()),
                                                          kq::GetResourceFilePath(EtherCatDataTypesFile)));
            return false;
        }
        const wxString entry[] = {
            "<Entry>",
            "\t<Index>" + index + "</Index>",
            wxString::Format("\t<SubIndex>%lu</SubIndex>", static_cast<unsigned long>(id - first + 3)),
            "\t<BitLen>32</BitLen>",
            "\t<Name>" + name + "</Name>",
            "\t<DataType>" + type + "</DataType>",
            "</Entry>",
        };
        for (const wxString& line : entry)
            kq::AppendUtf16LE(bytes, indent + line + "\r\n");
    }
    return true;
}

void MovrixDocument::ShowExportError(const wxString& text) const
{
    kqx::ShowErrorMessageBox(GetDocumentWindow(), text, nullptr, kqx::MsgIconError | kqx::MsgClose);
}

// The drive state.

MovrixDocument::DriveStateLook MovrixDocument::GetDriveStateLook()
{
    static const wxColour StateColours[] = {
        wxColour(255, 128, 0), wxColour(255, 128, 0), wxColour(152, 255, 152), wxColour(0, 255, 0),
        wxColour(0, 255, 255), wxColour(255, 64, 64), wxColour(255, 128, 0)};
    const uint32_t state = GetParameterULong(DriveStateId, Value, 0);
    DriveStateLook look;
    if (state >= WXSIZEOF(StateColours))
    {
        look.known = false;
        look.background = *wxWHITE;
        look.foreground = *wxBLACK;
        // The display refreshes with every answer: one report for the state.
        if (m_reportedDriveState != state)
        {
            m_reportedDriveState = state;
            kqx::ReportDefaultCase(static_cast<long>(state), __FILE__, __LINE__);
        }
        return look;
    }
    m_reportedDriveState = -1;
    look.text = GetActualStateText(static_cast<int32_t>(state));
    if (IsLinkOnline())
    {
        look.background = StateColours[state];
        look.foreground = *wxBLACK;
    }
    else
    {
        look.background = *wxYELLOW;
        look.foreground = *wxRED;
        look.toolTip = DisconnectedToolTip.GetText();
    }
    return look;
}

void MovrixDocument::UpdateDriveStateDisplay(wxWindow* window)
{
    if (!window)
        return;
    const DriveStateLook look = GetDriveStateLook();
    window->SetLabel(look.text);
    window->SetBackgroundColour(look.background);
    window->SetForegroundColour(look.foreground);
    if (look.toolTip.empty())
        window->UnsetToolTip();
    else
        window->SetToolTip(look.toolTip);
    window->Refresh();
}

// Parameter-change rules and formulas.

int32_t MovrixDocument::OnParameterChanged(uint32_t id)
{
    OnIoAssignmentChanged(id);
    if (IsNameCharacterId(id))
        JoinTextParameter();
    else
        ApplyChangeRule(id);
    RunFormulasOf(id);
    return 0;
}

void MovrixDocument::ApplyChangeRule(uint32_t id)
{
    if (id == PresetSpeedSelectorId)
    {
        if (IsParameterPropertyModified(id, Value))
            ApplyPresetSpeed();
        return;
    }
    if (id == DataSetSelectionId)
    {
        ReadActiveDataSet();
        return;
    }
    // The other rules follow the drive's values only: an edit that has not
    // been written yet changes nothing.
    if (IsParameterPropertyModified(id, Value))
        return;
    switch (id)
    {
    case 0x20000:
        ApplySetpointMinimum();
        break;
    case MaxFrequencyId:
        ApplySetpointLimits();
        break;
    case 0x20019:
    case 0x2001A:
    case 0x2001B:
    case 0x20067:
    case 0x20068:
    case 0x20069:
        ApplyAnalogInputRule(id, 0);
        break;
    case 0x20022:
    case 0x20023:
    case 0x20024:
    case 0x2006A:
    case 0x2006B:
    case 0x2006C:
        if (IsFeatureFlagSet(m_feature, SecondAnalogInputFeatures))
            ApplyAnalogInputRule(id, 1);
        break;
    case MotorPowerId:
        ApplyCurrentScales();
        ApplyTorqueScale();
        break;
    case MotorSpeedId:
        ApplyTorqueScale();
        break;
    case 0x20146:
        ApplySpeedScales();
        break;
    case 0x20144:
        SetScale(0x6004A, 0.0, 500.0);
        Announce(0x6004A);
        break;
    default:
        break;
    }
}

void MovrixDocument::SetRuleProperty(uint32_t id, const wxString& key, const kq::TypedValue& value)
{
    m_movrixParameters->SetProperty(id, key, value, kq::CreateOrSet, nullptr);
}

void MovrixDocument::SetScale(uint32_t id, double low, double high)
{
    SetRuleProperty(id, ScaleLo, kq::TypedValue(low));
    SetRuleProperty(id, ScaleHi, kq::TypedValue(high));
}

void MovrixDocument::Announce(uint32_t id)
{
    OnParameterChanged(id);
    NotifyKey(id);
}

void MovrixDocument::ApplySetpointMinimum()
{
    const double minimum = GetParameterDouble(0x20000, Value, 0.0);
    const uint32_t setpoint = GetSetpointId();
    SetRuleProperty(setpoint, MinValueNeg, kq::TypedValue(-minimum));
    SetRuleProperty(setpoint, MinValuePos, kq::TypedValue(minimum));
    Announce(setpoint);
}

void MovrixDocument::ApplySetpointLimits()
{
    double maximum = GetParameterDouble(MaxFrequencyId, Value, DefaultMaxFrequency);
    if (maximum == 0.0)
        maximum = DefaultMaxFrequency;
    const uint32_t setpoint = GetSetpointId();
    SetRuleProperty(setpoint, LimitLo, kq::TypedValue(-maximum));
    SetRuleProperty(setpoint, LimitHi, kq::TypedValue(maximum));
    const double value = GetParameterDouble(setpoint, Value, 0.0);
    if (value < -maximum)
        SetRuleProperty(setpoint, Value, kq::TypedValue(-maximum));
    else if (value > maximum)
        SetRuleProperty(setpoint, Value, kq::TypedValue(maximum));
    Announce(setpoint);
    SetScale(FrequencyValueId, -maximum, maximum);
    Announce(FrequencyValueId);
}

void MovrixDocument::ApplyAnalogInputRule(uint32_t changedId, size_t input)
{
    const AnalogCalibration& calibration = AnalogCalibrations[input];
    const uint32_t inputId = calibration.inputId;
    const uint32_t physicalId = calibration.physicalId;
    kqx::ModifiedOrCreatedCollector changed;
    ApplyAnalogInputType(changedId, &changed);
    ApplyAnalogScaling(physicalId, &changed);
    if (HasParameterProperty(inputId, UnscaledValue))
    {
        m_movrixParameters->StorePhysicalValue(GetParameterDouble(inputId, UnscaledValue, 0.0), inputId, &changed);
        const kqx::ValueIdList ids = changed.GetIds();
        NotifyKeys(ids);
        m_movrixParameters->ClearModifiedInList(&ids);
        NotifyKey(KeyAnalogInputs);
    }
    // The input's own range follows its signal type, whichever of its
    // parameters changed.
    const bool current = GetParameterLong(calibration.typeId, Value, 0) == CurrentSignalType;
    SetScale(inputId, current ? 0.0 : -10.0, current ? 20.0 : 10.0);
    Announce(inputId);
    const double slope = GetParameterDouble(physicalId, PhysSlop, 0.0);
    const double intercept = GetParameterDouble(physicalId, PhysYIntercept, 0.0);
    double low = intercept - 10.0 * slope;
    if (GetParameterDouble(physicalId, LimitLo, 0.0) > 0.0 && low < 0.0)
        low = 0.0;
    SetScale(physicalId, low, 10.0 * slope + intercept);
    Announce(physicalId);
}

bool MovrixDocument::ApplyAnalogScaling(uint32_t physicalId, kqx::ParameterObjectObserver* observer)
{
    const AnalogCalibration* calibration = nullptr;
    for (const AnalogCalibration& candidate : AnalogCalibrations)
        if (candidate.physicalId == physicalId)
            calibration = &candidate;
    if (!calibration)
        return false;
    const MovrixParameterObjectVector& set = *m_movrixParameters;
    const wxString unit = set.GetValueTableText(calibration->unitId, Value, wxString());
    const wxString unit2 = set.GetValueTableText(calibration->unitId, Value2, wxString());
    const bool second = GetActiveDataSet() == 2;
    const wxString key = second ? Value2 : Value;
    const double y0 = GetParameterDouble(calibration->y0Id, key, 0.0);
    const double y1 = GetParameterDouble(calibration->y1Id, key, 10.0);
    const double x0 = 0.1 * GetParameterDouble(calibration->x0Id, key, 0.0);
    const double x1 = 0.1 * GetParameterDouble(calibration->x1Id, key, 100.0);
    // Two equal calibration voltages give no line: the value passes unscaled.
    const double slope = kq::IsNearlyEqual(x0, x1, FloatRelativeTolerance, FloatAbsoluteTolerance)
                             ? 1.0
                             : (y1 - y0) / (x1 - x0);
    const double intercept = y1 - slope * x1;
    // Decimals for half a per mille of full scale; a full scale of 0 or below has none to give.
    const double decimals = std::ceil(-std::log10(10.0 / x1 * y1 * 0.005));
    const int32_t precision = std::isfinite(decimals) && decimals > 0.0 ? static_cast<int32_t>(decimals) : 0;

    MovrixParameterObjectVector& parameters = *m_movrixParameters;
    if (!parameters.Has(physicalId))
        parameters.Create(physicalId, observer);
    const auto set3 = [&parameters, observer](uint32_t id, const wxString& property, const kq::TypedValue& value) {
        parameters.SetProperty(id, property, value, kq::CreateOrSet, observer);
    };
    set3(physicalId, Unit, kq::TypedValue(second ? unit2 : unit));
    set3(physicalId, Prec, kq::TypedValue(precision));
    set3(physicalId, PhysSlop, kq::TypedValue(slope));
    set3(physicalId, PhysYIntercept, kq::TypedValue(intercept));
    set3(physicalId, LimitLo, kq::TypedValue(x0));
    for (uint32_t id : {calibration->y0Id, calibration->y1Id})
    {
        set3(id, Unit, kq::TypedValue(unit));
        set3(id, Unit2, kq::TypedValue(unit2));
    }
    return true;
}

void MovrixDocument::ApplyCurrentScales()
{
    double range = 2.0 * GetParameterDouble(MotorPowerId, Value, 1.0);
    if (range == 0.0)
        range = 10.0;
    for (uint32_t id : {0x60061u, 0x60064u})
    {
        SetScale(id, -range, range);
        Announce(id);
    }
}

void MovrixDocument::ApplyTorqueScale()
{
    const double current = GetParameterDouble(MotorPowerId, Value, 1.0);
    const double angularSpeed = GetParameterDouble(MotorSpeedId, Value, 1.0) * 6.28 / 60.0;
    double range = angularSpeed > 0.0 ? 1.5 * current / angularSpeed : DefaultTorqueRange;
    if (range == 0.0)
        range = DefaultTorqueRange;
    SetScale(TorqueValueId, -range, range);
    Announce(TorqueValueId);
}

void MovrixDocument::ApplySpeedScales()
{
    double rated = GetParameterDouble(0x20146, Value, 1.0);
    if (rated == 0.0)
        rated = 10.0;
    for (uint32_t id : {0x6004Bu, 0x60062u})
    {
        SetScale(id, 0.0, 1.5 * rated);
        Announce(id);
    }
}

void MovrixDocument::ApplyPresetSpeed()
{
    const int32_t preset = GetParameterLong(PresetSpeedSelectorId, Value, 0);
    if (preset == 1 || preset == 2)
        SetParameterAttribute(PresetSpeedId, Value, kq::TypedValue(100 * preset), true, nullptr, -1);
}

void MovrixDocument::ReadActiveDataSet()
{
    // Older firmware has no active data set to tell.
    if (!IsDataSetSelectionOn() || GetDeviceVersion() < ActiveDataSetVersion)
        return;
    if (!HasParameter(ActiveDataSetId))
        CreateParameterFromNative(KindOf(ActiveDataSetId), static_cast<uint16_t>(ActiveDataSetId & 0xFFFF), false);
    ReadParameter(ActiveDataSetId);
}

void MovrixDocument::CompileFormulas()
{
    ClearFormulaTable();
    const MovrixParameterObjectVector& set = *m_movrixParameters;
    for (size_t i = 0; i < set.Size(); ++i)
    {
        const uint32_t id = set.GetIdAt(i);
        if (set.HasProperty(id, Formula))
        {
            wxString text = set.GetString(id, Formula, wxString());
            text.Replace("##", wxString::Format("0x%x", id));
            text.Replace("#", "0x");
            CompileFormula(text, id);
        }
        if (set.HasProperty(id, SplineDataPoints) && KindOf(id) != LookupTableKind)
            SetSplineTable(set.GetULong(id, SplineIndex, NoSplineTable),
                           set.GetString(id, SplineDataPoints, wxString()));
    }
}

void MovrixDocument::SetSplineTable(uint32_t number, const wxString& points)
{
    kq::CLocaleGuard guard(LC_ALL);
    // A text that does not read leaves the table as it was.
    SplineTable check;
    if (number < SplineTableSet::TableCount && check.SetText(points))
        GetSplineTables().SetTable(number, points);
}

void MovrixDocument::ClearFormulaTable()
{
    GetFormulaTable().clear();
}

void MovrixDocument::CompileFormula(const wxString& text, uint32_t id)
{
    const auto program = std::make_shared<RPNCalc>();
    kqx::ParameterObjectRPNCalcVar& variables = GetCalcVariables();
    {
        kq::CLocaleGuard guard(LC_ALL);
        // A text that does not compile is dropped without a word, also the
        // steps before its error.
        if (!program->Parse(text.mb_str(wxConvLibc), &variables))
            return;
    }
    std::vector<uint32_t> read;
    program->GetReadVariables(read);
    wxString requestIds;
    for (uint32_t variable : read)
    {
        const uint32_t variableId = variables.GetParameterIdAt(variable);
        GetFormulaTable().emplace_back(variableId, program);
        SetRuleProperty(variableId, HasDependent, kq::TypedValue(true));
        program->Evaluate(&variables, nullptr);
        if (IsActualValueId(variableId))
            requestIds << (requestIds.empty() ? "" : "|") << variableId;
    }
    if (!requestIds.empty())
        SetRuleProperty(id, RequestIds, kq::TypedValue(requestIds));
}

void MovrixDocument::RunFormulasOf(uint32_t id)
{
    if (!GetParameterBool(id, HasDependent, false))
        return;
    // By index and with the program held: a formula's consequences may reach this table again.
    for (size_t i = 0; i < GetFormulaTable().size(); ++i)
    {
        if (GetFormulaTable()[i].first != id)
            continue;
        const std::shared_ptr<RPNCalc> program = GetFormulaTable()[i].second;
        RunFormula(*program);
    }
}

void MovrixDocument::RunFormula(RPNCalc& program)
{
    if (std::find(m_runningFormulas.begin(), m_runningFormulas.end(), &program) != m_runningFormulas.end())
        return;
    m_runningFormulas.push_back(&program);
    kqx::ParameterObjectRPNCalcVar& variables = GetCalcVariables();
    program.Evaluate(&variables, &GetSplineTables());
    std::vector<uint32_t> written;
    program.GetWrittenVariables(written);
    for (uint32_t variable : written)
    {
        const uint32_t id = variables.GetParameterIdAt(variable);
        m_movrixParameters->ClearModified(id);
        NotifyKey(id);
        if (GetParameterBool(id, HasDependent, false))
            OnParameterChanged(id);
    }
    m_runningFormulas.pop_back();
}

uint32_t MovrixDocument::GetSetpointId() const
{
    return HasParameter(0xD005D) ? 0xD005D : 0xD005B;
}
