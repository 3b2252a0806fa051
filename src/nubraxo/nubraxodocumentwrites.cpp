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
    if (!PostNubraxoResetDrive(m_thread, nullptr))
        return false;
    if (handler)
        AddReplyListener(handler, EVT_NUBRAXO_RESET_DRIVE_REPLY);
    return true;
}

bool NubraxoDocument::StartSelfCommissioning(wxEvtHandler* handler)
{
    return PostNubraxoSetParameter(m_thread, m_eSeries ? ESelfCommissioningId : StandardSelfCommissioningId, 1,
                                   handler);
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
        // The sends' answers go to the writer, so that a refused release is shown.
        ClearManualOverrides(handler, eventId);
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
    if (!PostNubraxoSetParameter(m_thread, written, raw, nullptr))
    {
        m_nubraxoParameters->MarkPropertyModified(id, Value);
        return ErrorCommunicationThread;
    }
    if (handler)
        AddWriteListener(handler, eventId, written);
    return ErrorNone;
}

int32_t NubraxoDocument::WriteControlValue(uint32_t id, const wxString& key, wxEvtHandler* handler, int32_t eventId)
{
    const bool overrideEdited = key == ManualOverride;
    // The drive's own sources rule until the PC takes over: nothing to send.
    if (!overrideEdited && !GetParameterBool(id, ManualOverride, false))
        return ErrorNone;
    int32_t code = ErrorNone;
    if (id == PCSetpointId)
        code = SendPCSetpoint(nullptr);
    else if (id == RemoteOnOffId)
        code = SendRemoteOnOff(nullptr);
    else
        code = WriteIOStimulation(nullptr);
    if (code == ErrorNone && handler)
        AddWriteListener(handler, eventId, id);
    if (overrideEdited)
        UpdateAllViews();
    return code;
}

int32_t NubraxoDocument::SendPCSetpoint(wxEvtHandler* handler)
{
    if (!HasParameter(PCSetpointId))
        return ErrorControlValueMissing;
    if (!GetParameterBool(PCSetpointId, ManualOverride, false))
        return ErrorNone;
    const double value = GetParameterDouble(PCSetpointId, Value, 0.0);
    const double scale = m_nubraxoParameters->GetSetpointScale();
    const double steps = std::floor(value / scale + 0.5);
    // The low 32 bits, read as signed: a negative setpoint stays negative.
    const int32_t raw = std::isfinite(steps) ? static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(steps)))
                                             : 0;
    if (PostNubraxoSendSetpoint(m_thread, handler, static_cast<double>(raw)))
        return ErrorNone;
    m_nubraxoParameters->MarkPropertyModified(PCSetpointId, Value);
    return ErrorCommunicationThread;
}

int32_t NubraxoDocument::SendRemoteOnOff(wxEvtHandler* handler)
{
    if (!HasParameter(RemoteOnOffId))
        return ErrorControlValueMissing;
    const bool on = GetParameterBool(RemoteOnOffId, Value, false);
    if (!GetParameterBool(RemoteOnOffId, ManualOverride, false))
        return ErrorNone;
    if (!PostNubraxoSendRemoteOnOff(m_thread, on, handler))
    {
        m_nubraxoParameters->MarkPropertyModified(RemoteOnOffId, Value);
        return ErrorCommunicationThread;
    }
    if (on)
        SendPCSetpoint(handler);
    return ErrorNone;
}

int32_t NubraxoDocument::SendRemoteOff(wxEvtHandler* handler)
{
    if (!HasParameter(RemoteOnOffId))
        return ErrorControlValueMissing;
    if (!GetParameterBool(RemoteOnOffId, ManualOverride, false))
        return ErrorNone;
    if (PostNubraxoSendRemoteOnOff(m_thread, false, handler))
        return ErrorNone;
    m_nubraxoParameters->MarkPropertyModified(RemoteOnOffId, Value);
    return ErrorCommunicationThread;
}

void NubraxoDocument::ClearManualOverrides(wxEvtHandler* handler, int32_t eventId)
{
    NubraxoParameterObjectVector& set = *m_nubraxoParameters;
    kqx::ValueIdList controls;
    set.CollectGroupIds(ControlValueKind, controls);
    if (IsManualOverrideConfirmed() && HasParameter(RemoteOnOffId) && SendRemoteOff(nullptr) == ErrorNone && handler)
        AddWriteListener(handler, eventId, RemoteOnOffId);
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
        !GetParameterBool(PCSetpointId, ManualOverride, false) || !HasParameter(RemoteOnOffId))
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
    if (!IsReplyFromOwnThread(event))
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
    for (const uint32_t written : ids)
    {
        if (result == 0)
        {
            set.ClearModified(written);
            NotifyKey(written);
        }
        NotifyWriteDoneSpf(written, result);
    }
}

void NubraxoDocument::FinishControlReply(uint32_t id, int32_t result)
{
    if (result == 0)
    {
        m_nubraxoParameters->ClearModified(id);
        NotifyKey(id);
    }
    NotifyWriteDoneSpf(id, result);
}

void NubraxoDocument::OnSendSetpointReply(NubraxoSendSetpointReplyWxEvent& event)
{
    if (IsReplyFromOwnThread(event))
        FinishControlReply(PCSetpointId, event.GetCode());
}

void NubraxoDocument::OnSendRemoteOnOffReply(NubraxoSendRemoteOnOffReplyWxEvent& event)
{
    if (IsReplyFromOwnThread(event))
        FinishControlReply(RemoteOnOffId, event.GetCode());
}

void NubraxoDocument::OnResetDriveReply(NubraxoResetDriveReplyWxEvent& event)
{
    // A window that asked for the reset reports its answer itself.
    if (!IsReplyFromOwnThread(event) || ForwardReply(event) || event.GetCode() == 0)
        return;
    kqx::ShowErrorMessageBox(GetDocumentWindow(), GetErrorText(ControlFailed, wxString()), nullptr,
                             kqx::MsgIconError | kqx::MsgClose);
}
