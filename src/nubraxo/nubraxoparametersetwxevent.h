// The result of writing one second-family parameter, with the written id.
#pragma once
#include <wx/event.h>

#include <cstdint>

class NubraxoParameterSetWxEvent : public wxCommandEvent
{
public:
    // Carries no values yet: the sender sets id and result before posting, because Clone copies
    // them as they stand at that moment.
    NubraxoParameterSetWxEvent();

    uint32_t GetValueId() const { return m_valueId; }
    void SetValueId(uint32_t id) { m_valueId = id; }
    int32_t GetResult() const { return m_result; }
    void SetResult(int32_t result) { m_result = result; }
    wxEvent* Clone() const override;

private:
    uint32_t m_valueId = 0;
    // Starts at 1, so an event without a SetResult call cannot read as 0.
    int32_t m_result = 1;

    wxDECLARE_ABSTRACT_CLASS(NubraxoParameterSetWxEvent);
};

wxDECLARE_EVENT(EVT_NUBRAXO_PARAMETER_SET, NubraxoParameterSetWxEvent);
