/*
 * Computes how long bytes occupy a serial line and remembers when it falls free.
 */
#include "linetiming.h"

#include <algorithm>

namespace
{
const int BitsPerByte = 10;
}

LineTiming::Clock::duration LineTiming::ByteTime(int baud)
{
    if (baud <= 0)
        return Clock::duration::zero();
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(double(BitsPerByte) / baud));
}

LineTiming::Clock::time_point LineTiming::Occupy(size_t bytes, int baud, Clock::time_point from)
{
    // At 38400 baud, 96 bytes take the line for about 25 ms.
    m_free = std::max(from, m_free) + ByteTime(baud) * static_cast<Clock::rep>(bytes);
    return m_free;
}
