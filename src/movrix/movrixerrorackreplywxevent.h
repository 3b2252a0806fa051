// The answer to an acknowledgement of the drive's errors: 0 or the link's code.
#pragma once
#include <wx/event.h>

#include <cstdint>

class MovrixErrorAckReplyWxEvent : public wxCommandEvent
{
public:
    explicit MovrixErrorAckReplyWxEvent(int32_t result);

    int32_t GetResult() const { return m_result; }
    wxEvent* Clone() const override;

private:
    int32_t m_result;
};

wxDECLARE_EVENT(EVT_MOVRIX_ERROR_ACK_REPLY, MovrixErrorAckReplyWxEvent);
