#include "nubraxo/nubraxovaluewxevent.h"

wxDEFINE_EVENT(EVT_NUBRAXO_VALUE, NubraxoValueWxEvent);

wxIMPLEMENT_ABSTRACT_CLASS(NubraxoValueWxEvent, wxCommandEvent);

NubraxoValueWxEvent::NubraxoValueWxEvent()
    : wxCommandEvent(EVT_NUBRAXO_VALUE, 0)
{
}

wxEvent* NubraxoValueWxEvent::Clone() const
{
    return new NubraxoValueWxEvent(*this);
}
