// A mutex-guarded queue of byte buffers: push stores a copy, pop hands the
// front one over.
#pragma once
#include "common.wx/files/bytebuffer.h"

#include <deque>
#include <memory>
#include <mutex>

class LockedBufferQueue
{
public:
    void Push(const ByteBuffer& buffer);
    // The front buffer, null when the queue is empty.
    std::unique_ptr<ByteBuffer> Pop();
    bool IsEmpty() const;

private:
    mutable std::mutex m_mutex;
    std::deque<std::unique_ptr<ByteBuffer>> m_buffers;
};
