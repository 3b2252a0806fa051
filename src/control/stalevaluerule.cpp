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
    uint64_t period = m_periodMs;
    if (period == 0 && m_lastRequestMs != 0 && nowMs > m_lastRequestMs)
        period = nowMs - m_lastRequestMs;
    // One refresh that comes late is no stale value yet; two missed are.
    return std::max(LeastStaleAfterMs, 2 * period);
}
