// The state of the link to a second-family drive: the result of a connect (0
// connected, else the link's code), or 0 (back online) and 3 (lost) when the
// link changed on its own.
#pragma once
#include <wx/event.h>

#include <cstdint>

class NubraxoConnectInfoWxEvent : public wxCommandEvent
{
public:
    explicit NubraxoConnectInfoWxEvent(int32_t code);

    int32_t GetCode() const { return m_code; }
    wxEvent* Clone() const override;

private:
    int32_t m_code;

    wxDECLARE_ABSTRACT_CLASS(NubraxoConnectInfoWxEvent);
};

wxDECLARE_EVENT(EVT_NUBRAXO_CONNECT_INFO, NubraxoConnectInfoWxEvent);
