// The process's two clocks, the system time and the steady time, standing
// still until a test moves them, for the lifetime of the object. Advancing
// moves both; moving the system time alone plays a clock set back or forward.
#pragma once
#include "common.wx/system/filetime.h"

#include <atomic>
#include <cstdint>

namespace kqtest
{
class ScopedClock
{
public:
    static constexpr int64_t TicksPerMs = 10000;
    static constexpr int64_t DefaultStart = 130000000000000000LL;

    explicit ScopedClock(int64_t systemTime = DefaultStart)
    {
        System() = systemTime;
        Steady() = SteadyStart;
        kq::SetFileTimeSource([] { return static_cast<uint64_t>(System().load()); });
        kq::SetSteadyTimeSource([] { return static_cast<uint64_t>(Steady().load()); });
    }
    ~ScopedClock()
    {
        kq::SetFileTimeSource(nullptr);
        kq::SetSteadyTimeSource(nullptr);
    }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

    void Advance(int64_t ticks)
    {
        System() += ticks;
        Steady() += ticks;
    }
    void AdvanceMs(int64_t ms) { Advance(ms * TicksPerMs); }
    // The system time set by ms (back when negative); the steady time stays.
    void SetSystemTimeByMs(int64_t ms) { System() += ms * TicksPerMs; }

private:
    // Far from the system time, so that a mix-up of the two clocks shows.
    static constexpr int64_t SteadyStart = 7000000000000LL;

    static std::atomic<int64_t>& System()
    {
        static std::atomic<int64_t> time{0};
        return time;
    }
    static std::atomic<int64_t>& Steady()
    {
        static std::atomic<int64_t> time{0};
        return time;
    }
};
}
