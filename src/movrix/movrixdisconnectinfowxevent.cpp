/*
 * Brings the result of a disconnect to the reply handler; Clone keeps the code when the event is
 * queued.
 */
#include "movrix/movrixdisconnectinfowxevent.h"

wxDEFINE_EVENT(EVT_MOVRIX_DISCONNECT_INFO, MovrixDisconnectInfoWxEvent);

MovrixDisconnectInfoWxEvent::MovrixDisconnectInfoWxEvent(int32_t result) : wxCommandEvent(EVT_MOVRIX_DISCONNECT_INFO, 0), m_result(result)
{
}

wxEvent* MovrixDisconnectInfoWxEvent::Clone() const
{
    return new MovrixDisconnectInfoWxEvent(*this);
}
