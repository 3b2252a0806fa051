#include "movrix/movrixdocument.h"

#include "common.wx/formulas/rpncalc.h"
#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/scope/scopedata.h"
#include "common.wx/text/kqxrestext.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "core/applicationproducts.h"
#include "core/communicationtiming.h"
#include "core/documenttexts.h"
#include "movrix/devicecommandtexts.h"
#include "movrix/movrixcomthread.h"
#include "movrix/movrixconnectcommand.h"
#include "movrix/movrixconnectinfowxevent.h"
#include "movrix/movrixdocumentinternal.h"
#include "movrix/movrixoscilloscopecommand.h"
#include "movrix/movrixparameterobjectvector.h"
#include "movrix/movrixparametersetwxevent.h"
#include "movrix/movrixparametertemplates.h"
#include "movrix/movrixsendremoteonoffreplywxevent.h"
#include "movrix/movrixsendsetpointreplywxevent.h"
#include "movrix/movrixsimulator.h"
#include "movrix/movrixvaluewxevent.h"
#include "movrix/spfdatatypes.h"
#include "movrix/spferrorreport.h"

#include <wx/window.h>

using namespace kqx::ParamKey;
wxIMPLEMENT_DYNAMIC_CLASS(MovrixDocument, InverterDocument);

using namespace MovrixDocumentInternal;

namespace
{
using DocumentText::ErrorCommunicationHanging;
using DocumentText::NoThreadMessage;
using DocumentText::NoThreadTitle;

const uint32_t SerialNumberId = 0x50006;
const uint32_t DeviceNameId = 0x50020;

const int NoAnswer = 7;
const int CommandListLockMs = 50;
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
    if (result == 0 && m_thread)
        NoteLinkUp(m_thread->GetIdentityText());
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
