// The result of sending a speed reference to a second-family drive.
#pragma once
#include <wx/event.h>

#include <cstdint>

class NubraxoSendSetpointReplyWxEvent : public wxCommandEvent
{
public:
    explicit NubraxoSendSetpointReplyWxEvent(int32_t code);

    int32_t GetCode() const { return m_code; }
    wxEvent* Clone() const override;

private:
    int32_t m_code;

    wxDECLARE_ABSTRACT_CLASS(NubraxoSendSetpointReplyWxEvent);
};

wxDECLARE_EVENT(EVT_NUBRAXO_SEND_SETPOINT_REPLY, NubraxoSendSetpointReplyWxEvent);
