/*
 * Defines the event that brings an acknowledgement's result back; Clone copies the derived object,
 * so a queued event keeps m_result.
 */
#include "movrix/movrixerrorackreplywxevent.h"

wxDEFINE_EVENT(EVT_MOVRIX_ERROR_ACK_REPLY, MovrixErrorAckReplyWxEvent);

MovrixErrorAckReplyWxEvent::MovrixErrorAckReplyWxEvent(int32_t result) : wxCommandEvent(EVT_MOVRIX_ERROR_ACK_REPLY, 0), m_result(result)
{
}

wxEvent* MovrixErrorAckReplyWxEvent::Clone() const
{
    return new MovrixErrorAckReplyWxEvent(*this);
}
