/*
 * Defines the link state event; Clone copies it whole, code included, because wxPostEvent queues a
 * clone of its argument.
 */
#include "nubraxo/nubraxoconnectinfowxevent.h"

wxDEFINE_EVENT(EVT_NUBRAXO_CONNECT_INFO, NubraxoConnectInfoWxEvent);

wxIMPLEMENT_ABSTRACT_CLASS(NubraxoConnectInfoWxEvent, wxCommandEvent);

NubraxoConnectInfoWxEvent::NubraxoConnectInfoWxEvent(int32_t code)
    : wxCommandEvent(EVT_NUBRAXO_CONNECT_INFO, 0), m_code(code)
{
}

wxEvent* NubraxoConnectInfoWxEvent::Clone() const
{
    return new NubraxoConnectInfoWxEvent(*this);
}
