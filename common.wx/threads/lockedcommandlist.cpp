/*
 * Holds commands in a double-ended list guarded by a semaphore of count one, which lets callers
 * give up after a timeout. Commands are owned by the list until popped, replaced or cleared.
 */
#include "common.wx/threads/lockedcommandlist.h"

#include "common.wx/threads/semaphorelock.h"
#include "common.wx/threads/threadcommandprocessor.h"

namespace
{
const int ReplaceTimeoutMs = 50;
}

LockedCommandList::LockedCommandList()
    : m_semaphore(1, 1)
{
}

// The command is taken by value, so a refused one is destroyed on return.
bool LockedCommandList::PushBack(Command command, int timeoutMs)
{
    if (!command)
        return false;
    SemaphoreLock lock(m_semaphore, timeoutMs);
    if (!lock.IsTaken())
        return false;
    m_commands.push_back(std::move(command));
    return true;
}

bool LockedCommandList::PushFront(Command command, int timeoutMs)
{
    if (!command)
        return false;
    SemaphoreLock lock(m_semaphore, timeoutMs);
    if (!lock.IsTaken())
        return false;
    m_commands.push_front(std::move(command));
    return true;
}

// Null means either an empty list or a lock not taken in time.
LockedCommandList::Command LockedCommandList::PopFront(int timeoutMs)
{
    SemaphoreLock lock(m_semaphore, timeoutMs);
    if (!lock.IsTaken() || m_commands.empty())
        return nullptr;
    Command command = std::move(m_commands.front());
    m_commands.pop_front();
    return command;
}

int32_t LockedCommandList::ReplaceSameType(Command& command)
{
    if (!command)
        return 0;
    // Declared outside the locked block so that the replaced command is destroyed after the lock
    // is released.
    Command replaced;
    {
        SemaphoreLock lock(m_semaphore, ReplaceTimeoutMs);
        if (!lock.IsTaken())
            return 0;
        for (Command& queued : m_commands)
        {
            if (command->Replaces(*queued))
            {
                // The id must pass over while both commands still exist; the new command then
                // keeps the old one's place in the order.
                command->TakeOverId(*queued);
                replaced = std::move(queued);
                queued = std::move(command);
                break;
            }
        }
    }
    return replaced ? replaced->GetId() : 0;
}

bool LockedCommandList::Clear(int timeoutMs)
{
    SemaphoreLock lock(m_semaphore, timeoutMs);
    if (!lock.IsTaken())
        return false;
    m_commands.clear();
    return true;
}

int LockedCommandList::GetCount(int timeoutMs)
{
    SemaphoreLock lock(m_semaphore, timeoutMs);
    return lock.IsTaken() ? static_cast<int>(m_commands.size()) : 0;
}

bool LockedCommandList::IsEmpty(int timeoutMs)
{
    SemaphoreLock lock(m_semaphore, timeoutMs);
    return !lock.IsTaken() || m_commands.empty();
}

bool LockedCommandList::RunNext(kqx::DeviceComThread* thread, int timeoutMs)
{
    Command command = PopFront(timeoutMs);
    if (!command)
        return false;
    // Runs after PopFront has released the lock, so other threads can queue meanwhile.
    command->Run(thread);
    return true;
}
