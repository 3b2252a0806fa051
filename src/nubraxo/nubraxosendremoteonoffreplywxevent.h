// The result of running or stopping a second-family drive.
#pragma once
#include <wx/event.h>

#include <cstdint>

class NubraxoSendRemoteOnOffReplyWxEvent : public wxCommandEvent
{
public:
    // Holds only the result code, not whether run or stop was asked for; a receiver that needs the
    // direction must remember it.
    explicit NubraxoSendRemoteOnOffReplyWxEvent(int32_t code);

    int32_t GetCode() const { return m_code; }
    wxEvent* Clone() const override;

private:
    int32_t m_code;

    wxDECLARE_ABSTRACT_CLASS(NubraxoSendRemoteOnOffReplyWxEvent);
};

wxDECLARE_EVENT(EVT_NUBRAXO_SEND_REMOTE_ON_OFF_REPLY, NubraxoSendRemoteOnOffReplyWxEvent);
