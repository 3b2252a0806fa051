#include "movrix/movrixcomthread.h"

#include "common.wx/values/floatingpoint.h"
#include "common.wx/scope/scoperawdata.h"
#include "core/inverterscopeeventnotifier.h"
#include "movrix/movrixconnectcommand.h"
#include "movrix/movrixconnectinfowxevent.h"
#include "movrix/movrixdisconnectcommand.h"
#include "movrix/movrixreadvaluecommand.h"
#include "movrix/movrixvalueids.h"
#include "movrix/spf_lq.h"
#include "movrix/spfconnection.h"

#include <climits>
#include <cstring>
#include <vector>

namespace
{
const int LockTimeoutMs = 50;
const int LongestWaitMs = 50;
const int PollRetryPauseMs = 20;
const int BaudRate115200 = 115200;
// Code 7 (no answer) of a poll is reported only once it came more often in a row.
const int32_t SilentNoAnswerPolls = 3;
const uint32_t StatusBitTriggerId = 0x80005;
const uint32_t ErrorState = 5;
const uint8_t ScopeRequestMark = 'X';
// The scope request always goes out with this many bytes.
const uint8_t ScopeRequestLength = 8;
const size_t ScopeConfigBytes = sizeof(kq::ScopeConfig);
const size_t ScopeInfoBytes = sizeof(kq::ScopeInfo);
const uint32_t InfoBlockStride = 64;
const uint32_t InfoPhaseStride = 8000;

uint32_t FloatToBits(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

float BitsToFloat(uint32_t bits)
{
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// The 32-bit word of a configuration value: rounded, held to the signed range.
uint32_t ConfigWord(double value)
{
    const double clamped = kq::ClampValue(value, static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX));
    return static_cast<uint32_t>(static_cast<int32_t>(kq::RoundHalfUp(clamped)));
}

double SampleOf(uint32_t version, uint32_t id, uint32_t word)
{
    switch (GetBitValueKind(id))
    {
    case BitValueBit:
        return GetBitValue(version, id, word) ? 1.0 : 0.0;
    case BitValueUnsigned:
        return static_cast<double>(word);
    default:
        return BitsToFloat(word);
    }
}
}

MovrixComThread::MovrixComThread() : MovrixComThread(std::make_unique<SPF::Connection>())
{
}

MovrixComThread::MovrixComThread(std::unique_ptr<SPF::Connection> link) : m_link(std::move(link))
{
}

MovrixComThread::~MovrixComThread()
{
    ExchangeReplyHandler(nullptr);
    // The body runs on the link; it goes only once the body has ended.
    StopAndWait();
}

::Connection& MovrixComThread::GetConnection()
{
    return *m_link;
}

const ::Connection& MovrixComThread::GetConnection() const
{
    return *m_link;
}

SPF::Connection::Identity MovrixComThread::CopyIdentity() const
{
    return m_link->CopyIdentity();
}

wxString MovrixComThread::GetIdentityText()
{
    return GetSerialNumberText(m_link->CopyIdentification());
}

uint8_t MovrixComThread::GetBoardType() const
{
    return CopyIdentity().GetBoardType();
}

uint32_t MovrixComThread::GetFirmwareVersion() const
{
    return CopyIdentity().GetFirmwareVersion();
}

wxString MovrixComThread::GetDriveName() const
{
    return CopyIdentity().GetDriveName();
}

bool MovrixComThread::IsBaud115200() const
{
    return m_link->GetPort().GetExtraNumber(BaudRate115200) == BaudRate115200;
}

void MovrixComThread::ClearReadDeviceDataFlag()
{
    m_link->SetIdentifyOnConnect(false);
}

int MovrixComThread::Disconnect()
{
    return m_link->Close();
}

int MovrixComThread::StartScope(int durationMs, int periodMs, bool endless, bool stateTrigger,
                                bool statusBitTrigger)
{
    const std::shared_ptr<kq::ScopeRawData> store = GetScopeStore();
    if (!store)
        return NoScopeStore;
    EndPolling();
    m_stateTriggerArmed = stateTrigger;
    m_channelTriggerArmed = statusBitTrigger;
    m_firstChannelPosition = statusBitTrigger ? 2 : 1;
    store->Clear();

    const uint32_t version = GetFirmwareVersion();
    SpfDataBuffer request;
    request.data[0] = ScopeRequestMark;
    if (statusBitTrigger)
        request.data[1] = static_cast<uint8_t>(GetBitSourceTable(version, StatusBitTriggerId));
    const uint32_t channels = store->GetActiveChannelCount();
    for (uint32_t i = 0; i < channels && m_firstChannelPosition + i < SpfDataBuffer::Capacity; ++i)
    {
        const uint32_t id = static_cast<uint32_t>(store->GetActiveChannelAssignment(i));
        request.data[m_firstChannelPosition + i] = static_cast<uint8_t>(GetBitSourceTable(version, id));
    }
    request.length = ScopeRequestLength;
    const int result = m_link->WriteTableChecked(ScopeTable, request);
    if (result == SPF::Ok)
        BeginPolling(durationMs, periodMs, endless);
    if (const std::shared_ptr<InverterScopeEventNotifier> notifier = GetScopeNotifier())
        notifier->OnScopeStarted(result);
    return result;
}

int MovrixComThread::StopScope()
{
    EndPolling();
    if (const std::shared_ptr<InverterScopeEventNotifier> notifier = GetScopeNotifier())
        notifier->OnScopeStopped(0);
    return 0;
}

void MovrixComThread::PollScope()
{
    const std::shared_ptr<kq::ScopeRawData> store = GetScopeStore();
    const std::shared_ptr<InverterScopeEventNotifier> notifier = GetScopeNotifier();
    auto reportError = [&](int code) {
        if (notifier)
            notifier->OnScopeError(code);
    };
    if (!store)
    {
        reportError(NoScopeStore);
        StopScope();
        return;
    }

    const int64_t now = Now();
    SpfDataBuffer answer;
    CountActivity();
    const int result = m_link->QueryTable(ScopeTable, answer);
    CountActivity();
    if (result != SPF::Ok)
    {
        if (result == SPF::NoAnswer)
            ++m_pollErrorCount;
        if (result != SPF::NoAnswer || m_pollErrorCount > SilentNoAnswerPolls)
            reportError(result);
    }
    else
    {
        m_pollErrorCount = 0;
        const uint32_t channels = store->GetActiveChannelCount();
        if (answer.length % 4 != 0)
        {
            reportError(ScopeLengthNotWords);
            StopScope();
        }
        else if (answer.length / 4u != m_firstChannelPosition + channels)
        {
            reportError(ScopeWordCountWrong);
            StopScope();
        }
        else
        {
            const uint32_t version = GetFirmwareVersion();
            const bool stateTrigger = m_stateTriggerArmed && (answer.GetUInt32(0) & 0xFF) == ErrorState;
            const bool statusBitTrigger =
                m_channelTriggerArmed && GetBitValue(version, StatusBitTriggerId, answer.GetUInt32(1));
            if (stateTrigger || statusBitTrigger)
            {
                m_recordingEnd = now + m_recordingLength / 10;
                m_stateTriggerArmed = false;
                m_channelTriggerArmed = false;
            }
            std::vector<double> samples(channels);
            for (uint32_t i = 0; i < channels; ++i)
            {
                const uint32_t id = static_cast<uint32_t>(store->GetActiveChannelAssignment(i));
                samples[i] = SampleOf(version, id, answer.GetUInt32(m_firstChannelPosition + i));
            }
            store->AddSamples(samples.data(), samples.size());
            ScheduleNextPoll(now, true);
        }
    }

    if (m_link->IsLinkChanged())
    {
        if (notifier)
            notifier->OnLinkStateChanged(m_link->IsOpen() ? 1 : 0);
        ReportLinkChange();
    }
    if (m_polling && IsRecordingOver(now))
        StopScope();
    else if (result != SPF::Ok)
    {
        CountActivity();
        SleepMs(PollRetryPauseMs);
    }
}

std::shared_ptr<InverterScopeEventNotifier> MovrixComThread::NotifierFor(InverterScopeEventNotifier* listener) const
{
    if (listener)
        return std::shared_ptr<InverterScopeEventNotifier>(std::shared_ptr<InverterScopeEventNotifier>(), listener);
    return GetScopeNotifier();
}

int MovrixComThread::WriteScopeConfig(InverterScopeEventNotifier* listener, uint32_t runFlag, uint32_t word1,
                                      double value, float sampleTime, uint32_t trigger)
{
    const std::shared_ptr<kq::ScopeRawData> store = GetScopeStore();
    if (!store)
        return NoScopeStore;
    kq::ScopeConfig config{};
    config[0] = runFlag;
    config[1] = word1;
    for (uint32_t channel = 0; channel < 4; ++channel)
        config[2 + channel] = static_cast<uint32_t>(store->GetChannelAssignment(channel));
    config[6] = ConfigWord(value);
    config[7] = FloatToBits(sampleTime);
    config[8] = trigger;
    store->SetScopeConfig(config);

    SpfDataBuffer buffer;
    std::memcpy(buffer.data, config.data(), ScopeConfigBytes);
    buffer.length = static_cast<uint8_t>(ScopeConfigBytes);
    const int result = m_link->WriteTableChecked(InternalScopeTable, buffer);
    if (const std::shared_ptr<InverterScopeEventNotifier> notifier = NotifierFor(listener))
    {
        if (runFlag != 0 || word1 != 0)
            notifier->OnScopeStarted(result);
        else
            notifier->OnScopeStopped(result);
    }
    return result;
}

int MovrixComThread::ReadScopeState(InverterScopeEventNotifier* listener)
{
    const std::shared_ptr<kq::ScopeRawData> store = GetScopeStore();
    if (!store)
        return NoScopeStore;
    SpfDataBuffer answer;
    const int result = m_link->QueryTable(InternalScopeTable, answer);
    // A failed query leaves no valid words: the store then reads zeros.
    if (result != SPF::Ok)
        answer.length = 0;
    const uint64_t stateValue = answer.GetUInt32(0) | static_cast<uint64_t>(answer.GetUInt32(1)) << 32;
    store->SetScopeState(stateValue, answer.GetUInt32(2));
    kq::ScopeConfig config{};
    for (size_t i = 0; i < config.size(); ++i)
        config[i] = answer.GetUInt32(3 + i);
    store->SetScopeConfig(config);
    if (const std::shared_ptr<InverterScopeEventNotifier> notifier = NotifierFor(listener))
        notifier->OnInternalScopeStateRead();
    return result;
}

int MovrixComThread::ReadScopeInfo(InverterScopeEventNotifier* listener, uint32_t base, uint8_t b, uint8_t c)
{
    const std::shared_ptr<kq::ScopeRawData> store = GetScopeStore();
    if (!store)
        return NoScopeStore;
    SpfDataBuffer answer;
    answer.length = static_cast<uint8_t>(ScopeInfoBytes);
    const int result =
        m_link->ReadPage(ScopeInfoPageType, base + InfoBlockStride * c + InfoPhaseStride * b, answer);
    if (result != SPF::Ok)
        return result;
    kq::ScopeInfo info{};
    std::memcpy(info.data(), answer.data, ScopeInfoBytes);
    store->SetScopeInfo(info);
    if (const std::shared_ptr<InverterScopeEventNotifier> notifier = NotifierFor(listener))
        notifier->OnInternalScopeInfoRead();
    return result;
}

bool MovrixComThread::Work()
{
    while (!IsStopRequested())
    {
        CountActivity();
        if (ExecuteNextCommand())
            continue;
        const int64_t now = Now();
        if (IsPollDue(now))
        {
            PollScope();
            continue;
        }
        if (ProcessFirstQueueRequest() || ProcessSecondQueueRequest())
            continue;
        // A timed wait, not a yield: a yield returns at once, and the loop
        // would spin until the poll. Queued work signals the wait awake.
        const int waitMs = PollWaitMs(now, LongestWaitMs);
        if (waitMs == 0)
            continue;
        CountActivity();
        WaitForSignal(waitMs);
    }
    m_link->Close();
    return true;
}

std::unique_ptr<InverterCommandProcessor> MovrixComThread::MakeConnectCommand(const wxString& portText)
{
    return std::make_unique<MovrixConnectCommand>(portText, nullptr);
}

std::unique_ptr<InverterCommandProcessor> MovrixComThread::MakeDisconnectCommand()
{
    return std::make_unique<MovrixDisconnectCommand>();
}

std::unique_ptr<InverterCommandProcessor> MovrixComThread::MakeReadValueCommand(uint32_t id)
{
    return std::make_unique<MovrixReadValueCommand>(id);
}

uint32_t MovrixComThread::GetReadGroup(uint32_t id) const
{
    return GetValueGroupId(id);
}

void MovrixComThread::PostConnectionState(bool open)
{
    PostMovrixConnectionState(this, open);
}

MovrixComThread* CreateMovrixComThread()
{
    return SPF::SPF_LQ::IsSpfLibraryAvailable() ? new MovrixComThread : nullptr;
}

MovrixComThread* CreateMovrixSimulatorComThread()
{
    return new MovrixComThread;
}

namespace
{
InverterComThread* CreateMovrixFamilyThread()
{
    return new MovrixComThread;
}
}

void RegisterMovrixFamily()
{
    InverterComThread::FamilyFactory factory;
    factory.isLibraryAvailable = &SPF::SPF_LQ::IsSpfLibraryAvailable;
    factory.create = &CreateMovrixFamilyThread;
    InverterComThread::SetFamilyFactory(InverterComThread::SpfFamily, factory);
}

bool RequestMovrixValue(MovrixComThread* thread, uint32_t id)
{
    return thread && thread->AddRequest(GetValueGroupId(id), kqx::DeviceComThread::NormalQueue, LockTimeoutMs);
}

bool RequestMovrixValueUrgent(MovrixComThread* thread, uint32_t id)
{
    return thread && thread->AddRequest(GetValueGroupId(id), kqx::DeviceComThread::PriorityQueue, LockTimeoutMs);
}

namespace
{
bool RequestList(MovrixComThread* thread, void (*addIds)(std::vector<uint32_t>&))
{
    if (!thread)
        return false;
    std::vector<uint32_t> ids;
    addIds(ids);
    return thread->AddRequests(ids, kqx::DeviceComThread::NormalQueue, LockTimeoutMs);
}
}

bool RequestMovrixCurrentErrors(MovrixComThread* thread)
{
    return RequestList(thread, AddCurrentErrorIds);
}

bool RequestAllMovrixParameters(MovrixComThread* thread)
{
    return RequestList(thread, AddAllParameterIds);
}

void PostMovrixConnectionState(MovrixComThread* thread, bool online)
{
    if (thread)
        thread->PostToReplyHandler(MovrixConnectInfoWxEvent(online ? SPF::Ok : SPF::NotOnline));
}
