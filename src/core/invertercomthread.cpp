/*
 * Runs commands and read requests for a device link and routes their replies to whoever currently
 * owns that link. Static functions pick a family's factory from the port text, queue commands and
 * end threads. An owner lets go or takes over by exchanging the reply handler, which raises a
 * hand-over count that PostReplyOf compares. Two process-wide registries, each with its own lock,
 * list the live threads and the ports held by ending ones; Connect waits on the second before it
 * opens a port. The polling helpers keep the oscilloscope schedule in 100 ns ticks.
 */
#include "core/invertercomthread.h"

#include "common.wx/system/filetime.h"
#include "core/connection.h"
#include "core/invertercommandprocessor.h"

#include <wx/event.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <set>
#include <thread>
#include <vector>

wxIMPLEMENT_ABSTRACT_CLASS(InverterComThread, wxObject);

namespace
{
const int LockTimeoutMs = 50;
const int64_t TicksPerMs = 10000;

std::array<InverterComThread::FamilyFactory, 2>& Factories()
{
    // Indexed by Family. A slot that was never set has a null create, which HasFreeCopy treats as
    // a family that can't be used.
    static std::array<InverterComThread::FamilyFactory, 2> factories;
    return factories;
}

// The ports of the threads that end in the background: their links hold the
// port until the thread is deleted.
struct EndingLinks
{
    std::mutex lock;
    std::condition_variable released;
    // A multiset, because two ending threads can hold the same port; it is free only when both
    // entries are gone.
    std::multiset<wxString> ports;
};

// Never destroyed: a thread that ends in the background may still be using it
// while the program exits.
EndingLinks& Ending()
{
    static EndingLinks* ending = new EndingLinks;
    return *ending;
}

// Every thread object, so that the links bound to a drive can be found. A
// thread may be deleted on a thread of its own: the set has its lock.
struct LiveThreads
{
    std::mutex lock;
    std::set<InverterComThread*> threads;
};

LiveThreads& Live()
{
    // Never destroyed either: a deletion in the background still takes this lock in the
    // destructor.
    static LiveThreads* live = new LiveThreads;
    return *live;
}

bool HasFreeCopy(const InverterComThread::FamilyFactory& factory)
{
    // A family without an availability check counts as having a free copy.
    return factory.create && (!factory.isLibraryAvailable || factory.isLibraryAvailable());
}
}

void InverterComThread::SetFamilyFactory(Family family, const FamilyFactory& factory)
{
    Factories()[family] = factory;
}

bool InverterComThread::IsAnyFamilyLibraryAvailable()
{
    for (const FamilyFactory& factory : Factories())
    {
        if (HasFreeCopy(factory))
            return true;
    }
    return false;
}

InverterComThread::InverterComThread()
{
    LiveThreads& live = Live();
    std::lock_guard<std::mutex> lock(live.lock);
    live.threads.insert(this);
}

InverterComThread::~InverterComThread()
{
    {
        // Leaves the registry first, so StopLinksToDrive can't pick up an object that is being
        // destroyed. The lock ends with this block: the wait below may be long and must not hold
        // up other threads' registration.
        LiveThreads& live = Live();
        std::lock_guard<std::mutex> lock(live.lock);
        live.threads.erase(this);
    }
    ExchangeReplyHandler(nullptr);
    // The body reads the handler and the scope objects of this object.
    StopAndWait();
}

InverterComThread* InverterComThread::CreateForPort(const wxString& portText)
{
    const Family family = DevicePort(portText).IsDriveSupport() ? DriveSupportFamily : SpfFamily;
    const FamilyFactory& factory = Factories()[family];
    return HasFreeCopy(factory) ? factory.create() : nullptr;
}

bool InverterComThread::PostConnect(InverterComThread* thread, const wxString& portText)
{
    return thread && thread->AddCommand(thread->MakeConnectCommand(portText), LockTimeoutMs);
}

bool InverterComThread::PostDisconnect(InverterComThread* thread)
{
    return thread && thread->AddCommand(thread->MakeDisconnectCommand(), LockTimeoutMs);
}

bool InverterComThread::PostRead(InverterComThread* thread, uint32_t id)
{
    return thread && thread->AddRequest(thread->GetReadGroup(id), NormalQueue, LockTimeoutMs);
}

bool InverterComThread::StopAndDelete(InverterComThread* thread, int tries, int intervalMs)
{
    if (!thread)
        return true;
    thread->ExchangeReplyHandler(nullptr);
    thread->RequestStop();
    if (thread->WaitUntilStopped(tries, intervalMs))
    {
        delete thread;
        return true;
    }
    // Its destructor waits for the body, away from the owner's thread.
    wxString portName;
    {
        // The thread is still running and may be inside Connect, which writes the name.
        std::lock_guard<std::mutex> lock(thread->m_portLock);
        portName = thread->m_portName;
    }
    if (portName.empty())
    {
        std::thread([thread] { delete thread; }).detach();
        return false;
    }
    EndingLinks& ending = Ending();
    {
        std::lock_guard<std::mutex> lock(ending.lock);
        // Entered before the deleting thread starts, so a Connect to this port made right after
        // the return already finds it taken.
        ending.ports.insert(portName);
    }
    std::thread([thread, portName] {
        delete thread;
        EndingLinks& ending = Ending();
        {
            std::lock_guard<std::mutex> lock(ending.lock);
            // Erases one entry through its iterator; erasing by value would also drop those of
            // other threads still ending on the same port.
            ending.ports.erase(ending.ports.find(portName));
        }
        ending.released.notify_all();
    }).detach();
    return false;
}

bool InverterComThread::StopLinksToDrive(const wxString& portText, int tries, int intervalMs)
{
    const DevicePort port(portText);
    if (port.GetPortName().empty())
        return true;
    std::vector<InverterComThread*> stopping;
    {
        // The destructor needs this lock to leave the set, so the objects in it stay alive during
        // the scan. The waits come after the lock is released.
        LiveThreads& live = Live();
        std::lock_guard<std::mutex> lock(live.lock);
        for (InverterComThread* thread : live.threads)
        {
            // One whose stop was asked already is its owner's, or ends in
            // the background: it may be gone at any moment.
            if (!thread->IsRunning() || thread->IsStopRequested())
                continue;
            std::lock_guard<std::mutex> portLock(thread->m_portLock);
            if (thread->m_portName == port.GetPortName() && thread->m_portAddress == port.GetBracketNumber())
            {
                // The matching threads are asked first and waited for afterwards, so their stops
                // overlap instead of adding up.
                thread->RequestStop();
                stopping.push_back(thread);
            }
        }
    }
    bool stopped = true;
    for (InverterComThread* thread : stopping)
        stopped = thread->WaitUntilStopped(tries, intervalMs) && stopped;
    return stopped;
}

wxEvtHandler* InverterComThread::ExchangeReplyHandler(wxEvtHandler* handler)
{
    std::lock_guard<std::mutex> lock(m_replyLock);
    wxEvtHandler* previous = m_replyHandler;
    m_replyHandler = handler;
    ++m_handovers;
    return previous;
}

wxEvtHandler* InverterComThread::GetReplyHandler() const
{
    std::lock_guard<std::mutex> lock(m_replyLock);
    return m_replyHandler;
}

bool InverterComThread::DetachReplyHandler()
{
    // The handler goes first, so a command still running finds no reply handler while the queues
    // are emptied and the wait goes on.
    ExchangeReplyHandler(nullptr);
    ClearQueues();
    return WaitForWaiter();
}

bool InverterComThread::AttachReplyHandler(wxEvtHandler* handler)
{
    // The reverse order of detaching: leftovers of the former owner are dropped or finished before
    // the new handler is set. It is set even when the wait fails, and the result tells the caller
    // so.
    ClearQueues();
    const bool idle = WaitForWaiter();
    ExchangeReplyHandler(handler);
    return idle;
}

bool InverterComThread::PostToReplyHandler(const wxEvent& event)
{
    std::lock_guard<std::mutex> lock(m_replyLock);
    if (!m_replyHandler)
        return false;
    Post(m_replyHandler, event);
    return true;
}

void InverterComThread::PostReplyOf(const InverterCommandProcessor& command, const wxEvent& event)
{
    std::lock_guard<std::mutex> lock(m_replyLock);
    wxEvtHandler* handler = command.GetReplyHandler();
    // The fallback is the handler of this moment, so it needs no count check. A command's own
    // handler does: if the run began at count 3 and a hand-over made it 4, the reply is dropped
    // and not redirected to the new owner.
    if (!handler)
        handler = m_replyHandler;
    else if (m_handoversAtRun != m_handovers)
        handler = nullptr;
    if (!handler)
        return;
    wxEvent* copy = event.Clone();
    copy->SetEventObject(this);
    copy->SetId(command.GetWriteTicket().GetCommandId());
    handler->QueueEvent(copy);
}

bool InverterComThread::IsReplyFrom(const wxEvent& event) const
{
    // The cast gives the address of the wxObject base, the form in which SetEventObject stored the
    // sender; it can differ from the address of the whole object.
    return event.GetEventObject() == static_cast<const wxObject*>(this);
}

void InverterComThread::SetScopeObjects(std::shared_ptr<kq::ScopeRawData> store,
                                        std::shared_ptr<InverterScopeEventNotifier> notifier)
{
    std::lock_guard<std::mutex> lock(m_scopeLock);
    m_scopeStore = std::move(store);
    m_scopeNotifier = std::move(notifier);
}

std::shared_ptr<kq::ScopeRawData> InverterComThread::GetScopeStore() const
{
    std::lock_guard<std::mutex> lock(m_scopeLock);
    return m_scopeStore;
}

std::shared_ptr<InverterScopeEventNotifier> InverterComThread::GetScopeNotifier() const
{
    std::lock_guard<std::mutex> lock(m_scopeLock);
    return m_scopeNotifier;
}

int InverterComThread::Connect(const wxString& portText)
{
    Connection& connection = GetConnection();
    if (connection.IsPortText(portText))
        return 0;
    if (connection.IsOpen())
        connection.Close();
    const DevicePort port(portText);
    const wxString portName = port.GetPortName();
    if (!portName.empty())
    {
        // The old link of a drive handed over to a new document, or of a
        // transfer's own connection, may still be ending on that port.
        EndingLinks& ending = Ending();
        std::unique_lock<std::mutex> lock(ending.lock);
        // The predicate is checked again after each wake-up, because a notice may concern another
        // port. The result is ignored: after the time limit the open is tried anyway.
        ending.released.wait_for(lock, std::chrono::milliseconds(PortReleaseWaitMs),
                                 [&] { return ending.ports.count(portName) == 0; });
    }
    {
        // Recorded before the port is opened, so that a thread stuck in the opening can already be
        // found by its port.
        std::lock_guard<std::mutex> lock(m_portLock);
        m_portName = portName;
        m_portAddress = port.GetBracketNumber();
    }
    return connection.ReopenWithPort(port);
}

bool InverterComThread::RunCommand(kqx::ThreadCommandProcessor* command)
{
    if (!command)
        return false;
    {
        std::lock_guard<std::mutex> lock(m_replyLock);
        // Taken before the run starts; PostReplyOf compares it to see whether the thread changed
        // hands in the meantime.
        m_handoversAtRun = m_handovers;
    }
    CountActivity();
    command->Run(this);
    ReportLinkChange();
    CountActivity();
    return true;
}

bool InverterComThread::RunRequest(uint32_t id)
{
    CountActivity();
    std::unique_ptr<InverterCommandProcessor> command = MakeReadValueCommand(id);
    // A family may return no command for an id; the request still counts as handled.
    if (command)
        command->Run(this);
    ReportLinkChange();
    CountActivity();
    return true;
}

void InverterComThread::ReportLinkChange()
{
    Connection& connection = GetConnection();
    if (!connection.IsLinkChanged())
        return;
    PostConnectionState(connection.IsOpen());
    // Cleared only after the state was posted, so one change gives one event and the next call
    // returns early.
    connection.ClearLinkChanged();
}

int64_t InverterComThread::Now()
{
    return static_cast<int64_t>(kq::GetSteadyTime());
}

void InverterComThread::BeginPolling(int lengthMs, int periodMs, bool endless)
{
    const int64_t now = Now();
    m_recordingStart = now;
    // TicksPerMs is 64 bits wide, which makes the product so too; in 32 bits a length above 214748
    // ms would overflow.
    m_recordingLength = lengthMs * TicksPerMs;
    m_recordingEnd = endless ? -1 : now + m_recordingLength;
    m_pollPeriod = periodMs * TicksPerMs;
    m_nextPollTime = now;
    m_pollErrorCount = 0;
    m_polling = true;
}

void InverterComThread::EndPolling()
{
    m_polling = false;
    m_nextPollTime = -1;
}

// With a period of 20 ms and a poll due at 100, a sample at 103 sets the next to 120, so small
// delays don't add up. A sample at 145 has missed 120 and sets 165. At exactly 120, dueAtItsTime
// gives 140; without it 120 stays.
void InverterComThread::ScheduleNextPoll(int64_t now, bool dueAtItsTime)
{
    m_nextPollTime += m_pollPeriod;
    const bool due = dueAtItsTime ? now >= m_nextPollTime : now > m_nextPollTime;
    if (due)
        m_nextPollTime = now + m_pollPeriod;
}

bool InverterComThread::IsRecordingOver(int64_t now) const
{
    if (m_recordingEnd < 0)
        return false;
    // For 100 ms at a 20 ms period from 0, the sample at 100 moves the next poll to 120, past the
    // end, so the recording is over after six samples without waiting for the clock.
    return now > m_recordingEnd || (m_nextPollTime >= 0 && m_nextPollTime > m_recordingEnd);
}

int InverterComThread::PollWaitMs(int64_t now, int longestMs) const
{
    if (!m_polling || m_nextPollTime < 0)
        return longestMs;
    const int64_t left = m_nextPollTime - now;
    if (left <= 0)
        return 0;
    // 15000 ticks left give 2 ms; rounding down to 1 would wake the loop before the poll is due.
    const int64_t leftMs = (left + TicksPerMs - 1) / TicksPerMs;
    // Compared in 64 bits before the cast, so a distant poll can't be cut to a wrong int.
    return leftMs >= longestMs ? longestMs : static_cast<int>(leftMs);
}

// Keeps the event's own id, unlike PostReplyOf, which puts in the ticket. PostToReplyHandler calls
// it under m_replyLock, so the handler can't be exchanged before the copy is queued.
void InverterComThread::Post(wxEvtHandler* handler, const wxEvent& event)
{
    wxEvent* copy = event.Clone();
    copy->SetEventObject(this);
    handler->QueueEvent(copy);
}
