/*
 * Defines the event type that handlers bind to and the heap copy wxWidgets asks for when it queues
 * an event.
 */
#include "nubraxo/nubraxoparametersetwxevent.h"

wxDEFINE_EVENT(EVT_NUBRAXO_PARAMETER_SET, NubraxoParameterSetWxEvent);

wxIMPLEMENT_ABSTRACT_CLASS(NubraxoParameterSetWxEvent, wxCommandEvent);

NubraxoParameterSetWxEvent::NubraxoParameterSetWxEvent()
    : wxCommandEvent(EVT_NUBRAXO_PARAMETER_SET, 0)
{
}

wxEvent* NubraxoParameterSetWxEvent::Clone() const
{
    return new NubraxoParameterSetWxEvent(*this);
}
