// The list of command objects handed to a communication thread. Every
// operation takes the list's one-count semaphore with a time-out; when it is
// not taken in time the list stays unchanged and the caller gets false, null
// or 0. A command belongs to the list from the moment it is queued until it is
// taken out; the list deletes what it discards.
#pragma once
#include <wx/thread.h>

#include <cstdint>
#include <list>
#include <memory>

namespace kqx
{
class DeviceComThread;
class ThreadCommandProcessor;
}

class LockedCommandList
{
public:
    using Command = std::unique_ptr<kqx::ThreadCommandProcessor>;

    LockedCommandList();
    LockedCommandList(const LockedCommandList&) = delete;
    LockedCommandList& operator=(const LockedCommandList&) = delete;

    // Appends; a command that is not queued is deleted. A null command is refused.
    bool PushBack(Command command, int timeoutMs);
    // Inserts before the first; a command that is not queued is deleted.
    bool PushFront(Command command, int timeoutMs);
    // The first command, null when there is none or the lock was not taken.
    Command PopFront(int timeoutMs);
    // Puts the command in the place of the first queued one that it replaces
    // (ThreadCommandProcessor::Replaces: by default one of the same dynamic
    // type), which is deleted (50 ms lock time-out); the command takes over its
    // id, which is returned. On 0 the caller keeps the command.
    int32_t ReplaceSameType(Command& command);
    // Deletes every queued command.
    bool Clear(int timeoutMs);
    int GetCount(int timeoutMs);
    // Also true when the lock was not taken.
    bool IsEmpty(int timeoutMs);
    // Pops the first command, runs it with the thread and deletes it.
    bool RunNext(kqx::DeviceComThread* thread, int timeoutMs);

private:
    wxSemaphore m_semaphore;
    std::list<Command> m_commands;
};
