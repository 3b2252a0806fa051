// The result of starting or stopping the second family's software
// oscilloscope: the action (1 start, 2 stop, 0 none) and its code.
#pragma once
#include <wx/event.h>

#include <cstdint>

class NubraxoOscilloscopeWxEvent : public wxCommandEvent
{
public:
    enum Action : int32_t
    {
        NoAction = 0,
        Started = 1,
        Stopped = 2,
    };

    NubraxoOscilloscopeWxEvent(int32_t action, int32_t code);

    int32_t GetCode() const { return m_code; }
    int32_t GetAction() const { return m_action; }
    wxEvent* Clone() const override;

private:
    int32_t m_code;
    int32_t m_action;

    wxDECLARE_ABSTRACT_CLASS(NubraxoOscilloscopeWxEvent);
};

wxDECLARE_EVENT(EVT_NUBRAXO_OSCILLOSCOPE, NubraxoOscilloscopeWxEvent);
