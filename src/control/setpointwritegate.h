// Keeps a drive's setpoint writes from piling up: while one write waits for
// the drive's answer, newer setpoints only replace each other, and the newest
// is sent once the answer came. A slider drag then leaves at most one write in
// the queue, and a stop sent after it does not wait behind the whole drag.
#pragma once

class SetpointWriteGate
{
public:
    // True when the setpoint may go to the drive now; else it waits.
    bool Request();
    // The write went out; an answer is awaited only when the document sends
    // one (a connected drive under manual override).
    void Sent(bool awaitingAnswer) { m_awaiting = awaitingAnswer; }
    // The drive answered: true when a newer setpoint waits to be sent.
    bool Answered();

private:
    bool m_awaiting = false;
    bool m_waiting = false;
};
