// The answer to closing the link to a first-family drive.
#pragma once
#include <wx/event.h>

#include <cstdint>

class MovrixDisconnectInfoWxEvent : public wxCommandEvent
{
public:
    explicit MovrixDisconnectInfoWxEvent(int32_t result);

    int32_t GetResult() const { return m_result; }
    wxEvent* Clone() const override;

private:
    int32_t m_result;
};

wxDECLARE_EVENT(EVT_MOVRIX_DISCONNECT_INFO, MovrixDisconnectInfoWxEvent);
