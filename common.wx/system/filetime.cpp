/*
 * Reads the realtime and the monotonic clock in 100 ns units through replaceable function
 * pointers, and turns file times into wxDateTime. The pointers are atomic, so a source can be
 * swapped while other threads read the time. Null is replaced by the system function before it is
 * stored, so the getters can call without a test.
 */
#include "common.wx/system/filetime.h"

#include <atomic>
#include <limits>
#include <ctime>

namespace kq
{
namespace
{
uint64_t SystemFileTime()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return FileTimeOfUnixEpoch + static_cast<uint64_t>(now.tv_sec) * 10000000ULL +
           static_cast<uint64_t>(now.tv_nsec) / 100;
}

uint64_t SystemSteadyTime()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 10000000ULL + static_cast<uint64_t>(now.tv_nsec) / 100;
}

std::atomic<FileTimeSource> source{SystemFileTime};
std::atomic<FileTimeSource> steadySource{SystemSteadyTime};
}

uint64_t GetCurrentFileTime()
{
    return source.load(std::memory_order_acquire)();
}

void SetFileTimeSource(FileTimeSource newSource)
{
    source.store(newSource ? newSource : SystemFileTime, std::memory_order_release);
}

uint64_t GetSteadyTime()
{
    return steadySource.load(std::memory_order_acquire)();
}

void SetSteadyTimeSource(FileTimeSource newSource)
{
    steadySource.store(newSource ? newSource : SystemSteadyTime, std::memory_order_release);
}
}

namespace kqx
{
wxDateTime FileTimeToDateTime(uint64_t fileTime)
{
    // File times above the signed range are not times.
    if (fileTime > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        return wxDateTime();
    // Signed, so that times before 1970 come out negative.
    const int64_t sinceUnix = static_cast<int64_t>(fileTime) - static_cast<int64_t>(kq::FileTimeOfUnixEpoch);
    // Milliseconds, rounded toward the past as the system time keeps them.
    int64_t milliseconds = sinceUnix / 10000;
    // Division truncates toward zero, so negative remainders need one step down: -1 unit gives 0
    // and becomes -1 ms, while -10000 stays -1 ms.
    if (sinceUnix % 10000 < 0)
        --milliseconds;
    return wxDateTime(wxLongLong(milliseconds));
}
}
