// Reports that are shown one at a time, each in a modal box: a report that
// arrives while a box is open (through the box's own event loop) waits and is
// shown after it closes, never dropped and never stacked over the first.
#pragma once
#include <deque>
#include <utility>

template <class Entry>
class ReportQueue
{
public:
    // Shows the report at once, or after the report on screen and those
    // waiting before it.
    template <class Show>
    void Report(Entry report, Show show)
    {
        m_pending.push_back(std::move(report));
        if (m_showing)
            return;
        m_showing = true;
        while (!m_pending.empty())
        {
            Entry next = std::move(m_pending.front());
            m_pending.pop_front();
            show(next);
        }
        m_showing = false;
    }
    bool IsShowing() const { return m_showing; }
    size_t GetWaiting() const { return m_pending.size(); }

private:
    std::deque<Entry> m_pending;
    bool m_showing = false;
};
