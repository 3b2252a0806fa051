/*
 * Takes a document from the connect request to a drive that can be read. ConnectDevice posts the
 * request and arms a time-out; the thread's answer arrives as an event in OnConnectInfo, which
 * checks the drive's identity against the document's serial number and then picks the next step
 * from the document's state. When another drive answers, the port goes to a new document and the
 * handler ends at once. The flag m_firmwareIncomplete, refreshed from each accepted identity,
 * holds back the parameter read until the drive has firmware.
 */
#include "movrix/movrixdocument.h"

#include "common.wx/formulas/rpncalc.h"
#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/scope/scopedata.h"
#include "common.wx/text/kqxrestext.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "core/applicationproducts.h"
#include "core/devicecommandtexts.h"
#include "movrix/movrixcomthread.h"
#include "movrix/movrixconnectcommand.h"
#include "movrix/movrixconnectinfowxevent.h"
#include "movrix/movrixdeleteerrorhistoryreplywxevent.h"
#include "movrix/movrixdocumentinternal.h"
#include "movrix/movrixerrorackreplywxevent.h"
#include "movrix/movrixoscilloscopecommand.h"
#include "movrix/movrixparameterobjectvector.h"
#include "movrix/movrixparametersetwxevent.h"
#include "movrix/movrixparametertemplates.h"
#include "movrix/movrixsendremoteonoffreplywxevent.h"
#include "movrix/movrixsendsetpointreplywxevent.h"
#include "movrix/movrixsimulator.h"
#include "movrix/movrixvaluewxevent.h"
#include "movrix/spf_lq.h"
#include "movrix/spfdatatypes.h"
#include "core/spferrorreport.h"

#include <wx/window.h>

using namespace kqx::ParamKey;
wxIMPLEMENT_DYNAMIC_CLASS(MovrixDocument, InverterDocument);

using namespace MovrixDocumentInternal;

namespace
{
const uint32_t SerialNumberId = 0x50006;
const uint32_t DeviceNameId = 0x50020;
const uint32_t BoardTypeId = 0x5000C;

const int NoAnswer = 7;
const int CommandListLockMs = 50;
}

MovrixDocument::MovrixDocument()
    : InverterThreadDocument(std::make_unique<MovrixParameterObjectVector>(),
                             std::make_unique<MovrixParameterTemplates>(nullptr))
{
    // The object belongs to the base class; this is only a typed pointer to it. The cast holds as
    // long as the initializer above passes a MovrixParameterObjectVector.
    m_movrixParameters = static_cast<MovrixParameterObjectVector*>(GetParameters());
    // Until a drive's identity replaces the maps, every bit counts as available.
    for (SPF::Connection::AvailabilityMap& map : m_availability)
        map.set();
    Bind(EVT_MOVRIX_CONNECT_INFO, &MovrixDocument::OnConnectInfo, this);
    Bind(EVT_MOVRIX_VALUE, &MovrixDocument::OnValue, this);
    Bind(EVT_MOVRIX_PARAMETER_SET, &MovrixDocument::OnParameterSet, this);
    Bind(EVT_MOVRIX_SEND_SETPOINT_REPLY, &MovrixDocument::OnSendSetpointReply, this);
    Bind(EVT_MOVRIX_SEND_REMOTE_ON_OFF_REPLY, &MovrixDocument::OnSendRemoteOnOffReply, this);
    // The answers of the operations that a window asked for go on to it.
    Bind(EVT_MOVRIX_ERROR_ACK_REPLY, &MovrixDocument::OnOperationReply, this);
    Bind(EVT_MOVRIX_DELETE_ERROR_HISTORY_REPLY, &MovrixDocument::OnOperationReply, this);
}

MovrixComThread* MovrixDocument::MakeComThread()
{
    return IsSimulation() ? CreateMovrixSimulatorComThread() : CreateMovrixComThread();
}

int MovrixDocument::CountLinkPlaces() const
{
    return IsSimulation() ? 0 : SPF::SPF_LQ::CountLibraryCopies();
}

bool MovrixDocument::ConnectDevice()
{
    // The time-out starts only once the request is queued, so a refused request leaves no timer
    // running.
    if (!PostMovrixConnect(m_thread, GetDevicePort().ToString(), nullptr))
        return false;
    StartConnectTimeout(GetDevicePort().IsBluetooth() ? BluetoothConnectTimeoutMs : ConnectTimeoutMs);
    return true;
}

// Connecting.

void MovrixDocument::OnConnectInfo(MovrixConnectInfoWxEvent& event)
{
    // This test stands before the time-out is stopped: a late answer of an earlier thread would
    // otherwise cancel the time-out of the connect now under way.
    if (!IsReplyFromOwnThread(event))
        return;
    StopConnectTimeout();
    const int32_t result = event.GetLinkState();
    m_connectResult = result;
    // Copied before TakeOverIdentity overwrites the flag: the reading state below needs to know
    // how the drive was found last time.
    const bool foundWithoutFirmware = m_firmwareIncomplete;
    if (result == 0 && m_thread)
        NoteLinkUp(m_thread->GetIdentityText());
    // False means that the thread is stopped and the port given away, so nothing below may touch
    // the state any more.
    if (result == 0 && !TakeOverIdentity())
        return;
    if (GetState() == StateReady || GetState() == StateReconnecting)
        NoteLinkChange(result == 0);
    switch (GetState())
    {
    case StateReading:
        // A drive found without its firmware comes back after its update: it is read now.
        if (!foundWithoutFirmware)
            break;
        [[fallthrough]];
    case StateConnecting:
    case StateReconnecting:
        if (result != 0)
        {
            // On an automatic serial port this result is not reported as an error: the document
            // leaves its state as one for the other family.
            if (result == NoAnswer && GetDevicePort().IsSerialAuto())
            {
                LeaveState(StateOtherFamily);
                return;
            }
            // This state has no case in the switch, so a connect answer handled while the error is
            // being reported starts neither a read nor a second report.
            SetState(StateReportingFailure);
            ReportSpfError(GetDevicePort().ToString(), result, GetDocumentWindow());
            LeaveState(StateNotConnected);
            return;
        }
        SetState(StateReading);
        // A drive without its firmware takes no read: the window offers the update.
        if (m_firmwareIncomplete)
            break;
        if (wxWindow* window = GetDocumentWindow())
        {
            // The command is posted, not called, so the read begins after this handler has
            // returned and the views know the new state.
            wxCommandEvent read(wxEVT_MENU, ReadEverythingCommandId);
            wxPostEvent(window, read);
        }
        break;
    case StateReady:
        // The drive has lost its firmware meanwhile (an update that did not
        // finish): it is read again once it has firmware.
        if (m_firmwareIncomplete)
        {
            SetState(StateReading);
            break;
        }
        // A background read that was under way when the link changed starts again from number 0;
        // one that had already ended is not repeated.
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
    // One copy for all: the thread may be identifying the drive anew meanwhile.
    const SPF::Connection::Identity identity = m_thread->CopyIdentity();
    const wxString identitySerial = GetSerialNumberText(identity.identification);
    const wxString serial = GetParameterString(SerialNumberId, Value, wxString());
    // Only a document that already holds a serial number can be contradicted. With an empty one it
    // accepts whichever drive answers, and a simulation is not compared at all.
    if (!serial.empty() && !IsSimulation() && serial != identitySerial)
    {
        // The port's name is fetched before the hand-over, which replaces the port with an empty
        // one.
        const wxString portName = GetDevicePort().GetDisplayName();
        const wxString otherType = GetApplBoardTypeName(identity.GetBoardType());
        HandOverToNewDocument(serial);
        TellOtherDriveAnswers(portName, otherType, identitySerial, GetParameterString(BoardTypeId, Value, wxString()),
                              serial, GetCommandTarget());
        return false;
    }
    const uint32_t version = identity.GetFirmwareVersion();
    SetDeviceVersion(version);
    m_firmwareIncomplete = !identity.HasFirmware();
    m_feature = identity.featureByte;
    m_availability = identity.availability;
    // An odd version stores the mark that keeps UpdateFeatureProperties from offering the station
    // name on old firmware: 0x30057 sets it, 0x30056 does not. NoFirmware is ruled out first
    // because its bits are not a version.
    if (version != NoFirmware && (version & 1) != 0)
        m_movrixParameters->StoreTableValue(FeatureValueId, NoStationNameMark, nullptr);
    return true;
}

void MovrixDocument::NoteFirmwareIncomplete()
{
    // The state stays as it is; the flag alone changes what GetDriveStateLook shows, and it lasts
    // until the next accepted connect sets it anew.
    m_firmwareIncomplete = true;
    UpdateAllViews();
    NotifyLinkState();
}

void MovrixDocument::HandOverToNewDocument(const wxString& serial)
{
    // The order counts: the port's text is copied before the port is cleared, and this document
    // stops communicating before the command asks for a connect on the same port.
    const wxString portText = GetDevicePort().ToString();
    StopCommunication();
    PostCommandEvent(GetCommandTarget(), "deviceconnect", portText);
    SetDevicePort(DevicePort());
    // The views are told in any case: the window's name loses the port.
    if (GetFilename().empty())
        NameAfterDrive(GetParameterString(SerialNumberId, Label, wxString()) + " " + serial);
    else
        SetFilename(GetFilename(), true);
    UpdateAllViews();
}

