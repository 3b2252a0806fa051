#include "common.wx/system/filetime.h"

#include <atomic>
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

std::atomic<FileTimeSource> source{SystemFileTime};
}

uint64_t GetCurrentFileTime()
{
    return source.load(std::memory_order_acquire)();
}

void SetFileTimeSource(FileTimeSource newSource)
{
    source.store(newSource ? newSource : SystemFileTime, std::memory_order_release);
}
}
