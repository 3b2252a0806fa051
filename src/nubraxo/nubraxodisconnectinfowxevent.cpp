/*
 * Defines the event type and the run-time class of the disconnect reply.
 */
#include "nubraxo/nubraxodisconnectinfowxevent.h"

wxDEFINE_EVENT(EVT_NUBRAXO_DISCONNECT_INFO, NubraxoDisconnectInfoWxEvent);

wxIMPLEMENT_ABSTRACT_CLASS(NubraxoDisconnectInfoWxEvent, wxCommandEvent);

NubraxoDisconnectInfoWxEvent::NubraxoDisconnectInfoWxEvent(int32_t code)
    : wxCommandEvent(EVT_NUBRAXO_DISCONNECT_INFO, 0), m_code(code)
{
}

wxEvent* NubraxoDisconnectInfoWxEvent::Clone() const
{
    // Queued events are delivered as clones; the copy constructor takes m_code along.
    return new NubraxoDisconnectInfoWxEvent(*this);
}
