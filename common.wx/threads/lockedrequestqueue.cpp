/*
 * Lines up ids for a worker without duplicates. Each public operation holds the semaphore from its
 * check to its change, so other threads see the search for an id and its insertion as one step.
 * That search is linear, so a push costs more the longer the queue is.
 */
#include "common.wx/threads/lockedrequestqueue.h"

#include "common.wx/threads/semaphorelock.h"

#include <algorithm>

namespace
{
const int PopTimeoutMs = 50;
const int QueueClearTimeoutMs = 100;
}

LockedRequestQueue::LockedRequestQueue()
    : m_semaphore(1, 1)
{
}

// Takes no lock: the caller must hold the semaphore, whose single count would not be granted a
// second time.
bool LockedRequestQueue::Holds(uint32_t id) const
{
    return std::find(m_ids.begin(), m_ids.end(), id) != m_ids.end();
}

bool LockedRequestQueue::PushBackUnique(uint32_t id, int timeoutMs)
{
    SemaphoreLock lock(m_semaphore, timeoutMs);
    if (!lock.IsTaken())
        return false;
    if (!Holds(id))
        m_ids.push_back(id);
    return true;
}

bool LockedRequestQueue::PushFrontUnique(uint32_t id, int timeoutMs)
{
    SemaphoreLock lock(m_semaphore, timeoutMs);
    if (!lock.IsTaken())
        return false;
    // An id queued already keeps its place; it does not move to the front.
    if (!Holds(id))
        m_ids.push_front(id);
    return true;
}

int LockedRequestQueue::PushBackUniqueList(const std::vector<uint32_t>& ids, int timeoutMs)
{
    SemaphoreLock lock(m_semaphore, timeoutMs);
    if (!lock.IsTaken())
        return 0;
    int appended = 0;
    for (uint32_t id : ids)
    {
        // Repeats within ids are skipped too, as each search sees the earlier appends: with 5
        // queued, {5, 7, 7} appends one 7 and returns 1.
        if (Holds(id))
            continue;
        m_ids.push_back(id);
        ++appended;
    }
    return appended;
}

bool LockedRequestQueue::PopFront(uint32_t& id)
{
    SemaphoreLock lock(m_semaphore, PopTimeoutMs);
    if (!lock.IsTaken() || m_ids.empty())
        return false;
    id = m_ids.front();
    m_ids.pop_front();
    return true;
}

bool LockedRequestQueue::Contains(uint32_t id, int timeoutMs)
{
    SemaphoreLock lock(m_semaphore, timeoutMs);
    return lock.IsTaken() && Holds(id);
}

bool LockedRequestQueue::Clear()
{
    SemaphoreLock lock(m_semaphore, QueueClearTimeoutMs);
    if (!lock.IsTaken())
        return false;
    m_ids.clear();
    return true;
}

int LockedRequestQueue::GetCount(int timeoutMs)
{
    SemaphoreLock lock(m_semaphore, timeoutMs);
    return lock.IsTaken() ? static_cast<int>(m_ids.size()) : 0;
}

bool LockedRequestQueue::IsEmpty(int timeoutMs)
{
    SemaphoreLock lock(m_semaphore, timeoutMs);
    return !lock.IsTaken() || m_ids.empty();
}
