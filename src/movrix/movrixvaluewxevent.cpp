/*
 * Carries one answer record by value, so a clone queued by wxWidgets has its own copy.
 */
#include "movrix/movrixvaluewxevent.h"

wxDEFINE_EVENT(EVT_MOVRIX_VALUE, MovrixValueWxEvent);

MovrixValueWxEvent::MovrixValueWxEvent() : wxCommandEvent(EVT_MOVRIX_VALUE, 0)
{
}

wxEvent* MovrixValueWxEvent::Clone() const
{
    return new MovrixValueWxEvent(*this);
}
