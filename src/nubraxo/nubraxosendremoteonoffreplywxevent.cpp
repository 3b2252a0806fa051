/*
 * Defines the run-or-stop reply's type and its result code; Clone makes the heap copy that
 * wxWidgets needs to keep a queued event.
 */
#include "nubraxo/nubraxosendremoteonoffreplywxevent.h"

wxDEFINE_EVENT(EVT_NUBRAXO_SEND_REMOTE_ON_OFF_REPLY, NubraxoSendRemoteOnOffReplyWxEvent);

wxIMPLEMENT_ABSTRACT_CLASS(NubraxoSendRemoteOnOffReplyWxEvent, wxCommandEvent);

NubraxoSendRemoteOnOffReplyWxEvent::NubraxoSendRemoteOnOffReplyWxEvent(int32_t code)
    : wxCommandEvent(EVT_NUBRAXO_SEND_REMOTE_ON_OFF_REPLY, 0), m_code(code)
{
}

wxEvent* NubraxoSendRemoteOnOffReplyWxEvent::Clone() const
{
    return new NubraxoSendRemoteOnOffReplyWxEvent(*this);
}
