// An event handler that keeps every event posted to it, from any thread, so
// that tests can wait for replies without an event loop.
#pragma once
#include "support/threadsupport.h"

#include <wx/event.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace fake
{
class ReplyRecorder : public wxEvtHandler
{
public:
    void QueueEvent(wxEvent* event) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_events.emplace_back(event);
        m_added.notify_all();
    }

    // Waits until at least count events arrived; false on the generous time-out.
    bool WaitFor(size_t count)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        return m_added.wait_for(lock, std::chrono::milliseconds(kqtest::GenerousTimeoutMs),
                                [&] { return m_events.size() >= count; });
    }
    size_t Count()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_events.size();
    }
    // The n-th event as a command event (the fake family posts only those).
    const wxCommandEvent& At(size_t n)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return static_cast<const wxCommandEvent&>(*m_events.at(n));
    }

private:
    std::mutex m_lock;
    std::condition_variable m_added;
    std::vector<std::unique_ptr<wxEvent>> m_events;
};
}
