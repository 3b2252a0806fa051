/*
 * Tracks one unanswered write with two flags; the setpoint itself stays with the caller, who must
 * resend it when Answered returns true.
 */
#include "control/setpointwritegate.h"

bool SetpointWriteGate::Request()
{
    if (!m_awaiting)
        return true;
    m_waiting = true;
    return false;
}

bool SetpointWriteGate::Answered()
{
    m_awaiting = false;
    const bool waiting = m_waiting;
    m_waiting = false;
    return waiting;
}
