// The answer to a command code sent to a first-family drive (table 3),
// the reboot included: the result, the caller's tag and the code.
#pragma once
#include <wx/event.h>

#include <cstdint>

class MovrixCommandReplyWxEvent : public wxCommandEvent
{
public:
    MovrixCommandReplyWxEvent(int32_t result, uint32_t tag, uint32_t code);

    int32_t GetResult() const { return m_result; }
    uint32_t GetTag() const { return m_tag; }
    uint32_t GetCode() const { return m_code; }
    wxEvent* Clone() const override;

private:
    int32_t m_result;
    uint32_t m_tag;
    uint32_t m_code;
};

wxDECLARE_EVENT(EVT_MOVRIX_COMMAND_REPLY, MovrixCommandReplyWxEvent);
