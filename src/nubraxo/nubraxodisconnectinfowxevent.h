// The result of a second-family disconnect command.
#pragma once
#include <wx/event.h>

#include <cstdint>

// Carries the result code to the handler bound to the event type declared below, and can be cloned
// with its code for queued delivery.
class NubraxoDisconnectInfoWxEvent : public wxCommandEvent
{
public:
    explicit NubraxoDisconnectInfoWxEvent(int32_t code);

    int32_t GetCode() const { return m_code; }
    wxEvent* Clone() const override;

private:
    int32_t m_code;

    wxDECLARE_ABSTRACT_CLASS(NubraxoDisconnectInfoWxEvent);
};

wxDECLARE_EVENT(EVT_NUBRAXO_DISCONNECT_INFO, NubraxoDisconnectInfoWxEvent);
