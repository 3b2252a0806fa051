// The answer to one second-family value read: the 44-byte value buffer (a
// drive-information, status or variables record, or a parameter value record
// in its first 24 bytes), the id it answers and the result. The buffer counts
// only when the result is 0.
#pragma once
#include <wx/event.h>

#include <array>
#include <cstdint>

class NubraxoValueWxEvent : public wxCommandEvent
{
public:
    static constexpr size_t BufferSize = 44;

    NubraxoValueWxEvent();

    std::array<uint8_t, BufferSize>& GetBuffer() { return m_buffer; }
    const std::array<uint8_t, BufferSize>& GetBuffer() const { return m_buffer; }
    uint32_t GetValueId() const { return m_valueId; }
    void SetValueId(uint32_t id) { m_valueId = id; }
    int32_t GetResult() const { return m_result; }
    void SetResult(int32_t result) { m_result = result; }
    wxEvent* Clone() const override;

private:
    std::array<uint8_t, BufferSize> m_buffer{};
    uint32_t m_valueId = 0;
    int32_t m_result = 1;

    wxDECLARE_ABSTRACT_CLASS(NubraxoValueWxEvent);
};

wxDECLARE_EVENT(EVT_NUBRAXO_VALUE, NubraxoValueWxEvent);
