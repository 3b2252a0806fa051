// The answer to switching the drive on or off from the PC: 0 or the link's code.
#pragma once
#include <wx/event.h>

#include <cstdint>

class MovrixSendRemoteOnOffReplyWxEvent : public wxCommandEvent
{
public:
    explicit MovrixSendRemoteOnOffReplyWxEvent(int32_t result);

    int32_t GetResult() const { return m_result; }
    wxEvent* Clone() const override;

private:
    int32_t m_result;
};

wxDECLARE_EVENT(EVT_MOVRIX_SEND_REMOTE_ON_OFF_REPLY, MovrixSendRemoteOnOffReplyWxEvent);
