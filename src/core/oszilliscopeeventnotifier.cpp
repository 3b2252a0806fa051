/*
 * Turns scope callbacks into command events for a target window or document, and keeps a count of
 * stops for a thread that waits without events. Callbacks go through Post, which checks the target
 * and posts under the same mutex that DetachTarget takes. That mutex also guards the stop count
 * and the last stop result.
 */
#include "core/oszilliscopeeventnotifier.h"

#include <chrono>

wxDEFINE_EVENT(ScopeNotifierEventType, wxCommandEvent);

void OszilliscopeEventNotifier::OnScopeStarted(int32_t result)
{
    Post(StartedId, result);
}

void OszilliscopeEventNotifier::OnScopeStopped(int32_t result)
{
    uint64_t number = 0;
    {
        // The lock ends with this block because Post takes the same non-recursive mutex; calling
        // it with the lock held would deadlock.
        std::lock_guard<std::mutex> lock(m_lock);
        number = ++m_stops;
        m_lastStopResult = result;
    }
    m_stopped.notify_all();
    Post(StoppedId, result, long(number));
}

void OszilliscopeEventNotifier::OnScopeError(int32_t code)
{
    Post(ErrorId, code);
}

void OszilliscopeEventNotifier::OnLinkStateChanged(int32_t)
{
    Post(LinkStateId, 0);
}

void OszilliscopeEventNotifier::OnInternalScopeStateRead()
{
    Post(InternalStateId, 0);
}

void OszilliscopeEventNotifier::OnInternalScopeInfoRead()
{
    Post(InternalInfoId, 0);
}

void OszilliscopeEventNotifier::DetachTarget()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_target = nullptr;
}

uint64_t OszilliscopeEventNotifier::GetStopCount() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_stops;
}

bool OszilliscopeEventNotifier::WaitForStop(uint64_t before, int timeoutMs, uint64_t& number, int32_t& result)
{
    std::unique_lock<std::mutex> lock(m_lock);
    // Take `before` from GetStopCount before asking for the stop, or a quick stop is missed. With
    // before = 4, the fifth stop ends the wait and number is 5; if a sixth came meanwhile, number
    // is 6 with that stop's result. On a timeout number and result stay unchanged.
    if (!m_stopped.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_stops > before; }))
        return false;
    number = m_stops;
    result = m_lastStopResult;
    return true;
}

void OszilliscopeEventNotifier::Post(int id, int32_t value, long extra)
{
    wxCommandEvent event(ScopeNotifierEventType, id);
    event.SetInt(value);
    event.SetExtraLong(extra);
    // Held across wxPostEvent, so DetachTarget cannot return while an event is being queued to the
    // target.
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_target)
        wxPostEvent(m_target, event);
}
