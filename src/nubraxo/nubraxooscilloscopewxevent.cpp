/*
 * Defines the command event that carries an oscilloscope action and its result code.
 */
#include "nubraxo/nubraxooscilloscopewxevent.h"

wxDEFINE_EVENT(EVT_NUBRAXO_OSCILLOSCOPE, NubraxoOscilloscopeWxEvent);

wxIMPLEMENT_ABSTRACT_CLASS(NubraxoOscilloscopeWxEvent, wxCommandEvent);

NubraxoOscilloscopeWxEvent::NubraxoOscilloscopeWxEvent(int32_t action, int32_t code)
    : wxCommandEvent(EVT_NUBRAXO_OSCILLOSCOPE, 0), m_code(code), m_action(action)
{
}

wxEvent* NubraxoOscilloscopeWxEvent::Clone() const
{
    // Queued wxWidgets events are clones, so the copy must keep both fields.
    return new NubraxoOscilloscopeWxEvent(*this);
}
