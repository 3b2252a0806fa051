#include "common.wx/threads/win32event.h"

#include <chrono>

namespace kqx
{
void Win32Event::Set()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_set = true;
    // Notified under the lock: a waiter may destroy the event as soon as it returns.
    m_changed.notify_one();
}

void Win32Event::Reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_set = false;
}

bool Win32Event::Wait(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_set; }))
        return false;
    m_set = false;
    return true;
}

bool Win32Event::Wait()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return m_set; });
    m_set = false;
    return true;
}
}
