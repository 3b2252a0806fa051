// The payload of a device value being dragged onto a control panel or the side
// bar: its value id. The id is published while the object lives, so that drop
// targets can decide during the drag.
#pragma once
#include <wx/dataobj.h>

#include <cstdint>

class DataObjectSPFNativeID : public wxDataObjectSimple
{
public:
    static constexpr const char* FormatName = "application/vnd.spf-nativeid";

    // Publishes the id.
    explicit DataObjectSPFNativeID(uint32_t id = 0);
    // Withdraws the published id.
    ~DataObjectSPFNativeID() override;

    size_t GetDataSize() const override;
    bool GetDataHere(void* buffer) const override;
    // False for a null buffer or fewer than 4 bytes; the payload then stays.
    bool SetData(size_t size, const void* buffer) override;

    uint32_t GetId() const { return m_id; }
    // The id being dragged; 0 when no such object lives.
    static uint32_t GetCurrent();

private:
    uint32_t m_id;
};
