// The answer to clearing the drive's error history: 0 or the link's code.
#pragma once
#include <wx/event.h>

#include <cstdint>

class MovrixDeleteErrorHistoryReplyWxEvent : public wxCommandEvent
{
public:
    explicit MovrixDeleteErrorHistoryReplyWxEvent(int32_t result);

    int32_t GetResult() const { return m_result; }
    wxEvent* Clone() const override;

private:
    int32_t m_result;
};

wxDECLARE_EVENT(EVT_MOVRIX_DELETE_ERROR_HISTORY_REPLY, MovrixDeleteErrorHistoryReplyWxEvent);
