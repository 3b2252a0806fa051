// The state of the link to a first-family drive: the result of a connect (0
// connected, else the link's code), or 0 (back online) and 3 (lost) when the
// link changed on its own.
#pragma once
#include <wx/event.h>

#include <cstdint>

class MovrixConnectInfoWxEvent : public wxCommandEvent
{
public:
    explicit MovrixConnectInfoWxEvent(int32_t linkState);

    int32_t GetLinkState() const { return m_linkState; }
    wxEvent* Clone() const override;

private:
    int32_t m_linkState;

    wxDECLARE_ABSTRACT_CLASS(MovrixConnectInfoWxEvent);
};

wxDECLARE_EVENT(EVT_MOVRIX_CONNECT_INFO, MovrixConnectInfoWxEvent);
