/*
 * Builds the answer event of a write; Clone copies it whole, option and answer record included,
 * because wxPostEvent queues a clone, not the original.
 */
#include "movrix/movrixparametersetwxevent.h"

wxDEFINE_EVENT(EVT_MOVRIX_PARAMETER_SET, MovrixParameterSetWxEvent);

MovrixParameterSetWxEvent::MovrixParameterSetWxEvent() : wxCommandEvent(EVT_MOVRIX_PARAMETER_SET, 0)
{
}

MovrixParameterSetWxEvent::MovrixParameterSetWxEvent(int32_t result) : MovrixParameterSetWxEvent()
{
    m_answer.id = IoStimulationId;
    m_answer.result = result;
}

wxEvent* MovrixParameterSetWxEvent::Clone() const
{
    return new MovrixParameterSetWxEvent(*this);
}
