/*
 * Defines the setpoint reply's type and stores the link's code; Clone gives wxWidgets its own copy
 * to queue.
 */
#include "nubraxo/nubraxosendsetpointreplywxevent.h"

wxDEFINE_EVENT(EVT_NUBRAXO_SEND_SETPOINT_REPLY, NubraxoSendSetpointReplyWxEvent);

wxIMPLEMENT_ABSTRACT_CLASS(NubraxoSendSetpointReplyWxEvent, wxCommandEvent);

NubraxoSendSetpointReplyWxEvent::NubraxoSendSetpointReplyWxEvent(int32_t code)
    : wxCommandEvent(EVT_NUBRAXO_SEND_SETPOINT_REPLY, 0), m_code(code)
{
}

wxEvent* NubraxoSendSetpointReplyWxEvent::Clone() const
{
    return new NubraxoSendSetpointReplyWxEvent(*this);
}
