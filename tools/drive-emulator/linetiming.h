// The pace of a real half-duplex serial line, which a pseudo-terminal does not
// have: a byte takes ten bit times (8N1) at the baud rate the program set, and
// the line carries one direction at a time. The emulator waits until a
// request's bytes would have arrived and lets an answer's bytes leave no faster
// than the line carries them.
#pragma once
#include <chrono>
#include <cstddef>

class LineTiming
{
public:
    using Clock = std::chrono::steady_clock;

    // The time one byte takes on the line; zero for an unknown baud rate.
    static Clock::duration ByteTime(int baud);
    // Takes the line for the bytes from the given time on, or once it is free
    // when it is busy then; the time their last byte has crossed it.
    Clock::time_point Occupy(size_t bytes, int baud, Clock::time_point from);

private:
    Clock::time_point m_free{};
};
