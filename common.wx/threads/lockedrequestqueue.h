// The queue of value ids handed to a communication thread; an id occurs at most
// once. Every operation takes the queue's one-count semaphore with a time-out;
// when it is not taken in time the queue stays unchanged and the caller gets
// false or 0.
#pragma once
#include <wx/thread.h>

#include <cstdint>
#include <deque>
#include <vector>

class LockedRequestQueue
{
public:
    LockedRequestQueue();
    LockedRequestQueue(const LockedRequestQueue&) = delete;
    LockedRequestQueue& operator=(const LockedRequestQueue&) = delete;

    // True whenever the lock was taken, also when the id was queued already.
    bool PushBackUnique(uint32_t id, int timeoutMs);
    bool PushFrontUnique(uint32_t id, int timeoutMs);
    // Appends, in order, every id not queued yet; returns how many were appended.
    int PushBackUniqueList(const std::vector<uint32_t>& ids, int timeoutMs);
    // Takes the first id (50 ms lock time-out); id stays untouched on false.
    bool PopFront(uint32_t& id);
    bool Contains(uint32_t id, int timeoutMs);
    // Empties the queue (100 ms lock time-out).
    bool Clear();
    int GetCount(int timeoutMs);
    // Also true when the lock was not taken.
    bool IsEmpty(int timeoutMs);

private:
    bool Holds(uint32_t id) const;

    wxSemaphore m_semaphore;
    std::deque<uint32_t> m_ids;
};
