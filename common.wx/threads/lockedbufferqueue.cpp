/*
 * Passes byte buffers between threads, each call holding the mutex for its own duration.
 */
#include "common.wx/threads/lockedbufferqueue.h"

void LockedBufferQueue::Push(const ByteBuffer& buffer)
{
    // Copied before locking, which keeps the allocation out of the locked section.
    auto copy = std::make_unique<ByteBuffer>(buffer);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_buffers.push_back(std::move(copy));
}

std::unique_ptr<ByteBuffer> LockedBufferQueue::Pop()
{
    // Test and removal share one lock, so two consumers cannot take the same buffer.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_buffers.empty())
        return nullptr;
    std::unique_ptr<ByteBuffer> front = std::move(m_buffers.front());
    m_buffers.pop_front();
    return front;
}

bool LockedBufferQueue::IsEmpty() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_buffers.empty();
}
