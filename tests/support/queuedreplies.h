// An event handler run without an application: the replies its threads post
// wait in a queue until the test hands them over on its own thread, as the
// GUI thread takes them from the event loop.
#pragma once
#include <wx/app.h>
#include <wx/event.h>
#include <wx/utils.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace kqtest
{
template <typename Base>
class QueuedReplies : public Base
{
public:
    using Base::Base;
    // Keeps the event, from any thread, until the test handles it.
    void QueueEvent(wxEvent* event) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_queued.emplace_back(event);
        ++queuedEvents;
    }
    // Handles the events queued so far, in order; their number.
    size_t HandleQueued()
    {
        std::vector<std::unique_ptr<wxEvent>> events;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            events.swap(m_queued);
        }
        for (const std::unique_ptr<wxEvent>& event : events)
            this->ProcessEvent(*event);
        return events.size();
    }

    // How many events wait to be handled.
    size_t Waiting()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_queued.size();
    }

    // How many events were queued so far.
    std::atomic<int> queuedEvents{0};

private:
    std::mutex m_lock;
    std::vector<std::unique_ptr<wxEvent>> m_queued;
};

// Hands the document its queued replies until the condition holds; false after
// the time-out. With `yield` the windows' events run between the rounds;
// `handled` runs after each round that handed replies over.
template <typename Document, typename Condition>
bool HandleQueuedUntil(Document& document, Condition condition, int timeoutMs, bool yield,
                       const std::function<void()>& handled = {})
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        if (yield)
            wxTheApp->Yield(true);
        if (document.HandleQueued() == 0)
            wxMilliSleep(2);
        else if (handled)
            handled();
    }
    return true;
}
}
