/*
 * Runs the link's work in one loop that starts over after every piece of work, so a waiting
 * command goes ahead of scope ticks and reads. StartScope turns the store's active channels into a
 * channel list; a due tick walks that list through Sample and stores one complete set or nothing.
 * Status and variable records are kept in members for the length of one tick, so their flags must
 * be cleared before sampling. A missing store, a failed read or the end of the recording leads to
 * StopScope.
 */
#include "nubraxo/nubraxocomthread.h"

#include "common.wx/scope/scoperawdata.h"
#include "core/inverterscopeeventnotifier.h"
#include "nubraxo/nubraxoconnectcommand.h"
#include "nubraxo/nubraxoconnectinfowxevent.h"
#include "nubraxo/nubraxodisconnectcommand.h"
#include "nubraxo/nubraxoreadvaluecommand.h"
#include "nubraxo/nubraxovalueids.h"

#include <algorithm>
#include <cstring>

wxIMPLEMENT_ABSTRACT_CLASS(NubraxoComThread, InverterComThread);

namespace
{
const int WaitMs = 50;
const int64_t TicksPerMs = 10000;
const uint32_t FaultState = 2;
const uint32_t StatusValueId = 0x70101;
const uint32_t SpeedVariableId = 0x70102;
const size_t StatusValueOffset = 32;

// Copies the bytes because a record offset need not be aligned for an int32_t. The caller keeps
// offset + 4 within the record: the status value at 32 ends at 36 of 44 bytes.
int32_t Int32At(const uint8_t* bytes, size_t offset)
{
    int32_t value = 0;
    std::memcpy(&value, bytes + offset, sizeof(value));
    return value;
}

// Status and variable samples pass through single precision, as the drive's values do.
double ThroughFloat(int32_t value)
{
    // A float holds 24 significant bits, so 16777217 comes out as 16777216.
    return static_cast<double>(static_cast<float>(value));
}

// Gives the result as the base class pointer; a pointer to Create itself would have a different
// function type.
InverterComThread* CreateThread()
{
    return NubraxoComThread::Create();
}
}

NubraxoComThread::~NubraxoComThread()
{
    ExchangeReplyHandler(nullptr);
    // The body runs on the link; it goes only once the body has ended.
    StopAndWait();
}

NubraxoComThread* NubraxoComThread::Create()
{
    return IsDriveSupportLibraryAvailable() ? new NubraxoComThread : nullptr;
}

NubraxoComThread* NubraxoComThread::CreateForSimulation()
{
    return new NubraxoComThread;
}

::Connection& NubraxoComThread::GetConnection()
{
    return m_link;
}

const ::Connection& NubraxoComThread::GetConnection() const
{
    return m_link;
}

wxString NubraxoComThread::GetIdentityText()
{
    return wxString(m_link.GetSerialText());
}

int NubraxoComThread::Disconnect()
{
    return m_link.Disconnect();
}

int NubraxoComThread::StartScope(int durationMs, int intervalMs, bool endless, bool stopOnError,
                                 bool stopOnVirtualOutput)
{
    // Polling ends before the channel list is rebuilt, so a start that fails below leaves the
    // scope stopped, even if it was recording before.
    EndPolling();
    const std::shared_ptr<kq::ScopeRawData> store = GetScopeStore();
    if (!store)
        return NoScopeStore;
    m_stateTriggerArmed = stopOnError;
    m_channelTriggerArmed = stopOnVirtualOutput;
    m_firstChannelPosition = stopOnVirtualOutput ? 2 : 1;
    store->Clear();
    m_channels.clear();
    const uint32_t count = store->GetActiveChannelCount();
    for (uint32_t i = 0; i < count; ++i)
    {
        NubraxoScopeChannel channel;
        channel.valueId = static_cast<uint32_t>(store->GetActiveChannelAssignment(i));
        channel.groupId = GetNubraxoValueGroupId(channel.valueId);
        // The upper half of the group id selects the kind of read: 0x60000 gives 6, 0x170000 gives
        // 0x17.
        const uint32_t kind = channel.groupId >> 16;
        if (kind == 2 || kind == 6)
        {
            NubraxoCoordinates coordinates;
            // The coordinates depend on the drive id, so the drive must have been identified
            // before; without them the start fails after the store has already been cleared.
            if (!GetNubraxoCoordinates(GetDriveId(), channel.groupId, coordinates))
                return UnknownSeries;
            channel.c1 = coordinates.c1;
            channel.c2 = coordinates.c2;
            channel.c3 = coordinates.c3;
        }
        m_channels.push_back(channel);
    }
    BeginPolling(durationMs, intervalMs, endless);
    if (const std::shared_ptr<InverterScopeEventNotifier> notifier = GetScopeNotifier())
        notifier->OnScopeStarted(0);
    return 0;
}

int NubraxoComThread::StopScope()
{
    EndPolling();
    if (const std::shared_ptr<InverterScopeEventNotifier> notifier = GetScopeNotifier())
        notifier->OnScopeStopped(0);
    return 0;
}

bool NubraxoComThread::RunDueScopeTick()
{
    // Strictly later: a tick whose time equals the clock still waits.
    if (!m_polling || Now() <= m_nextPollTime)
        return false;
    ScopeTick();
    return true;
}

int NubraxoComThread::Sample(const NubraxoScopeChannel& channel, double& sample, bool& faultTrigger)
{
    switch (channel.groupId >> 16)
    {
    case 6:
    {
        uint8_t record[24] = {};
        // The value is the first four bytes of the record. It is set even when the read fails, so
        // the caller must look at the result first.
        const int result = m_link.ReadParameter(channel.c1, channel.c2, channel.c3, record);
        sample = static_cast<double>(Int32At(record, 0));
        return result;
    }
    case 7:
        // The first channel of this group reads the record and the others reuse it. The drive
        // state is tested together with that read, so the trigger can fire only while a channel of
        // this group is recorded.
        if (!m_statusRead)
        {
            const int result = m_link.ReadDriveStatusBlock(m_status);
            if (result != 0)
                return result;
            m_statusRead = true;
            faultTrigger = m_stateTriggerArmed && static_cast<uint32_t>(Int32At(m_status, 0)) == FaultState;
        }
        sample = channel.valueId == StatusValueId ? ThroughFloat(Int32At(m_status, StatusValueOffset)) : 0.0;
        return 0;
    case 0x17:
        if (!m_variablesRead)
        {
            const int result = m_link.ReadDriveVariables(m_variables);
            if (result != 0)
                return result;
            m_variablesRead = true;
        }
        sample = channel.valueId == SpeedVariableId ? ThroughFloat(Int32At(m_variables, 0)) : 0.0;
        return 0;
    default:
        return NoReadRule;
    }
}

void NubraxoComThread::ScopeTick()
{
    const std::shared_ptr<kq::ScopeRawData> store = GetScopeStore();
    const std::shared_ptr<InverterScopeEventNotifier> notifier = GetScopeNotifier();
    if (!store)
    {
        if (notifier)
            notifier->OnScopeError(NoScopeStore);
        StopScope();
        return;
    }
    // Taken before the reads, so the next tick and the end of the recording count from the start
    // of this tick, however long the drive takes to answer.
    const int64_t now = Now();
    CountActivity();
    // Without clearing both flags the channels would repeat the records of the previous tick.
    m_statusRead = false;
    m_variablesRead = false;
    bool faultTrigger = false;
    std::vector<double> samples;
    samples.reserve(m_channels.size());
    for (const NubraxoScopeChannel& channel : m_channels)
    {
        double sample = 0.0;
        const int result = Sample(channel, sample, faultTrigger);
        // The samples gathered so far are dropped, so the store never gets a set with fewer values
        // than channels.
        if (result != 0)
        {
            if (notifier)
                notifier->OnScopeError(result);
            StopScope();
            ReportLinkChange();
            return;
        }
        samples.push_back(sample);
    }
    store->AddSamples(samples.data(), samples.size());
    // A tick is due only after its time.
    ScheduleNextPoll(now, false);
    CountActivity();
    if (faultTrigger)
    {
        // With a recording length of 1000 the recording now ends 100 after this tick. Both
        // triggers are disarmed, or a lasting fault state would push the end back on every tick.
        m_recordingEnd = now + static_cast<int64_t>(static_cast<uint64_t>(m_recordingLength) / 10);
        m_stateTriggerArmed = false;
        m_channelTriggerArmed = false;
    }
    if (m_link.IsLinkChanged())
    {
        // The notifier takes 1 for open and 0 for closed, unlike the connect info event, where 0
        // means online.
        if (notifier)
            notifier->OnLinkStateChanged(m_link.IsOpen() ? 1 : 0);
        ReportLinkChange();
    }
    if (IsRecordingOver(now))
        StopScope();
}

bool NubraxoComThread::Work()
{
    while (!IsStopRequested())
    {
        CountActivity();
        if (ExecuteNextCommand())
            continue;
        if (RunDueScopeTick())
            continue;
        // The second queue is asked only when the first had nothing to process, and one request at
        // most runs before commands and ticks are looked at again.
        if (ProcessFirstQueueRequest() || ProcessSecondQueueRequest())
            continue;
        CountActivity();
        // Until the next scope tick at the latest, so that ticks keep their period.
        WaitForSignal(std::max(1, PollWaitMs(Now(), WaitMs)));
    }
    // The link is closed here, on the thread that uses it, before the body ends.
    m_link.Disconnect();
    return true;
}

std::unique_ptr<InverterCommandProcessor> NubraxoComThread::MakeConnectCommand(const wxString& portText)
{
    return std::make_unique<NubraxoConnectCommand>(portText);
}

std::unique_ptr<InverterCommandProcessor> NubraxoComThread::MakeDisconnectCommand()
{
    return std::make_unique<NubraxoDisconnectCommand>();
}

std::unique_ptr<InverterCommandProcessor> NubraxoComThread::MakeReadValueCommand(uint32_t id)
{
    return std::make_unique<NubraxoReadValueCommand>(id);
}

uint32_t NubraxoComThread::GetReadGroup(uint32_t id) const
{
    return GetNubraxoValueGroupId(id);
}

void NubraxoComThread::PostConnectionState(bool open)
{
    PostNubraxoConnectionState(this, open);
}

void PostNubraxoConnectionState(NubraxoComThread* thread, bool online)
{
    if (thread)
        thread->PostToReplyHandler(NubraxoConnectInfoWxEvent(online ? 0 : 3));
}

void RegisterNubraxoFamily()
{
    // The core gets the availability check and the creation as separate functions, so it can ask
    // for a free library copy without making a thread.
    InverterComThread::FamilyFactory factory;
    factory.isLibraryAvailable = &IsDriveSupportLibraryAvailable;
    factory.create = &CreateThread;
    InverterComThread::SetFamilyFactory(InverterComThread::DriveSupportFamily, factory);
}
