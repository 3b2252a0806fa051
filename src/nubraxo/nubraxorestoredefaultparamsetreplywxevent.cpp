/*
 * Defines the restore reply's event type and keeps the one code given at construction; Clone hands
 * wxWidgets an independent heap copy for its event queue.
 */
#include "nubraxo/nubraxorestoredefaultparamsetreplywxevent.h"

wxDEFINE_EVENT(EVT_NUBRAXO_RESTORE_DEFAULT_PARAM_SET_REPLY, NubraxoRestoreDefaultParamSetReplyWxEvent);

wxIMPLEMENT_ABSTRACT_CLASS(NubraxoRestoreDefaultParamSetReplyWxEvent, wxCommandEvent);

NubraxoRestoreDefaultParamSetReplyWxEvent::NubraxoRestoreDefaultParamSetReplyWxEvent(int32_t code)
    : wxCommandEvent(EVT_NUBRAXO_RESTORE_DEFAULT_PARAM_SET_REPLY, 0), m_code(code)
{
}

wxEvent* NubraxoRestoreDefaultParamSetReplyWxEvent::Clone() const
{
    return new NubraxoRestoreDefaultParamSetReplyWxEvent(*this);
}
