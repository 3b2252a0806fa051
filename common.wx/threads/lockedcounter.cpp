/*
 * Serialises reads and changes of a 32-bit count between threads by holding the mutex for each
 * one. The free functions all work on one shared instance, from which command ids are drawn.
 */
#include "common.wx/threads/lockedcounter.h"

LockedCounter::LockedCounter(const LockedCounter& other)
{
    Assign(other);
}

LockedCounter& LockedCounter::operator=(const LockedCounter& other)
{
    Assign(other);
    return *this;
}

int32_t LockedCounter::Get() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_value;
}

int32_t LockedCounter::Increment()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Added as unsigned because signed overflow is undefined: 2147483647 steps to -2147483648.
    m_value = static_cast<int32_t>(static_cast<uint32_t>(m_value) + 1u);
    return m_value;
}

int32_t LockedCounter::Decrement()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_value = static_cast<int32_t>(static_cast<uint32_t>(m_value) - 1u);
    return m_value;
}

int32_t LockedCounter::Exchange(int32_t value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const int32_t previous = m_value;
    m_value = value;
    return previous;
}

void LockedCounter::Assign(const LockedCounter& other)
{
    // Get has released the other mutex before Exchange takes this one, so two counters assigned to
    // each other at once cannot deadlock.
    if (this != &other)
        Exchange(other.Get());
}

LockedCounter& ProcessorIdCounter()
{
    static LockedCounter counter;
    return counter;
}

void InitProcessorIdCounter()
{
    ProcessorIdCounter().Exchange(0);
}

int32_t NextProcessorId()
{
    return ProcessorIdCounter().Increment();
}
