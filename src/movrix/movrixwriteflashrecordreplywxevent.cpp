/*
 * Carries the result and address of one record write. Both are plain values copied by Clone, so
 * the queued event does not depend on the command that posted it.
 */
#include "movrix/movrixwriteflashrecordreplywxevent.h"

wxDEFINE_EVENT(EVT_MOVRIX_WRITE_FLASH_RECORD_REPLY, MovrixWriteFlashRecordReplyWxEvent);

MovrixWriteFlashRecordReplyWxEvent::MovrixWriteFlashRecordReplyWxEvent(int32_t result, uint32_t address)
    : wxCommandEvent(EVT_MOVRIX_WRITE_FLASH_RECORD_REPLY, 0), m_result(result), m_address(address)
{
}

wxEvent* MovrixWriteFlashRecordReplyWxEvent::Clone() const
{
    return new MovrixWriteFlashRecordReplyWxEvent(*this);
}
