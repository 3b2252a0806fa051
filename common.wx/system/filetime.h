// The system clock as one 64-bit count of 100 ns units since 1601-01-01 UTC
// (the file-time form). Tests install their own source.
#pragma once
#include <wx/datetime.h>

#include <cstdint>

namespace kq
{
uint64_t GetCurrentFileTime();

using FileTimeSource = uint64_t (*)();
// Replaces the clock for the whole process; null restores the system clock.
void SetFileTimeSource(FileTimeSource source);
// 100 ns units between 1601-01-01 and 1970-01-01.
constexpr uint64_t FileTimeOfUnixEpoch = 116444736000000000ULL;
}

namespace kqx
{
// A file time (100 ns units since 1601-01-01 UTC) as a date and time with
// milliseconds, shown in the local time zone; the invalid date when the time
// is beyond what a file time can express.
wxDateTime FileTimeToDateTime(uint64_t fileTime);
}
