/*
 * The event carries a link result to a window; Clone copies it whole, as wxWidgets needs for
 * queued events.
 */
#include "movrix/movrixsendremoteonoffreplywxevent.h"

wxDEFINE_EVENT(EVT_MOVRIX_SEND_REMOTE_ON_OFF_REPLY, MovrixSendRemoteOnOffReplyWxEvent);

MovrixSendRemoteOnOffReplyWxEvent::MovrixSendRemoteOnOffReplyWxEvent(int32_t result) : wxCommandEvent(EVT_MOVRIX_SEND_REMOTE_ON_OFF_REPLY, 0), m_result(result)
{
}

wxEvent* MovrixSendRemoteOnOffReplyWxEvent::Clone() const
{
    return new MovrixSendRemoteOnOffReplyWxEvent(*this);
}
