// The values of a second-family parameter-list read, in the library's order,
// and the read's result.
#pragma once
#include <wx/event.h>

#include <cstdint>
#include <vector>

class NubraxoValueListWxEvent : public wxCommandEvent
{
public:
    NubraxoValueListWxEvent();

    std::vector<int32_t>& GetValues() { return m_values; }
    const std::vector<int32_t>& GetValues() const { return m_values; }
    int32_t GetResult() const { return m_result; }
    void SetResult(int32_t result) { m_result = result; }
    wxEvent* Clone() const override;

private:
    std::vector<int32_t> m_values;
    int32_t m_result = 1;

    wxDECLARE_ABSTRACT_CLASS(NubraxoValueListWxEvent);
};

wxDECLARE_EVENT(EVT_NUBRAXO_VALUE_LIST, NubraxoValueListWxEvent);
