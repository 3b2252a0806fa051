// Takes a one-count semaphore for a scope, trying once with a time-out; gives
// it back at the end of the scope only when it was taken.
#pragma once

class wxSemaphore;

class SemaphoreLock
{
public:
    SemaphoreLock(wxSemaphore& semaphore, int timeoutMs);
    ~SemaphoreLock();
    SemaphoreLock(const SemaphoreLock&) = delete;
    SemaphoreLock& operator=(const SemaphoreLock&) = delete;

    bool IsTaken() const { return m_taken; }

private:
    wxSemaphore& m_semaphore;
    bool m_taken;
};
