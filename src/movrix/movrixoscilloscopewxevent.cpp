/*
 * Carries a scope command's outcome as a wx event; Clone copies the whole object, which wxWidgets
 * needs for posted events.
 */
#include "movrix/movrixoscilloscopewxevent.h"

wxDEFINE_EVENT(EVT_MOVRIX_OSCILLOSCOPE, MovrixOscilloscopeWxEvent);

MovrixOscilloscopeWxEvent::MovrixOscilloscopeWxEvent(int32_t result, int32_t action)
    : wxCommandEvent(EVT_MOVRIX_OSCILLOSCOPE, 0), m_result(result), m_action(action)
{
}

wxEvent* MovrixOscilloscopeWxEvent::Clone() const
{
    return new MovrixOscilloscopeWxEvent(*this);
}
