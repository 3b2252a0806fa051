/*
 * Sends one record over the link and reports the result with the address, by which the receiver
 * can tell which record was answered.
 */
#include "movrix/movrixwriteflashrecordcommand.h"

#include "movrix/movrixcomthread.h"
#include "movrix/movrixwriteflashrecordreplywxevent.h"
#include "movrix/spfconnection.h"

#include <algorithm>

int MovrixWriteFlashRecordCommand::Process(MovrixComThread& thread)
{
    SpfDataBuffer record = m_data;
    // The length given to the constructor replaces the one inside the buffer, and a length above
    // Capacity is cut to Capacity.
    record.length = static_cast<uint8_t>(std::min<size_t>(m_length, SpfDataBuffer::Capacity));
    const int result = thread.GetLink().WriteFlashRecord(m_address, record, m_verify);
    PostReply(&thread, MovrixWriteFlashRecordReplyWxEvent(result, m_address));
    return result;
}

bool PostMovrixWriteFlashRecord(MovrixComThread* thread, uint32_t address, const SpfDataBuffer& data,
                                uint8_t length, bool verify)
{
    return PostMovrixCommand<MovrixWriteFlashRecordCommand>(thread, address, data, length, verify);
}
