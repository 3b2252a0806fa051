// The worker that serialises all traffic with one device. Other threads queue
// command objects and value-read requests (ids) with it; each pass of its loop
// runs one command, else one priority request, else one normal request, else
// waits for a signal.
#pragma once
#include "common.wx/threads/lockedcommandlist.h"
#include "common.wx/threads/lockedrequestqueue.h"
#include "common.wx/threads/signalablethread.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace kqx
{
class ThreadCommandProcessor;

class DeviceComThread : public SignalableThread
{
public:
    // Queue selectors; any value other than PriorityQueue means the normal queue.
    static constexpr int NormalQueue = 0;
    static constexpr int PriorityQueue = 1;

    DeviceComThread() = default;
    ~DeviceComThread() override;

    // AddRequest for every id, then Signal; true when every id was accepted.
    virtual bool AddRequests(const std::vector<uint32_t>& ids, int queue, int timeoutMs);
    // Queues the id unless that queue holds it already (which counts as
    // accepted), then signals; false when the queue's lock was not taken.
    virtual bool AddRequest(uint32_t id, int queue, int timeoutMs);
    // The thread owns the command from the call on: one that is not queued
    // (lock not taken in time) is deleted and false returned.
    virtual bool AddCommand(std::unique_ptr<ThreadCommandProcessor> command, int timeoutMs);
    // Puts the command in the place of a queued one that it replaces (by
    // default one of the same dynamic type; deleted without running, no
    // signal), else AddCommand with 50 ms. The id under which the command is
    // queued (the replaced one's, when it took one's place); 0 when it was not
    // queued.
    int32_t ReplaceOrAddCommand(std::unique_ptr<ThreadCommandProcessor> command);
    // Deletes the queued commands and empties both queues; a command the thread
    // has already taken still runs. True when all three were cleared.
    bool ClearQueues();
    // Empties both read queues and lets the running thread work off the
    // commands already queued: true as soon as none is left and none runs,
    // false when the time ran out first (or the thread does not run
    // while commands wait). Before a stop, so that what was sent last (a
    // stop, an all-off) still reaches the device.
    bool FinishQueuedCommands(int timeoutMs);

    // The steps of one pass, on the communication thread.
    bool ExecuteNextCommand();
    bool ProcessFirstQueueRequest();
    bool ProcessSecondQueueRequest();
    // The first of the three steps that finds work; true when one did something.
    bool ProcessNext();

protected:
    bool Work() override;
    // Runs the command with this thread; false for a null command.
    virtual bool RunCommand(ThreadCommandProcessor* command);
    // Reads the value of the id; nothing here (false).
    virtual bool RunRequest(uint32_t id);

private:
    LockedCommandList m_commands;
    // A command taken from the list and not yet done.
    std::atomic<bool> m_commandRunning{false};
    LockedRequestQueue m_priorityRequests;
    LockedRequestQueue m_normalRequests;
};
}
