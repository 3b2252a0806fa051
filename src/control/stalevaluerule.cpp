#include "control/stalevaluerule.h"

#include <algorithm>

void StaleValueRule::OnRequest(uint64_t nowMs)
{
    if (m_lastRequestMs != 0 && nowMs >= m_lastRequestMs)
        m_periodMs = nowMs - m_lastRequestMs;
    m_lastRequestMs = nowMs;
}

uint64_t StaleValueRule::StaleAfterMs(uint64_t nowMs) const
{
    uint64_t period = std::max(m_periodMs, m_refreshPeriodMs);
    if (m_lastRequestMs != 0 && nowMs > m_lastRequestMs)
    {
        // A request overdue by up to a period is a cycle that the line holds
        // back, and the period in hand grows with the wait; a window that
        // has not asked for two periods has stopped refreshing.
        const uint64_t since = nowMs - m_lastRequestMs;
        if (period == 0 || since <= 2 * period)
            period = std::max(period, since);
    }
    // One refresh that comes late is no stale value yet; two missed are.
    return std::max(LeastStaleAfterMs, 2 * period);
}
