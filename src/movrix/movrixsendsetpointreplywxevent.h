// The answer to a setpoint sent to the drive: 0 or the link's code.
#pragma once
#include <wx/event.h>

#include <cstdint>

class MovrixSendSetpointReplyWxEvent : public wxCommandEvent
{
public:
    explicit MovrixSendSetpointReplyWxEvent(int32_t result);

    int32_t GetResult() const { return m_result; }
    wxEvent* Clone() const override;

private:
    int32_t m_result;
};

wxDECLARE_EVENT(EVT_MOVRIX_SEND_SETPOINT_REPLY, MovrixSendSetpointReplyWxEvent);
