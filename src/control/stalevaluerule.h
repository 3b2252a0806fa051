// When a live value counts as stale (shown grey): when it has not come again
// within 2000 ms, or within two of its refresh periods where the window asks
// for it less often than once a second. The period is the time between the
// window's last two requests for the value; after the first request, until
// the second, the time since the first stands in for it.
#pragma once
#include <cstdint>

class StaleValueRule
{
public:
    static constexpr uint64_t LeastStaleAfterMs = 2000;

    // The window asked for the value at the time (milliseconds).
    void OnRequest(uint64_t nowMs);
    // How old a value may be at the time before it is stale.
    uint64_t StaleAfterMs(uint64_t nowMs) const;
    bool IsStale(uint64_t stampMs, uint64_t nowMs) const { return stampMs + StaleAfterMs(nowMs) < nowMs; }

private:
    uint64_t m_lastRequestMs = 0;
    uint64_t m_periodMs = 0;
};
