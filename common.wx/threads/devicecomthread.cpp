/*
 * Feeds one worker thread from a command list and two queues of request ids. Other threads add
 * work and signal; Work loops over ProcessNext until a stop is requested and sleeps when nothing
 * is found. An atomic flag covers the time between taking a command and finishing it, so that
 * FinishQueuedCommands can tell an empty list from finished work.
 */
#include "common.wx/threads/devicecomthread.h"

#include "common.wx/threads/threadcommandprocessor.h"

#include <chrono>

namespace kqx
{
namespace
{
const int AddTimeoutMs = 50;
const int TakeTimeoutMs = 50;
const int ClearTimeoutMs = 100;
const int IdleWaitMs = 100;
const int FinishCheckMs = 5;
}

// The stop has to happen here: the members are destroyed before a base destructor runs.
DeviceComThread::~DeviceComThread()
{
    // The body uses the lists and the request slots of this object.
    StopAndWait();
}

bool DeviceComThread::AddRequests(const std::vector<uint32_t>& ids, int queue, int timeoutMs)
{
    bool accepted = true;
    // AddRequest stands left of the && so that later ids are still queued after one was refused.
    for (uint32_t id : ids)
        accepted = AddRequest(id, queue, timeoutMs) && accepted;
    Signal();
    return accepted;
}

bool DeviceComThread::AddRequest(uint32_t id, int queue, int timeoutMs)
{
    LockedRequestQueue& requests = queue == PriorityQueue ? m_priorityRequests : m_normalRequests;
    const bool accepted = requests.PushBackUnique(id, timeoutMs);
    Signal();
    return accepted;
}

bool DeviceComThread::AddCommand(std::unique_ptr<ThreadCommandProcessor> command, int timeoutMs)
{
    if (!m_commands.PushBack(std::move(command), timeoutMs))
        return false;
    Signal();
    return true;
}

int32_t DeviceComThread::ReplaceOrAddCommand(std::unique_ptr<ThreadCommandProcessor> command)
{
    if (!command)
        return 0;
    // The command is moved from only when it took a queued one's place; on 0 it is still held here
    // and can be appended.
    if (const int32_t taken = m_commands.ReplaceSameType(command))
        return taken;
    // Read before the move, which leaves the pointer null.
    const int32_t id = command->GetId();
    return AddCommand(std::move(command), AddTimeoutMs) ? id : 0;
}

bool DeviceComThread::ClearQueues()
{
    // Each result goes into its own variable, so a failure in one does not keep the others from
    // being cleared.
    const bool commands = m_commands.Clear(ClearTimeoutMs);
    const bool priority = m_priorityRequests.Clear();
    const bool normal = m_normalRequests.Clear();
    return commands && priority && normal;
}

bool DeviceComThread::FinishQueuedCommands(int timeoutMs)
{
    m_priorityRequests.Clear();
    m_normalRequests.Clear();
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // Only the commands count: a thread that keeps busy with its own work (the
    // simulator's model) must not hold a close back for the whole time.
    while (!(m_commands.IsEmpty(TakeTimeoutMs) && !m_commandRunning))
    {
        if (!IsRunning() || std::chrono::steady_clock::now() >= end)
            return false;
        SleepMs(FinishCheckMs);
    }
    return true;
}

bool DeviceComThread::ExecuteNextCommand()
{
    // Set before the pop, so a command is at no moment both off the list and unannounced.
    m_commandRunning = true;
    std::unique_ptr<ThreadCommandProcessor> command = m_commands.PopFront(TakeTimeoutMs);
    if (command)
        RunCommand(command.get());
    m_commandRunning = false;
    return command != nullptr;
}

// True means that an id was taken, whatever RunRequest returned; a failed read is not queued
// again.
bool DeviceComThread::ProcessFirstQueueRequest()
{
    uint32_t id = 0;
    if (!m_priorityRequests.PopFront(id))
        return false;
    RunRequest(id);
    return true;
}

bool DeviceComThread::ProcessSecondQueueRequest()
{
    uint32_t id = 0;
    if (!m_normalRequests.PopFront(id))
        return false;
    RunRequest(id);
    return true;
}

bool DeviceComThread::ProcessNext()
{
    // Each pass starts again with the commands, so a new command waits for the read in progress,
    // not for the whole read queue.
    return ExecuteNextCommand() || ProcessFirstQueueRequest() || ProcessSecondQueueRequest();
}

bool DeviceComThread::Work()
{
    while (!IsStopRequested())
    {
        // The wait is limited, so the stop request and the queues are looked at again even without
        // a signal.
        if (!ProcessNext())
            WaitForSignal(IdleWaitMs);
    }
    return IsStopRequested();
}

bool DeviceComThread::RunCommand(ThreadCommandProcessor* command)
{
    if (!command)
        return false;
    command->Run(this);
    return true;
}

bool DeviceComThread::RunRequest(uint32_t id)
{
    return false;
}
}
