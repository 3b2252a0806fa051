// The answer to starting or stopping the oscilloscope poll: the result and
// the action (1 started, 2 stopped, 0 nothing done).
#pragma once
#include <wx/event.h>

#include <cstdint>

class MovrixOscilloscopeWxEvent : public wxCommandEvent
{
public:
    enum Action
    {
        NoAction = 0,
        Started = 1,
        Stopped = 2
    };

    MovrixOscilloscopeWxEvent(int32_t result, int32_t action);

    int32_t GetResult() const { return m_result; }
    int32_t GetAction() const { return m_action; }
    wxEvent* Clone() const override;

private:
    int32_t m_result;
    int32_t m_action;
};

wxDECLARE_EVENT(EVT_MOVRIX_OSCILLOSCOPE, MovrixOscilloscopeWxEvent);
