// MovrixDocument: writes, device operations and their replies.
#include "movrix/movrixdocument.h"

#include "common.wx/parameters/modifiedorcreatedcollector.h"
#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/scope/scopedata.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "core/applicationaccesslevel.h"
#include "core/devicecommandtexts.h"
#include "core/internalscopekind.h"
#include "movrix/movrixcomthread.h"
#include "movrix/movrixdeleteerrorhistorycommand.h"
#include "movrix/movrixdeleteerrorhistoryreplywxevent.h"
#include "movrix/movrixdocumentinternal.h"
#include "movrix/movrixerrorackcommand.h"
#include "movrix/movrixerrorackreplywxevent.h"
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
#include "movrix/spfrecords.h"

#include <algorithm>
#include <cmath>

using namespace kqx::ParamKey;

using namespace MovrixDocumentInternal;

namespace
{
// Writes.
const uint32_t ParameterIdKind = 2;
const uint32_t ControlValueKind = 13;
const uint32_t MmiIdKind = 14;
const uint32_t TextKind = 22;
const uint32_t StationNameId = 0x160001;
// The answer to a lookup-table write: the table's first header field.
const uint32_t LookupTableWriteId = 0x180001;
const uint32_t LookupTablePointsBase = 0x190000;
// The first I/O stimulation value: the key under which a stimulation's write listener waits.
const uint32_t FirstStimulationId = 0xD0001;
// Write modes of a parameter descriptor: the value, the value with the user name.
const int32_t WriteModeValue = 0;
const int32_t WriteModeUserName = 2;
}

void MovrixDocument::AddLookupTableIds(kqx::ValueIdList& ids) const
{
    // The header's further fields and name, then 14 rows of 8 points.
    for (uint32_t field = LookupTableWriteId + 1; field <= LookupTableWriteId + 4; ++field)
        ids.push_back(field);
    for (uint32_t row = 0; row < 14; ++row)
        for (uint32_t point = 1; point <= 8; ++point)
            ids.push_back(LookupTablePointsBase + 10 * row + point);
}

WriteTicket MovrixDocument::SendLookupTable(LookupTablePoints points, LookupTableHeader header)
{
    return PostMovrixSendLut(m_thread, points, header);
}

// The window that asks waits for the answer at the document: the thread never
// holds a window, which may close before the drive answers.
bool MovrixDocument::AcknowledgeError(wxEvtHandler* handler)
{
    const WriteTicket ticket = PostMovrixErrorAck(m_thread, nullptr);
    AddReplyListener(handler, EVT_MOVRIX_ERROR_ACK_REPLY, ticket);
    return static_cast<bool>(ticket);
}

bool MovrixDocument::DeleteErrorHistory(wxEvtHandler* handler)
{
    const WriteTicket ticket = PostMovrixDeleteErrorHistory(m_thread, nullptr);
    AddReplyListener(handler, EVT_MOVRIX_DELETE_ERROR_HISTORY_REPLY, ticket);
    return static_cast<bool>(ticket);
}

void MovrixDocument::OnOperationReply(wxCommandEvent& event)
{
    if (IsAnswerFromOwnThread(event))
        ForwardReply(event);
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

WriteTicket MovrixDocument::PostSetpoint(uint32_t id, double setpoint)
{
    const WriteTicket ticket = PostMovrixSendSetpoint(m_thread, nullptr, setpoint);
    // The edit stays visible as not sent.
    if (!ticket)
        m_movrixParameters->MarkPropertyModified(id, Value);
    return ticket;
}

WriteTicket MovrixDocument::SendControllerSetpoint()
{
    if (!HasParameter(ControllerSetpointId))
        return WriteTicket();
    const bool started = GetParameterBool(ControllerSetpointId, SpcIsStarted, false);
    const bool manual = GetParameterBool(ControllerSetpointId, ManualOverride, false);
    const double setpoint = started && manual ? GetSetpointPercent(ControllerSetpointId) : 0.0;
    if (IsSimulation())
    {
        MovrixSimulator& simulator = GetMovrixSimulator();
        simulator.SetRemoteControl(manual);
        simulator.SetRunning(started);
    }
    return PostSetpoint(ControllerSetpointId, setpoint);
}

WriteTicket MovrixDocument::SendPCSetpoint()
{
    if (!HasParameter(PCSetpointId))
        return WriteTicket();
    const bool manual = GetParameterBool(PCSetpointId, ManualOverride, false);
    return PostSetpoint(PCSetpointId, manual ? GetSetpointPercent(PCSetpointId) : 0.0);
}

WriteTicket MovrixDocument::SendRemoteOnOff()
{
    if (!HasParameter(RemoteOnOffId))
        return WriteTicket();
    const bool on = GetParameterBool(RemoteOnOffId, Value, false);
    const bool manual = GetParameterBool(RemoteOnOffId, ManualOverride, false);
    if (IsSimulation())
    {
        MovrixSimulator& simulator = GetMovrixSimulator();
        simulator.SetRemoteControl(manual);
        simulator.SetRunning(on);
    }
    // The drive keeps the last PC setpoint it was sent and cannot be asked
    // for it: one left from an earlier run (a program that was killed) would
    // run the motor at a speed nobody sees. The setpoint the window shows
    // goes ahead of the start; without it the drive is not started.
    if (on && manual && HasParameter(PCSetpointId) && !SendPCSetpoint())
    {
        m_movrixParameters->MarkPropertyModified(RemoteOnOffId, Value);
        return WriteTicket();
    }
    const WriteTicket ticket = PostMovrixSendRemoteOnOff(m_thread, on ? 1 : 0, manual, nullptr);
    ForgetRemoteOnOffStateAsked(ticket);
    if (!ticket)
        m_movrixParameters->MarkPropertyModified(RemoteOnOffId, Value);
    return ticket;
}

WriteTicket MovrixDocument::SendRemoteOff()
{
    if (HasParameter(RemoteOnOffId))
        return SendRemoteOnOff();
    return PostMovrixSendRemoteOnOff(m_thread, 0, false, nullptr);
}

void MovrixDocument::ForgetRemoteOnOffStateAsked(const WriteTicket& sent)
{
    // An answer read before the send would show a stopped drive running and
    // let a ticked override start it again.
    if (sent)
        m_remoteOnOffStateAsked = false;
}

WriteTicket MovrixDocument::WriteIOStimulation()
{
    IoStimulationMask mask = 0;
    IoStimulationValues values{};
    IoStimulationSettings settings{};
    m_movrixParameters->BuildIoStimulationRecords(mask, values, settings);
    return PostMovrixWriteIOStimulation(m_thread, mask, values, settings, nullptr);
}

void MovrixDocument::EndPCRunCommands()
{
    kqx::ModifiedOrCreatedCollector collector;
    if (HasParameter(RemoteOnOffId))
        m_movrixParameters->SetProperty(RemoteOnOffId, Value, kq::TypedValue(false), kq::ConvertExisting, &collector);
    if (HasParameter(ControllerSetpointId))
        m_movrixParameters->SetProperty(ControllerSetpointId, SpcIsStarted, kq::TypedValue(false), kq::CreateOrSet,
                                        &collector);
    NotifyKeys(collector.GetIds());
}

void MovrixDocument::SwitchOffOnTrip()
{
    const bool on =
        GetParameterBool(RemoteOnOffId, ManualOverride, false) && GetParameterBool(RemoteOnOffId, Value, false);
    const bool started = GetParameterBool(ControllerSetpointId, ManualOverride, false) &&
                         GetParameterBool(ControllerSetpointId, SpcIsStarted, false);
    if (!on && !started)
        return;
    EndPCRunCommands();
    if (on)
        SendRemoteOnOff();
    if (started)
        SendControllerSetpoint();
}

void MovrixDocument::ClearManualOverrides(wxEvtHandler* handler, int32_t eventId)
{
    ReleaseManualControl(handler, eventId, IsManualOverrideConfirmed());
}

void MovrixDocument::ReleaseManualControl(wxEvtHandler* handler, int32_t eventId, bool sendNeutral, bool held)
{
    KeepWhatThePCHolds();
    EndPCRunCommands();
    MovrixParameterObjectVector& set = *m_movrixParameters;
    kqx::ValueIdList controls;
    set.CollectGroupIds(ControlValueKind, controls);
    for (uint32_t id : controls)
    {
        // A digital input that the PC held is off at the drive once the
        // stimulation ends: the screen says so too.
        if (GetParameterBool(id, ManualOverride, false) && HasParameterPropertyOfType(id, Value, kq::TvBool))
            set.SetProperty(id, Value, kq::TypedValue(false), kq::ConvertExisting, nullptr);
        set.SetProperty(id, ManualOverride, kq::TypedValue(false), kq::ConvertExisting, nullptr);
        if (set.IsPropertyModified(id, ManualOverride))
            set.MarkPropertyModified(id, Value);
        NotifyKey(id);
    }
    if (sendNeutral)
    {
        // The drive returns to its own sources: neutral setpoints, off, no stimulation.
        const struct
        {
            uint32_t required;
            WriteTicket (MovrixDocument::*send)();
            uint32_t key;
        } neutral[] = {
            {ControllerSetpointId, &MovrixDocument::SendControllerSetpoint, ControllerSetpointId},
            {PCSetpointId, &MovrixDocument::SendPCSetpoint, PCSetpointId},
            {0, &MovrixDocument::SendRemoteOff, RemoteOnOffId},
            {0, &MovrixDocument::WriteIOStimulation, FirstStimulationId},
        };
        for (const auto& step : neutral)
        {
            if (step.required != 0 && !HasParameter(step.required))
                continue;
            const WriteTicket ticket = (this->*step.send)();
            NoteStopSent(ticket, held);
            if (ticket)
                AddWriteListener(handler, eventId, step.key, ticket);
        }
    }
    UpdateAllViews();
}

int32_t MovrixDocument::ScopeCommand(int kind, int a, int b, int c, int d, int e)
{
    return RunScopeCommand(
        kind, [&] { return PostMovrixScopeStart(m_thread, a, b, c != 0, d != 0, e != 0); },
        [&] { return PostMovrixScopeStop(m_thread); });
}

int32_t MovrixDocument::InternalScopeCommand(int32_t kind, std::shared_ptr<InverterScopeEventNotifier> listener,
                                             uint32_t first, double value, uint32_t second, uint32_t trigger)
{
    switch (kind)
    {
    case InternalScopeNone:
        return ErrorNone;
    case InternalScopeReset:
        SetScopeState(kqx::ScopeData::StateReady);
        return ErrorNone;
    case InternalScopeStart:
    case InternalScopePause:
    case InternalScopeStop:
    case InternalScopeWriteConfiguration:
    case InternalScopeReadStatus:
        break;
    default:
        kqx::ReportDefaultCase(kind, __FILE__, __LINE__);
        return ErrorNone;
    }
    const bool queued = PostMovrixInternalScopeCommand(m_thread, static_cast<InternalScopeKind>(kind),
                                                       std::move(listener), first, value, second, trigger);
    return queued ? ErrorNone : ErrorCommunicationThread;
}

int32_t MovrixDocument::RequestInternalScopeData(uint32_t page, uint8_t phase, uint8_t block)
{
    return PostMovrixInternalScopeDataRequest(m_thread, page, phase, block) ? ErrorNone : ErrorCommunicationThread;
}

int32_t MovrixDocument::WriteParameterValue(uint32_t id, const wxString& key, wxEvtHandler* handler,
                                            int32_t eventId)
{
    const bool valueKey = key == Value || key == Value2;
    const uint32_t kind = KindOf(id);
    if (kind == ParameterIdKind && valueKey)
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
        const WriteTicket ticket = id == ControllerSetpointId ? SendControllerSetpoint()
                                   : id == PCSetpointId       ? SendPCSetpoint()
                                                              : SendRemoteOnOff();
        // The on/off or the setpoint controller let go ends the PC's run
        // command at the drive: a stop, which the drive may refuse.
        if (overrideEdited && id != PCSetpointId && !GetParameterBool(id, ManualOverride, false))
            NoteStopSent(ticket);
        // Without a PC on/off source the setpoint alone held the drive: the
        // last setpoint override that ends gives it back.
        if (ticket && overrideEdited && !HasParameter(RemoteOnOffId) &&
            !GetParameterBool(ControllerSetpointId, ManualOverride, false) &&
            !GetParameterBool(PCSetpointId, ManualOverride, false))
            SendRemoteOff();
        return AfterControlWrite(id, ticket, overrideEdited, handler, eventId);
    }
    if (id == PushButtonId)
    {
        // The sends' answers go to the writer, so that a refused release is
        // shown. The drive is told whatever the program believes of it: it
        // may be under the PC's control from an earlier run. Where the
        // program believes it holds nothing, that is sent for good measure.
        ReleaseManualControl(handler, eventId, true, HoldsDrive());
        ShowHoldUntilAnswered();
        return ErrorNone;
    }
    if (kind == ControlValueKind)
    {
        // An input that leaves manual override goes back to the drive's own
        // source: the stimulation is sent without it, or the drive would keep
        // the input as the PC last held it while the screen shows it free.
        return AfterControlWrite(id, WriteIOStimulation(), overrideEdited, handler, eventId);
    }
    if (kind == TextKind && valueKey)
    {
        const WriteTicket ticket = PostMovrixSetName(m_thread, StationNameId, GetParameterString(id, key, wxString()));
        return AfterControlWrite(id, ticket, false, handler, eventId);
    }
    return ErrorNone;
}

int32_t MovrixDocument::PostParameterWrite(uint32_t id, int32_t mode, wxEvtHandler* handler, int32_t eventId)
{
    SpfParameterRecord record{};
    m_movrixParameters->BuildParameterWriteRecord(id, record);
    const uint8_t level = static_cast<uint8_t>(GetApplicationAccessLevel());
    const WriteTicket ticket = PostMovrixSetParameter(m_thread, record, level, mode);
    if (!ticket)
        return ErrorCommunicationThread;
    AddWriteListener(handler, eventId, id, ticket);
    return ErrorNone;
}

int32_t MovrixDocument::AfterControlWrite(uint32_t id, WriteTicket ticket, bool overrideEdited, wxEvtHandler* handler,
                                          int32_t eventId)
{
    AddWriteListener(handler, eventId, id, ticket);
    if (overrideEdited)
        UpdateAllViews();
    return ticket ? ErrorNone : ErrorCommunicationThread;
}

// Write replies.

void MovrixDocument::OnParameterSet(MovrixParameterSetWxEvent& event)
{
    if (!IsAnswerFromOwnThread(event))
        return;
    const uint32_t id = event.GetValueId();
    const int32_t result = event.GetResult();
    MovrixParameterObjectVector& set = *m_movrixParameters;
    if (result == 0 && KindOf(id) == ParameterIdKind)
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
    else if (result == 0 && KindOf(id) == MmiIdKind)
        set.StoreMmiRecord(event.GetAnswer().Load<SpfMmiDataRecord>(), nullptr);
    if (id == LookupTableWriteId)
        m_lookupTablePartlyWritten = result != 0 && event.GetAnswer().Load<uint32_t>() > 0;
    kqx::ValueIdList ids;
    if (id == MovrixParameterSetWxEvent::IoStimulationId)
        AddRemoteControlIds(ids);
    else
        ids.push_back(id);
    // The table goes whole: a write the drive took holds every field and point of it.
    if (id == LookupTableWriteId && result == 0)
        AddLookupTableIds(ids);
    FinishWrite(event, ids, result);
}

void MovrixDocument::OnSendSetpointReply(MovrixSendSetpointReplyWxEvent& event)
{
    if (IsAnswerFromOwnThread(event))
        FinishWrite(event, {GetSetpointId()}, event.GetResult());
}

void MovrixDocument::OnSendRemoteOnOffReply(MovrixSendRemoteOnOffReplyWxEvent& event)
{
    if (IsAnswerFromOwnThread(event))
        FinishWrite(event, {RemoteOnOffId}, event.GetResult());
}

void MovrixDocument::FinishWrite(const wxEvent& answer, const kqx::ValueIdList& ids, int32_t result)
{
    // A refused write keeps the edit shown as not sent.
    if (result == 0)
    {
        for (uint32_t id : ids)
        {
            m_movrixParameters->ClearModified(id);
            NotifyKey(id);
        }
    }
    NotifyWriteDoneSpf(WriteTicket::Of(answer), ids, result);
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
