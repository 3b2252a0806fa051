// NubraxoDocument: reads and the drive's value replies.
#include "nubraxo/nubraxodocument.h"

#include "common.wx/parameters/modifiedorcreatedcollector.h"
#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/widgets/widgettexts.h"
#include "core/inverterparametertemplates.h"
#include "nubraxo/nubraxocommands.h"
#include "nubraxo/nubraxocomthread.h"
#include "nubraxo/nubraxoparameterobjectvector.h"
#include "nubraxo/nubraxovalueids.h"
#include "nubraxo/nubraxovaluelistwxevent.h"
#include "nubraxo/nubraxovaluewxevent.h"

#include <algorithm>
#include <cstring>

using namespace kqx::ParamKey;

namespace
{
const uint32_t ControlValuesFirst = 0xD0000;
const uint32_t ControlValuesLast = 0xDFFFF;
// The values of the drive's status record, and among them bit 0 of its
// further status word: a run command of the PC holds.
const uint32_t DriveStatusKind = 7;
const uint32_t PCRunCommandId = 0x80100;
// The status record's speed, in the PC setpoint's unit and scale.
const uint32_t StatusSpeedId = 0x70101;

bool IsControlValue(uint32_t id)
{
    return id >= ControlValuesFirst && id <= ControlValuesLast;
}

NubraxoParameterObjectVector::ValueRecord ValueRecordOf(const NubraxoValueWxEvent& event)
{
    NubraxoParameterObjectVector::ValueRecord record{};
    std::memcpy(record.data(), event.GetBuffer().data(), sizeof(record));
    // The record is little-endian, as the machine is.
    return record;
}
}

bool NubraxoDocument::ReadParameter(uint32_t id)
{
    return GetState() == StateReady && !IsControlValue(id) && PostNubraxoRead(m_thread, id);
}

bool NubraxoDocument::ReadParameterPriority(uint32_t id)
{
    return GetState() == StateReady && !IsControlValue(id) && PostNubraxoReadPriority(m_thread, id);
}

bool NubraxoDocument::ReadAllParameters()
{
    return RequestAllNubraxoParameters(m_thread);
}

bool NubraxoDocument::ReadFilterGroupParameters()
{
    if (m_eSeries)
        return ReadParameter(0x60011);
    for (const uint32_t id : {0x20037u, 0x20038u, 0x20039u})
        if (!ReadParameter(id))
            return false;
    return true;
}

void NubraxoDocument::CollectInitialReadIds(kqx::ValueIdList& ids) const
{
    kqx::ValueIdList wanted;
    AddNubraxoInitialReadIds(wanted);
    const NubraxoParameterObjectVector& set = *m_nubraxoParameters;
    for (size_t i = 0; i < set.Size(); ++i)
        if (set.GetIdAt(i) >> 16 == 2)
            wanted.push_back(set.GetIdAt(i));
    if (GetTemplates())
        GetTemplates()->CollectActualValueIds(wanted, static_cast<int32_t>(GetDeviceVersion()));
    if (GetState() == StateReconnecting)
        wanted.erase(std::remove_if(wanted.begin(), wanted.end(), [this](uint32_t id) { return HasParameter(id); }),
                     wanted.end());
    for (const uint32_t id : wanted)
    {
        const uint32_t group = GetNubraxoValueGroupId(id);
        if (ids.empty() || ids.back() != group)
            ids.push_back(group);
    }
}

// Value replies.

void NubraxoDocument::OnValue(NubraxoValueWxEvent& event)
{
    if (!IsConnected() || !IsReplyFromOwnThread(event))
        return;
    if (event.GetValueId() == KeyReadComplete)
    {
        FinishParameterRead();
        return;
    }
    if (event.GetResult() != 0)
    {
        OnReadFailed();
        return;
    }
    // The line's port stays open while the drive is silent, so its return may
    // show only as an answer: the drive answers again. A drive lost from the
    // line is named again when the line takes it up, before its first answer:
    // another drive at its address is not given what the lost one is owed.
    NoteLinkReturned(m_thread ? m_thread->GetIdentityText() : wxString());
    kqx::ModifiedOrCreatedCollector collector;
    StoreAnswer(event, collector);
    const kqx::ValueIdList ids = collector.GetIds();
    m_nubraxoParameters->ClearModifiedInList(&ids);
    for (const uint32_t id : ids)
        OnParameterChanged(id);
    NotifyKeys(ids);
    if (m_pcRunCommandAsked && event.GetValueId() >> 16 == DriveStatusKind)
    {
        m_pcRunCommandAsked = false;
        TakePCRunCommand();
    }
}

bool NubraxoDocument::OnReadFailed()
{
    // While the link is up a single refused read changes nothing.
    if (IsLinkOnline())
        return false;
    if (GetState() == StateReady)
        NotifyLinkState();
    else
        LeaveState(StateNotConnected);
    return true;
}

void NubraxoDocument::StoreAnswer(const NubraxoValueWxEvent& event, kqx::ModifiedOrCreatedCollector& collector)
{
    const uint32_t id = event.GetValueId();
    if (id < 0x10000 || id > 0x17FFFF)
        return;
    NubraxoParameterObjectVector& set = *m_nubraxoParameters;
    NubraxoParameterObjectVector::BlockRecord block{};
    std::copy(event.GetBuffer().begin(), event.GetBuffer().end(), block.begin());
    switch (id >> 16)
    {
    case 1:
        collector.OnModified(id, nullptr);
        break;
    case 2:
    case 6:
        set.StoreParameterReply(id, ValueRecordOf(event), &collector);
        break;
    case 5:
        set.StoreDriveInfo(block, &collector);
        break;
    case 7:
        set.StoreDriveStatus(block, &collector);
        collector.OnModified(DriveStateId, nullptr);
        break;
    case 0x17:
        set.StoreDriveVariables(block, &collector);
        break;
    default:
        break;
    }
}

void NubraxoDocument::OnValueList(NubraxoValueListWxEvent& event)
{
    if (!IsConnected() || !IsReplyFromOwnThread(event))
        return;
    if (event.GetResult() != 0)
    {
        OnReadFailed();
        return;
    }
    kqx::ModifiedOrCreatedCollector collector;
    m_nubraxoParameters->ApplyParameterListAccess(event.GetValues(), &collector);
    const kqx::ValueIdList ids = collector.GetIds();
    m_nubraxoParameters->ClearModifiedInList(&ids);
    NotifyKeys(ids);
}

void NubraxoDocument::FinishParameterRead()
{
    m_nubraxoParameters->UpdateDerivedValues(nullptr);
    ResetControlValues();
    // The drive's status asked for anew: a give-back that the read's first
    // answer queued goes out before it, and a status that the read kept from
    // before a lost link is old.
    m_pcRunCommandAsked = HasParameter(RemoteOnOffId) && PostNubraxoReadPriority(m_thread, DriveStateId);
    if (GetState() == StateReady)
        return;
    SelectSchematic();
    SetReady();
    RunAccessRule();
    SetDocumentSaved(false);
    Modify(true);
    UpdateAllViews();
    SetDocumentProperty("FactorySettings", kq::TypedValue(true));
}

void NubraxoDocument::TakePCRunCommand()
{
    if (!HasParameter(RemoteOnOffId) || !GetParameterBool(PCRunCommandId, Value, false) ||
        GetParameterBool(RemoteOnOffId, ManualOverride, false))
        return;
    // Nothing is sent: the drive already is where the controls now show it.
    // Taking it back (all off, closing) tells the drive as after the warning.
    kqx::ModifiedOrCreatedCollector collector;
    NubraxoParameterObjectVector& set = *m_nubraxoParameters;
    set.SetProperty(RemoteOnOffId, ManualOverride, kq::TypedValue(true), kq::ConvertExisting, &collector);
    set.SetProperty(RemoteOnOffId, Value, kq::TypedValue(true), kq::ConvertExisting, &collector);
    // The drive runs on the PC's setpoint, which it does not tell: the speed it
    // runs at, the same once its ramp has ended, is shown as that setpoint.
    if (!GetParameterBool(PCSetpointId, ManualOverride, false))
    {
        set.SetProperty(PCSetpointId, Value, kq::TypedValue(GetParameterDouble(StatusSpeedId, Value, 0.0)),
                        kq::ConvertExisting, &collector);
        set.SetProperty(PCSetpointId, ManualOverride, kq::TypedValue(true), kq::ConvertExisting, &collector);
    }
    SetManualOverrideConfirmed();
    const kqx::ValueIdList ids = collector.GetIds();
    set.ClearModifiedInList(&ids);
    NotifyKeys(ids);
    UpdateAllViews();
}

void NubraxoDocument::ResetControlValues()
{
    StoreValue(0, PCSetpointId, kq::TypedValue(0.0));
    StoreValue(0, RemoteOnOffId, kq::TypedValue(false));
    StoreValue(0, PushButtonId, kq::TypedValue(false));
    if (m_eSeries)
        OnParameterChanged(0x2006E);
    else
        ApplyStandardRules(0x2000A);
}

// The drive-state display.

NubraxoDocument::DriveStateLook NubraxoDocument::GetDriveStateLook()
{
    static const wxColour StateColours[] = {
        wxColour(244, 197, 66), wxColour(0, 255, 0),    wxColour(255, 0, 0),
        wxColour(152, 255, 152), wxColour(128, 255, 255), wxColour(0, 255, 255),
        wxColour(128, 255, 255), wxColour(255, 64, 0),  wxColour(255, 128, 0)};
    const uint32_t state = GetParameterULong(DriveStateId, Value, 0);
    DriveStateLook look;
    look.foreground = *wxBLACK;
    if (state >= WXSIZEOF(StateColours))
    {
        look.known = false;
        look.background = *wxWHITE;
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
        look.background = StateColours[state];
    else
    {
        look.background = *wxWHITE;
        look.foreground = *wxLIGHT_GREY;
        look.toolTip = kqx::GetDisconnectedText();
    }
    return look;
}

void NubraxoDocument::CollectScopeChannelSources(kqx::ValueIdList& ids)
{
    CollectActualValueIds(ids);
    ids.erase(std::remove_if(ids.begin(), ids.end(),
                             [this](uint32_t id) {
                                 const int16_t index = static_cast<int16_t>(id & 0xFFFF);
                                 return HasParameterPropertyOfType(id, Value, kq::TvString) || index < -999 ||
                                        index > 999;
                             }),
              ids.end());
}
