/*
 * The event brings the setpoint's result to a window; Clone keeps it when wxWidgets queues a copy.
 */
#include "movrix/movrixsendsetpointreplywxevent.h"

wxDEFINE_EVENT(EVT_MOVRIX_SEND_SETPOINT_REPLY, MovrixSendSetpointReplyWxEvent);

MovrixSendSetpointReplyWxEvent::MovrixSendSetpointReplyWxEvent(int32_t result) : wxCommandEvent(EVT_MOVRIX_SEND_SETPOINT_REPLY, 0), m_result(result)
{
}

wxEvent* MovrixSendSetpointReplyWxEvent::Clone() const
{
    return new MovrixSendSetpointReplyWxEvent(*this);
}
