// NubraxoDocument: writes, manual control, device operations and their replies.
#include "nubraxo/nubraxodocument.h"

#include "common.wx/parameters/modifiedorcreatedcollector.h"
#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/scope/scopedata.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "nubraxo/nubraxocommands.h"
#include "nubraxo/nubraxocomthread.h"
#include "nubraxo/nubraxoparameterobjectvector.h"
#include "nubraxo/nubraxoparametersetwxevent.h"
#include "nubraxo/nubraxoresetdrivereplywxevent.h"
#include "nubraxo/nubraxosendremoteonoffreplywxevent.h"
#include "nubraxo/nubraxosendsetpointreplywxevent.h"
#include "nubraxo/nubraxovalueids.h"

#include <cmath>

using namespace kqx::ParamKey;

namespace
{
const uint32_t ParameterKind = 2;
const uint32_t ControlValueKind = 13;
// The write that starts the self-commissioning, by series.
const uint32_t StandardSelfCommissioningId = 0x20034;
const uint32_t ESelfCommissioningId = 0x20192;
// The parameter-write reply of no single parameter.
const uint32_t NoParameterId = 0xD0000;
// The reset's failure: E906 "Control failed!".
const int32_t ControlFailed = 47;
}

bool NubraxoDocument::AcknowledgeError(wxEvtHandler* handler)
{
    // The family acknowledges a fault by resetting the drive. The window that
    // asks waits for the answer at the document, never at the thread.
    const WriteTicket ticket = PostNubraxoResetDrive(m_thread, nullptr);
    AddReplyListener(handler, EVT_NUBRAXO_RESET_DRIVE_REPLY, ticket);
    return static_cast<bool>(ticket);
}

bool NubraxoDocument::StartSelfCommissioning(wxEvtHandler* handler)
{
    return static_cast<bool>(PostNubraxoSetParameter(
        m_thread, m_eSeries ? ESelfCommissioningId : StandardSelfCommissioningId, 1, handler));
}

int32_t NubraxoDocument::ScopeCommand(int kind, int a, int b, int c, int d, int e)
{
    return RunScopeCommand(
        kind, [&] { return PostNubraxoScopeStart(m_thread, a, b, c != 0, d != 0, e != 0); },
        [&] { return PostNubraxoScopeStop(m_thread); });
}

// Writing to the drive.

int32_t NubraxoDocument::WriteParameterValue(uint32_t id, const wxString& key, wxEvtHandler* handler,
                                             int32_t eventId)
{
    if (id >> 16 == ParameterKind && key == Value)
    {
        if (!IsAutoWrite())
            return ErrorNone;
        return WriteParameter(id, handler, eventId);
    }
    if (!m_thread)
        return ErrorCommunicationThread;
    if (id == PushButtonId)
    {
        // The sends' answers go to the writer, so that a refused release is
        // shown. The drive is told whatever the program believes of it: it
        // may run under the PC's run command from an earlier run. Where the
        // program believes it holds nothing, that is sent for good measure.
        ReleaseManualControl(handler, eventId, true, HoldsDrive());
        ShowHoldUntilAnswered();
        return ErrorNone;
    }
    if (id >> 16 == ControlValueKind)
        return WriteControlValue(id, key, handler, eventId);
    return ErrorNone;
}

int32_t NubraxoDocument::WriteParameter(uint32_t id, wxEvtHandler* handler, int32_t eventId)
{
    if (!m_thread)
        return ErrorCommunicationThread;
    // A part of a composed parameter writes the word it belongs to.
    const uint32_t written = GetNubraxoValueGroupId(id);
    uint16_t raw = 0;
    if (!m_nubraxoParameters->GetRawParameterValue(written, raw))
    {
        // Never cut to fit: the drive would get another value than the user sees.
        m_nubraxoParameters->MarkPropertyModified(id, Value);
        kqx::ShowErrorMessageBox(GetDocumentWindow(),
                                 MakeParameterCaption(id) + "\n" + GetErrorText(ErrorValueOutOfRange, wxString()),
                                 nullptr, kqx::MsgIconError | kqx::MsgClose);
        NotifyKey(id);
        return ErrorValueOutOfRange;
    }
    const WriteTicket ticket = PostNubraxoSetParameter(m_thread, written, raw, nullptr);
    if (!ticket)
    {
        m_nubraxoParameters->MarkPropertyModified(id, Value);
        return ErrorCommunicationThread;
    }
    AddWriteListener(handler, eventId, written, ticket);
    return ErrorNone;
}

int32_t NubraxoDocument::WriteControlValue(uint32_t id, const wxString& key, wxEvtHandler* handler, int32_t eventId)
{
    const bool overrideEdited = key == ManualOverride;
    // The drive's own sources rule until the PC takes over: nothing to send,
    // and no answer to wait for.
    if (!GetParameterBool(id, ManualOverride, false))
    {
        // The drive keeps the PC's last run command until it is told
        // otherwise: a run command the PC lets go of is ended first, as the
        // drive goes back to its own sources.
        int32_t code = ErrorNone;
        if (overrideEdited && id == RemoteOnOffId && IsManualOverrideConfirmed())
        {
            const WriteTicket ticket = SendStop();
            NoteStopSent(ticket);
            AddWriteListener(handler, eventId, id, ticket);
            code = ticket ? ErrorNone : ErrorCommunicationThread;
        }
        if (overrideEdited)
            UpdateAllViews();
        return code;
    }
    // The family stimulates no input.
    int32_t code = ErrorNotSupported;
    if (id == PCSetpointId || id == RemoteOnOffId)
    {
        const WriteTicket ticket = id == PCSetpointId ? SendPCSetpoint() : SendRemoteOnOff();
        AddWriteListener(handler, eventId, id, ticket);
        code = ticket ? ErrorNone : ErrorCommunicationThread;
    }
    if (overrideEdited)
        UpdateAllViews();
    return code;
}

WriteTicket NubraxoDocument::SendPCSetpoint()
{
    if (!HasParameter(PCSetpointId) || !GetParameterBool(PCSetpointId, ManualOverride, false))
        return WriteTicket();
    return PostPCSetpoint(GetParameterDouble(PCSetpointId, Value, 0.0));
}

WriteTicket NubraxoDocument::PostPCSetpoint(double value)
{
    const double scale = m_nubraxoParameters->GetSetpointScale();
    const double steps = std::floor(value / scale + 0.5);
    // The low 32 bits, read as signed: a negative setpoint stays negative.
    const int32_t raw = std::isfinite(steps) ? static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(steps)))
                                             : 0;
    const WriteTicket ticket = PostNubraxoSendSetpoint(m_thread, nullptr, static_cast<double>(raw));
    if (!ticket)
        m_nubraxoParameters->MarkPropertyModified(PCSetpointId, Value);
    return ticket;
}

WriteTicket NubraxoDocument::SendRemoteOnOff()
{
    if (!HasParameter(RemoteOnOffId) || !GetParameterBool(RemoteOnOffId, ManualOverride, false))
        return WriteTicket();
    const bool on = GetParameterBool(RemoteOnOffId, Value, false);
    // The drive keeps the last speed reference the PC sent, also one left by
    // a program that was killed, and runs on it with the PC's run command.
    // The setpoint the window shows, none (0) without its override, goes
    // ahead of the start; without it the drive is not started.
    if (on && HasParameter(PCSetpointId))
    {
        const bool manual = GetParameterBool(PCSetpointId, ManualOverride, false);
        if (!PostPCSetpoint(manual ? GetParameterDouble(PCSetpointId, Value, 0.0) : 0.0))
        {
            m_nubraxoParameters->MarkPropertyModified(RemoteOnOffId, Value);
            return WriteTicket();
        }
    }
    const WriteTicket ticket = PostNubraxoSendRemoteOnOff(m_thread, on, nullptr);
    ForgetPCRunCommandAsked(ticket);
    if (!ticket)
        m_nubraxoParameters->MarkPropertyModified(RemoteOnOffId, Value);
    return ticket;
}

WriteTicket NubraxoDocument::SendRemoteOff()
{
    if (!HasParameter(RemoteOnOffId) || !GetParameterBool(RemoteOnOffId, ManualOverride, false))
        return WriteTicket();
    return SendStop();
}

WriteTicket NubraxoDocument::SendStop()
{
    const WriteTicket ticket = PostNubraxoSendRemoteOnOff(m_thread, false, nullptr);
    ForgetPCRunCommandAsked(ticket);
    if (!ticket)
        m_nubraxoParameters->MarkPropertyModified(RemoteOnOffId, Value);
    return ticket;
}

void NubraxoDocument::ForgetPCRunCommandAsked(const WriteTicket& sent)
{
    // The status asked at connect may have been read before this run command
    // reached the drive: its answer would show a stopped drive running and
    // let a ticked override start it again. From here the run command is the
    // program's own.
    if (sent)
        m_pcRunCommandAsked = false;
}

void NubraxoDocument::GiveBackDrive()
{
    // An all off that found no drive has cleared the override already: the
    // drive still needs its run command ended.
    ReleaseManualControl(nullptr, -1, IsManualOverrideConfirmed());
}

void NubraxoDocument::ClearManualOverrides(wxEvtHandler* handler, int32_t eventId)
{
    // Only an on/off under manual override is switched off at the drive.
    ReleaseManualControl(handler, eventId,
                         IsManualOverrideConfirmed() && GetParameterBool(RemoteOnOffId, ManualOverride, false));
}

void NubraxoDocument::ReleaseManualControl(wxEvtHandler* handler, int32_t eventId, bool sendStop, bool held)
{
    KeepWhatThePCHolds();
    NubraxoParameterObjectVector& set = *m_nubraxoParameters;
    kqx::ValueIdList controls;
    set.CollectGroupIds(ControlValueKind, controls);
    if (sendStop && HasParameter(RemoteOnOffId))
    {
        const WriteTicket ticket = SendStop();
        NoteStopSent(ticket, held);
        AddWriteListener(handler, eventId, RemoteOnOffId, ticket);
    }
    // The PC's run command ends with manual control, as after a read: a later
    // override takes the drive over stopped instead of sending the old start.
    if (HasParameter(RemoteOnOffId))
        set.SetProperty(RemoteOnOffId, Value, kq::TypedValue(false), kq::ConvertExisting, nullptr);
    for (const uint32_t id : controls)
    {
        set.SetProperty(id, ManualOverride, kq::TypedValue(false), kq::ConvertExisting, nullptr);
        if (set.IsPropertyModified(id, ManualOverride))
            set.MarkPropertyModified(id, Value);
        NotifyKey(id);
    }
    UpdateAllViews();
}

void NubraxoDocument::SwitchOffOnFault()
{
    if (GetParameterULong(DriveStateId, Value, 0) != DriveStateFault ||
        !GetParameterBool(RemoteOnOffId, ManualOverride, false) || !HasParameter(RemoteOnOffId))
        return;
    const bool wasOn = GetParameterBool(RemoteOnOffId, Value, false);
    kqx::ModifiedOrCreatedCollector collector;
    m_nubraxoParameters->SetProperty(RemoteOnOffId, Value, kq::TypedValue(false), kq::CreateOrSet, &collector);
    NotifyKeys(collector.GetIds());
    // The drive is told as well: its run command must not outlast the fault,
    // or a reset of the fault would start the motor again while the screen
    // shows it off. Sent once, when the PC's on/off goes off.
    if (wasOn && m_thread)
        PostNubraxoSendRemoteOnOff(m_thread, false, nullptr);
}

// Replies.

void NubraxoDocument::OnParameterSet(NubraxoParameterSetWxEvent& event)
{
    if (!IsAnswerFromOwnThread(event))
        return;
    const uint32_t id = event.GetValueId();
    const int32_t result = event.GetResult();
    NubraxoParameterObjectVector& set = *m_nubraxoParameters;
    kqx::ValueIdList ids;
    if (id != NoParameterId)
        ids.push_back(id);
    // A composed parameter's parts were what the user edited.
    for (const NubraxoParameterObjectVector::ComposedPart& part : NubraxoParameterObjectVector::GetComposedParts(id))
        if (!m_eSeries && set.Has(part.id))
            ids.push_back(part.id);
    if (result == 0)
        for (const uint32_t written : ids)
        {
            if (written < 0x20000 || written > 0x2FFFF)
                continue;
            set.ClearPropertyModified(written, Value);
            set.ClearModified(written);
            OnParameterChanged(written);
        }
    if (result == 0)
        for (const uint32_t written : ids)
        {
            set.ClearModified(written);
            NotifyKey(written);
        }
    NotifyWriteDoneSpf(WriteTicket::Of(event), ids, result);
}

void NubraxoDocument::FinishControlReply(const wxEvent& answer, uint32_t id, int32_t result)
{
    if (result == 0)
    {
        m_nubraxoParameters->ClearModified(id);
        NotifyKey(id);
    }
    NotifyWriteDoneSpf(WriteTicket::Of(answer), {id}, result);
}

void NubraxoDocument::OnSendSetpointReply(NubraxoSendSetpointReplyWxEvent& event)
{
    if (IsAnswerFromOwnThread(event))
        FinishControlReply(event, PCSetpointId, event.GetCode());
}

void NubraxoDocument::OnSendRemoteOnOffReply(NubraxoSendRemoteOnOffReplyWxEvent& event)
{
    if (IsAnswerFromOwnThread(event))
        FinishControlReply(event, RemoteOnOffId, event.GetCode());
}

void NubraxoDocument::OnResetDriveReply(NubraxoResetDriveReplyWxEvent& event)
{
    // A window that asked for the reset reports its answer itself.
    if (!IsAnswerFromOwnThread(event) || ForwardReply(event) || event.GetCode() == 0)
        return;
    kqx::ShowErrorMessageBox(GetDocumentWindow(), GetErrorText(ControlFailed, wxString()), nullptr,
                             kqx::MsgIconError | kqx::MsgClose);
}
