// The answer to writing one flash record of a firmware update: the result
// (9 when the record reads back other than written) and the record's address.
#pragma once
#include <wx/event.h>

#include <cstdint>

class MovrixWriteFlashRecordReplyWxEvent : public wxCommandEvent
{
public:
    MovrixWriteFlashRecordReplyWxEvent(int32_t result, uint32_t address);

    int32_t GetResult() const { return m_result; }
    uint32_t GetAddress() const { return m_address; }
    wxEvent* Clone() const override;

private:
    int32_t m_result;
    uint32_t m_address;
};

wxDECLARE_EVENT(EVT_MOVRIX_WRITE_FLASH_RECORD_REPLY, MovrixWriteFlashRecordReplyWxEvent);
