/*
 * Brings the result code of clearing the error history to the reply handler; Clone copies the code
 * along when wxWidgets queues the event.
 */
#include "movrix/movrixdeleteerrorhistoryreplywxevent.h"

wxDEFINE_EVENT(EVT_MOVRIX_DELETE_ERROR_HISTORY_REPLY, MovrixDeleteErrorHistoryReplyWxEvent);

MovrixDeleteErrorHistoryReplyWxEvent::MovrixDeleteErrorHistoryReplyWxEvent(int32_t result) : wxCommandEvent(EVT_MOVRIX_DELETE_ERROR_HISTORY_REPLY, 0), m_result(result)
{
}

wxEvent* MovrixDeleteErrorHistoryReplyWxEvent::Clone() const
{
    return new MovrixDeleteErrorHistoryReplyWxEvent(*this);
}
