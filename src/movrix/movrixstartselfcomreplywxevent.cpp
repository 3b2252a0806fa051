/*
 * Carries one result code to an event handler. Clone copies it with the event, because wxWidgets
 * queues a clone of a posted event.
 */
#include "movrix/movrixstartselfcomreplywxevent.h"

wxDEFINE_EVENT(EVT_MOVRIX_START_SELF_COM_REPLY, MovrixStartSelfComReplyWxEvent);

MovrixStartSelfComReplyWxEvent::MovrixStartSelfComReplyWxEvent(int32_t result) : wxCommandEvent(EVT_MOVRIX_START_SELF_COM_REPLY, 0), m_result(result)
{
}

wxEvent* MovrixStartSelfComReplyWxEvent::Clone() const
{
    return new MovrixStartSelfComReplyWxEvent(*this);
}
