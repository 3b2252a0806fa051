/*
 * Waits once in the constructor, a negative time-out counting as 0, and posts back only what it
 * took.
 */
#include "common.wx/threads/semaphorelock.h"

#include <wx/thread.h>

SemaphoreLock::SemaphoreLock(wxSemaphore& semaphore, int timeoutMs)
    : m_semaphore(semaphore),
      m_taken(semaphore.WaitTimeout(timeoutMs > 0 ? timeoutMs : 0) == wxSEMA_NO_ERROR)
{
}

SemaphoreLock::~SemaphoreLock()
{
    if (m_taken)
        m_semaphore.Post();
}
