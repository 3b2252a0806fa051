/*
 * Carries a link state to the GUI as a command event.
 */
#include "movrix/movrixconnectinfowxevent.h"

wxDEFINE_EVENT(EVT_MOVRIX_CONNECT_INFO, MovrixConnectInfoWxEvent);

wxIMPLEMENT_ABSTRACT_CLASS(MovrixConnectInfoWxEvent, wxCommandEvent);

MovrixConnectInfoWxEvent::MovrixConnectInfoWxEvent(int32_t linkState)
    : wxCommandEvent(EVT_MOVRIX_CONNECT_INFO, 0), m_linkState(linkState)
{
}

wxEvent* MovrixConnectInfoWxEvent::Clone() const
{
    // The copy keeps the link state when wxWidgets clones the event for queuing.
    return new MovrixConnectInfoWxEvent(*this);
}
