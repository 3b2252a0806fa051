// The result of restoring a second-family drive's default parameter set
// (the restore's own result, not that of the reset after it).
#pragma once
#include <wx/event.h>

#include <cstdint>

class NubraxoRestoreDefaultParamSetReplyWxEvent : public wxCommandEvent
{
public:
    explicit NubraxoRestoreDefaultParamSetReplyWxEvent(int32_t code);

    int32_t GetCode() const { return m_code; }
    wxEvent* Clone() const override;

private:
    int32_t m_code;

    wxDECLARE_ABSTRACT_CLASS(NubraxoRestoreDefaultParamSetReplyWxEvent);
};

wxDECLARE_EVENT(EVT_NUBRAXO_RESTORE_DEFAULT_PARAM_SET_REPLY, NubraxoRestoreDefaultParamSetReplyWxEvent);
