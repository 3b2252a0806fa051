// The result of resetting a second-family drive.
#pragma once
#include <wx/event.h>

#include <cstdint>

class NubraxoResetDriveReplyWxEvent : public wxCommandEvent
{
public:
    // There is no setter, so the code is fixed here; explicit keeps a plain integer from silently
    // becoming an event.
    explicit NubraxoResetDriveReplyWxEvent(int32_t code);

    int32_t GetCode() const { return m_code; }
    wxEvent* Clone() const override;

private:
    int32_t m_code;

    wxDECLARE_ABSTRACT_CLASS(NubraxoResetDriveReplyWxEvent);
};

wxDECLARE_EVENT(EVT_NUBRAXO_RESET_DRIVE_REPLY, NubraxoResetDriveReplyWxEvent);
