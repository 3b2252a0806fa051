#include "nubraxo/nubraxovaluelistwxevent.h"

wxDEFINE_EVENT(EVT_NUBRAXO_VALUE_LIST, NubraxoValueListWxEvent);

wxIMPLEMENT_ABSTRACT_CLASS(NubraxoValueListWxEvent, wxCommandEvent);

NubraxoValueListWxEvent::NubraxoValueListWxEvent()
    : wxCommandEvent(EVT_NUBRAXO_VALUE_LIST, 0)
{
}

wxEvent* NubraxoValueListWxEvent::Clone() const
{
    return new NubraxoValueListWxEvent(*this);
}
