// A 32-bit integer guarded by a mutex. One process-wide instance numbers the
// command objects of the communication threads.
#pragma once
#include <cstdint>
#include <mutex>

class LockedCounter
{
public:
    LockedCounter() = default;
    LockedCounter(const LockedCounter& other);
    LockedCounter& operator=(const LockedCounter& other);

    int32_t Get() const;
    // Both return the new value; they wrap around at the ends of the range.
    int32_t Increment();
    int32_t Decrement();
    // Stores value and returns the previous one.
    int32_t Exchange(int32_t value);
    void Assign(const LockedCounter& other);

private:
    mutable std::mutex m_mutex;
    int32_t m_value = 0;
};

// The counter that numbers command objects.
LockedCounter& ProcessorIdCounter();
// Sets it to 0 (start-up).
void InitProcessorIdCounter();
// The counter's next value (the first is 1).
int32_t NextProcessorId();
