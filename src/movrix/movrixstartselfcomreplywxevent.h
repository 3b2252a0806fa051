// The answer to starting the drive's self-commissioning: 0 or the link's code.
#pragma once
#include <wx/event.h>

#include <cstdint>

class MovrixStartSelfComReplyWxEvent : public wxCommandEvent
{
public:
    explicit MovrixStartSelfComReplyWxEvent(int32_t result);

    int32_t GetResult() const { return m_result; }
    wxEvent* Clone() const override;

private:
    int32_t m_result;
};

wxDECLARE_EVENT(EVT_MOVRIX_START_SELF_COM_REPLY, MovrixStartSelfComReplyWxEvent);
