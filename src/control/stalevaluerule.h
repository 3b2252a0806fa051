// When a live value counts as stale (shown grey): when it has not come again
// within 2000 ms, or within two of its refresh periods where the window asks
// for it less often than once a second. The period is the refresh interval
// in force for the window or, where the window's requests come further apart
// (a slow line holds cycles back), the time between its last two requests for
// the value, or the time since the last one while that is at most twice the
// period; after the first request, until the second, the time since the first
// stands in for it.
#pragma once
#include <cstdint>

class StaleValueRule
{
public:
    static constexpr uint64_t LeastStaleAfterMs = 2000;

    // The window's refresh interval in force (milliseconds, 0: none); known
    // before its first request, so that a value read before the refresh
    // began keeps for as long as the refresh allows.
    void SetRefreshPeriod(uint64_t periodMs) { m_refreshPeriodMs = periodMs; }
    uint64_t GetRefreshPeriod() const { return m_refreshPeriodMs; }
    // The window asked for the value at the time (milliseconds).
    void OnRequest(uint64_t nowMs);
    // How old a value may be at the time before it is stale.
    uint64_t StaleAfterMs(uint64_t nowMs) const;
    bool IsStale(uint64_t stampMs, uint64_t nowMs) const { return stampMs + StaleAfterMs(nowMs) < nowMs; }

private:
    uint64_t m_refreshPeriodMs = 0;
    uint64_t m_lastRequestMs = 0;
    uint64_t m_periodMs = 0;
};
