// The system clock as one 64-bit count of 100 ns units since 1601-01-01 UTC
// (the file-time form), and a steady clock in the same units for measuring
// time: setting the system time moves the one, never the other. Tests install
// their own sources.
#pragma once
#include <wx/datetime.h>

#include <cstdint>

namespace kq
{
uint64_t GetCurrentFileTime();

using FileTimeSource = uint64_t (*)();
// Replaces the clock for the whole process; null restores the system clock.
void SetFileTimeSource(FileTimeSource source);
// 100 ns units from an arbitrary origin that only ever count up.
uint64_t GetSteadyTime();
// Replaces the steady clock for the whole process; null restores the system's.
void SetSteadyTimeSource(FileTimeSource source);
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
