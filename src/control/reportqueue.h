// Reports that are shown one at a time, each in a modal box: a report that
// arrives while a box is open (through the box's own event loop) waits and is
// shown after it closes, never dropped and never stacked over the first. A
// report may also be held back until the caller releases it (while a box
// would stand in the way). One event gives one box: a report equal to one
// that waits, held or queued, is not shown a second time.
#pragma once
#include <algorithm>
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
        if (IsWaiting(report))
            return;
        m_pending.push_back(std::move(report));
        ShowPending(show);
    }
    // Keeps the report back until Release; false when an equal report
    // waits already, which stands for both.
    bool Hold(Entry report)
    {
        if (IsWaiting(report))
            return false;
        m_held.push_back(std::move(report));
        return true;
    }
    // Shows the reports held back, in their order, after any on screen.
    template <class Show>
    void Release(Show show)
    {
        while (!m_held.empty())
        {
            m_pending.push_back(std::move(m_held.front()));
            m_held.pop_front();
        }
        ShowPending(show);
    }
    bool IsShowing() const { return m_showing; }
    size_t GetWaiting() const { return m_pending.size(); }
    size_t GetHeld() const { return m_held.size(); }

private:
    bool IsWaiting(const Entry& report) const
    {
        return std::find(m_pending.begin(), m_pending.end(), report) != m_pending.end() ||
               std::find(m_held.begin(), m_held.end(), report) != m_held.end();
    }
    template <class Show>
    void ShowPending(Show show)
    {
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

    std::deque<Entry> m_pending;
    std::deque<Entry> m_held;
    bool m_showing = false;
};
